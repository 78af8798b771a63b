// synth: the small sound-synthesis kit behind soundgen.
//
// Mono float buffers at 44100 Hz, values in -1..1. Oscillators, a seeded noise source,
// envelopes, RBJ biquad filters and helpers to mix one buffer into another.
//
// Loops: a buffer marked as a loop is treated as circular. Events mixed into it wrap
// around its end, and filters run over it twice so that their state at the start equals
// their state at the end. A loop built only from such parts (and from tones with a whole
// number of periods) plays back without a seam.
//
// Everything is deterministic: no clocks, no global random state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 44100;  // samples per second
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Number of samples in a duration (seconds).
inline std::size_t samples(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(double note);

// Seeded xorshift generator: the same seed gives the same sounds on every machine.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next();
    double uniform();                        // 0..1
    double bipolar() { return uniform() * 2.0 - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t m_state;
};

// RBJ biquad. Coefficients can be changed per sample for sweeps.
class Biquad {
public:
    void lowpass(double hz, double q);
    void highpass(double hz, double q);
    void bandpass(double hz, double q);  // 0 dB at the centre
    float process(float x);
    void reset() { m_x1 = m_x2 = m_y1 = m_y2 = 0.0; }

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Envelope with a linear attack and an exponential decay; time constant `tau` seconds.
double attackDecay(double t, double attack, double tau);
// Smooth 0..1..0 window over `length` seconds with raised-cosine edges of `edge` seconds.
double window(double t, double length, double edge);

// White noise, `n` samples.
Buffer noise(Rng& rng, std::size_t n);

// Runs `filter` over `buf`. For a loop the filter first runs over the whole buffer once
// to reach the state it has at the end, then filters for real: the output is circular.
template <class Filter>
void filterBuffer(Buffer& buf, Filter& filter, bool loop) {
    if (loop)
        for (float x : buf) filter.process(x);
    for (float& x : buf) x = filter.process(x);
}

// Adds `src` * gain into `dst` starting at sample `at`. With `wrap` the part that runs
// past the end of `dst` continues at its start (for loops); otherwise it is cut.
void mixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain, bool wrap);

// Scales so that the largest absolute sample is `peak`.
void normalize(Buffer& buf, float peak);
// Fades the first and last `seconds` in and out (one-shots only: keeps the edges silent).
void fadeEdges(Buffer& buf, double seconds);

// Levels, for checks and the manifest.
float peakOf(const Buffer& buf);
float rmsOf(const Buffer& buf);

// A frequency close to `hz` that fits a whole number of periods into `n` samples.
double loopFrequency(double hz, std::size_t n);

// Writes a 16-bit mono PCM WAV file. Returns false (and says why on stderr) on failure.
bool writeWav(const std::string& path, const Buffer& buf);

}  // namespace snd
