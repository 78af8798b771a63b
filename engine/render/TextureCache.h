// TextureCache: pictures loaded through SDL2_image, keyed by full path.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    ~TextureCache();
    // Loads (or finds) the picture at `path` (relative to the resource root, or absolute).
    // Null and one log line if it cannot be loaded.
    Texture2D* addImage(const std::string& path);
    // A texture under a key of the caller's choosing (a render texture, a generated picture).
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* getTextureForKey(const std::string& path) const;
    // Also forgets that the picture could not be read, so the next addImage tries again.
    void removeTextureForKey(const std::string& path);
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();
    // Drops those of `textures` that only the cache holds now (a screen that has gone).
    void removeUnusedTextures(const std::vector<Texture2D*>& textures);
    // A screen change: pictures that only the covered screens show give their pixels back,
    // and those that the running screen shows are read again.
    // `given` runs between the two when a picture was given back (the driver may hold the
    // given-back pictures until told otherwise).
    void settleScreens(const std::vector<Texture2D*>& shown, const std::vector<Texture2D*>& covered,
                       const std::function<void()>& given = nullptr);
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }
    // The pixel bytes of the cached textures (4 a pixel, none for those put away), and how
    // many there are.
    size_t getTextureBytes(size_t* count = nullptr) const;
    // Each cached texture's key and pixel bytes, as above.
    std::vector<std::pair<std::string, size_t>> getResidentList() const;
    // While a screen is made ahead of being shown (the next step, while the child still plays
    // this one): pictures loaded meanwhile are read and checked as always, so one that cannot
    // be is known at once, but left put away (nothing goes to the GL device), to be read again
    // when that screen is shown (bringBack) or drawn. The screen on show does not share memory with the next
    // one meanwhile. Pictures already cached are left as they are. Nests.
    class Preparing {
    public:
        // `on` false: a scope that prepares nothing (the screen is shown at once).
        explicit Preparing(TextureCache* cache, bool on = true) : m_cache(on ? cache : nullptr) {
            if (m_cache) ++m_cache->m_preparing;
        }
        ~Preparing() {
            if (m_cache) --m_cache->m_preparing;
        }
        Preparing(const Preparing&) = delete;
        Preparing& operator=(const Preparing&) = delete;

    private:
        TextureCache* m_cache;
    };
    bool isPreparing() const { return m_preparing > 0; }
    // The 1x1 white texture used to draw plain colour.
    Texture2D* getWhiteTexture();

private:
    // Drops the pictures only the cache holds, of `only` when given, else of all.
    void dropUnused(const std::set<const Texture2D*>* only);
    std::map<std::string, Texture2D*> m_textures;  // retained
    std::set<std::string> m_failed;                // full paths that could not be loaded
    Texture2D* m_white = nullptr;
    int m_preparing = 0;
};

}  // namespace engine
