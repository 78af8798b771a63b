// kitchen: the game on a desktop, with a window or headless.
#include <cstdio>

#include "platform/desktop/Host.h"

int main(int argc, char** argv) {
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kitchen: %s\n%s", error.c_str(), desktop::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", desktop::usage().c_str());
        return 0;
    }
    return desktop::run(options);
}
