// AdapterScreen: lays the 960 x 640 design area out on any screen shape.
//
// setUpScreenAdapter picks a design resolution with the screen's own aspect ratio that
// contains the whole design area; positions are then given either inside the centred
// design area (kBorderCenter) or as distances from an edge of the visible screen.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// The design area every screen is laid out for, in points.
constexpr engine::Size kDesignSize(960, 640);

enum BorderType {
    kBorderNone = 0,
    kBorderCenter = 1,
    kBorderLeft = 2,
    kBorderRight = 4,
    kBorderTop = 8,
    kBorderBottom = 16,
};

enum kRelativeLocationType {
    kRelativeLeft = 1,
    kRelativeTop = 2,
    kRelativeRight = 4,
    kRelativeBottom = 8,
};

class AdapterScreen {
public:
    static AdapterScreen* getInstance();
    virtual ~AdapterScreen() = default;

    void setUpScreenAdapter(float designWidth, float designHeight);
    void setExactPosition(engine::Node* node, float x, float y, engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f),
                          int xType = kBorderCenter, int yType = kBorderCenter);
    engine::Vec2 getExactPostion(engine::Vec2 point) const;
    engine::Vec2 getCenterFromNode(engine::Node* node, int dx = 0, int dy = 0) const;
    engine::Vec2 setPositionByNode(engine::Node* node, engine::Node* ref, float distance, int side);

    engine::Vec2 getOffset() const { return m_offset; }
    void setScreenSize(engine::Size s) { m_screenSize = s; }
    engine::Size getScreenSize() const { return m_screenSize; }
    // Tests start from a fresh layout.
    void resetOffset() { m_offset = engine::Vec2(); }

    static AdapterScreen* m_pAdapterScreen;

private:
    AdapterScreen() = default;
    engine::Vec2 m_offset;
    engine::Size m_screenSize;
};

// Full-screen pictures are drawn 1400 x 720, enough for every screen from 4:3 to 19.5:9.
// A wider phone (20:9, 21:9) or a nearly square foldable would show the clear colour beside
// or above them, so a backdrop that does not reach every edge of the visible area is enlarged,
// uniformly, just enough to reach them. Its anchor and position stay: a centred picture grows
// about the centre, one hung from the left edge grows to the right. Call it after placing the
// node in a full-screen layer; a backdrop that already covers the screen is left as it is.
void coverVisibleArea(engine::Node* backdrop);
