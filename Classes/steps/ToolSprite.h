// ToolSprite: a sprite the player drags onto a spot (a jug over a bowl, a spoon into a pot).
//
// The tool follows the finger, optionally inside a bounding box, and tells its delegate
// (the step) when it is pressed, moved and released, and whether its response point (the
// spoon's tip, the jug's mouth) is inside one of its target rectangles at that moment.
// The step decides everything else, and switches the tool off and on with cancelEvent.
//
// Rectangles are in world coordinates. The judge point is position + responseOffset +
// parentOrigin, the world position of the response point as long as the parent is neither
// scaled nor rotated.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/event/EventListener.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "steps/ToolSpriteDelegate.h"

class ToolSprite : public engine::Sprite {
public:
    // restFile null means file. Null (the texture cache logs why) when a picture cannot be loaded.
    static ToolSprite* create(const std::string& file, const char* restFile = nullptr);
    static ToolSprite* create(const std::string& file, const std::string& restFile);
    bool initWithFiles(const std::string& file, const std::string& restFile);

    void setDelegate(ToolSpriteDelegate* delegate) { m_delegate = delegate; }
    ToolSpriteDelegate* getDelegate() const { return m_delegate; }
    // True: every touch is ignored and goes on to whatever lies below.
    void cancelEvent(bool cancel) { m_cancelled = cancel; }
    bool isCancelled() const { return m_cancelled; }

    // Appends a target rect; with a debugParent, a red translucent box shows it there.
    void addRect(const engine::Rect& rect, engine::Node* debugParent = nullptr);
    void addRectByNode(engine::Node* node, engine::Node* debugParent = nullptr);
    const std::vector<engine::Rect>& getTargetRects() const { return m_targetRects; }

    // Normalised point of the tool (0..1 of its size) that is tested against the targets.
    void setResponsePoint(const engine::Vec2& point);
    const engine::Vec2& getResponsePoint() const { return m_responsePoint; }
    const engine::Vec2& getResponseOffset() const { return m_responseOffset; }
    const engine::Vec2& getParentOrigin() const { return m_parentOrigin; }

    // While dragging the judge point stays inside; an empty rect means no bounds.
    void setMoveRect(const engine::Rect& rect) { m_moveRect = rect; }
    void setMoveRectByNode(engine::Node* node);
    const engine::Rect& getMoveRect() const { return m_moveRect; }
    // A release with the judge point in here does not send the tool back.
    void setNoBackRectByNode(engine::Node* node);
    const engine::Rect& getNoBackRect() const { return m_noBackRect; }

    void setDrag(bool drag) { m_drag = drag; }
    bool isDrag() const { return m_drag; }
    void setDragBack(bool dragBack) { m_dragBack = dragBack; }
    bool isDragBack() const { return m_dragBack; }
    // Where a returning tool goes, in the parent's coordinates.
    void setOriginalPoint(const engine::Vec2& point) { m_returnPoint = point; }
    const engine::Vec2& getOriginalPoint() const { return m_returnPoint; }

    engine::Vec2 getJudgePosition() const;
    // Index of the first target rect holding the point (edges included), or -1.
    int isInRect(const engine::Vec2& point) const;

    // With dragBack on and not cancelled: glides back to the return point in 0.3 s, then
    // shows the rest picture at scale 1. The tool ignores touches on the way.
    void moveBack();

    // A tool let go off its target goes back to `point` (parent coordinates) in a short
    // ease. Inside the tool's own release it is at `point` at once for the rest of the
    // step's handlers, which judge where it lies, and the glide starts from where the
    // finger left it once they are done (unless they moved or removed it). A press on the
    // way ends the glide where it was going.
    void glideBack(const engine::Vec2& point);
    bool isGliding() const;
    static constexpr float kGlideSeconds = 0.25f;

    // Replaces both pictures; the one shown changes only when the tool comes back.
    // False (nothing changed) when a picture cannot be loaded.
    bool setTextureByFileName(const std::string& file, const char* restFile = nullptr);
    bool setTextureByFileName(const std::string& file, const std::string& restFile);

    void onEnter() override;

    ~ToolSprite() override;

protected:
    ToolSprite() = default;

    bool onToolTouchBegan(engine::Touch* touch, engine::Event* event);
    void onToolTouchMoved(engine::Touch* touch, engine::Event* event);
    void onToolTouchEnded(engine::Touch* touch, engine::Event* event);
    bool loadTextures(const std::string& file, const std::string& restFile);
    static engine::Rect worldBoundingBox(engine::Node* node);

    ToolSpriteDelegate* m_delegate = nullptr;
    engine::Vec2 m_responseOffset;
    engine::Vec2 m_responsePoint;
    engine::Vec2 m_parentOrigin;
    std::vector<engine::Rect> m_targetRects;
    engine::Rect m_moveRect;
    engine::Rect m_noBackRect;
    bool m_dragBack = false;
    bool m_cancelled = false;
    bool m_drag = true;
    // Sprite::m_texture is the picture on show; these are the two the tool switches between.
    engine::RefPtr<engine::Texture2D> m_toolTexture;
    engine::RefPtr<engine::Texture2D> m_restTexture;
    engine::Rect m_textureRect;
    engine::Rect m_restTextureRect;
    engine::Vec2 m_returnPoint;
    void startGlide(const engine::Vec2& from, const engine::Vec2& to);
    bool m_releasing = false;
    bool m_glidePending = false;
    engine::Vec2 m_glideFrom;
    engine::Vec2 m_glideTo;

    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
};
