// FavoriteManager: the album of saved favourite pictures.
//
// The folder is the store, there is no index: under the storage root R a collection C
// keeps its pictures in R/C/fav (beside an empty R/C/fav/thumbnail), each named by the
// millisecond time of saving plus ".png". Any regular file there ending in ".png" or
// ".jpg" counts as a favourite, whoever wrote it.
#pragma once

#include <string>
#include <vector>

#include "shell/SingleTon.h"

namespace engine {
class Image;
class RenderTexture;
}  // namespace engine

class FavoriteManager : public SingleTon<FavoriteManager> {
public:
    // Makes R/C, R/C/fav and R/C/fav/thumbnail (failures ignored: the write reports them)
    // and returns the path for a new picture. Writes nothing.
    std::string saveToFavorite(std::string C);

    // Writes the picture to a path from saveToFavorite. False and one log line when it
    // cannot be written (no storage, read-only storage, not a favourites path); nothing is
    // left behind then.
    bool saveCanvasToFavorite(engine::RenderTexture* canvas, const std::string& path);
    bool saveImageToFavorite(const engine::Image& image, const std::string& path);

    // Appends the pictures of R/C/fav and of R/C/fav/thumbnail, in the folder's own order.
    void obtainFavoritePaths(std::vector<std::string>& favourites, std::vector<std::string>& thumbnails,
                             std::string C);
    // Appends every regular file of `dir` whose name ends in ".png" or ".jpg" (case
    // matters), in the order the system lists the folder; "invalid path" when it cannot be read.
    void getFilesPathByDir(const std::string& dir, std::vector<std::string>& out);

    // Removes one favourite listed by obtainFavoritePaths. True when this call removed it.
    bool deleteFile(const std::string& path);

    // The listing rule on a bare file name.
    static bool isFavoriteName(const std::string& name);

private:
    // A favourites path whose folder can be written; else false and one log line.
    static bool mayWriteFavorite(const std::string& path);
};
