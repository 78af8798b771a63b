// What the browser's C++ library (emscripten's libc++ of this release) lacks and the engine
// uses: floating-point from_chars/to_chars and malloc_trim. Included before every source of
// the web build only.
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {

template <class F>
inline from_chars_result kitchen_from_chars(const char* first, const char* last, F& value, F (*conv)(const char*, char**)) {
    // Like from_chars: no leading space or '+', no hex prefix; the C locale is the only one here.
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+') return {first, errc::invalid_argument};
    char buf[128];
    size_t n = static_cast<size_t>(last - first);
    if (n >= sizeof buf) n = sizeof buf - 1;
    memcpy(buf, first, n);
    buf[n] = 0;
    if (n >= 2 && buf[0] == '0' && (buf[1] == 'x' || buf[1] == 'X')) n = 1, buf[1] = 0;
    char* end = nullptr;
    F v = conv(buf, &end);
    if (end == buf) return {first, errc::invalid_argument};
    value = v;
    return {first + (end - buf), errc()};
}

inline float kitchen_strtof(const char* s, char** e) { return strtof(s, e); }
inline double kitchen_strtod(const char* s, char** e) { return strtod(s, e); }

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return kitchen_from_chars<float>(first, last, value, kitchen_strtof);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return kitchen_from_chars<double>(first, last, value, kitchen_strtod);
}

// The shortest text that reads back as the same number.
template <class F>
inline to_chars_result kitchen_to_chars(char* first, char* last, F value, int maxDigits) {
    char buf[64];
    int len = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        len = snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (static_cast<F>(strtod(buf, nullptr)) == value) break;
    }
    if (len < 0 || len > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, static_cast<size_t>(len));
    return {first + len, errc()};
}
inline to_chars_result to_chars(char* first, char* last, float value) { return kitchen_to_chars<float>(first, last, value, 9); }
inline to_chars_result to_chars(char* first, char* last, double value) { return kitchen_to_chars<double>(first, last, value, 17); }

}  // namespace std
#endif

#include <stddef.h>
// The browser's heap never shrinks; there is nothing to give back.
static inline int malloc_trim(size_t) { return 0; }
