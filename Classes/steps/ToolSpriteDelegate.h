// ToolSpriteDelegate: what a step hears from the tools it owns.
//
// Every operation has an empty body so a step overrides only the ones it needs. The step
// outlives its tools, so a tool keeps a plain pointer to it.
#pragma once

#include "engine/base/Types.h"
#include "engine/event/Touch.h"

class ToolSprite;

class ToolSpriteDelegate {
public:
    virtual void onTouchDown(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    // Tools never call it; they report moves through the two rect operations below.
    virtual void onTouchMove(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchUp(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    // The response point is inside target rect `index`, the first of the tool's rects that holds it.
    virtual void onTouchMoveInRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/, const engine::Rect& /*rect*/,
                                   int /*index*/) {}
    virtual void onTouchMoveOutRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchUpInRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/, const engine::Rect& /*rect*/,
                                 int /*index*/) {}
    virtual void onTouchUpOutRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    // A press on a tool that cannot be dragged.
    virtual void onTouchCancel(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
};
