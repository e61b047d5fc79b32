/*
 * Renders the built-in scores into loopable sounds. Each score's chord list fixes the length of a
 * circular buffer; the melody is then laid over it, followed by bass, chord stabs and percussion
 * bar by bar. All of them mix by adding into that buffer, and its samples are levelled at the end.
 * A score that does not parse or does not add up makes the whole set come back empty.
 */
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "Sounds.h"
#include "Voices.h"

namespace synth {

namespace {

// A loop: a melody ("NOTE:BEATS", "r:BEATS" for a rest; "|" marks bars for the reader) over one
// chord a bar. Bass, chord stabs and light percussion follow the chords.
struct Score {
    const char* name;
    double bpm;
    int beatsPerBar;
    const char* melody;
    const char* chords;  // "C Am F G ..."
};

const Score kScores[] = {
    {"title", 120, 4,
     "E5:1 G5:1 C6:1 G5:1 | A5:1 G5:0.5 E5:0.5 C5:2 | F5:1 A5:1 C6:1 A5:1 | "
     "G5:1.5 F5:0.5 E5:1 D5:1 | E5:0.5 F5:0.5 G5:1 E5:1 C5:1 | A5:1 C6:1 B5:0.5 A5:0.5 G5:1 | "
     "F5:1 A5:1 D5:1 F5:1 | G5:1 B5:1 D6:1 r:1",
     "C Am F G C Am Dm G"},
    {"bgm1", 126, 4,
     "B4:0.5 D5:0.5 G5:1 F#5:0.5 G5:0.5 A5:1 | A5:0.5 F#5:0.5 D5:1 E5:0.5 F#5:0.5 A5:1 | "
     "G5:1 E5:0.5 G5:0.5 B5:1 G5:1 | E5:0.5 D5:0.5 C5:1 E5:1 G5:1 | "
     "B5:0.5 A5:0.5 G5:1 D5:1 G5:1 | F#5:0.5 E5:0.5 D5:1 A5:1 F#5:1 | "
     "E5:1 G5:1 C6:0.5 B5:0.5 A5:1 | A5:1.5 B5:0.5 A5:1 F#5:1",
     "G D Em C G D C D"},
    {"bgm2", 144, 3,
     "A4:1 C5:1 F5:1 | E5:2 C5:1 | G5:1 E5:1 C5:1 | D5:2 r:1 | F5:1 A5:1 F5:1 | D5:2 F5:1 | "
     "D5:1 Bb4:1 D5:1 | C5:2 E5:1 | F5:1 A5:1 C6:1 | A5:2 F5:1 | G5:1 E5:1 G5:1 | C6:2 r:1 | "
     "Bb5:1 A5:1 G5:1 | G5:1 F5:1 E5:1 | F5:2 A5:1 | G5:2 E5:1",
     "F F C C Dm Dm Bb C F F C C Bb C F C"},
};

// A root of -1 marks a name that could not be parsed.
struct Chord {
    int root = -1;  // MIDI, octave 4
    bool minor = false;
};

// Strips a trailing "m" and reads the rest as a note in octave 4: "Am" gives root 69 and minor,
// "Bb" gives 70 and major. Other chord suffixes fail in parseNote.
Chord parseChord(const std::string& s) {
    Chord c;
    std::string root = s;
    if (!root.empty() && root.back() == 'm') {
        c.minor = true;
        root.pop_back();
    }
    c.root = parseNote(root + "4");
    return c;
}

// Fills `out` only on success; on false it is left untouched.
bool renderScore(const Score& sc, Sound& out) {
    const double spb = 60.0 / sc.bpm;
    std::vector<Chord> chords;
    {
        std::istringstream in(sc.chords);
        for (std::string w; in >> w;) {
            chords.push_back(parseChord(w));
            if (chords.back().root < 0) return false;
        }
    }
    // The chords set the length. "title" has 8 chords of 4 beats, so 32 beats, which at 120 bpm
    // (0.5 s each) make 16 s.
    const int beats = static_cast<int>(chords.size()) * sc.beatsPerBar;
    Buffer buf(frameAt(beats * spb), true);
    // The seed depends only on the length, so rendering the same score again gives the same noise.
    Noise noise(0x51AB + static_cast<uint32_t>(beats));

    // Melody on a mallet.
    double beat = 0;
    std::istringstream in(sc.melody);
    for (std::string w; in >> w;) {
        if (w == "|") continue;
        const auto colon = w.find(':');
        if (colon == std::string::npos) return false;
        const double len = std::stod(w.substr(colon + 1));
        const std::string note = w.substr(0, colon);
        if (note != "r") {
            const int midi = parseNote(note);
            if (midi < 0) return false;
            // Sounds for 95% of its length, leaving a small gap so that repeated notes stay
            // distinct: one beat at 120 bpm rings 0.475 s of 0.5 s.
            bell(buf, beat * spb, len * spb * 0.95, midiToHz(midi), 0.5, 4.0, 1.2, 0.45);
        }
        // Rests advance the position too; they just draw nothing.
        beat += len;
    }
    // The melody must fill the chords' bars exactly, or it would run out of step with them or wrap
    // round onto the start. The tolerance absorbs rounding in the summed lengths.
    if (std::fabs(beat - beats) > 1e-9) {
        std::fprintf(stderr, "synth: melody of %s lasts %g beats, chords %d\n", sc.name, beat,
                     beats);
        return false;
    }

    // Accompaniment, bar by bar.
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& c = chords[bar];
        const double t0 = static_cast<double>(bar) * sc.beatsPerBar * spb;
        const int third = c.minor ? 3 : 4;
        // Bass two octaves below the chord: for C (60) the root is 36, and the fifth, 7 semitones
        // higher, is 43.
        const double root = midiToHz(c.root - 24), fifth = midiToHz(c.root - 17);
        auto stab = [&](double at, double len) {
            // Root, third and fifth. A minor gives 69, 72 and 76; a major chord would have 73 in
            // the middle.
            for (int iv : {0, third, 7})
                pad(buf, t0 + at * spb, len * spb, midiToHz(c.root + iv), 0.09);
        };
        if (sc.beatsPerBar == 4) {
            pluck(buf, t0, 0.9 * spb, root, 0.35);
            pluck(buf, t0 + 2 * spb, 0.9 * spb, fifth, 0.3);
            pluck(buf, t0 + 3 * spb, 0.45 * spb, root, 0.25);
            // Beats count from 0 within the bar, so these fall on the second and fourth.
            stab(1, 0.5);
            stab(3, 0.5);
            kick(buf, t0, 0.35);
            kick(buf, t0 + 2 * spb, 0.28);
            // Eight ticks, one each half beat, with the odd ones between the beats twice as loud.
            for (int k = 0; k < 8; ++k)
                noiseBurst(buf, noise, t0 + k * 0.5 * spb, 0.06, 9000, k % 2 ? 0.07 : 0.035, 0.002,
                           0.02, true);
        } else {
            // Any meter other than 4 comes here, and the pattern is written for three beats.
            pluck(buf, t0, 0.9 * spb, root, 0.35);
            stab(1, 0.6);
            stab(2, 0.6);
            kick(buf, t0, 0.3);
            for (int k = 0; k < 3; ++k)
                noiseBurst(buf, noise, t0 + k * spb, 0.06, 9000, k ? 0.06 : 0.03, 0.002, 0.02,
                           true);
        }
    }
    out.name = sc.name;
    out.samples = std::move(buf.samples());
    // No edge fade: it would put a dip at the seam each time the loop comes round.
    finish(out.samples, 0.7, false);
    return true;
}

}  // namespace

std::vector<Sound> makeMusic() {
    std::vector<Sound> out;
    for (const Score& sc : kScores) {
        Sound s;
        if (!renderScore(sc, s)) {
            std::fprintf(stderr, "synth: bad score %s\n", sc.name);
            // One bad score discards the loops already rendered, so a caller sees either all or
            // nothing.
            return {};
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace synth
