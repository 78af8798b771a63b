// The sound effects. Each recipe gets its exact length in samples and returns the mix;
// levels are set at the end (soft: effects peak at half of full scale, loops lower).
//
// One-shots start and end in silence. Loops are circular throughout: noise is filtered in
// loop mode, events wrap around the end, tones and modulations fit whole periods.
#include <algorithm>
#include <cmath>

#include "catalogue.h"
#include "voices.h"

namespace snd {
namespace {

constexpr float kEffectPeak = 0.5f;  // about -6 dBFS
constexpr float kLoopPeak = 0.4f;    // loops run for a while: a little quieter

double sec(std::size_t i) { return double(i) / kRate; }
std::size_t at(double seconds) { return samples(seconds); }

Buffer finishOneShot(Buffer b) {
    fadeEdges(b, 0.004);
    normalize(b, kEffectPeak);
    return b;
}

Buffer finishLoop(Buffer b) {
    normalize(b, kLoopPeak);
    return b;
}

// ---- pouring and adding ------------------------------------------------------------

// Dry powder poured from a packet: a fine sandy hiss made of many tiny grains.
Buffer addPowder(std::size_t n) {
    Rng rng(101);
    const double len = sec(n);
    Buffer grains(n, 0.35f);
    for (int k = 0; k < 900; ++k) {
        const std::size_t start = at(rng.range(0, len));
        const std::size_t width = at(rng.range(0.002, 0.007));
        const float level = static_cast<float>(rng.uniform());
        for (std::size_t i = 0; i < width && start + i < n; ++i)
            grains[start + i] += level * static_cast<float>(std::sin(kPi * i / width));
    }
    Buffer hiss = bandNoise(rng, n, 0.8, [](double t) { return 3200 + 900 * std::sin(5.0 * t); },
                            [&](double t) { return window(t, len, 0.15); });
    Buffer body = bandNoise(rng, n, 0.7, [](double) { return 700.0; },
                            [&](double t) { return 0.35 * window(t, len, 0.25); });
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = hiss[i] * grains[i] + body[i];
    return finishOneShot(out);
}

// Water poured into a bowl: a soft stream with many small rising bubble blips.
Buffer addWater(std::size_t n) {
    Rng rng(202);
    const double len = sec(n);
    Buffer out = bandNoise(rng, n, 0.6, [](double t) { return 900 + 300 * std::sin(7.0 * t); },
                           [&](double t) { return 0.45 * window(t, len, 0.2); });
    for (int k = 0; k < 45; ++k) {
        const double t = rng.range(0.05, len - 0.15);
        const double f0 = rng.range(380, 1100);
        Buffer b = chirp(rng.range(0.02, 0.05), f0, f0 * rng.range(1.3, 1.9), 0.002, rng.range(0.008, 0.02));
        mixInto(out, b, at(t), static_cast<float>(0.25 + 0.5 * rng.uniform() * window(t, len, 0.3)), false);
    }
    return finishOneShot(out);
}

// Something set down into a bowl: a friendly rising "bloop" on a soft thump.
Buffer add(std::size_t n) {
    Rng rng(303);
    Buffer out(n);
    mixInto(out, chirp(0.18, 190, 560, 0.004, 0.05, 0.15), 0, 1.0f, false);
    mixInto(out, chirp(0.12, 110, 70, 0.002, 0.035), 0, 0.8f, false);
    mixInto(out, burst(rng, 0.03, 0.004, 1800, 0.8), 0, 0.4f, false);
    return finishOneShot(out);
}

// An egg cracked on the rim: sharp shell cracks, a crackle, then the egg plops in.
Buffer addEgg(std::size_t n) {
    Rng rng(404);
    Buffer out(n);
    for (double t : {0.02, 0.058, 0.079}) {
        mixInto(out, burst(rng, 0.05, 0.006, 2600, 1.5), at(t), 1.0f, false);
        mixInto(out, burst(rng, 0.03, 0.003, 5200, 2.0), at(t), 0.6f, false);
    }
    for (int k = 0; k < 40; ++k)
        mixInto(out, burst(rng, 0.006, 0.0008, rng.range(3000, 7000), 1.0), at(rng.range(0.02, 0.16)),
                static_cast<float>(0.5 * rng.uniform()), false);
    mixInto(out, chirp(0.2, 240, 520, 0.005, 0.06, 0.2), at(0.36), 0.9f, false);
    mixInto(out, chirp(0.16, 300, 600, 0.004, 0.045, 0.2), at(0.47), 0.55f, false);
    return finishOneShot(out);
}

// ---- tools -------------------------------------------------------------------------

// Something sliding into view: an airy whoosh that rises and falls.
Buffer slide(std::size_t n) {
    Rng rng(505);
    const double len = sec(n);
    auto gain = [&](double t) {
        const double x = t / len;
        return std::pow(std::sin(kPi * std::pow(x, 0.7)), 2.0);
    };
    auto centre = [&](double t) { return 350 + 1500 * gain(t); };
    Buffer a = bandNoise(rng, n, 1.1, centre, gain);
    Buffer b = bandNoise(rng, n, 1.6, [&](double t) { return centre(t) * 1.9; },
                         [&](double t) { return 0.4 * gain(t); });
    for (std::size_t i = 0; i < n; ++i) a[i] += b[i];
    return finishOneShot(a);
}

// A spoon stirring thick batter: a wet, swirling swish with sticky little squelches.
Buffer stirTheBatter(std::size_t n) {
    Rng rng(606);
    const double len = sec(n);
    Buffer out(n);
    Biquad low;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = sec(i);
        const double swirl = 0.5 + 0.5 * std::sin(2 * kPi * 2.4 * t);
        low.lowpass(450 + 1300 * swirl, 1.4);
        out[i] = static_cast<float>(low.process(static_cast<float>(rng.bipolar())) *
                                    window(t, len, 0.12) * (0.55 + 0.45 * swirl));
    }
    for (int k = 0; k < 7; ++k) {
        const double f0 = rng.range(150, 280);
        mixInto(out, chirp(0.07, f0, f0 * 1.6, 0.004, 0.02), at(rng.range(0.05, len - 0.15)), 0.35f, false);
    }
    Buffer scrape = bandNoise(rng, n, 4.0, [](double) { return 3100.0; },
                              [&](double t) { return 0.12 * window(t, len, 0.2); });
    mixInto(out, scrape, 0, 1.0f, false);
    return finishOneShot(out);
}

// A rolling pin on dough: a soft, low rolling rumble with a floury texture.
Buffer rollTheDough(std::size_t n) {
    Rng rng(707);
    const double len = sec(n);
    auto gain = [&](double t) { return window(t, len, 0.25) * (0.75 + 0.25 * std::sin(2 * kPi * 2.5 * t)); };
    Buffer low = bandNoise(rng, n, 0.9, [](double) { return 260.0; }, gain);
    Buffer mid = bandNoise(rng, n, 0.8, [](double t) { return 850 + 150 * std::sin(4.0 * t); }, gain);
    Buffer texture(n);
    Biquad grain;
    grain.lowpass(30, 0.7);
    for (float& x : texture) x = 0.5f + 6.0f * std::fabs(grain.process(static_cast<float>(rng.bipolar())));
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = low[i] + 0.55f * mid[i] * texture[i];
    return finishOneShot(out);
}

// A knife chopping through onion onto a wooden board: a crisp slice and a woody "tok".
Buffer cut(std::size_t n) {
    Rng rng(808);
    Buffer out(n);
    mixInto(out, burst(rng, 0.04, 0.007, 3600, 1.0), 0, 0.7f, false);
    const std::size_t hit = at(0.014);
    mixInto(out, strike(720, 0.2, 0.028, {{1, 1.0}, {1.74, 0.6}, {3.2, 0.3}}, 0.0008), hit, 0.8f, false);
    mixInto(out, chirp(0.12, 170, 105, 0.001, 0.03), hit, 0.9f, false);
    mixInto(out, burst(rng, 0.02, 0.002, 1500, 0.7), hit, 0.5f, false);
    return finishOneShot(out);
}

// Stirring in a hot skillet: a bright sizzle that swells in at once, crackles with tiny pops,
// then dies away. The steps restart it at most every two seconds while the spatula moves, so it
// is one stroke's worth of frying, not a loop.
Buffer fry(std::size_t n) {
    Rng rng(1919);
    const double len = sec(n);
    Buffer hiss = noise(rng, n);
    Biquad bright, soften;
    bright.highpass(2800, 0.7);
    soften.lowpass(9000, 0.7);
    filterBuffer(hiss, bright, false);
    filterBuffer(hiss, soften, false);
    const double swell = 0.12, fade = 0.9;
    auto envelope = [&](double t) {
        const double in = t < swell ? 0.5 - 0.5 * std::cos(kPi * t / swell) : 1.0;
        const double out = t > len - fade ? 0.5 + 0.5 * std::cos(kPi * (t - (len - fade)) / fade) : 1.0;
        return in * out * (1.0 - 0.25 * t / len);
    };
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = sec(i);
        out[i] = static_cast<float>(hiss[i] * 0.35 * envelope(t) * (0.88 + 0.12 * std::sin(2 * kPi * 3.1 * t)));
    }
    for (int k = 0; k < int(90 * len); ++k) {
        const double t = rng.range(0.03, len - 0.2), u = rng.uniform();
        mixInto(out, burst(rng, 0.006, rng.range(0.0005, 0.0015), rng.range(1800, 6500), 1.0), at(t),
                static_cast<float>((0.15 + 0.85 * u * u * u) * envelope(t)), false);
    }
    return finishOneShot(out);
}

// ---- eating ------------------------------------------------------------------------

// A crunchy bite: a few crispy crunches with a soft mouth thump on the first.
Buffer eat(std::size_t n) {
    Rng rng(909);
    Buffer out(n);
    mixInto(out, chirp(0.1, 130, 85, 0.002, 0.03), 0, 0.6f, false);
    const double bites[] = {0.0, 0.07, 0.16, 0.26, 0.35};
    float level = 1.0f;
    for (double t0 : bites) {
        for (int k = 0; k < 30; ++k) {
            const double t = t0 + 0.05 * std::pow(rng.uniform(), 1.5);
            mixInto(out, burst(rng, 0.008, rng.range(0.0006, 0.0018), rng.range(1800, 6000), 0.9), at(t),
                    static_cast<float>(level * rng.range(0.2, 1.0)), false);
        }
        mixInto(out, burst(rng, 0.05, 0.012, 900, 0.8), at(t0), 0.6f * level, false);
        level *= 0.8f;
    }
    return finishOneShot(out);
}

// ---- buttons and screens -------------------------------------------------------------

// A soft pop with a little ding on top.
Buffer select(std::size_t n) {
    Rng rng(1010);
    Buffer out(n);
    mixInto(out, chirp(0.05, 520, 980, 0.001, 0.015), 0, 0.8f, false);
    mixInto(out, strike(1318.5, 0.22, 0.12, {{1, 1.0}, {2.76, 0.15}}), at(0.012), 0.55f, false);
    return finishOneShot(out);
}

// A cheerful rising jingle: C-E-G-C bell arpeggio, the top note held, then sparkles.
Buffer start(std::size_t n) {
    Rng rng(1111);
    Buffer out(n);
    const double notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        const double hz = midiHz(notes[k]);
        const double held = k == 3 ? 0.8 : 0.35;
        mixInto(out, strike(hz, held, k == 3 ? 0.4 : 0.22, {{1, 1.0}, {2, 0.35}, {3, 0.12}}), at(0.09 * k),
                1.0f, false);
        mixInto(out, strike(hz, held, 0.18, {{1, 0.4}, {3, 0.1}, {5, 0.04}}), at(0.09 * k), 0.5f, false);
    }
    mixInto(out, strike(midiHz(88), 0.6, 0.35, {{1, 1.0}, {2, 0.2}}), at(0.27), 0.35f, false);
    const double sparkle[] = {96, 100, 103, 98, 101, 105};
    for (int k = 0; k < 6; ++k)
        mixInto(out, strike(midiHz(sparkle[k]), 0.25, 0.08, {{1, 1.0}}), at(0.45 + 0.075 * k + rng.range(0, 0.02)),
                0.12f, false);
    return finishOneShot(out);
}

// The plate eaten up: a happy "ta-da" (G-C, then a bright C-E-G chord held) with
// twinkles drifting up after it.
Buffer allEaten(std::size_t n) {
    Rng rng(1717);
    Buffer out(n);
    mixInto(out, strike(midiHz(67), 0.2, 0.12, {{1, 1.0}, {2, 0.3}, {3, 0.1}}), 0, 0.8f, false);
    mixInto(out, strike(midiHz(72), 0.25, 0.14, {{1, 1.0}, {2, 0.3}, {3, 0.1}}), at(0.12), 0.85f, false);
    for (double note : {72.0, 76.0, 79.0, 84.0})
        mixInto(out, strike(midiHz(note), 0.7, 0.45, {{1, 1.0}, {2, 0.3}, {4, 0.06}}), at(0.28), 0.45f, false);
    const double twinkle[] = {91, 95, 98, 100, 103, 107, 110};
    for (int k = 0; k < 7; ++k)
        mixInto(out, strike(midiHz(twinkle[k]), 0.22, 0.07, {{1, 1.0}}), at(0.5 + 0.07 * k + rng.range(0, 0.02)),
                0.14f, false);
    return finishOneShot(out);
}

// A page of paper turning; forward sweeps up, back sweeps down.
Buffer pageTurn(std::size_t n, bool forward, std::uint32_t seed) {
    Rng rng(seed);
    const double len = sec(n);
    const double flapAt = forward ? 0.62 : 0.38;
    auto gain = [&](double t) {
        const double x = t / len;
        return x < flapAt ? std::pow(x / flapAt, 1.5) : std::exp(-(x - flapAt) * 9.0);
    };
    auto centre = [&](double t) {
        const double x = t / len;
        return forward ? 700 * std::pow(5.5, x) : 3800 * std::pow(1 / 5.5, x);
    };
    Buffer out = bandNoise(rng, n, 0.9, centre, gain);
    mixInto(out, burst(rng, 0.06, 0.014, 1100, 0.7), at(flapAt * len), 0.9f, false);
    for (int k = 0; k < 12; ++k)
        mixInto(out, burst(rng, 0.005, 0.0007, rng.range(4000, 8000), 1.2), at(rng.range(0.02, flapAt * len)), 0.35f,
                false);
    return finishOneShot(out);
}
Buffer nextPage(std::size_t n) { return pageTurn(n, true, 1212); }
Buffer previousPage(std::size_t n) { return pageTurn(n, false, 1313); }

// Something popping away: a falling "bloop" with a little puff of air.
Buffer deleteSound(std::size_t n) {
    Rng rng(1414);
    Buffer out(n);
    mixInto(out, chirp(0.32, 900, 230, 0.003, 0.11, 0.2), 0, 1.0f, false);
    mixInto(out, burst(rng, 0.15, 0.05, 1300, 0.6), 0, 0.35f, false);
    return finishOneShot(out);
}

// Everything swept away: a quick swish up, then a clean two-note chime.
Buffer reset(std::size_t n) {
    Rng rng(1515);
    Buffer out(n);
    Buffer swish = bandNoise(rng, samples(0.35), 1.0, [](double t) { return 500 * std::pow(7.0, t / 0.35); },
                             [](double t) { return std::sin(kPi * t / 0.35); });
    mixInto(out, swish, 0, 0.7f, false);
    mixInto(out, strike(midiHz(79), 0.3, 0.15, {{1, 1.0}, {2, 0.25}}), at(0.22), 0.7f, false);
    mixInto(out, strike(midiHz(84), 0.5, 0.25, {{1, 1.0}, {2, 0.25}, {3, 0.08}}), at(0.33), 0.8f, false);
    return finishOneShot(out);
}

// The title banner dropping in: a falling whistle and a springy "boing" as it lands.
Buffer bannerDrop(std::size_t n) {
    Rng rng(1616);
    Buffer out(n);
    Buffer whistle(samples(0.45));
    double phase = 0;
    for (std::size_t i = 0; i < whistle.size(); ++i) {
        const double t = sec(i);
        phase += 2 * kPi * 1150 * std::pow(0.42, t / 0.45) / kRate;
        whistle[i] = static_cast<float>((std::sin(phase) + 0.15 * std::sin(3 * phase)) * window(t, 0.45, 0.08));
    }
    mixInto(out, whistle, 0, 0.45f, false);
    mixInto(out, bandNoise(rng, samples(0.45), 1.0, [](double t) { return 2400 - 3000 * t; },
                           [](double t) { return window(t, 0.45, 0.1); }),
            0, 0.3f, false);
    const std::size_t land = at(0.46);
    mixInto(out, chirp(0.15, 150, 90, 0.002, 0.04), land, 0.9f, false);
    Buffer boing(samples(0.35));
    phase = 0;
    for (std::size_t i = 0; i < boing.size(); ++i) {
        const double t = sec(i);
        phase += 2 * kPi * 260 * (1 + 0.12 * std::exp(-t / 0.15) * std::sin(2 * kPi * 14 * t)) / kRate;
        boing[i] = static_cast<float>(std::sin(phase) * attackDecay(t, 0.004, 0.09));
    }
    mixInto(out, boing, land, 0.6f, false);
    return finishOneShot(out);
}

// The oven lighting: two igniter ticks, a soft "whoomp", then the flame roaring and dying down.
Buffer ovenFire(std::size_t n) {
    Rng rng(1717);
    const double len = sec(n);
    Buffer out(n);
    for (double t : {0.0, 0.13})
        mixInto(out, burst(rng, 0.02, 0.0015, 4200, 2.0), at(t + 0.01), 0.6f, false);
    const double whoomp = 0.27;
    Buffer roar(n);
    Biquad low;
    Biquad flicker;
    flicker.lowpass(6, 0.7);
    for (std::size_t i = at(whoomp); i < n; ++i) {
        const double t = sec(i) - whoomp;
        const double open = 1 - std::exp(-t / 0.05);
        low.lowpass(250 + 1400 * open * std::exp(-t / 0.6) + 350, 0.8);
        const double env = open * (0.35 + 0.65 * std::exp(-t / 0.25)) * window(t, len - whoomp, 0.5);
        const double flick = 1 + 2.5 * flicker.process(static_cast<float>(rng.bipolar()));
        roar[i] = static_cast<float>(low.process(static_cast<float>(rng.bipolar())) * env * flick);
    }
    mixInto(out, roar, 0, 1.0f, false);
    mixInto(out, chirp(0.3, 85, 50, 0.01, 0.09), at(whoomp), 0.7f, false);
    for (int k = 0; k < 25; ++k) {
        const double t = rng.range(whoomp + 0.1, len - 0.3);
        mixInto(out, burst(rng, 0.01, 0.0012, rng.range(1500, 4000), 1.0), at(t),
                static_cast<float>(0.25 * rng.uniform() * window(t - whoomp, len - whoomp, 0.6)), false);
    }
    return finishOneShot(out);
}

// ---- loops -------------------------------------------------------------------------

// A pot of water boiling: a low rumble under a steady bubbling.
Buffer boil(std::size_t n) {
    Rng rng(1818);
    const double len = sec(n);
    Buffer out = loopNoise(rng, n, [](Biquad& f) { f.lowpass(320, 0.7); });
    for (float& x : out) x *= 0.5f;
    for (int k = 0; k < int(32 * len); ++k) {
        const double f0 = rng.range(220, 700);
        const double size = rng.uniform();
        mixInto(out, chirp(0.06, f0, f0 * rng.range(1.3, 1.8), 0.003, 0.012 + 0.025 * size), at(rng.range(0, len)),
                static_cast<float>(0.15 + 0.3 * size * size), true);
    }
    for (int k = 0; k < int(3 * len); ++k) {
        const double f0 = rng.range(95, 150);
        mixInto(out, chirp(0.12, f0, f0 * 1.7, 0.006, 0.04, 0.2), at(rng.range(0, len)), 0.45f, true);
    }
    return finishLoop(out);
}

// A kitchen blender running: a motor buzz with the whirr of blades chopping food.
Buffer blender(std::size_t n) {
    Rng rng(2020);
    const double len = sec(n);
    const double hum = std::round(105 * len), wobble = std::round(3 * len), chop = std::round(17 * len);
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double ph = 2 * kPi * hum * double(i) / double(n) + 0.6 * loopSine(i, n, wobble);
        double v = 0;
        for (int k = 1; k <= 12; ++k) v += std::sin(k * ph) / (k * 1.3);
        out[i] = static_cast<float>(0.35 * v);
    }
    Buffer whirr = loopNoise(rng, n, [](Biquad& f) { f.bandpass(1700, 1.3); });
    Buffer rumble = loopNoise(rng, n, [](Biquad& f) { f.lowpass(280, 0.8); });
    for (std::size_t i = 0; i < n; ++i)
        out[i] += static_cast<float>(whirr[i] * 0.9 * (0.7 + 0.3 * loopSine(i, n, chop)) + rumble[i] * 0.6);
    return finishLoop(out);
}

// A stand mixer beating batter: a gentle motor hum and the beater swishing back and forth.
Buffer machineStir(std::size_t n) {
    Rng rng(2121);
    const double len = sec(n);
    const double hum = std::round(140 * len), whine = std::round(880 * len), beat = std::round(5 * len);
    Buffer swish = loopNoise(rng, n, [](Biquad& f) { f.bandpass(1200, 0.8); });
    Buffer squelch = loopNoise(rng, n, [](Biquad& f) { f.lowpass(500, 0.9); });
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double ph = 2 * kPi * hum * double(i) / double(n);
        double motor = 0;
        for (int k = 1; k <= 8; ++k) motor += std::sin(k * ph) / (k * k);
        const double stroke = std::pow(0.5 + 0.5 * loopSine(i, n, beat), 2.0);
        const double back = std::pow(0.5 + 0.5 * loopSine(i, n, beat, kPi), 2.0);
        out[i] = static_cast<float>(0.3 * motor + 0.02 * loopSine(i, n, whine) + swish[i] * (0.25 + 0.9 * stroke) +
                                    squelch[i] * (0.3 + 0.8 * back));
    }
    return finishLoop(out);
}

// Cheese rubbed over a grater: rasping strokes, each a burst of the teeth scraping.
Buffer grateCheese(std::size_t n) {
    Rng rng(2222);
    const double len = sec(n);
    Buffer rasp = loopNoise(rng, n, [](Biquad& f) { f.bandpass(2900, 1.1); });
    Buffer grit = loopNoise(rng, n, [](Biquad& f) { f.highpass(5000, 0.7); });
    const double teeth = std::round(65 * len);
    struct Stroke {
        double start, length, level;
    };
    // Four strokes per two seconds: forward strokes bite harder than the way back.
    const Stroke strokes[] = {{0.04, 0.38, 1.0}, {0.52, 0.36, 0.55}, {1.02, 0.4, 0.95}, {1.52, 0.34, 0.6}};
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = sec(i) * 2.0 / len;  // the stroke table is laid out over 2 s
        double env = 0;
        for (const Stroke& s : strokes) env += s.level * window(t - s.start, s.length, 0.08);
        const double tooth = 0.45 + 0.55 * std::pow(0.5 + 0.5 * loopSine(i, n, teeth), 3.0);
        out[i] = static_cast<float>(env * (rasp[i] * tooth + 0.3 * grit[i]));
    }
    return finishLoop(out);
}

}  // namespace

void addEffects(std::vector<Sound>& out) {
    out.insert(out.end(), {
        {"add powder.mp3", 1.3, false, "sandy hiss of powder poured from a packet, fine grainy texture", addPowder},
        {"add water.mp3", 1.4, false, "soft stream of water with small rising bubble blips", addWater},
        {"add.mp3", 0.25, false, "friendly rising bloop on a soft thump: something set into the bowl", add},
        {"slide.mp3", 0.8, false, "airy whoosh rising and falling: something sliding into view", slide},
        {"stir the batter.mp3", 0.9, false, "wet swirling swish of a spoon in thick batter, sticky squelches",
         stirTheBatter},
        {"roll the dough.mp3", 1.1, false, "soft low rolling rumble of a pin over floury dough", rollTheDough},
        {"eat.mp3", 0.5, false, "crunchy munch: five crispy crunches, the first with a soft thump", eat},
        {"select.mp3", 0.25, false, "soft pop with a small bell ding", select},
        {"start.mp3", 1.3, false, "cheerful rising bell jingle C-E-G-C, held top note, sparkles", start},
        {"all eaten.mp3", 1.2, false, "happy ta-da G-C and a bright held C-E-G chord, twinkles drifting up",
         allEaten},
        {"next page.mp3", 0.5, false, "paper page turning forward: rising swish and a flap", nextPage},
        {"previous page.mp3", 0.5, false, "paper page turning back: falling swish and an early flap",
         previousPage},
        {"delete.mp3", 0.4, false, "falling bloop with a puff of air: something popping away", deleteSound},
        {"reset.mp3", 0.9, false, "quick rising swish, then a clean two-note chime G-C", reset},
        {"banner drop.mp3", 0.8, false, "falling whistle and a springy boing as the banner lands", bannerDrop},
        {"oven_fire.mp3", 2.6, false, "two igniter ticks, a soft whoomp, flame roaring then dying down",
         ovenFire},
        {"grate cheese.mp3", 2.0, true, "cheese on a grater: four rasping strokes, forward ones harder",
         grateCheese},
        {"add egg.mp3", 0.8, false, "sharp eggshell cracks and crackle, then two wet plops", addEgg},
        {"cut.mp3", 0.25, false, "crisp knife slice ending in a woody tok on the board", cut},
        {"fry.mp3", 2.0, false, "stirring in a hot skillet: bright sizzle swelling in, crackling pops, dying away",
         fry},
        {"boil.mp3", 3.0, true, "water boiling: low rumble under steady bubbling", boil},
        {"blender.mp3", 2.0, true, "blender motor buzz with the whirr of chopping blades", blender},
        {"machine stir.mp3", 2.0, true, "stand mixer: gentle motor hum, beater swishing back and forth",
         machineStir},
    });
}

}  // namespace snd
