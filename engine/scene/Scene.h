// Scene, Layer and LayerColor: full-screen containers.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// The root of what the Director shows. Its content size is the design resolution.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

// A full-screen, untransformed container (positions are world positions).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    // Kept for layers that ask for keys and touches in the classic style; listeners do the work.
    void setKeypadEnabled(bool on) { m_keypad = on; }
    void setKeyboardEnabled(bool on) { m_keyboard = on; }

protected:
    Layer() = default;
    bool m_keypad = false, m_keyboard = false;
};

// A layer filled with one colour (with alpha).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void setBlendFunc(BlendFunc b) { m_blend = b; }

protected:
    LayerColor() = default;
    BlendFunc m_blend = BlendFunc::premultiplied();
};

// Fills a quad with corners in node space.
void drawColorQuad(Renderer* renderer, const AffineTransform& t, const Rect& r, Color4B c, BlendFunc b,
                   GLProgram* program = nullptr);

}  // namespace engine
