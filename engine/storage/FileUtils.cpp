#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

static std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    // Absolute, like the writable folder: a full path made from a relative root would be
    // taken under the root a second time by the next call that is given it.
    std::error_code ec;
    std::filesystem::path abs = dir.empty() ? std::filesystem::path() : std::filesystem::absolute(dir, ec);
    m_resourceRoot = withSlash(ec ? dir : abs.string());
}

void FileUtils::setWritablePath(const std::string& dir) {
    // Absolute, so that reading back what was written never goes through the resource root.
    std::error_code ec;
    std::filesystem::path abs = dir.empty() ? std::filesystem::path() : std::filesystem::absolute(dir, ec);
    m_writablePath = withSlash(ec ? dir : abs.string());
    if (!m_writablePath.empty() && !isDirectoryExist(m_writablePath)) createDirectory(m_writablePath);
}

std::string FileUtils::getWritablePath() const {
    if (!m_writablePath.empty()) return m_writablePath;
    // Absolute even then: a relative "./" would be read back from under the resource root.
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string("./") : withSlash(cwd.string());
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name[0] == '/') return name;
    return m_resourceRoot + name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    struct stat st;
    return ::stat(fullPathForFilename(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        log("FileUtils: cannot create folder %s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

int FileUtils::openForReading(const std::string& fullPath, std::string& why, bool followLinks) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    int fd = ::open(fullPath.c_str(), flags);
    if (fd < 0) {
        why = errno == ELOOP && !followLinks ? "a symbolic link" : std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag goes so that stdio and the
    // decoders see an ordinary descriptor.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool FileUtils::getContents(const std::string& path, std::string& out, size_t maxBytes, std::string* why) const {
    std::string reason;
    int fd = openForReading(fullPathForFilename(path), reason);
    if (fd < 0) {
        if (why) *why = reason;
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        if (why) *why = "larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return false;
    }
    // Read up to one byte past the limit: a file that grows meanwhile is still caught.
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (why) *why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            if (why) *why = "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out.swap(data);
    return true;
}

// The temporary is always a file this call creates: O_EXCL|O_NOFOLLOW refuse anything already
// under its name, so a link planted there (by another user, or left by a crash) is never
// written through. Such a leftover is unlinked (which removes a link, not what it points to)
// and the name tried again; one that keeps coming back fails the write.
static int createTemporary(const std::string& tmp) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
        log("FileUtils: removed a leftover %s", tmp.c_str());
        if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return -1;
    }
    errno = EEXIST;
    return -1;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const {
    return writeFileWith(path, [&](std::FILE* f) {
        if (data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size()) return true;
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    });
}

bool FileUtils::writeFileWith(const std::string& path, const std::function<bool(std::FILE*)>& write) const {
    std::string tmp = path + ".tmp";
    int fd = createTemporary(tmp);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    const bool made = write(f);
    bool ok = made && std::fflush(f) == 0 && !std::ferror(f);
    if (made && !ok) log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
    const bool synced = ok && ::fsync(::fileno(f)) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // rename replaces whatever is at `path` (a link included) without following it.
    if (!synced || !closed || ::rename(tmp.c_str(), path.c_str()) != 0) {
        log("FileUtils: cannot put %s in place: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
