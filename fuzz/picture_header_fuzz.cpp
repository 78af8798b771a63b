// Any bytes as a picture file: the header reader, then the loader when the picture is small
// enough to decode quickly (the limits themselves are the tests' business).
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace {

const std::string& scratch() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "kitchen-fuzz-picture-XXXXXX").string();
        int fd = mkstemp(p.data());
        if (fd < 0) std::abort();
        close(fd);
        return p;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    const std::string& path = scratch();
    int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    close(fd);
    int w = 0, h = 0;
    const bool known = engine::Image::readPictureSize(path, w, h);
    if (known && (w <= 0 || h <= 0)) std::abort();
    if (!known || static_cast<long long>(w) * h <= 1 << 20)
        if (SDL_Surface* s = engine::Image::loadSurface(path, "fuzz")) SDL_FreeSurface(s);
    return 0;
}
