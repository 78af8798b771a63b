/*
 * Works out, for each edge of the visible area, the scale at which the picture would just touch
 * it, and applies the largest of the four.
 */
#include "screens/Backdrop.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace {

// The scale at which the part of a length on one side of the anchor reaches the given distance.
float reach(float distance, float share, float length) {
    // A picture whose anchor sits on this edge, or that has no size, asks for no growth; this also
    // avoids dividing by zero.
    if (distance <= 0 || share <= 0 || length <= 0) return 1;
    return distance / (share * length);
}

}  // namespace

void coverVisibleArea(engine::Node* backdrop) {
    if (!backdrop) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = backdrop->getContentSize();
    const engine::Vec2 anchor = backdrop->getAnchorPoint();
    const engine::Vec2 at = backdrop->getPosition();
    // Starting at 1 means a picture is never shrunk. Centred on a 1600 wide screen, a 1400 wide
    // one needs 800 / (0.5 * 1400), about 1.14.
    float scale = 1;
    scale = std::max(scale, reach(at.x - origin.x, anchor.x, size.width));
    scale = std::max(scale, reach(origin.x + visible.width - at.x, 1 - anchor.x, size.width));
    scale = std::max(scale, reach(at.y - origin.y, anchor.y, size.height));
    scale = std::max(scale, reach(origin.y + visible.height - at.y, 1 - anchor.y, size.height));
    if (scale > 1) backdrop->setScale(scale);
}
