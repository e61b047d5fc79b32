/*
 * Turns notes and envelopes into samples. Each voice hands a function of its own local time to
 * render(), directly or through another voice, and the results are added to the buffer, so voices
 * overlap freely and their order matters little. Sums may exceed full scale while mixing; finish()
 * removes the offset and sets the level once everything is drawn. Voices with a running phase or
 * filter state rely on their frames being computed in order.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace synth {

Buffer::Buffer(double seconds, bool circular) : Buffer(frameAt(seconds), circular) {}
// At least one frame, so the modulo in add() and the mean in finish() never divide by zero.
Buffer::Buffer(int64_t frames, bool circular)
    : s_(static_cast<size_t>(std::max<int64_t>(1, frames)), 0.f), circular_(circular) {}

void Buffer::add(int64_t i, double v) {
    // The second modulo handles negative positions, whose remainder is negative in C++: with size
    // 10, -3 becomes 7.
    if (circular_) i = ((i % size()) + size()) % size();
    // In a one-shot buffer, whatever falls outside is dropped, so a voice may run past the end.
    if (i < 0 || i >= size()) return;
    s_[static_cast<size_t>(i)] += static_cast<float>(v);
}

double Noise::next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits, 0 to 2^24 - 1, divided by 2^23 give [0, 2), then shifted down by 1. The
    // state itself wraps modulo 2^32.
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
}

double midiToHz(double midi) {
    // Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

int parseNote(std::string_view name) {
    // Semitones above C, not A, because octave numbers change at C.
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semi = kSemis[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semi, ++at;
    else if (name[at] == 'b')
        --semi, ++at;
    // The length is compared first, so "C#" without an octave is refused before name[at] could
    // read past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return -1;
    // "C5" gives 12 * 6 + 0 = 72 and "Bb3" gives 12 * 4 + 10 = 58. The lowest valid result, "Cb0",
    // is 11, so -1 stays free to mean malformed.
    return 12 * (name[at] - '0' + 1) + semi;
}

// The three factors multiply, and decay runs from t = 0, not from the end of the attack. With dur
// 0.5 and release 0.03, the release factor at t = 0.485 is 0.5.
double envelope(double t, double dur, double attack, double decay, double release) {
    if (t < 0 || t >= dur) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = decay > 0 ? std::exp(-t / decay) : 1.0;
    double r = release > 0 && t > dur - release ? (dur - t) / release : 1.0;
    return a * d * r;
}

int64_t frameAt(double seconds) {
    return std::llround(seconds * kRate);
}

namespace {
// Runs fn(t) for every frame of [start, start + dur) and adds its value.
template <class Fn>
void render(Buffer& b, double start, double dur, Fn fn) {
    const int64_t s0 = frameAt(start);
    const int64_t n = frameAt(dur);
    // Frames that add() will drop are still computed, which keeps phases and filters in voices
    // correct for the frames that follow.
    for (int64_t i = 0; i < n; ++i) b.add(s0 + i, fn(static_cast<double>(i) / kRate));
}
// Keeps FM sidebands of high notes below the Nyquist frequency.
double tameIndex(double index, double hz, double ratio) {
    // Rough estimate of the highest strong sideband. 4000 Hz with ratio 3.5 and index 1 gives
    // 32000, so the index is halved to 0.5; at 1000 Hz the estimate is 8000 and the index stays 1.
    const double top = hz * (1 + ratio * (index + 1));
    return top > 16000 ? index * 16000 / top : index;
}
}  // namespace

void bell(Buffer& b, double start, double dur, double hz, double amp, double ratio, double index,
          double decay) {
    const double idx = tameIndex(index, hz, ratio);
    render(b, start, dur, [&](double t) {
        // The modulation fades in 0.4 of the decay time, so the strike is bright and the tail
        // nears a pure sine.
        const double mod = idx * std::exp(-t / (decay * 0.4)) * std::sin(kTwoPi * ratio * hz * t);
        return amp * envelope(t, dur, 0.004, decay, 0.03) * std::sin(kTwoPi * hz * t + mod);
    });
}

void pluck(Buffer& b, double start, double dur, double hz, double amp) {
    render(b, start, dur, [&](double t) {
        const double w = kTwoPi * hz * t;
        return amp * envelope(t, dur, 0.005, 0.35, 0.04) * (std::sin(w) + 0.25 * std::sin(2 * w));
    });
}

void pad(Buffer& b, double start, double dur, double hz, double amp) {
    render(b, start, dur, [&](double t) {
        const double w = kTwoPi * hz * t;
        const double tone = std::sin(w) + 0.2 * std::sin(3 * w) + 0.08 * std::sin(5 * w);
        return amp * envelope(t, dur, 0.02, 0.4, 0.05) * tone;
    });
}

void brass(Buffer& b, double start, double dur, double hz, double amp, double vibrato) {
    double phase = 0;
    render(b, start, dur, [&](double t) {
        const double e = envelope(t, dur, 0.03, 0, 0.12);
        const double f = hz * (1 + vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3));
        // Phase is summed frame by frame because the vibrato changes the frequency; multiplying f
        // by t instead would bend the pitch more and more as t grows.
        phase += kTwoPi * f / kRate;
        // The index follows the envelope from 0.6 up to 2.2 at full loudness, before the limit for
        // high notes.
        const double index = tameIndex(0.6 + 1.6 * e, hz, 1);
        return amp * e * std::sin(phase + index * std::sin(phase));
    });
}

void glide(Buffer& b, double start, double dur, double hz0, double hz1, double glideTime,
           double amp, double attack, double decay) {
    double phase = 0;
    render(b, start, dur, [&](double t) {
        const double k = std::min(1.0, t / glideTime);
        // Equal time covers equal musical intervals: from 150 to 50 Hz, the halfway point is about
        // 87 Hz. Both frequencies must be positive; after glideTime the pitch stays at hz1.
        const double f = hz0 * std::pow(hz1 / hz0, k);
        const double v = amp * envelope(t, dur, attack, decay, 0.01) * std::sin(phase);
        phase += kTwoPi * f / kRate;
        return v;
    });
}

void noiseBurst(Buffer& b, Noise& n, double start, double dur, double cutoffHz, double amp,
                double attack, double decay, bool highPass) {
    // Filter step for the cutoff: at 9000 Hz, about 0.72 of the distance to each new input is
    // covered per frame.
    const double a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    double low = 0;
    render(b, start, dur, [&](double t) {
        // Draws from the caller's generator, so adding a burst or changing its length alters every
        // later burst that shares it.
        const double x = n.next();
        low += a * (x - low);
        // What the low-pass removes is the high-pass output.
        return amp * envelope(t, dur, attack, decay, 0.005) * (highPass ? x - low : low);
    });
}

void click(Buffer& b, Noise& n, double start, double hz, double amp) {
    noiseBurst(b, n, start, 0.012, 6000, amp * 0.6, 0.0005, 0.002, true);
    render(b, start, 0.05, [&](double t) {
        return amp * envelope(t, 0.05, 0.0005, 0.008, 0.005) * std::sin(kTwoPi * hz * t);
    });
}

void kick(Buffer& b, double start, double amp) {
    glide(b, start, 0.16, 150, 50, 0.09, amp, 0.002, 0.07);
}

// Needs a non-empty vector, since the mean divides by its size.
void finish(std::vector<float>& s, double peak, bool zeroEdges) {
    const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
    double top = 0;
    for (float& v : s) {
        v = static_cast<float>(v - mean);
        // Measured after the mean is removed, because the shift changes which sample is the
        // loudest.
        top = std::max(top, static_cast<double>(std::fabs(v)));
    }
    // Pure silence keeps a gain of 1 instead of dividing by zero.
    const double gain = top > 0 ? peak / top : 1.0;
    for (float& v : s) v = static_cast<float>(v * gain);
    if (!zeroEdges) return;
    // 2 ms is 88 frames; a shorter sound uses half its length, so the two fades never overlap.
    const size_t edge = std::min(s.size() / 2, static_cast<size_t>(frameAt(0.002)));
    for (size_t i = 0; i < edge; ++i) {
        // Starts at 0, so the first and last samples become exactly zero.
        const float g = static_cast<float>(i) / static_cast<float>(edge);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

}  // namespace synth
