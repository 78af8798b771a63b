/*
 * Tones and noise are rendered one sample at a time and shaped by an attack/decay envelope. The
 * tonal voices sum sines and fade their last milliseconds to zero; the noise voice leaves
 * filtering and envelope to bandNoise. No state is kept between calls except in the caller's Rng,
 * which burst advances.
 */
#include "voices.h"

#include <algorithm>

namespace snd {

Buffer chirp(double seconds, double f0, double f1, double attack, double tau, double second) {
    Buffer out(samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double hz = f0 * std::pow(f1 / f0, std::min(1.0, t / seconds));
        // The phase is summed step by step because hz moves; sin(2 * pi * hz * t) would sweep at
        // the wrong pitch.
        phase += 2.0 * kPi * hz / kRate;
        const double v = std::sin(phase) + second * std::sin(2 * phase);
        out[i] = static_cast<float>(v * attackDecay(t, attack, tau));
    }
    // Let the tail end at silence even when tau is long for the length.
    const std::size_t tail = std::min(out.size(), samples(0.01));
    // k counts back from the end: of 441 tail samples the last is multiplied by 0, the earliest by
    // 440/441.
    for (std::size_t k = 0; k < tail; ++k) out[out.size() - 1 - k] *= float(k) / tail;
    return out;
}

Buffer strike(double hz, double seconds, double tau, std::initializer_list<Partial> partials,
              double attack) {
    Buffer out(samples(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        // With tau 0.4 a partial of ratio 2 decays with 0.2, so ratios must not be 0.
        for (const Partial& p : partials)
            v += p.level * std::sin(2.0 * kPi * hz * p.ratio * t) * attackDecay(t, attack, tau / p.ratio);
        out[i] = static_cast<float>(v);
    }
    const std::size_t tail = std::min(out.size(), samples(0.02));
    for (std::size_t k = 0; k < tail; ++k) out[out.size() - 1 - k] *= float(k) / tail;
    return out;
}

Buffer burst(Rng& rng, double seconds, double tau, double centreHz, double q) {
    return bandNoise(rng, samples(seconds), q, [&](double) { return centreHz; },
                     [&](double t) { return attackDecay(t, 0.0008, tau); });
}

}  // namespace snd
