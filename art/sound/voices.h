// voices: short sound events built on the synth kit (blips, bells, bursts, swept noise),
// shared by the effects and the music.
#pragma once

#include <cmath>
#include <initializer_list>

#include "synth.h"

namespace snd {

// A sine whose pitch glides exponentially from f0 to f1 (Hz) over `seconds`, with an
// attack/decay envelope: drops, bubbles, pops, swoops. `second` adds the octave above.
Buffer chirp(double seconds, double f0, double f1, double attack, double tau, double second = 0);

// A struck tone: partials at (ratio, level) pairs, each decaying with tau / ratio.
struct Partial {
    double ratio;
    double level;
};
Buffer strike(double hz, double seconds, double tau, std::initializer_list<Partial> partials,
              double attack = 0.003);

// A burst of noise with a short attack and a decay (tau seconds), coloured by a band-pass.
Buffer burst(Rng& rng, double seconds, double tau, double centreHz, double q);

// Noise through a band-pass whose centre (Hz) and gain follow functions of time (seconds).
template <class Centre, class Gain>
Buffer bandNoise(Rng& rng, std::size_t n, double q, Centre centre, Gain gain) {
    Buffer out(n);
    Biquad f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        f.bandpass(centre(t), q);
        out[i] = static_cast<float>(f.process(static_cast<float>(rng.bipolar())) * gain(t));
    }
    return out;
}

// Circular noise for loops: `n` samples of noise run through a fixed filter set up by
// `setup(Biquad&)` in loop mode, so the result repeats without a seam.
template <class Setup>
Buffer loopNoise(Rng& rng, std::size_t n, Setup setup) {
    Buffer b = noise(rng, n);
    Biquad f;
    setup(f);
    filterBuffer(b, f, true);
    return b;
}

// Sine of exactly `periods` periods over `n` samples, sampled at i: seamless in loops.
inline double loopSine(std::size_t i, std::size_t n, double periods, double phase = 0) {
    return std::sin(2.0 * kPi * periods * double(i) / double(n) + phase);
}

}  // namespace snd
