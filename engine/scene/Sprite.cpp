/*
 * Loads pictures through the texture cache and turns a rectangle of one into a textured quad. The
 * create and init variants end in initWithTexture, which sets the texture and then the rectangle;
 * the rectangle also decides the content size. At draw time quadFor works out positions, texture
 * coordinates and colours from that state, and draw only picks the program and submits the result.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return createWith(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    return createWith(s, s->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
    // A failed load skips the init, and the false result goes to createWith.
    bool ok = t && s->initWithTexture(t, rect);
    if (ok) s->m_file = t->getPath();
    return createWith(s, ok);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    return createWith(s, texture && s->initWithTexture(texture, rect));
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
    if (!t) return false;  // the cache has said why, once
    m_file = t->getPath();
    return initWithTexture(t, Rect(Vec2(), t->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    // A virtual call, so a subclass that overrides init has its version run here, before the
    // texture is set.
    init();
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
    // Leaves before anything is changed, so the old picture, rectangle and file name stay.
    if (!t) return false;
    setTexture(t);
    // The overload above swaps only the texture and its path. Without this the old picture's
    // rectangle would cut the new one.
    setTextureRect(Rect(Vec2(), t->getContentSize()));
    m_file = t->getPath();
    return true;
}

// Keeps the current rectangle and content size; callers with a picture of another size follow up
// with setTextureRect.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    // Taking the new reference before dropping the old one keeps the new texture alive throughout
    // the swap.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    m_file = texture ? texture->getPath() : std::string();
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::listTextures(std::vector<Texture2D*>& out) const {
    if (m_texture) out.push_back(m_texture);
    Node::listTextures(out);
}

bool Sprite::quadFor(const AffineTransform& t, Vertex v[4]) const {
    // On false the vertices are left unwritten, so callers must test the result before using them.
    if (!m_texture || m_displayedOpacity == 0) return false;
    float tw = static_cast<float>(m_texture->getPixelsWide()), th = static_cast<float>(m_texture->getPixelsHigh());
    // A rectangle spanning x 32..64 in a texture 128 pixels wide gives u 0.25..0.5.
    float u0 = m_rect.getMinX() / tw, u1 = m_rect.getMaxX() / tw;
    float v0 = m_rect.getMinY() / th, v1 = m_rect.getMaxY() / th;  // v0 = top of the picture
    // Flipping swaps texture coordinates only; the corners and content size do not move.
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);
    float w = m_contentSize.width, h = m_contentSize.height;
    Vec2 p0 = t.apply({0, 0}), p1 = t.apply({w, 0}), p2 = t.apply({0, h}), p3 = t.apply({w, h});
    uint8_t a = m_displayedOpacity;
    uint8_t r = static_cast<uint8_t>(m_displayedColor.r * a / 255), g = static_cast<uint8_t>(m_displayedColor.g * a / 255),
            b = static_cast<uint8_t>(m_displayedColor.b * a / 255);
    // Textures with straight alpha need the unscaled colour, so the products above are replaced.
    // With alpha 128, a channel of 255 goes out as 128 when premultiplied and as 255 here.
    if (!m_texture->hasPremultipliedAlpha()) {
        r = m_displayedColor.r;
        g = m_displayedColor.g;
        b = m_displayedColor.b;
    }
    // Node space runs upwards and texture rows run downwards, so the two bottom corners take v1,
    // the lower edge of the picture unless flipped.
    v[0] = {p0.x, p0.y, r, g, b, a, u0, v1};
    v[1] = {p1.x, p1.y, r, g, b, a, u1, v1};
    v[2] = {p2.x, p2.y, r, g, b, a, u0, v0};
    v[3] = {p3.x, p3.y, r, g, b, a, u1, v0};
    return true;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& t) {
    Vertex v[4];
    if (!quadFor(t, v)) return;
    // A program set on the node wins over the shared default.
    GLProgram* program = m_program ? m_program : Director::getInstance()->getProgramCache()->getDefault();
    renderer->addQuad(m_texture, program, m_blend, v);
}

}  // namespace engine
