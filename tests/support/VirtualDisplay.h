// VirtualDisplay: an X server of our own (Xvfb) for tests and benchmarks that need a real
// window, and a way to run a helper program (xdotool) beside the game loop.
//
// The server picks a free display number itself (-displayfd), so parallel runs do not
// collide; it is stopped, by its own process id, when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kitchen_test {

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of w x h pixels; waits up to `seconds` for it to be ready.
    VirtualDisplay(int w, int h, double seconds = 30);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return m_pid > 0 && !m_name.empty(); }
    const std::string& name() const { return m_name; }  // ":N", for DISPLAY
    const std::string& why() const { return m_why; }    // why it did not start
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::string m_name, m_why;
};

// A program started with exactly these arguments (no shell), with DISPLAY set to `display`.
// -1 when it cannot be started.
pid_t spawnProgram(const std::vector<std::string>& argv, const std::string& display);
// True once the program has ended (its exit code in `code`, -1 when it was killed).
bool programEnded(pid_t pid, int& code);
// Stops a program we started and reaps it.
void stopProgram(pid_t pid);
// Whether `name` is found on PATH.
bool onPath(const std::string& name);

// CPU seconds a process has used (user + system), from /proc.
double processCpuSeconds(pid_t pid);

}  // namespace kitchen_test
