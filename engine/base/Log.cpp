/*
 * Formats each message once, into at most 4095 characters, and hands the line to stderr when that
 * is on and to every live LogCapture through a linked list headed by g_capture.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
bool g_toStderr = true;
}  // namespace

void setLogToStderr(bool on) { g_toStderr = on; }

void log(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string line(buffer);
    // Formats such as the GL error one end in "\n"; a line is a line.
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (g_toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    for (LogCapture* c = g_capture; c; c = c->previous()) c->append(line);
}

// Captures must end in the reverse order of their creation: the destructor puts back the list head
// saved here.
LogCapture::LogCapture() : m_previous(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = m_previous; }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (const auto& l : m_lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
