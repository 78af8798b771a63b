#include "eat/FavoriteManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "eat/FileUtility.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

namespace {

const char* const kFavFolder = "fav";
const char* const kThumbFolder = "thumbnail";

bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// One plain path component: no separator, and not "." or "..", the only names that climb.
// Dots inside a name, as in a..png, make an ordinary file the album lists and so must delete.
bool isPlainComponent(const std::string& s) {
    return !s.empty() && s.find('/') == std::string::npos && s != "." && s != "..";
}

// A favourites path is exactly R/C/fav/name for a plain collection name C and a name that
// passes the listing rule, with R/C and R/C/fav real folders (not symbolic links): only such
// paths are ever written or deleted, so a bad path can never reach outside the album.
bool splitFavoritePath(const std::string& path, std::string& folder, std::string& name) {
    std::string root = FileUtility::getStoragePath();
    if (root.empty()) return false;
    std::string prefix = root + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    std::string rest = path.substr(prefix.size());
    size_t a = rest.find('/');
    if (a == std::string::npos) return false;
    size_t b = rest.find('/', a + 1);
    if (b == std::string::npos) return false;
    std::string collection = rest.substr(0, a);
    std::string middle = rest.substr(a + 1, b - a - 1);
    name = rest.substr(b + 1);
    if (!isPlainComponent(collection) || middle != kFavFolder || !isPlainComponent(name)) return false;
    if (!FavoriteManager::isFavoriteName(name)) return false;
    std::string collectionDir = prefix + collection;
    folder = collectionDir + "/" + kFavFolder;
    return FileUtility::is_dir(collectionDir.c_str()) && FileUtility::is_dir(folder.c_str());
}

// Anything at the path itself, a dangling link included.
bool somethingAt(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

int64_t nowMilliseconds() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000 + static_cast<int64_t>(tv.tv_usec) / 1000;
}

}  // namespace

bool FavoriteManager::isFavoriteName(const std::string& name) {
    if (name.size() < 4) return false;
    return endsWith(name, ".png") || endsWith(name, ".jpg");
}

std::string FavoriteManager::saveToFavorite(std::string C) {
    std::string root = FileUtility::getStoragePath();
    // Without a storage root the folders would land at the top of the file system; give
    // no path instead, and the write then fails cleanly.
    if (root.empty()) return std::string();
    std::string collection = root + "/" + C;
    std::string fav = collection + "/" + kFavFolder;
    std::string thumbs = fav + "/" + kThumbFolder;
    // Each level only inside a real folder of the level above: a link standing in for the
    // album must not get folders made wherever it points.
    if (FileUtility::createDirectory(collection.c_str()) && FileUtility::is_dir(collection.c_str()) &&
        FileUtility::createDirectory(fav.c_str()) && FileUtility::is_dir(fav.c_str()))
        FileUtility::createDirectory(thumbs.c_str());
    return fav + "/" + std::to_string(static_cast<long long>(nowMilliseconds())) + ".png";
}

bool FavoriteManager::saveCanvasToFavorite(engine::RenderTexture* canvas, const std::string& path) {
    if (!canvas) {
        engine::log("FavoriteManager: no picture to save to %s", path.c_str());
        return false;
    }
    // Read back a band of rows at a time as it is written: no copy of the whole picture.
    return mayWriteFavorite(path) && canvas->saveToFile(path, true);  // both logged why not
}

bool FavoriteManager::saveImageToFavorite(const engine::Image& image, const std::string& path) {
    return mayWriteFavorite(path) && image.saveToFile(path, true);  // the image logged why not
}

bool FavoriteManager::mayWriteFavorite(const std::string& path) {
    std::string folder, name;
    if (!splitFavoritePath(path, folder, name)) {
        engine::log("FavoriteManager: cannot save '%s': no favourites folder there", path.c_str());
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0) {
        engine::log("FavoriteManager: cannot save %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The file layer writes a temporary of its own (created new, never through a link, and
    // named so the listing skips it) and renames it into place, so the album never shows
    // half a picture and a planted link is replaced, not written through.
    return true;
}

void FavoriteManager::obtainFavoritePaths(std::vector<std::string>& favourites, std::vector<std::string>& thumbnails,
                                          std::string C) {
    std::string root = FileUtility::getStoragePath();
    // No storage root: nothing to list (and never the top of the file system).
    if (root.empty()) return;
    std::string fav = root + "/" + C + "/" + kFavFolder;
    getFilesPathByDir(fav, favourites);
    getFilesPathByDir(fav + "/" + kThumbFolder, thumbnails);
}

void FavoriteManager::getFilesPathByDir(const std::string& dir, std::vector<std::string>& out) {
    if (!FileUtility::is_dir(dir.c_str())) return;
    DIR* listing = opendir(dir.c_str());
    if (!listing) {
        engine::log("invalid path");
        return;
    }
    char full[FileUtility::kPathMax];
    while (dirent* entry = readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (!FileUtility::get_file_path(dir.c_str(), name, full)) continue;
        // lstat: a symbolic link is not a regular file, so nothing outside the folder is listed.
        if (!FileUtility::is_file(full)) continue;
        if (isFavoriteName(name)) out.emplace_back(full);
    }
    closedir(listing);
}

bool FavoriteManager::deleteFile(const std::string& path) {
    std::string folder, name;
    // Only a listed favourite may go: never a folder, a link, or anything outside the album.
    if (!splitFavoritePath(path, folder, name)) {
        engine::log("FavoriteManager: kept %s: not a favourite", path.c_str());
        return false;
    }
    if (!FileUtility::is_file(path.c_str())) {
        // Already gone: nothing to do. Anything else under a favourite's name is kept.
        if (somethingAt(path)) engine::log("FavoriteManager: kept %s: not a regular file", path.c_str());
        return false;
    }
    // unlink never follows a link, so even a file swapped for one meanwhile only loses the link.
    return FileUtility::removeDir(path) && !somethingAt(path);
}
