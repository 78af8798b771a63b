/*
 * Starts and stops helper programs without a shell, above all an X server for tests that need a
 * real window. The server is told to write its display number into a pipe, and the constructor
 * reads it until a whole line has come, the server ends or the time is up. Failure is not thrown:
 * the reason is kept as text. Processes go through one spawn routine and are reaped by the waiting
 * functions, so a pid is of no more use once its end has been reported.
 */
#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace kitchen_test {

namespace {

// The pointers lead into the strings of args, so args must stay alive and unchanged until the
// program has been started. The null at the end marks the end of the list for posix_spawnp.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> out;
    for (auto& a : args) out.push_back(a.data());
    out.push_back(nullptr);
    return out;
}

// The environment of this process with DISPLAY replaced.
std::vector<std::string> environmentWith(const std::string& display) {
    std::vector<std::string> env;
    // The equals sign is part of the comparison, so other variables whose names merely begin with
    // DISPLAY are kept.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    // An empty name leaves DISPLAY out altogether, as is done for the server itself.
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    return env;
}

// Both lists are taken by value to give argvOf writable strings that last through the call.
// posix_spawnp looks the program up on PATH and returns an error number, with zero for success.
pid_t spawn(std::vector<std::string> args, std::vector<std::string> env, posix_spawn_file_actions_t* actions) {
    std::vector<char*> a = argvOf(args), e = argvOf(env);
    pid_t pid = -1;
    if (posix_spawnp(&pid, a[0], actions, nullptr, a.data(), e.data()) != 0) return -1;
    return pid;
}

}  // namespace

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    // Empty entries in PATH are skipped and not read as the current folder.
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

VirtualDisplay::VirtualDisplay(int w, int h, double seconds) {
    if (!onPath("Xvfb")) {
        m_why = "Xvfb is not installed (scripts/install-deps installs it)";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        m_why = "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs just the writing end, whose number it gets as the -displayfd argument; that
    // end stays open across the start.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The server's own chatter is not the test's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
    m_pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                  environmentWith(""), &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (m_pid <= 0) {
        ::close(fds[0]);
        m_why = "Xvfb could not be started";
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        // Waiting in slices of 200 ms lets the loop look at the deadline again. A timeout and an
        // interrupted wait are both just tried again.
        if (::poll(&p, 1, 200) <= 0) continue;
        char buf[32];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        // End of file can arrive here because this process closed its own copy of the writing end,
        // leaving the server's as the last.
        if (n <= 0) break;  // the server ended
        // The number may come in pieces, so reading goes on to the line end: "1" and then "2\n"
        // give 12, not display 1.
        number.append(buf, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        m_why = "Xvfb did not report a display within " + std::to_string(static_cast<int>(seconds)) + " s";
        stopProgram(m_pid);
        // Cleared so that the destructor does not signal a process already reaped, whose number
        // may belong to another by then.
        m_pid = -1;
        return;
    }
    m_name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (m_pid > 0) stopProgram(m_pid);
}

pid_t spawnProgram(const std::vector<std::string>& argv, const std::string& display) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Normal output is dropped, but the error output stays connected, so a helper's complaints
    // show in the test's output.
    pid_t pid = spawn(argv, environmentWith(display), &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool programEnded(pid_t pid, int& code) {
    int status = 0;
    // With WNOHANG the call returns 0 while the program is still running. Once it has ended this
    // call also reaps it, so a second query would report -1 instead of the exit code.
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == 0) return false;
    code = (r == pid && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    return true;
}

void stopProgram(pid_t pid) {
    // kill treats 0 and negative numbers as groups of processes, so a pid from a failed start must
    // stop here.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    // Up to 100 checks 20 ms apart give the program about two seconds to end by itself before it
    // is killed outright.
    for (int i = 0; i < 100; ++i) {
        int code = 0;
        if (programEnded(pid, code)) return;
        ::usleep(20000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

double processCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name (which may hold spaces) in parentheses.
    size_t close = all.rfind(')');
    // A process that has gone leaves nothing to read and counts as 0 seconds.
    if (close == std::string::npos) return 0;
    // Skipping the bracket and the space after it makes field 3 the first one read, which is why
    // the count starts at 3.
    std::istringstream f(all.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && f >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    // The two times are in clock ticks: 250 + 50 ticks at 100 a second make 3 seconds.
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace kitchen_test
