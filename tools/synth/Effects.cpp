#include <functional>

#include "Sounds.h"
#include "Voices.h"

namespace synth {

namespace {

double note(const char* n) {
    return midiToHz(parseNote(n));
}

// A rising run of bell notes, `gap` seconds apart, each ringing to the end of the sound.
void run(Buffer& b, std::initializer_list<const char*> notes, double start, double gap, double end,
         double amp) {
    double t = start;
    for (const char* n : notes) {
        bell(b, t, end - t, note(n), amp, 3.5, 1.0, 0.35);
        t += gap;
    }
}

struct Recipe {
    const char* name;
    double seconds;
    double peak;
    std::function<void(Buffer&, Noise&)> draw;
};

const Recipe kRecipes[] = {
    // A soft wooden tock.
    {"button", 0.10, 0.8,
     [](Buffer& b, Noise&) { glide(b, 0, 0.10, 1400, 700, 0.05, 1.0, 0.001, 0.02); }},
    // Two bright blips, up a fifth: the main buttons.
    {"button_main", 0.32, 0.8,
     [](Buffer& b, Noise&) {
         bell(b, 0, 0.15, note("C6"), 1.0, 2.0, 0.8, 0.08);
         bell(b, 0.08, 0.24, note("G6"), 1.0, 2.0, 0.8, 0.1);
     }},
    // A page-turn swish: rising tone over airy noise.
    {"button_change", 0.25, 0.75,
     [](Buffer& b, Noise& n) {
         glide(b, 0, 0.25, 600, 1800, 0.2, 0.6, 0.03, 0.1);
         noiseBurst(b, n, 0, 0.25, 3000, 1.2, 0.06, 0.08);
     }},
    // Picking a piece up: a quick upward pop.
    {"chip_grab", 0.12, 0.8,
     [](Buffer& b, Noise& n) {
         glide(b, 0, 0.12, 300, 1000, 0.07, 1.0, 0.002, 0.035);
         noiseBurst(b, n, 0, 0.01, 5000, 0.3, 0.0005, 0.003);
     }},
    // A piece in the right place: a two-note chime.
    {"chip_correct", 0.7, 0.8,
     [](Buffer& b, Noise&) {
         bell(b, 0, 0.7, note("G6"), 0.9, 3.5, 1.6, 0.25);
         bell(b, 0.09, 0.61, note("C7"), 0.9, 3.5, 1.6, 0.25);
     }},
    // A shape in its outline: a major arpeggio chime.
    {"shape_correct", 1.0, 0.8,
     [](Buffer& b, Noise&) {
         run(b, {"C6", "E6", "G6", "C7"}, 0, 0.08, 1.0, 0.7);
     }},
    // A sticker pressed on: a round pop with a little sparkle.
    {"sticker", 0.4, 0.8,
     [](Buffer& b, Noise&) {
         glide(b, 0, 0.12, 200, 700, 0.06, 1.0, 0.002, 0.04);
         bell(b, 0.05, 0.35, note("E7"), 0.35, 3.5, 1.0, 0.1);
         bell(b, 0.1, 0.3, note("C8"), 0.25, 3.5, 1.0, 0.08);
     }},
    // A clothes-peg opening: two light clicks.
    {"clip_open", 0.15, 0.8,
     [](Buffer& b, Noise& n) {
         click(b, n, 0, 2500, 1.0);
         click(b, n, 0.06, 3200, 0.8);
     }},
    // A clothes-peg snapping shut: one firmer click over a small thump.
    {"clip_close", 0.12, 0.8,
     [](Buffer& b, Noise& n) {
         click(b, n, 0, 1800, 1.0);
         glide(b, 0, 0.08, 220, 120, 0.05, 0.8, 0.001, 0.025);
     }},
    // The well-done mark: a brass fanfare up to a held chord, with sparkles.
    {"hanamaru", 2.2, 0.85,
     [](Buffer& b, Noise&) {
         brass(b, 0.00, 0.16, note("G5"), 0.5);
         brass(b, 0.14, 0.16, note("C6"), 0.5);
         brass(b, 0.28, 0.16, note("E6"), 0.5);
         brass(b, 0.42, 1.7, note("G6"), 0.55, 0.006);
         for (const char* n : {"C5", "E5", "G5"}) brass(b, 0.42, 1.7, note(n), 0.22);
         run(b, {"C7", "E7", "G7", "C8"}, 0.5, 0.12, 2.2, 0.2);
     }},
    // The stamp landing: a low thump with a papery slap.
    {"stamp", 0.5, 0.85,
     [](Buffer& b, Noise& n) {
         glide(b, 0, 0.5, 150, 45, 0.15, 1.0, 0.002, 0.12);
         noiseBurst(b, n, 0, 0.04, 1500, 0.8, 0.001, 0.01);
     }},
    // Growth sparkles: three rising runs, each longer and higher than the last.
    {"glowth1", 0.9, 0.7,
     [](Buffer& b, Noise&) {
         run(b, {"C6", "E6", "G6", "C7"}, 0, 0.07, 0.9, 0.6);
     }},
    {"glowth2", 1.2, 0.7,
     [](Buffer& b, Noise&) {
         run(b, {"D6", "F#6", "A6", "D7", "F#7"}, 0, 0.07, 1.2, 0.55);
     }},
    {"glowth3", 1.6, 0.7,
     [](Buffer& b, Noise&) {
         run(b, {"E6", "G#6", "B6", "E7", "G#7", "B7"}, 0, 0.07, 1.6, 0.5);
         for (const char* n : {"E6", "G#6", "B6"}) bell(b, 0.5, 1.1, note(n), 0.35, 2.0, 0.6, 0.5);
     }},
    // A finished board: a quick "ta-da" up to a bright chord, with a shimmer of confetti.
    {"cheer", 1.3, 0.8,
     [](Buffer& b, Noise& n) {
         bell(b, 0.00, 0.5, note("G5"), 0.7, 2.5, 1.0, 0.12);
         bell(b, 0.10, 1.2, note("C6"), 0.8, 2.5, 1.0, 0.5);
         for (const char* c : {"E6", "G6", "C7"}) bell(b, 0.10, 1.2, note(c), 0.45, 2.5, 1.0, 0.5);
         run(b, {"E7", "G7", "C8", "E8"}, 0.22, 0.06, 1.3, 0.22);
         noiseBurst(b, n, 0.1, 0.5, 7000, 0.15, 0.02, 0.3);
     }},
};

}  // namespace

std::vector<Sound> makeEffects() {
    std::vector<Sound> out;
    uint32_t seed = 1;
    for (const Recipe& r : kRecipes) {
        Buffer b(r.seconds, false);
        Noise n(seed++ * 7919u);
        r.draw(b, n);
        Sound s{r.name, std::move(b.samples())};
        finish(s.samples, r.peak, true);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace synth
