// The short effects. Each is kept soft and short, because some of them
// (the button, the card moves, the coins) are heard hundreds of times a game.
#include "Recipes.h"

namespace sfx {
namespace {

// A struck, bell-like tone: a sine with a quieter inharmonic partial that dies
// faster, so the attack sparkles and the tail is pure.
void AddBell(Clip& c, double start, double hz, double amp, double decay, double brightness = 0.35) {
  size_t s0 = Samples(start), n = c.Frames();
  double len = decay * 7.0;
  for (size_t i = s0; i < n && double(i - s0) / kRate < len; ++i) {
    double t = double(i - s0) / kRate;
    double attack = std::min(1.0, t / 0.002);
    double body = std::sin(kTwoPi * hz * t) * std::exp(-t / decay);
    double shimmer = std::sin(kTwoPi * hz * 2.76 * t) * std::exp(-t / (decay * 0.25)) * brightness;
    double octave = std::sin(kTwoPi * hz * 2.0 * t) * std::exp(-t / (decay * 0.5)) * 0.2;
    c.left[i] += amp * attack * (body + shimmer + octave);
  }
}

// A soft pulse-like tone (odd harmonics, rolled off) for the game-like cues.
void AddSoftSquare(Clip& c, double start, double seconds, double hz0, double hz1, double amp, double decay) {
  size_t s0 = Samples(start), n = std::min(c.Frames(), s0 + Samples(seconds));
  double phase = 0;
  for (size_t i = s0; i < n; ++i) {
    double t = double(i - s0) / kRate, u = t / seconds;
    double hz = hz0 * std::pow(hz1 / hz0, u);
    phase += kTwoPi * hz / kRate;
    double v = std::sin(phase) + std::sin(3 * phase) / 6.0 + std::sin(5 * phase) / 18.0;
    double env = std::min(1.0, t / 0.003) * std::exp(-t / decay);
    double tail = std::min(1.0, (seconds - t) / 0.01);  // no click at the cut
    c.left[i] += amp * env * tail * v;
  }
}

// Filtered noise with an envelope: the sound of a card's edge on felt.
void AddFlick(Clip& c, Rng& rng, double start, double centerHz, double q, double attack, double decay, double amp,
              double sweepTo = 0) {
  Biquad bp = Biquad::BandPass(centerHz, q);
  size_t s0 = Samples(start), n = c.Frames();
  double len = attack + decay * 6;
  for (size_t i = s0; i < n && double(i - s0) / kRate < len; ++i) {
    double t = double(i - s0) / kRate;
    if (sweepTo > 0 && (i - s0) % 32 == 0) bp.SetBandPass(centerHz * std::pow(sweepTo / centerHz, t / len), q);
    double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    c.left[i] += amp * env * bp.Process(rng.Bipolar());
  }
}

Clip Button() {
  // a light wooden "tock": a fast pitch drop gives the knock, a tiny click the edge
  Clip c = Clip::Mono(0.09);
  double phase = 0;
  for (size_t i = 0; i < c.Frames(); ++i) {
    double t = double(i) / kRate;
    double hz = 900 + 700 * std::exp(-t / 0.006);
    phase += kTwoPi * hz / kRate;
    c.left[i] += std::sin(phase) * std::exp(-t / 0.014) * std::min(1.0, t / 0.0008);
    c.left[i] += 0.35 * std::sin(kTwoPi * 420 * t) * std::exp(-t / 0.02);
  }
  Rng rng(11);
  AddFlick(c, rng, 0, 5000, 1.2, 0.0005, 0.002, 0.6);
  c.FadeEdges(0, 0.01);
  c.NormalizePeak(-7);
  return c;
}

Clip CannotMove() {
  // two low, muted notes falling a minor third: a polite "no"
  Clip c = Clip::Mono(0.34);
  AddSoftSquare(c, 0.0, 0.12, 311.1, 300, 0.8, 0.08);
  AddSoftSquare(c, 0.13, 0.2, 261.6, 246, 0.8, 0.09);
  // round the edges off; a buzz would feel like a scolding
  Biquad lp = Biquad::LowPass(1800);
  for (double& v : c.left) v = lp.Process(v);
  c.FadeEdges(0.001, 0.02);
  c.NormalizePeak(-6);
  return c;
}

Clip MoveCard() {
  // a short slide of card on cloth, ending in a soft tap
  Clip c = Clip::Mono(0.16);
  Rng rng(23);
  AddFlick(c, rng, 0.0, 2600, 1.4, 0.012, 0.025, 0.9, 4200);
  AddFlick(c, rng, 0.055, 900, 1.0, 0.001, 0.012, 0.7);
  c.FadeEdges(0.0005, 0.02);
  c.NormalizePeak(-8);
  return c;
}

Clip Deal() {
  // ten cards leave the stock one after another, slightly uneven like a hand
  Clip c = Clip::Mono(0.72);
  Rng rng(37);
  for (int k = 0; k < 10; ++k) {
    double at = k * 0.055 + rng.Uniform() * 0.008;
    double hz = 2400 + rng.Uniform() * 1200;
    double amp = 0.75 + rng.Uniform() * 0.25;
    AddFlick(c, rng, at, hz, 1.6, 0.004, 0.014, amp, hz * 1.4);
    AddFlick(c, rng, at + 0.018, 800 + rng.Uniform() * 200, 1.2, 0.001, 0.008, amp * 0.5);
  }
  c.FadeEdges(0.0005, 0.03);
  c.NormalizePeak(-7);
  return c;
}

Clip Undo() {
  // a breath pulled backwards: noise swept downwards over a gliding tone
  Clip c = Clip::Mono(0.3);
  Rng rng(41);
  Biquad bp = Biquad::BandPass(4000, 1.5);
  double phase = 0;
  for (size_t i = 0; i < c.Frames(); ++i) {
    double t = double(i) / kRate, u = t / 0.3;
    if (i % 32 == 0) bp.SetBandPass(4000 * std::pow(1100.0 / 4000.0, u), 1.5);
    double env = std::sin(kPi * std::pow(u, 0.6));
    c.left[i] += 0.9 * env * env * bp.Process(rng.Bipolar());
    phase += kTwoPi * (760 - 300 * u) / kRate;
    c.left[i] += 0.18 * env * std::sin(phase);
  }
  c.FadeEdges(0.002, 0.02);
  c.NormalizePeak(-7);
  return c;
}

Clip Hint() {
  // two bell notes rising a fifth: "look here"
  Clip c = Clip::Mono(0.9);
  AddBell(c, 0.0, 880.0, 0.8, 0.22);
  AddBell(c, 0.09, 1318.5, 0.7, 0.26);
  c.FadeEdges(0, 0.05);
  c.NormalizePeak(-6);
  return c;
}

Clip MagicWand() {
  // a rising sparkle over a pentatonic run, with a shimmer of high noise
  Clip c = Clip::Mono(1.6);
  static constexpr int kNotes[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96, 98};
  for (int k = 0; k < 12; ++k) AddBell(c, k * 0.045, MidiToHz(kNotes[k]), 0.55 - k * 0.02, 0.28, 0.5);
  AddBell(c, 0.6, MidiToHz(84), 0.5, 0.5, 0.2);
  AddBell(c, 0.6, MidiToHz(91), 0.35, 0.5, 0.2);
  Rng rng(53);
  Biquad hp = Biquad::HighPass(6000);
  for (size_t i = 0; i < c.Frames(); ++i) {
    double t = double(i) / kRate;
    double env = std::min(1.0, t / 0.3) * std::exp(-t / 0.35);
    double twinkle = 0.5 + 0.5 * std::sin(kTwoPi * 23 * t);
    c.left[i] += 0.25 * env * twinkle * hp.Process(rng.Bipolar());
  }
  // a short echo makes it feel like it fills the board
  std::vector<double> dry = c.left;
  size_t d = Samples(0.11);
  for (size_t i = d; i < c.Frames(); ++i) c.left[i] += 0.3 * dry[i - d];
  c.FadeEdges(0, 0.1);
  c.NormalizePeak(-5);
  return c;
}

Clip WinSettle() {
  // a bright arpeggio landing on a held major chord
  Clip c = Clip::Mono(2.4);
  static constexpr int kRun[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) AddBell(c, k * 0.11, MidiToHz(kRun[k]), 0.6, 0.3, 0.3);
  for (int note : {72, 76, 79, 84, 88}) AddBell(c, 0.46, MidiToHz(note), 0.35, 0.7, 0.25);
  // a warm organ-like bed under the chord so it sounds like a small fanfare
  for (size_t i = Samples(0.44); i < c.Frames(); ++i) {
    double t = double(i) / kRate - 0.44;
    double env = std::min(1.0, t / 0.06) * std::exp(-t / 0.8);
    double v = 0;
    for (int note : {60, 64, 67}) {
      double hz = MidiToHz(note);
      v += std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t) + 0.1 * std::sin(kTwoPi * 3 * hz * t);
    }
    c.left[i] += 0.12 * env * v;
  }
  std::vector<double> dry = c.left;
  size_t d = Samples(0.15);
  for (size_t i = d; i < c.Frames(); ++i) c.left[i] += 0.25 * dry[i - d];
  c.FadeEdges(0, 0.15);
  c.NormalizePeak(-4);
  return c;
}

Clip Coin() {
  // the classic two-step coin: a short B, then a ringing E above it
  Clip c = Clip::Mono(0.5);
  AddSoftSquare(c, 0.0, 0.07, 987.8, 987.8, 0.5, 1.0);
  AddSoftSquare(c, 0.07, 0.43, 1318.5, 1318.5, 0.5, 0.12);
  AddBell(c, 0.07, 2637.0, 0.15, 0.1, 0.1);
  Biquad lp = Biquad::LowPass(7000);
  for (double& v : c.left) v = lp.Process(v);
  c.FadeEdges(0.0005, 0.03);
  c.NormalizePeak(-8);
  return c;
}

}  // namespace

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> kRecipes = {
      {"背景音乐", "Sound/bgm.wav", &BackgroundMusic},
      {"通用按钮", "Sound/button.wav", &Button},
      {"不能移动", "Sound/cannot_move.wav", &CannotMove},
      {"移动牌", "Sound/move_card.wav", &MoveCard},
      {"发牌", "Sound/deal.wav", &Deal},
      {"撤销", "Sound/undo.wav", &Undo},
      {"提示", "Sound/hint.wav", &Hint},
      {"魔法棒", "Sound/magic_wand.wav", &MagicWand},
      {"收牌后结算", "Sound/win.wav", &WinSettle},
      {"金币", "Sound/coin.wav", &Coin},
  };
  return kRecipes;
}

}  // namespace sfx
