#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The building blocks of our sounds: a sample buffer (optionally circular, so a loop's tails
// wrap onto its start and the seam is seamless by construction) and a few enveloped voices.
// Everything is deterministic: noise comes from a seeded generator.
namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

class Buffer {
public:
    Buffer(double seconds, bool circular);
    explicit Buffer(int64_t frames, bool circular);
    void add(int64_t i, double v);
    int64_t size() const { return static_cast<int64_t>(s_.size()); }
    std::vector<float>& samples() { return s_; }

private:
    std::vector<float> s_;
    bool circular_;
};

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next();  // uniform in [-1, 1)

private:
    uint32_t state_;
};

double midiToHz(double midi);
// "C5", "F#4", "Bb3" → MIDI number; -1 when malformed.
int parseNote(std::string_view name);

// Attack ramp, exponential decay (time constant `decay`, 0 for none) and a linear release that
// reaches exactly zero at `dur`; zero outside [0, dur).
double envelope(double t, double dur, double attack, double decay, double release);

int64_t frameAt(double seconds);

// Voices; `start` and `dur` in seconds.
// FM bell or mallet: modulator at ratio × hz, index decaying with `brightDecay`.
void bell(Buffer& b, double start, double dur, double hz, double amp, double ratio = 3.5,
          double index = 1.5, double decay = 0.6);
// Plucked bass: sine with a little second harmonic, quick decay.
void pluck(Buffer& b, double start, double dur, double hz, double amp);
// Soft chord tone: three odd harmonics, gentle attack.
void pad(Buffer& b, double start, double dur, double hz, double amp);
// Brass-like FM tone whose brightness follows its loudness, with optional vibrato.
void brass(Buffer& b, double start, double dur, double hz, double amp, double vibrato = 0);
// Sine gliding exponentially from hz0 to hz1 over `glideTime`.
void glide(Buffer& b, double start, double dur, double hz0, double hz1, double glideTime,
           double amp, double attack, double decay);
// Band-limited noise burst (one-pole low-pass at `cutoffHz`).
void noiseBurst(Buffer& b, Noise& n, double start, double dur, double cutoffHz, double amp,
                double attack, double decay, bool highPass = false);
// A short tick: a noise click over a resonant sine.
void click(Buffer& b, Noise& n, double start, double hz, double amp);
// Soft kick drum.
void kick(Buffer& b, double start, double amp);

// Removes the DC offset and scales to `peak`. With `zeroEdges` the first and last 2 ms are
// faded so a one-shot starts and ends on silence (loops are left untouched: they are periodic).
void finish(std::vector<float>& s, double peak, bool zeroEdges);

}  // namespace synth
