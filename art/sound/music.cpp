// The background tune: a bouncy C major melody on a mallet-and-flute voice, an oom-pah
// bass, off-beat chord plinks and light drums. Sixteen bars at 100 beats per minute.
//
// The whole tune is rendered circularly: note tails that ring past the last bar land at
// the start, so the file is exactly one period of the loop and repeats without a seam.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "catalogue.h"
#include "voices.h"

namespace snd {
namespace {

constexpr double kBeatsPerMinute = 100;
constexpr double kSecondsPerBeat = 60.0 / kBeatsPerMinute;
constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;
constexpr double kTuneSeconds = kBars * kBeatsPerBar * kSecondsPerBeat;  // 38.4 s

std::size_t beatSample(double beat) { return samples(beat * kSecondsPerBeat); }

// "C5", "F#4", "Bb3" -> MIDI note number.
int noteNumber(const std::string& name) {
    static const int pitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int n = pitch[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++n, ++i;
    else if (name[i] == 'b') --n, ++i;
    return n + 12 * (std::atoi(name.c_str() + i) + 1);
}

// Melody, one string per bar: note:length in eighths, "r" for a rest.
const char* const kMelody[kBars] = {
    "E5:2 G5:1 E5:1 C5:2 E5:2",     "D5:2 G4:1 B4:1 D5:4",
    "C5:2 E5:1 C5:1 A4:2 C5:2",     "A4:1 G4:1 A4:1 C5:1 F5:4",
    "G5:2 E5:1 G5:1 C6:2 G5:2",     "A5:2 F5:1 A5:1 C6:2 A5:2",
    "G5:1 F5:1 E5:1 D5:1 B4:2 D5:2", "C5:4 r:2 G4:2",
    "A4:2 C5:1 F5:1 A5:2 F5:2",     "G5:2 E5:1 C5:1 E5:2 G5:2",
    "F5:1 E5:1 F5:1 A5:1 C6:2 A5:2", "G5:2 D5:1 G5:1 B5:4",
    "C6:2 G5:1 E5:1 G5:2 E5:2",     "A5:2 E5:1 C5:1 E5:2 A4:2",
    "F5:2 A5:1 F5:1 G5:2 E5:2",     "D5:2 G5:1 F5:1 E5:1 D5:1 B4:2",
};

// Chord of each bar: bass root (MIDI) and the triad for the off-beat plinks.
struct Chord {
    int root;
    int triad[3];
};
const Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}};
const Chord kChords[kBars] = {kC, kG, kAm, kF, kC, kF, kG, kC, kF, kC, kF, kG, kC, kAm, kF, kG};

// ---- voices ----

Buffer lead(double hz, double seconds) {
    Buffer mallet = strike(hz, seconds + 0.5, 0.45, {{1, 1.0}, {2, 0.25}, {4, 0.1}});
    const std::size_t n = samples(seconds + 0.12);
    Buffer flute(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        phase += 2 * kPi * hz * (1 + 0.004 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.2)) / kRate;
        const double gate = t < seconds ? std::min(1.0, t / 0.03) : std::exp(-(t - seconds) / 0.025);
        flute[i] = static_cast<float>((std::sin(phase) + 0.2 * std::sin(3 * phase) + 0.06 * std::sin(5 * phase)) *
                                      gate * (0.75 + 0.25 * std::exp(-t / 0.3)));
    }
    mixInto(mallet, flute, 0, 0.35f, false);
    return mallet;
}

Buffer bass(double hz, double seconds) {
    const std::size_t n = samples(seconds + 0.08);
    Buffer b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double ph = 2 * kPi * hz * t;
        const double gate = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.02);
        b[i] = static_cast<float>((std::sin(ph) + 0.35 * std::sin(2 * ph) + 0.12 * std::sin(3 * ph)) *
                                  attackDecay(t, 0.006, 0.5) * gate);
    }
    return b;
}

// ---- arrangement ----

struct Mix {
    Buffer buf;
    void add(const Buffer& voice, double beat, float gain) {
        mixInto(buf, voice, beatSample(beat), gain, true);  // wrap: tails land at the start
    }
};

void addMelody(Mix& mix) {
    for (int bar = 0; bar < kBars; ++bar) {
        std::istringstream in(kMelody[bar]);
        double beat = bar * kBeatsPerBar;
        std::string item;
        while (in >> item) {
            const std::size_t colon = item.find(':');
            const double beats = std::atoi(item.c_str() + colon + 1) * 0.5;
            const std::string name = item.substr(0, colon);
            if (name != "r") mix.add(lead(midiHz(noteNumber(name)), beats * kSecondsPerBeat * 0.85), beat, 0.5f);
            beat += beats;
        }
        if (beat != (bar + 1) * kBeatsPerBar) {
            std::fprintf(stderr, "soundgen: melody bar %d has %g beats\n", bar + 1, beat - bar * kBeatsPerBar);
            std::exit(1);
        }
    }
}

void addAccompaniment(Mix& mix) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        const double b0 = bar * kBeatsPerBar;
        // Oom-pah: root, fifth, root, fifth; a walk up into the next phrase at the end of a line.
        const int line[4] = {c.root, c.root + 7, c.root, (bar % 8 == 7) ? c.root + 11 : c.root + 7};
        for (int k = 0; k < 4; ++k) mix.add(bass(midiHz(line[k]), kSecondsPerBeat * 0.7), b0 + k, 0.45f);
        for (int k = 0; k < 4; ++k)
            for (int note : c.triad)
                mix.add(strike(midiHz(note), 0.35, 0.12, {{1, 1.0}, {2, 0.2}}), b0 + k + 0.5, 0.07f);
    }
}

void addDrums(Mix& mix, Rng& rng) {
    const Buffer kick = chirp(0.3, 115, 45, 0.002, 0.08);
    for (int bar = 0; bar < kBars; ++bar) {
        const double b0 = bar * kBeatsPerBar;
        mix.add(kick, b0, 0.5f);
        mix.add(kick, b0 + 2, 0.42f);
        for (double beat : {1.0, 3.0}) {
            Buffer snare = burst(rng, 0.2, 0.045, 1900, 0.6);
            mixInto(snare, chirp(0.1, 230, 180, 0.001, 0.03), 0, 0.5f, false);
            mix.add(snare, b0 + beat, 0.16f);
        }
        for (int k = 0; k < 8; ++k) {
            Buffer shaker = bandNoise(rng, samples(0.08), 1.2, [](double) { return 6500.0; },
                                      [](double t) { return attackDecay(t, 0.008, 0.018); });
            mix.add(shaker, b0 + k * 0.5, k % 2 ? 0.1f : 0.055f);
        }
    }
    // A little tom fill at the very end leads back into the first bar.
    for (int k = 0; k < 3; ++k)
        mix.add(chirp(0.18, 210 - 30 * k, 150 - 25 * k, 0.002, 0.06), kBars * kBeatsPerBar - 0.75 + 0.25 * k, 0.25f);
}

Buffer backgroundMusic(std::size_t n) {
    Rng rng(4242);
    Mix mix{Buffer(n)};
    addMelody(mix);
    addAccompaniment(mix);
    addDrums(mix, rng);
    normalize(mix.buf, 0.32f);  // under the effects, which peak at 0.5
    return mix.buf;
}

}  // namespace

void addMusic(std::vector<Sound>& out) {
    out.push_back({"bg.mp3", kTuneSeconds, true,
                   "cheerful C major tune, 100 bpm, 16 bars: mallet-and-flute melody, oom-pah bass, "
                   "off-beat chord plinks, soft kick, snare and shaker",
                   backgroundMusic});
}

}  // namespace snd
