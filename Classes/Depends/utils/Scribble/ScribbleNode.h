// ScribbleNode: a canvas of a fixed size, a painter, and the target pictures it has used,
// by file name. The canvas is centred on the node's origin and keeps every stamp until
// resetCanvas().
//
//     auto* node = ScribbleNode::create(Size(810, 546));
//     node->useTarget("images/pizzaStep/4/sauce.png");   // what the brush reveals
//     node->useBrush("images/pizzaStep/4/spoon2.png", Scribble::Paint);
//     node->paint(touch->getLocation());                 // world coordinates
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Depends/utils/Scribble/Scribble.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

class ScribbleNode : public engine::Node {
public:
    // Null when the canvas cannot be made.
    static ScribbleNode* create(const engine::Size& size);

    engine::RenderTexture* getCanvas() const { return m_canvas; }
    const engine::Size& getCanvasSize() const { return m_canvasSize; }
    Scribble* getScribble() const { return m_scribble; }
    const std::map<std::string, engine::Sprite*>& getTargets() const { return m_targets; }

    // Loads a picture: call it when a tool is set up or changed, not per touch.
    bool useBrush(const std::string& path, int type);
    bool useBrush(int type);

    // Positions are in canvas pixels (origin at the canvas's bottom-left corner).
    bool addTarget(const std::string& name, const engine::Vec2& position);
    bool addTarget(const std::string& name);
    bool useTarget(const std::string& name, const engine::Vec2& position);
    bool useTarget(const std::string& name);
    bool useTarget(engine::Sprite* target, const engine::Vec2& position);
    bool useTarget(engine::Sprite* target);

    bool resetCanvas();
    // The canvas keeps what was painted; the target pictures (and the painter's copy of the
    // one in use) are let go, and leave the texture cache after this frame unless something
    // else shows them. Painting needs a target again afterwards; erasing does not.
    void dropTargets();

    // World coordinates.
    void paint(const engine::Vec2& point);
    void paint(const engine::Vec2& from, const engine::Vec2& to);
    void paint(const std::vector<engine::Vec2>& points);

    // The brush and the targets draw into the canvas without being children.
    void listTextures(std::vector<engine::Texture2D*>& out) const override;

    ~ScribbleNode() override;

protected:
    ScribbleNode();
    bool initWithSize(const engine::Size& size);

    std::map<std::string, engine::Sprite*> m_targets;  // retained
    engine::RenderTexture* m_canvas = nullptr;          // retained, the only child
    engine::Size m_canvasSize;
    Scribble* m_scribble = nullptr;                     // owned
};
