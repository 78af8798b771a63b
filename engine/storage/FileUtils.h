// FileUtils: the resource root, the writable folder, and plain file operations.
//
// Relative names are looked up under the resource root (set by the host: next to the
// executable, or --resources DIR). The writable folder holds settings and temporary
// pictures (--writable DIR). Writes go to a temporary name and are renamed into place, so
// a crash or a full disk never leaves half a file where a good one was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    void setWritablePath(const std::string& dir);
    // Always ends with '/'. Without one set, the working folder (as an absolute path).
    std::string getWritablePath() const;

    // Absolute paths stay as they are; others are taken under the resource root.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;  // with its parents
    bool removeFile(const std::string& path) const;
    // The whole file, when it is a regular file of at most maxBytes. On failure `why` (when
    // given) says what was wrong: no such file, not a regular file, too large, ...
    bool getContents(const std::string& path, std::string& out, size_t maxBytes = static_cast<size_t>(-1),
                     std::string* why = nullptr) const;
    // Opens a file the game reads (a full path) without ever waiting: only a regular file is
    // accepted, so a FIFO, a device, a socket or a folder planted under its name is refused
    // (as is a symbolic link when followLinks is false). The descriptor (blocking, close on
    // exec), or -1 with the reason in `why`.
    static int openForReading(const std::string& fullPath, std::string& why, bool followLinks = true);
    // Atomic: temporary file in the same folder, flushed, then renamed over `path`.
    bool writeStringToFile(const std::string& data, const std::string& path) const;
    // The same for data made while it is written: `write` fills the temporary through a stdio
    // stream and returns false (having said why) when it cannot make it all. Whatever fails,
    // nothing is left behind and `path` keeps what it had.
    bool writeFileWith(const std::string& path, const std::function<bool(std::FILE*)>& write) const;

private:
    std::string m_resourceRoot;
    std::string m_writablePath;
};

}  // namespace engine
