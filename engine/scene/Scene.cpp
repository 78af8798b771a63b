/*
 * Sets up the full-window containers and fills rectangles with a plain colour. Scene and Layer
 * take the Director's window size during init, and LayerColor then replaces it with the size it is
 * given. Its draw passes the displayed colour and opacity to drawColorQuad, a free function that
 * other nodes can call with their own rectangle and transform.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    return createWith(s, s->init());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() {
    auto* l = new Layer();
    return createWith(l, l->init());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() {
    auto* l = new LayerColor();
    Size s = Director::getInstance()->getWinSize();
    // Alpha 0 means this layer draws nothing until its opacity is raised.
    return createWith(l, l->initWithColor(Color4B(0, 0, 0, 0), s.width, s.height));
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return createWith(l, l->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must come first: it sets the window size, which would otherwise overwrite the requested one.
    Layer::init();
    setContentSize(Size(width, height));
    m_color = Color3B{color.r, color.g, color.b};
    // The displayed values are what draw reads, so they are set along with the layer's own colour
    // and opacity.
    m_displayedColor = m_color;
    m_opacity = m_displayedOpacity = color.a;
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    if (m_displayedOpacity == 0) return;
    drawColorQuad(renderer, transform, Rect(0, 0, m_contentSize.width, m_contentSize.height),
                  Color4B(m_displayedColor, m_displayedOpacity), m_blend, m_program);
}

// Zero alpha is not filtered out here; LayerColor::draw tests for it before calling.
void drawColorQuad(Renderer* renderer, const AffineTransform& t, const Rect& r, Color4B c, BlendFunc b,
                   GLProgram* program) {
    Director* d = Director::getInstance();
    // A white texture lets a plain colour take the same addQuad path as pictures. All four
    // vertices sample its centre, so the vertex colour alone decides the result.
    Texture2D* white = d->getTextureCache()->getWhiteTexture();
    if (!program) program = d->getProgramCache()->getDefault();
    // Premultiplied colour, like every texture.
    uint8_t pr = static_cast<uint8_t>(c.r * c.a / 255), pg = static_cast<uint8_t>(c.g * c.a / 255),
            pb = static_cast<uint8_t>(c.b * c.a / 255);
    Vec2 p0 = t.apply({r.getMinX(), r.getMinY()}), p1 = t.apply({r.getMaxX(), r.getMinY()});
    Vec2 p2 = t.apply({r.getMinX(), r.getMaxY()}), p3 = t.apply({r.getMaxX(), r.getMaxY()});
    // Corners run bottom-left, bottom-right, top-left, top-right, as in Sprite::quadFor. A colour
    // of (200, 100, 0) with alpha 128 arrives as (100, 50, 0).
    Vertex v[4] = {{p0.x, p0.y, pr, pg, pb, c.a, 0.5f, 0.5f},
                   {p1.x, p1.y, pr, pg, pb, c.a, 0.5f, 0.5f},
                   {p2.x, p2.y, pr, pg, pb, c.a, 0.5f, 0.5f},
                   {p3.x, p3.y, pr, pg, pb, c.a, 0.5f, 0.5f}};
    renderer->addQuad(white, program, b, v);
}

}  // namespace engine
