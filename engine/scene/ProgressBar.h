// ProgressTimer: shows part of a sprite as a bar that grows from a midpoint.
//
// Along each axis the visible share of the sprite is 1 - rate + rate * percentage / 100,
// so an axis with change rate 0 always shows whole and one with rate 1 follows the
// percentage. The visible part spreads out from the midpoint: midpoint (0, y) fills from the
// left edge, (1, y) from the right, (0.5, y) from the middle; likewise vertically. The part is
// drawn as one quad with its texture coordinates cut to match. Percentages are clamped to
// 0..100. Only the bar type is drawn; a radial timer shows its whole sprite.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null without a sprite. The timer keeps the sprite (it is not added as a child) and
    // takes its size.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setType(Type t) { m_type = t; }
    Type getType() const { return m_type; }
    void setMidpoint(const Vec2& m);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& r);
    const Vec2& getBarChangeRate() const { return m_rate; }
    void setPercentage(float percent);
    float getPercentage() const { return m_percentage; }

    // The visible part as fractions of the sprite, origin bottom-left (0..1 on each axis).
    Rect getVisibleFraction() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void listTextures(std::vector<Texture2D*>& out) const override;

public:
    ~ProgressTimer() override;

protected:
    ProgressTimer() = default;
    Sprite* m_sprite = nullptr;  // retained
    Type m_type = Type::RADIAL;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    float m_percentage = 0;
};

}  // namespace engine
