// Any bytes as the settings file: it loads (values or defaults), then saves and reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

// Overwrites the settings file with the input, reads keys of four types, then stores the input's
// length and demands it back after a flush and a reset. One folder, made on the first call, serves
// the whole process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        std::string p = (std::filesystem::temp_directory_path() / "kitchen-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(p.data())) std::abort();
        engine::FileUtils::getInstance()->setWritablePath(p);
        return p;
    }();
    engine::setLogToStderr(false);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The temporary stream closes at the end of this statement, so the bytes have left its buffer
    // before reset().
    std::ofstream(store->getFilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    store->reset();
    store->getIntegerForKey("level", 0);
    store->getFloatForKey("musicVolume", 1.0f);
    store->getBoolForKey("Lanched", false);
    store->getStringForKey("name", "");
    store->setIntegerForKey("level", static_cast<int>(size));
    if (!store->flush()) std::abort();
    store->reset();
    // The fallback -1 differs from the stored length, so a lost key aborts too.
    if (store->getIntegerForKey("level", -1) != static_cast<int>(size)) std::abort();
    return 0;
}
