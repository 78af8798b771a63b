/*
 * Draws a chosen part of a sprite that the timer holds but does not add as a child. The setters
 * clamp their input, getVisibleFraction turns it into a rectangle of fractions, and draw applies
 * that one rectangle to both the texture coordinates and the corner positions, so the picture is
 * cut rather than squeezed. Texture, flips, colour, opacity and blending are read from the sprite
 * at draw time, while size comes from the timer, which copies it in setSprite.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

ProgressTimer::~ProgressTimer() {
    if (m_sprite) m_sprite->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* p = new ProgressTimer();
    return createWith(p, p->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Passing the sprite already held returns early and leaves the content size as it is.
    if (sprite == m_sprite) return;
    // Retained before the old one is released, so a sprite kept alive only through the old one
    // survives the swap.
    if (sprite) sprite->retain();
    if (m_sprite) m_sprite->release();
    m_sprite = sprite;
    setContentSize(m_sprite ? m_sprite->getContentSize() : Size());
}

// With midpoint and rates held in 0..1, the visible rectangle cannot leave the sprite.
void ProgressTimer::setMidpoint(const Vec2& m) {
    m_midpoint = Vec2(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    m_rate = Vec2(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percent) { m_percentage = std::clamp(percent, 0.0f, 100.0f); }

Rect ProgressTimer::getVisibleFraction() const {
    if (m_type != Type::BAR) return Rect(0, 0, 1, 1);
    float p = m_percentage / 100;
    // With rate (1, 0), midpoint (1, 0.5) and 25 percent, w is 0.25 and h is 1. The hidden 0.75 of
    // the width then goes left of the part, giving x = 0.75 and y = 0.
    float w = 1 - m_rate.x + m_rate.x * p, h = 1 - m_rate.y + m_rate.y * p;
    return Rect(m_midpoint.x * (1 - w), m_midpoint.y * (1 - h), w, h);
}

void ProgressTimer::listTextures(std::vector<Texture2D*>& out) const {
    if (m_sprite) m_sprite->listTextures(out);
    Node::listTextures(out);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& t) {
    if (!m_sprite || !m_sprite->getTexture()) return;
    // The sprite is not a child, so its opacity is multiplied in here: 128 on both gives 64.
    uint8_t a = static_cast<uint8_t>(m_displayedOpacity * m_sprite->getDisplayedOpacity() / 255);
    if (a == 0) return;
    Rect f = getVisibleFraction();
    // An axis with rate 1 has no extent at 0 percent, so nothing is sent.
    if (f.size.width <= 0 || f.size.height <= 0) return;

    Texture2D* tex = m_sprite->getTexture();
    float tw = static_cast<float>(tex->getPixelsWide()), th = static_cast<float>(tex->getPixelsHigh());
    const Rect& r = m_sprite->getTextureRect();
    // Fractions run bottom-up; texture rows run top-down. Flipped sprites mirror the cut.
    float fx0 = f.getMinX(), fx1 = f.getMaxX(), fy0 = f.getMinY(), fy1 = f.getMaxY();
    // For a fraction 0..0.25 a flipped sprite samples 1..0.75, the same share counted from the
    // other edge.
    float ux0 = m_sprite->isFlippedX() ? 1 - fx0 : fx0, ux1 = m_sprite->isFlippedX() ? 1 - fx1 : fx1;
    float vy0 = m_sprite->isFlippedY() ? fy0 : 1 - fy0, vy1 = m_sprite->isFlippedY() ? fy1 : 1 - fy1;
    float u0 = (r.getMinX() + ux0 * r.size.width) / tw, u1 = (r.getMinX() + ux1 * r.size.width) / tw;
    float vBottom = (r.getMinY() + vy0 * r.size.height) / th, vTop = (r.getMinY() + vy1 * r.size.height) / th;

    float W = m_contentSize.width, H = m_contentSize.height;
    float x0 = fx0 * W, x1 = fx1 * W, y0 = fy0 * H, y1 = fy1 * H;
    Vec2 p0 = t.apply({x0, y0}), p1 = t.apply({x1, y0}), p2 = t.apply({x0, y1}), p3 = t.apply({x1, y1});

    Color3B sc = m_sprite->getColor();
    auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x * y / 255); };
    Color3B c{mul(sc.r, m_displayedColor.r), mul(sc.g, m_displayedColor.g), mul(sc.b, m_displayedColor.b)};
    // Colour is scaled by alpha only for premultiplied textures; others keep straight colour in
    // the vertices.
    if (tex->hasPremultipliedAlpha()) c = Color3B{mul(c.r, a), mul(c.g, a), mul(c.b, a)};
    Vertex v[4] = {{p0.x, p0.y, c.r, c.g, c.b, a, u0, vBottom},
                   {p1.x, p1.y, c.r, c.g, c.b, a, u1, vBottom},
                   {p2.x, p2.y, c.r, c.g, c.b, a, u0, vTop},
                   {p3.x, p3.y, c.r, c.g, c.b, a, u1, vTop}};
    GLProgram* program = m_program ? m_program : Director::getInstance()->getProgramCache()->getDefault();
    renderer->addQuad(tex, program, m_sprite->getBlendFunc(), v);
}

}  // namespace engine
