/*
 * Fits the design area to the screen and places nodes in it. setUpScreenAdapter must run first,
 * since it computes the offset that centred positions add; until then they are not shifted.
 * setExactPosition and setPositionByNode then place single nodes, and coverVisibleArea enlarges
 * backdrops that leave a gap at an edge.
 */
#include "shell/AdapterScreen.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Node.h"

using engine::Director;
using engine::Vec2;

AdapterScreen* AdapterScreen::m_pAdapterScreen = nullptr;

AdapterScreen* AdapterScreen::getInstance() {
    if (!m_pAdapterScreen) m_pAdapterScreen = new AdapterScreen();  // never freed
    return m_pAdapterScreen;
}

void AdapterScreen::setUpScreenAdapter(float W, float H) {
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    engine::Size frame = view->getFrameSize();
    float sx = frame.width / W, sy = frame.height / H;
    // The smaller ratio is taken so that the whole design area fits. A 1920 x 1080 frame gives 2
    // and 1.6875; dividing by 1.6875 makes the design resolution about 1138 x 640, and the offset
    // about (89, 0).
    float s = sx > sy ? sy : sx;
    view->setDesignResolutionSize(frame.width / s, frame.height / s, engine::ResolutionPolicy::NoBorder);
    engine::Size win = Director::getInstance()->getWinSize();
    m_offset = Vec2((win.width - W) / 2, (win.height - H) / 2);
}

void AdapterScreen::setExactPosition(engine::Node* node, float x, float y, Vec2 anchor, int xType, int yType) {
    if (!node) return;
    Director* d = Director::getInstance();
    engine::Size vs = d->getVisibleSize();
    Vec2 vo = d->getVisibleOrigin();
    // The centre flag wins over an edge flag given with it. Right and top count inwards from their
    // edge: x = 50 from the right of a 1138 wide area with origin 0 becomes 1088. With no flag for
    // an axis the value is used unchanged.
    if (xType & kBorderCenter) x += m_offset.x;
    else if (xType & kBorderLeft) x += vo.x;
    else if (xType & kBorderRight) x = vo.x + vs.width - x;
    if (yType & kBorderCenter) y += m_offset.y;
    else if (yType & kBorderBottom) y += vo.y;
    else if (yType & kBorderTop) y = vo.y + vs.height - y;
    node->setAnchorPoint(anchor);
    node->setPosition(x, y);
}

Vec2 AdapterScreen::getExactPostion(Vec2 p) const { return p + m_offset; }

Vec2 AdapterScreen::getCenterFromNode(engine::Node* node, int dx, int dy) const {
    if (!node) return Vec2(static_cast<float>(dx), static_cast<float>(dy));
    engine::Size s = node->getContentSize();
    return Vec2(s.width / 2 + dx, s.height / 2 + dy);
}

// Puts node beside ref with a gap of d between their edges; both must share a parent for the
// positions to match. Sizes are content sizes, so scaling is not counted. On the other axis node
// takes ref's position, which lines up anchor points, not centres.
Vec2 AdapterScreen::setPositionByNode(engine::Node* node, engine::Node* ref, float d, int side) {
    Vec2 result;
    if (!node || !ref) return result;
    Vec2 rp = ref->getPosition(), ra = ref->getAnchorPoint(), na = node->getAnchorPoint();
    engine::Size rs = ref->getContentSize(), ns = node->getContentSize();
    if (side & kRelativeLeft) {
        // With ref at x = 100, widths 40 and 20, both anchors 0.5 and d = 5, this gives 100 - 20 -
        // 10 - 5 = 65: node ends at 75 and ref starts at 80.
        result = Vec2(rp.x - ra.x * rs.width - (1 - na.x) * ns.width - d, rp.y);
    } else if (side & kRelativeTop) {
        result = Vec2(rp.x, rp.y + (1 - ra.y) * rs.height + na.y * ns.height + d);
    } else if (side & kRelativeRight) {
        result = Vec2(rp.x + (1 - ra.x) * rs.width + na.x * ns.width + d, rp.y);
    } else if (side & kRelativeBottom) {
        result = Vec2(rp.x, rp.y - ra.y * rs.height - (1 - na.y) * ns.height - d);
    }
    node->setPosition(result);
    return result;
}

namespace {

// The scale at which the part of a length on one side of the anchor reaches the given distance.
float reach(float distance, float share, float length) {
    // A share of 0 means the picture has no extent on that side of the anchor, so no scale could
    // reach the edge. Returning 1 leaves the choice to the other sides and avoids dividing by
    // zero.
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
    float scale = 1;
    // The largest need of the four sides wins. A centred picture 1400 wide on a 1500 wide area
    // needs 750 / 700, about 1.07, on the left and right.
    scale = std::max(scale, reach(at.x - origin.x, anchor.x, size.width));
    scale = std::max(scale, reach(origin.x + visible.width - at.x, 1 - anchor.x, size.width));
    scale = std::max(scale, reach(at.y - origin.y, anchor.y, size.height));
    scale = std::max(scale, reach(origin.y + visible.height - at.y, 1 - anchor.y, size.height));
    if (scale > 1) backdrop->setScale(scale);
}
