#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>
#include <malloc.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty picture name");
        return nullptr;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    auto it = m_textures.find(full);
    if (it != m_textures.end()) {
        // Asked for again while a covered screen had it put away: read at once, before it
        // is drawn (unless for a screen not shown yet either).
        if (!isPreparing()) it->second->bringBack();
        return it->second;
    }
    // A picture that failed once is not read (nor reported) again on every request.
    if (m_failed.count(full)) return nullptr;
    // Too large to show (refused from the header, before gigabytes are decoded), no regular
    // file, or not a picture: the loader has said which. For a screen not shown yet: read and
    // checked, not put on the device (see Preparing).
    Texture2D* t = isPreparing() ? Texture2D::createPutAwayFromFile(full, "TextureCache")
                                 : Texture2D::createWithFile(full, "TextureCache");
    if (!t) {
        m_failed.insert(full);
        return nullptr;
    }
    t->setPath(full);
    t->retain();
    m_textures[full] = t;
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    texture->retain();
    auto it = m_textures.find(key);
    if (it != m_textures.end()) it->second->release();
    m_textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = m_textures.find(FileUtils::getInstance()->fullPathForFilename(path));
    if (it == m_textures.end()) it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // Forgetting a picture includes a failed read: the file may be there now (a picture the
    // game writes and reads again under the same name).
    m_failed.erase(full);
    auto it = m_textures.find(full);
    if (it == m_textures.end()) it = m_textures.find(path);
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeUnusedTextures() { dropUnused(nullptr); }

void TextureCache::removeUnusedTextures(const std::vector<Texture2D*>& textures) {
    std::set<const Texture2D*> gone(textures.begin(), textures.end());
    dropUnused(&gone);
}

void TextureCache::dropUnused(const std::set<const Texture2D*>* only) {
    bool dropped = false;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if ((!only || only->count(it->second)) && it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    // A screen has gone: the free pages inside the heap go back to the system too, so the
    // next screen starts from what is really in use.
    if (dropped) malloc_trim(0);
}

void TextureCache::settleScreens(const std::vector<Texture2D*>& shown, const std::vector<Texture2D*>& covered,
                                 const std::function<void()>& given) {
    std::set<const Texture2D*> onScreen(shown.begin(), shown.end());
    // Given back first, so the two screens' pictures are never all in memory at once.
    bool freed = false;
    for (Texture2D* t : covered)
        if (!onScreen.count(t) && t->canPutAway() && !t->isPutAway()) {
            t->putAway();
            freed = true;
        }
    if (freed && given) given();
    if (freed) malloc_trim(0);
    for (Texture2D* t : shown) t->bringBack();
}

size_t TextureCache::getTextureBytes(size_t* count) const {
    size_t bytes = 0;
    for (const auto& [k, t] : m_textures) bytes += t->getResidentBytes();
    if (count) *count = m_textures.size();
    return bytes;
}

std::vector<std::pair<std::string, size_t>> TextureCache::getResidentList() const {
    std::vector<std::pair<std::string, size_t>> list;
    for (const auto& [k, t] : m_textures) list.emplace_back(k, t->getResidentBytes());
    return list;
}

void TextureCache::removeAllTextures() {
    m_failed.clear();
    for (auto& [k, t] : m_textures) t->release();
    m_textures.clear();
    if (m_white) {
        m_white->release();
        m_white = nullptr;
    }
}

Texture2D* TextureCache::getWhiteTexture() {
    if (!m_white) {
        const unsigned char px[4] = {255, 255, 255, 255};
        m_white = Texture2D::createWithRGBA(px, 1, 1, false);
        if (m_white) m_white->retain();
    }
    return m_white;
}

}  // namespace engine
