// FileUtils: the resource root, the writable folder, and plain file operations.
//
// Relative names are looked up under the resource root (set by the host: next to the
// executable, or --resources DIR). The writable folder holds settings and temporary
// pictures (--writable DIR). Writes go to a temporary name and are renamed into place, so
// a crash or a full disk never leaves half a file where a good one was.
#pragma once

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
    bool getContents(const std::string& path, std::string& out) const;
    // Atomic: temporary file in the same folder, flushed, then renamed over `path`.
    bool writeStringToFile(const std::string& data, const std::string& path) const;

private:
    std::string m_resourceRoot;
    std::string m_writablePath;
};

}  // namespace engine
