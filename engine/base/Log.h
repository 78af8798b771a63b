// The debug log: printf-style lines to stderr, which tests can capture.
#pragma once

#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While a capture is alive every log line is also appended to it (tests read them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& text) const;  // some line contains text
    int count(const std::string& text) const;      // lines that contain text
    void clear() { m_lines.clear(); }
    void append(std::string line) { m_lines.push_back(std::move(line)); }
    LogCapture* previous() const { return m_previous; }

private:
    std::vector<std::string> m_lines;
    LogCapture* m_previous;
};

// Quiet mode: lines go only to captures, not to stderr (long headless runs).
void setLogToStderr(bool on);

}  // namespace engine

// Logs "Assert failed: <msg>" and goes on.
#define ENGINE_ASSERT(cond, msg)                              \
    do {                                                      \
        if (!(cond)) ::engine::log("Assert failed: %s", msg); \
    } while (0)
