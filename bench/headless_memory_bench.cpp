// Peak memory of a headless play-through of the pizza script, drawing every frame and with
// --fast (only the frames read back), each in a process of its own: the game binary beside
// this benchmark's folder, the built pictures, fresh folders. Printed: the two peaks (MiB)
// and their ratio; a driver left to queue unpaced frames shows as a far higher first one.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Peak resident memory of the child in MiB, -1 when it failed.
double play(const fs::path& game, const fs::path& script, bool fast) {
    fs::path dir = fs::temp_directory_path() / ("headless_memory_bench_" + std::to_string(getpid()) + (fast ? "_f" : ""));
    fs::create_directories(dir);
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (size_t at = s.find("SHOTDIR"); at != std::string::npos; at = s.find("SHOTDIR", at)) s.replace(at, 7, dir.string());
    std::ofstream((dir / "script.txt").string()) << s;
    pid_t pid = fork();
    if (pid == 0) {
        std::string log = (dir / "log.txt").string();
        std::freopen(log.c_str(), "w", stdout);
        std::freopen(log.c_str(), "a", stderr);
        std::string sc = (dir / "script.txt").string(), d = dir.string();
        if (fast)
            execl(game.c_str(), game.c_str(), "--headless", "--fast", "--script", sc.c_str(), "--writable", d.c_str(),
                  "--storage", d.c_str(), static_cast<char*>(nullptr));
        else
            execl(game.c_str(), game.c_str(), "--headless", "--script", sc.c_str(), "--writable", d.c_str(), "--storage",
                  d.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(use.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int, char**) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path game = exe.parent_path().parent_path() / "kitchen";
    fs::path script = fs::path(KITCHEN_SOURCE_DIR) / "tests/scripts/pizza.txt";
    if (ec || !fs::exists(game)) return std::fprintf(stderr, "headless_memory_bench: no game binary at %s\n", game.c_str()), 1;
    double every = play(game, script, false), fast = play(game, script, true);
    if (every < 0 || fast < 0) return std::fprintf(stderr, "headless_memory_bench: a play-through failed\n"), 1;
    std::printf("headless pizza play-through, peak resident memory: every frame drawn %.1f MiB, --fast %.1f MiB: %.2fx\n",
                every, fast, every / fast);
    return 0;
}
