// Small, deterministic synthesis kit for the game's sound effects and music.
// Everything is rendered from code at build time; no samples are read.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Our own generator so the output is byte-identical on every build
// (the standard distributions are implementation-defined).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // uniform in [0, 1)
  double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // uniform in [-1, 1)
  double Bipolar() { return Uniform() * 2.0 - 1.0; }

 private:
  uint64_t state_;
};

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline size_t Samples(double seconds) { return size_t(std::max(0.0, seconds) * kRate + 0.5); }

// Table sine for the long renders (the music): phase in cycles, any sign.
// Linear interpolation over 16384 points is far below 16-bit resolution.
class SineTable {
 public:
  static double At(double cycles) {
    static const SineTable table;
    double pos = (cycles - std::floor(cycles)) * kSize;
    size_t i = size_t(pos);
    double f = pos - double(i);
    return table.v_[i] + (table.v_[i + 1] - table.v_[i]) * f;
  }

 private:
  static constexpr size_t kSize = 16384;
  SineTable() : v_(kSize + 1) {
    for (size_t i = 0; i <= kSize; ++i) v_[i] = std::sin(kTwoPi * double(i) / kSize);
  }
  std::vector<double> v_;
};

// Attack-decay-sustain-release envelope; `gate` is how long the key is held.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.1;
  double At(double t, double gate) const {
    if (t < 0) return 0;
    auto held = [&](double u) {
      if (u < attack) return u / attack;
      u -= attack;
      if (u < decay) return 1.0 + (sustain - 1.0) * (u / decay);
      return sustain;
    };
    if (t < gate) return held(t);
    double r = t - gate;
    if (r >= release) return 0;
    // raised-cosine release: no click at the end of a note
    return held(gate) * 0.5 * (1.0 + std::cos(kPi * r / release));
  }
};

// RBJ biquad; enough for shaping noise into card flicks and swooshes.
class Biquad {
 public:
  static Biquad BandPass(double hz, double q) {
    Biquad b;
    b.SetBandPass(hz, q);
    return b;
  }
  static Biquad LowPass(double hz, double q = 0.7071) {
    Biquad b;
    double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    b.Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return b;
  }
  static Biquad HighPass(double hz, double q = 0.7071) {
    Biquad b;
    double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    b.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return b;
  }
  void SetBandPass(double hz, double q) {
    double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
  }
  double Process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Freeverb-style room: parallel damped combs into series allpasses.
class Reverb {
 public:
  Reverb(double roomSize, double damping, int spread) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpasses[] = {556, 441, 341, 225};
    for (int n : kCombs) combs_.push_back(Comb(n + spread, roomSize, damping));
    for (int n : kAllpasses) allpasses_.push_back(Allpass(n + spread));
  }
  double Process(double x) {
    double out = 0;
    for (auto& c : combs_) out += c.Process(x);
    for (auto& a : allpasses_) out = a.Process(out);
    return out;
  }

 private:
  struct Comb {
    Comb(int n, double fb, double damp) : buf(size_t(n), 0.0), feedback(fb), damping(damp) {}
    double Process(double x) {
      double y = buf[pos];
      store = y * (1 - damping) + store * damping;
      buf[pos] = x + store * feedback;
      if (++pos == buf.size()) pos = 0;
      return y;
    }
    std::vector<double> buf;
    size_t pos = 0;
    double feedback, damping, store = 0;
  };
  struct Allpass {
    explicit Allpass(int n) : buf(size_t(n), 0.0) {}
    double Process(double x) {
      double b = buf[pos];
      buf[pos] = x + b * 0.5;
      if (++pos == buf.size()) pos = 0;
      return b - x;
    }
    std::vector<double> buf;
    size_t pos = 0;
  };
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
};

// A rendered clip: one channel (effects) or two (music), samples in [-1, 1].
struct Clip {
  int channels = 1;
  std::vector<double> left, right;  // right is empty for mono

  static Clip Mono(double seconds) {
    Clip c;
    c.left.assign(Samples(seconds), 0.0);
    return c;
  }
  size_t Frames() const { return left.size(); }
  double Peak() const {
    double p = 0;
    for (double v : left) p = std::max(p, std::fabs(v));
    for (double v : right) p = std::max(p, std::fabs(v));
    return p;
  }
  void Scale(double g) {
    for (double& v : left) v *= g;
    for (double& v : right) v *= g;
  }
  void NormalizePeak(double db) {
    double p = Peak();
    if (p > 0) Scale(DbToGain(db) / p);
  }
  // Short fades so no clip starts or ends on a step.
  void FadeEdges(double inSeconds, double outSeconds) {
    auto fade = [&](std::vector<double>& ch) {
      size_t n = ch.size(), fi = std::min(n, Samples(inSeconds)), fo = std::min(n, Samples(outSeconds));
      for (size_t i = 0; i < fi; ++i) ch[i] *= double(i) / double(fi);
      for (size_t i = 0; i < fo; ++i) ch[n - 1 - i] *= double(i) / double(fo);
    };
    fade(left);
    if (!right.empty()) fade(right);
  }
};

bool WriteWav(const std::string& path, const Clip& clip);

}  // namespace sfx
