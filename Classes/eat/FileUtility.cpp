#include "eat/FileUtility.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/HostBridge.h"

bool FileUtility::createDirectory(const char* path) {
    // Private to the user (the process mask may narrow it further): the album is the
    // child's alone, and a folder others can write lets them plant links in it.
    int rc = mkdir(path, 0700);
    int err = errno;
    if (rc == 0) return true;
    // EEXIST also comes for a file standing where the folder should be: that is no folder.
    struct stat st;
    return err == EEXIST && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtility::getStoragePath() { return hostStoragePath(); }

bool FileUtility::removeDir(const std::string& path) {
    if (is_file(path.c_str())) {
        unlink(path.c_str());
        return true;
    }
    if (!is_dir(path.c_str())) return true;
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    char full[kPathMax];
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // A name too long to address cannot be removed safely; leave it.
        if (!get_file_path(path.c_str(), entry->d_name, full)) continue;
        // lstat-based tests: a symbolic link is neither, so it is never followed out of the tree.
        if (is_dir(full)) {
            removeDir(full);
            rmdir(full);
        } else if (is_file(full)) {
            unlink(full);
        }
    }
    closedir(dir);
    return true;
}

bool FileUtility::get_file_path(const char* dir, const char* name, char* out) {
    size_t len = std::strlen(dir);
    const char* slash = (len > 0 && dir[len - 1] == '/') ? "" : "/";
    int n = std::snprintf(out, kPathMax, "%s%s%s", dir, slash, name);
    // Truncated paths would name some other file: refuse them rather than act on them.
    if (n < 0 || static_cast<size_t>(n) >= kPathMax) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool FileUtility::is_dir(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtility::is_file(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}
