/*
 * Generates and shapes sound as buffers of float samples, then stores the result as 16-bit mono
 * WAV. Random draws become noise, filters colour it one sample at a time, and envelopes give it a
 * contour. Finished voices are summed into a larger buffer by mixInto, which does not limit the
 * total, so levels are set afterwards with normalize. Both the generator and the filters carry
 * state between calls, so call order affects the output.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace snd {

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Xorshift: a zero state would stay zero forever, so the seed must be nonzero.
std::uint32_t Rng::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

// Keeps the top 24 bits and divides by 2^24, giving a value from 0 up to but not including 1.
double Rng::uniform() { return (next() >> 8) * (1.0 / 16777216.0); }

// Dividing by a0 here spares process() that term. The sample history is left alone, so a filter
// can be retuned mid-stream.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

void Biquad::lowpass(double hz, double q) {
    // The clamp keeps w below pi, where sin(w), and so alpha, stays positive.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q) {
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q) {
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // Older samples must move first, or both history slots would hold the same value.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

double attackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double window(double t, double length, double edge) {
    if (t < 0 || t > length) return 0;
    // A short sound gets edges of half its length, so the two fades never overlap.
    const double e = std::min(edge, length / 2);
    if (t < e) return 0.5 - 0.5 * std::cos(kPi * t / e);
    if (t > length - e) return 0.5 - 0.5 * std::cos(kPi * (length - t) / e);
    return 1;
}

Buffer noise(Rng& rng, std::size_t n) {
    Buffer b(n);
    for (float& x : b) x = static_cast<float>(rng.bipolar());
    return b;
}

void mixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain, bool wrap) {
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            // Modulo lets a tail longer than dst go round repeatedly: with size 10, index 23 lands
            // at 3.
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

float peakOf(const Buffer& buf) {
    float p = 0;
    for (float x : buf) p = std::max(p, std::fabs(x));
    return p;
}

float rmsOf(const Buffer& buf) {
    if (buf.empty()) return 0;
    double s = 0;
    for (float x : buf) s += double(x) * x;
    return static_cast<float>(std::sqrt(s / buf.size()));
}

void normalize(Buffer& buf, float peak) {
    const float p = peakOf(buf);
    if (p <= 0) return;
    for (float& x : buf) x *= peak / p;
}

void fadeEdges(Buffer& buf, double seconds) {
    const std::size_t n = std::min(samples(seconds), buf.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / n));
        buf[i] *= g;
        buf[buf.size() - 1 - i] *= g;
    }
}

double loopFrequency(double hz, std::size_t n) {
    // Rounds to whole periods so the wave meets itself at the loop point: 2.6 periods become 3,
    // and the minimum is 1.
    const double periods = std::max(1.0, std::round(hz * n / kRate));
    return periods * kRate / n;
}

namespace {
void put16(std::FILE* f, unsigned v) {
    std::fputc(v & 0xFF, f);
    std::fputc((v >> 8) & 0xFF, f);
}
void put32(std::FILE* f, unsigned v) {
    put16(f, v & 0xFFFF);
    put16(f, v >> 16);
}
}  // namespace

bool writeWav(const std::string& path, const Buffer& buf) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    const unsigned bytes = static_cast<unsigned>(buf.size() * 2);
    std::fputs("RIFF", f);
    // 36 counts the header bytes after this field: 4 + 24 + 8.
    put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fputs("data", f);
    put32(f, bytes);
    for (float x : buf) {
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<unsigned>(v) & 0xFFFF);
    }
    // Buffered data may only reach the disk here, so a late write error can surface at close.
    const bool ok = std::fclose(f) == 0;
    if (!ok) std::perror(path.c_str());
    return ok;
}

}  // namespace snd
