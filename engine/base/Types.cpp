/*
 * Bounds a transformed rectangle with an upright box, taken from the extremes of its four mapped
 * corners.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::applyRect(const Rect& r) const {
    // Rotation or a negative scale can make any corner the extreme: a unit square turned 45
    // degrees needs a box about 1.41 wide.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
