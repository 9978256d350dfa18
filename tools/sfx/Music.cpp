// The background music: a slow, warm loop in F major (72 bpm, 24 bars, 80 s)
// of soft pads, a round bass, a sparse electric-piano melody and, in the
// middle section, a quiet music-box arpeggio. It is meant to be left on for
// a whole session, so nothing in it is sharp, loud or insistent.
//
// The loop is seamless: the notes that ring past the end are folded back onto
// the start, and the reverb and filters are warmed on the loop's end so that their
// state at the start already holds the end's tail.
#include <array>

#include "Recipes.h"

namespace sfx {
namespace {

constexpr double kBpm = 72.0;
constexpr double kBeat = 60.0 / kBpm;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 24;
constexpr double kLoopSeconds = kBars * kBeatsPerBar * kBeat;
constexpr double kTailSeconds = 6.0;

struct Chord {
  double beat;    // start, in beats from the top of the loop
  double length;  // in beats
  int bass;       // MIDI note
  std::vector<int> pad;
};

struct Note {
  double beat, length;
  int midi;
};

// Voicings stay between F3 and E4 so the pads never crowd the melody.
const std::vector<int> kFmaj7 = {53, 57, 60, 64}, kDm7 = {53, 57, 60, 62}, kBbmaj7 = {53, 57, 58, 62},
                       kCsus4 = {55, 60, 65}, kC = {55, 60, 64}, kAm7 = {55, 57, 60, 64}, kGm7 = {53, 55, 58, 62};

std::vector<Chord> Progression() {
  struct Bar {
    int bass;
    const std::vector<int>* pad;
    int bass2 = 0;  // a second half-bar chord, when the bar has one
    const std::vector<int>* pad2 = nullptr;
  };
  const std::array<Bar, kBars> bars = {{
      // A
      {41, &kFmaj7},
      {38, &kDm7},
      {46, &kBbmaj7},
      {48, &kCsus4, 48, &kC},
      {41, &kFmaj7},
      {45, &kAm7},
      {46, &kBbmaj7},
      {48, &kCsus4},
      // B
      {46, &kBbmaj7},
      {48, &kC},
      {45, &kAm7},
      {38, &kDm7},
      {43, &kGm7},
      {45, &kAm7},
      {46, &kBbmaj7},
      {48, &kCsus4, 48, &kC},
      // A'
      {41, &kFmaj7},
      {38, &kDm7},
      {46, &kBbmaj7},
      {48, &kCsus4, 48, &kC},
      // coda, leading back to the top
      {38, &kDm7},
      {45, &kAm7},
      {46, &kBbmaj7},
      {48, &kCsus4},
  }};
  std::vector<Chord> out;
  for (int b = 0; b < kBars; ++b) {
    double at = b * kBeatsPerBar;
    const Bar& bar = bars[size_t(b)];
    if (bar.pad2) {
      out.push_back({at, 2, bar.bass, *bar.pad});
      out.push_back({at + 2, 2, bar.bass2, *bar.pad2});
    } else {
      out.push_back({at, kBeatsPerBar, bar.bass, *bar.pad});
    }
  }
  return out;
}

std::vector<Note> Melody() {
  // (bar, beat in bar, length in beats, note); phrases of two bars with room to breathe
  struct N {
    int bar;
    double beat, length;
    int midi;
  };
  static const N kTune[] = {
      {0, 0, 1.5, 69},   {0, 1.5, 0.5, 72}, {0, 2, 2, 76},      {1, 0, 1, 74},      {1, 1, 1, 72},  {1, 2, 2, 69},
      {2, 1, 1, 74},     {2, 2, 1, 72},     {2, 3, 1, 69},      {3, 0, 3, 67},      {4, 0, 1, 69},  {4, 1, 1, 72},
      {4, 2, 1.5, 77},   {4, 3.5, 0.5, 76}, {5, 0, 2, 76},      {5, 2, 1, 72},      {5, 3, 1, 69},  {6, 0, 1.5, 74},
      {6, 1.5, 0.5, 72}, {6, 2, 1, 70},     {6, 3, 1, 69},      {7, 0, 2, 67},      {7, 3, 1, 72},  {8, 0, 2, 74},
      {8, 2, 2, 77},     {9, 0, 1.5, 76},   {9, 1.5, 0.5, 74},  {9, 2, 2, 72},      {10, 0, 1, 76}, {10, 1, 1, 79},
      {10, 2, 2, 76},    {11, 0, 1.5, 77},  {11, 1.5, 0.5, 76}, {11, 2, 2, 74},     {12, 0, 1, 74}, {12, 1, 1, 70},
      {12, 2, 1, 74},    {12, 3, 1, 77},    {13, 0, 2, 76},     {13, 2, 1, 72},     {13, 3, 1, 76}, {14, 0, 3, 74},
      {15, 0, 1, 72},    {15, 2, 2, 67},    {16, 0, 1.5, 72},   {16, 1.5, 0.5, 69}, {16, 2, 2, 76}, {17, 0, 1, 77},
      {17, 1, 1, 76},    {17, 2, 1, 74},    {17, 3, 1, 69},     {18, 0, 1, 70},     {18, 1, 1, 74}, {18, 2, 2, 77},
      {19, 0, 2, 77},    {19, 2, 2, 76},    {20, 0, 2, 69},     {20, 2, 2, 74},     {21, 0, 2, 72}, {21, 2, 2, 69},
      {22, 0, 1, 65},    {22, 1, 1, 69},    {22, 2, 2, 74},     {23, 0, 3, 72},
  };
  std::vector<Note> out;
  for (const N& n : kTune) out.push_back({n.bar * kBeatsPerBar + n.beat, n.length, n.midi});
  return out;
}

struct Stereo {
  std::vector<double> l, r;
  explicit Stereo(size_t n) : l(n, 0.0), r(n, 0.0) {}
  size_t Size() const { return l.size(); }
};

// Two single-cycle tables, dark and bright; the pad drifts slowly between them.
// Each has one guard point at the end so a read never wraps.
constexpr size_t kTable = 4096;
struct PadTables {
  std::vector<double> dark, bright;
  PadTables() : dark(kTable + 1), bright(kTable + 1) {
    for (size_t i = 0; i <= kTable; ++i) {
      double x = kTwoPi * double(i) / kTable;
      for (int k = 1; k <= 10; ++k) {
        dark[i] += std::sin(k * x) / std::pow(k, 2.4);
        bright[i] += std::sin(k * x) / std::pow(k, 1.5);
      }
    }
    auto norm = [](std::vector<double>& t) {
      double p = 0;
      for (double v : t) p = std::max(p, std::fabs(v));
      for (double& v : t) v /= p;
    };
    norm(dark);
    norm(bright);
  }
  // phase in [0, 1)
  double Read(double phase, double blend) const {
    double pos = phase * kTable;
    size_t i = size_t(pos);
    double f = pos - double(i);
    double d = dark[i] + (dark[i + 1] - dark[i]) * f;
    double b = bright[i] + (bright[i + 1] - bright[i]) * f;
    return d + (b - d) * blend;
  }
};

void AddPad(Stereo& out, const PadTables& tables, double start, double gate, int midi, double amp, double lfoPhase) {
  Adsr env{1.4, 0.0, 1.0, 2.2};
  static constexpr double kCents[] = {-7, 0, 7};
  double hz = MidiToHz(midi);
  std::array<double, 3> phase{0.11, 0.47, 0.83}, step{};
  for (int k = 0; k < 3; ++k) step[size_t(k)] = hz * std::pow(2.0, kCents[k] / 1200.0) / kRate;
  const size_t s0 = Samples(start), len = std::min(Samples(gate + env.release), out.Size() - std::min(out.Size(), s0));
  // the envelope and the timbre drift are slow: evaluate them every block
  // and interpolate in between
  constexpr size_t kBlock = 32;
  for (size_t b = 0; b < len; b += kBlock) {
    double t0 = double(b) / kRate, t1 = double(b + kBlock) / kRate;
    double e0 = env.At(t0, gate) * amp, e1 = env.At(t1, gate) * amp;
    double blend = 0.5 + 0.4 * std::sin(kTwoPi * 0.06 * (start + t0) + lfoPhase);
    size_t end = std::min(len, b + kBlock);
    for (size_t i = b; i < end; ++i) {
      double e = e0 + (e1 - e0) * double(i - b) / kBlock;
      std::array<double, 3> v{};
      for (size_t k = 0; k < 3; ++k) {
        phase[k] += step[k];
        if (phase[k] >= 1.0) phase[k] -= 1.0;
        v[k] = tables.Read(phase[k], blend);
      }
      out.l[s0 + i] += e * (v[0] + 0.5 * v[1]);
      out.r[s0 + i] += e * (v[2] + 0.5 * v[1]);
    }
  }
}

void AddBass(Stereo& out, double start, double gate, int midi, double amp) {
  Adsr env{0.09, 1.6, 0.6, 0.9};
  double hz = MidiToHz(midi);
  size_t s0 = Samples(start), len = Samples(gate + env.release);
  for (size_t i = 0; i < len && s0 + i < out.Size(); ++i) {
    double t = double(i) / kRate, c = hz * t;
    double v = (SineTable::At(c) + 0.25 * SineTable::At(2 * c) + 0.06 * SineTable::At(3 * c)) * env.At(t, gate) * amp;
    out.l[s0 + i] += v;
    out.r[s0 + i] += v;
  }
}

// Two-operator FM: a rounded electric piano whose brightness fades as it rings.
void AddKeys(Stereo& out, double start, double gate, int midi, double amp, double pan) {
  double hz = MidiToHz(midi), release = 0.6;
  size_t s0 = Samples(start), len = Samples(gate + release);
  double gl = std::cos(pan * kPi / 2), gr = std::sin(pan * kPi / 2);
  // exponentials as per-sample multipliers
  double indexDecay = 1.0, ampDecay = 1.0, tineDecay = 1.0;
  const double kIndex = std::exp(-1.0 / (0.25 * kRate)), kAmp = std::exp(-1.0 / (1.5 * kRate)),
               kTine = std::exp(-1.0 / (0.03 * kRate));
  for (size_t i = 0; i < len && s0 + i < out.Size(); ++i) {
    double t = double(i) / kRate, c = hz * t;
    double index = 0.9 * indexDecay + 0.12;
    double mod = SineTable::At(c) * index;
    double v = SineTable::At(c + mod / kTwoPi) + 0.04 * SineTable::At(7 * c) * tineDecay;
    double e = std::min(1.0, t / 0.004) * ampDecay;
    if (t > gate) e *= 0.5 * (1 + std::cos(kPi * std::min(1.0, (t - gate) / release)));
    v *= e * amp;
    out.l[s0 + i] += v * gl;
    out.r[s0 + i] += v * gr;
    indexDecay *= kIndex;
    ampDecay *= kAmp;
    tineDecay *= kTine;
  }
}

void AddMusicBox(Stereo& out, double start, int midi, double amp, double pan) {
  double hz = MidiToHz(midi), decay = 0.45;
  size_t s0 = Samples(start), len = Samples(decay * 7);
  double gl = std::cos(pan * kPi / 2), gr = std::sin(pan * kPi / 2);
  double body = 1.0, ping = 1.0;
  const double kBody = std::exp(-1.0 / (decay * kRate)), kPing = std::exp(-1.0 / (0.08 * kRate));
  for (size_t i = 0; i < len && s0 + i < out.Size(); ++i) {
    double t = double(i) / kRate, c = hz * t;
    double v = (SineTable::At(c) + 0.15 * SineTable::At(3 * c) * ping) * std::min(1.0, t / 0.003) * body * amp;
    out.l[s0 + i] += v * gl;
    out.r[s0 + i] += v * gr;
    body *= kBody;
    ping *= kPing;
  }
}

}  // namespace

Clip BackgroundMusic() {
  const size_t loop = Samples(kLoopSeconds);
  Stereo dry(loop + Samples(kTailSeconds));
  PadTables tables;
  Rng rng(2024);

  const std::vector<Chord> chords = Progression();
  for (size_t c = 0; c < chords.size(); ++c) {
    const Chord& ch = chords[c];
    double start = ch.beat * kBeat, gate = ch.length * kBeat;
    for (size_t k = 0; k < ch.pad.size(); ++k)
      AddPad(dry, tables, start, gate, ch.pad[k], 0.055, double(k) * 1.7 + double(c) * 0.3);
    AddBass(dry, start, gate, ch.bass, 0.2);
  }

  // the melody is played slightly unevenly, as a person would
  for (const Note& n : Melody()) {
    double jitter = rng.Bipolar() * 0.012;
    double velocity = 0.85 + 0.15 * rng.Uniform();
    AddKeys(dry, std::max(0.0, n.beat * kBeat + jitter), n.length * kBeat * 0.95, n.midi, 0.16 * velocity, 0.58);
  }

  // music-box arpeggio: eighths through the chord an octave up, in the middle
  // section and, more quietly, in the coda
  for (const Chord& ch : chords) {
    int bar = int(ch.beat) / kBeatsPerBar;
    double level = (bar >= 8 && bar < 16) ? 0.05 : (bar >= 20 ? 0.03 : 0.0);
    if (level == 0) continue;
    static constexpr int kPattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
    int steps = int(ch.length * 2);
    for (int s = 0; s < steps; ++s) {
      size_t idx = size_t(kPattern[s % 8]) % ch.pad.size();
      double at = (ch.beat + s * 0.5) * kBeat + rng.Bipolar() * 0.006;
      AddMusicBox(dry, at, ch.pad[idx] + 12, level * (s % 2 ? 0.75 : 1.0), s % 2 ? 0.3 : 0.7);
    }
  }

  // fold what rings past the end back onto the start
  for (size_t i = loop; i < dry.Size(); ++i) {
    dry.l[i - loop] += dry.l[i];
    dry.r[i - loop] += dry.r[i];
  }

  Clip clip;
  clip.channels = 2;
  clip.left.assign(loop, 0.0);
  clip.right.assign(loop, 0.0);
  Reverb revL(0.86, 0.35, 0), revR(0.86, 0.35, 23);
  Biquad hpL = Biquad::HighPass(35), hpR = Biquad::HighPass(35);
  Biquad lpL = Biquad::LowPass(9000), lpR = Biquad::LowPass(9000);
  // warm the reverb and filters on the loop's last seconds, so the start
  // carries the end's tail; their memory is far shorter than that
  const size_t warmup = Samples(12.0);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = pass == 0 ? loop - warmup : 0; i < loop; ++i) {
      double in = (dry.l[i] + dry.r[i]) * 0.5 * 0.015;
      double wl = revL.Process(in), wr = revR.Process(in);
      double l = lpL.Process(hpL.Process(dry.l[i] * 0.8 + wl * 0.9));
      double r = lpR.Process(hpR.Process(dry.r[i] * 0.8 + wr * 0.9));
      if (pass == 1) {
        clip.left[i] = l;
        clip.right[i] = r;
      }
    }
  }

  // quiet enough to sit under the effects, with headroom for them
  double sum = 0;
  for (size_t i = 0; i < loop; ++i) sum += clip.left[i] * clip.left[i] + clip.right[i] * clip.right[i];
  double rms = std::sqrt(sum / double(2 * loop));
  double gain = std::min(DbToGain(-22) / rms, DbToGain(-6) / clip.Peak());
  clip.Scale(gain);
  return clip;
}

}  // namespace sfx
