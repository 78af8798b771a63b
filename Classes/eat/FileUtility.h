// FileUtility: the few file-system operations the favourite store needs, over the POSIX
// calls. Paths are plain strings; nothing here creates parents or follows a final
// symbolic link when it inspects a path.
#pragma once

#include <string>

class FileUtility {
public:
    // The size of the buffer get_file_path writes into.
    static constexpr size_t kPathMax = 4096;

    // Creates one folder, private to the user (mode 0700, narrowed by the process mask).
    // True if it was made or a folder is already there (a file in the way gives false);
    // parents are not made.
    static bool createDirectory(const char* path);

    // The storage root from the host application, asked again at every call.
    static std::string getStoragePath();

    // A regular file is removed. A directory is emptied (sub-folders emptied and removed,
    // files removed) but stays; false only when it cannot be opened. Anything else
    // (missing path, symbolic link, device) is left alone and gives true.
    static bool removeDir(const std::string& path);

    // out = dir + "/" (unless dir already ends with one) + name. `out` holds kPathMax bytes.
    // A path that does not fit leaves `out` empty and gives false.
    static bool get_file_path(const char* dir, const char* name, char* out);

    // The path itself (not what a final symbolic link points to) is a folder / a regular file.
    static bool is_dir(const char* path);
    static bool is_file(const char* path);
};
