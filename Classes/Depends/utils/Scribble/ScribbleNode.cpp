/*
 * Ties a painter to an off-screen canvas that is added as the node's child. A brush and a target
 * are chosen first; the paint calls then hand the canvas and the unconverted points to the
 * painter. Target pictures are loaded once per name and kept in a map that holds one reference to
 * each sprite, so going back to an earlier picture needs no second load. dropTargets gives those
 * references back while the painted canvas stays.
 */
#include "Depends/utils/Scribble/ScribbleNode.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using engine::RenderTexture;
using engine::Sprite;
using engine::Vec2;

ScribbleNode* ScribbleNode::create(const engine::Size& size) {
    auto* node = new ScribbleNode();
    return engine::createWith(node, node->initWithSize(size));
}

ScribbleNode::ScribbleNode() : m_scribble(new Scribble(Sprite::create())) {
    m_scribble->setBrushShader();
    m_scribble->setBrushType(Scribble::Paint);
    m_scribble->setTargetSolid(true);
}

ScribbleNode::~ScribbleNode() {
    delete m_scribble;
    // Null when initWithSize failed before the canvas was made, since create may then discard a
    // half-built node.
    if (m_canvas) m_canvas->release();
    for (auto& [name, sprite] : m_targets) sprite->release();
}

void ScribbleNode::listTextures(std::vector<engine::Texture2D*>& out) const {
    for (engine::Sprite* s : {m_scribble->getBrush(), m_scribble->getTarget()})
        if (s) s->listTextures(out);
    for (const auto& [name, sprite] : m_targets) sprite->listTextures(out);
    Node::listTextures(out);
}

bool ScribbleNode::initWithSize(const engine::Size& size) {
    if (!Node::init()) return false;
    m_canvasSize = size;
    // The casts cut off fractions, while m_canvasSize keeps them: a width of 810.5 gives a canvas
    // 810 wide.
    m_canvas = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!m_canvas) return false;
    m_canvas->retain();
    addChild(m_canvas);
    return true;
}

bool ScribbleNode::useBrush(const std::string& path, int type) {
    engine::log("Warning: Dot use this function frequently");
    if (path.empty()) return false;
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) {
        ENGINE_ASSERT(false, "brush is null");
        engine::log("Error: %s, line %d", __func__, __LINE__);
        return false;
    }
    m_scribble->setBrush(texture);
    m_scribble->setBrushType(type);
    return true;
}

bool ScribbleNode::useBrush(int type) {
    m_scribble->setBrushType(type);
    return true;
}

bool ScribbleNode::addTarget(const std::string& name, const Vec2& position) {
    // A known name succeeds without reading the position, so the sprite stays where it was last
    // put.
    if (m_targets.count(name)) return true;
    Sprite* sprite = Sprite::create(name);  // logs when the picture is missing
    if (!sprite) return false;
    sprite->setPosition(position);
    // The sprite gets no parent here, so this reference keeps it alive for the map; dropTargets or
    // the destructor releases it.
    sprite->retain();
    m_targets[name] = sprite;
    return true;
}

bool ScribbleNode::addTarget(const std::string& name) {
    // The default place is the middle of the canvas: 810 by 546 gives (405, 273).
    return addTarget(name, Vec2(m_canvasSize.width / 2, m_canvasSize.height / 2));
}

bool ScribbleNode::useTarget(const std::string& name, const Vec2& position) {
    if (!addTarget(name, position)) return false;
    Sprite* sprite = m_targets[name];
    // Needed because addTarget ignores the position of a picture that is already loaded.
    sprite->setPosition(position);
    m_scribble->setTarget(sprite);
    return true;
}

bool ScribbleNode::useTarget(const std::string& name) {
    if (!addTarget(name)) return false;
    // Unlike the overload with a position, this leaves an earlier target where it was and does not
    // centre it again.
    m_scribble->setTarget(m_targets[name]);
    return true;
}

bool ScribbleNode::useTarget(Sprite* target, const Vec2& position) {
    if (target) target->setPosition(position);
    m_scribble->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(Sprite* target) {
    m_scribble->setTarget(target);
    return true;
}

void ScribbleNode::dropTargets() {
    engine::Director* director = engine::Director::getInstance();
    // The painter's target is asked for its texture before it is cleared, and may be a sprite that
    // was never in the map.
    if (Sprite* current = m_scribble->getTarget()) director->dropAfterThisFrame(current->getTexture());
    m_scribble->setTarget(nullptr);
    for (auto& [name, sprite] : m_targets) {
        // The texture has to be read before the release, which may destroy the sprite.
        director->dropAfterThisFrame(sprite->getTexture());
        sprite->release();
    }
    m_targets.clear();
}

bool ScribbleNode::resetCanvas() {
    if (!m_canvas) return false;
    if (Sprite* picture = m_canvas->getSprite()) {
        picture->setOpacity(255);
        picture->setColor(engine::Color3B::white());
    }
    m_canvas->clear(0, 0, 0, 0);
    return true;
}

void ScribbleNode::paint(const Vec2& point) { m_scribble->paint(m_canvas, point); }

void ScribbleNode::paint(const Vec2& from, const Vec2& to) { m_scribble->paint(m_canvas, from, to); }

void ScribbleNode::paint(const std::vector<Vec2>& points) { m_scribble->paint(m_canvas, points); }
