// Node: the element of the scene graph.
//
// A node has children (kept with a reference), a z-order (negative below the parent,
// then insertion order), a transform (position, anchor, scale, rotation clockwise in
// degrees), a content size, colour and opacity that may cascade to its children, and
// the lifecycle onEnter -> onEnterTransitionDidFinish -> onExitTransitionDidStart ->
// onExit -> cleanup. While a node is off the stage its actions, scheduled callbacks and
// touch listeners are paused; cleanup() stops them for good.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

class Action;
class Renderer;
class Scene;
class GLProgram;
class Touch;
class Event;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;

    static Node* create();
    virtual bool init();

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    Scene* getScene() const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    // Children in drawing order (z, then order of arrival).
    void sortAllChildren();

    // --- identity ---
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(int data) { m_userData = data; }
    int getUserData() const { return m_userData; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }
    void setUserString(const std::string& s) { m_userString = s; }
    const std::string& getUserString() const { return m_userString; }

    // --- geometry ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& p);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes ignore their anchor point for positioning.
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; }
    virtual void setScaleX(float s) { m_scaleX = s; }
    virtual void setScaleY(float s) { m_scaleY = s; }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_contentSize; }
    // The content box in the parent's coordinates.
    Rect getBoundingBox() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- visibility and colour ---
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, scheduled callbacks and listeners of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling (callbacks see the Director's clock) ---
    using ScheduleCallback = std::function<void(float)>;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    void schedule(const ScheduleCallback& cb, const std::string& key);
    void schedule(const ScheduleCallback& cb, float interval, const std::string& key);
    void schedule(const ScheduleCallback& cb, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(const ScheduleCallback& cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Member callbacks: schedule(&MyLayer::stepControl, 1.0f).
    template <class T>
    void schedule(void (T::*sel)(float), float interval = 0, unsigned repeat = REPEAT_FOREVER, float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, sel](float dt) { (self->*sel)(dt); }, interval, repeat, delay, selectorKey(sel));
    }
    template <class T>
    void scheduleOnce(void (T::*sel)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, sel](float dt) { (self->*sel)(dt); }, delay, selectorKey(sel));
    }
    template <class T>
    void unschedule(void (T::*sel)(float)) { unschedule(selectorKey(sel)); }
    template <class T>
    bool isScheduled(void (T::*sel)(float)) const { return isScheduled(selectorKey(sel)); }

    // Pause and resume this node's callbacks, actions and listeners.
    void pause();
    void resume();

    // --- drawing ---
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform) { (void)renderer; (void)transform; }
    // The textures this node and its children draw with, appended to `out` (repeats allowed):
    // what a screen shows, for the texture cache. A node that draws a texture of its own, or
    // nodes outside its children, adds them.
    virtual void listTextures(std::vector<Texture2D*>& out) const;
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return m_program; }

    unsigned getOrderOfArrival() const { return m_orderOfArrival; }

public:
    ~Node() override;

protected:
    Node();

    template <class S>
    static std::string selectorKey(S sel) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&sel);
        std::string key = "sel:";
        static const char* hex = "0123456789abcdef";
        for (size_t i = 0; i < sizeof sel; ++i) {
            key += hex[p[i] >> 4];
            key += hex[p[i] & 15];
        }
        return key;
    }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    bool m_reorderDirty = false;
    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    int m_userData = 0;
    Ref* m_userObject = nullptr;
    std::string m_userString;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    bool m_ignoreAnchor = false;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    Size m_contentSize;

    bool m_visible = true;
    Color3B m_color, m_displayedColor;
    uint8_t m_opacity = 255, m_displayedOpacity = 255;
    bool m_cascadeColor = false, m_cascadeOpacity = false;

    bool m_running = false;
    // Between onEnterTransitionDidFinish and leaving: children added now finish at once.
    bool m_transitionFinished = false;
    GLProgram* m_program = nullptr;
};

}  // namespace engine
