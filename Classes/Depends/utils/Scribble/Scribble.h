// Scribble: the brush painter. Every stamp of the brush copies the target picture's
// pixels under the brush's shape into a canvas (Paint), or clears the canvas there (Erase).
//
// The painter owns its own shader program, so its uniform values (brush, target, paint
// position, thresholds) are never shared with another painter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class GLProgram;
class Node;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

// Sets `program` on `node` and on all of its descendants.
void setShaderPrograms(engine::Node* node, engine::GLProgram* program);

class Scribble {
public:
    enum BrushType { Paint = 0, Erase = 1 };

    static constexpr const char* kShaderKey = "kScribbleShaderName";

    explicit Scribble(engine::Sprite* brush);
    virtual ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    virtual void setBrushShader();
    virtual void setBrushType(int type);
    virtual void setTarget(engine::Sprite* target);
    virtual engine::Sprite* getTarget() const { return m_target; }

    engine::Sprite* getBrush() const { return m_brush; }
    // Erasing with no test of the target's pixels (the eraser's default) clears under the
    // brush whatever the target holds, so it paints with no target at all.
    bool erasesWithoutTarget() const;
    int getBrushType() const { return m_brushType; }

    // Builds a program from the standard vertex stage and `fragment`, registers it under
    // `key` when it builds; null when it does not.
    engine::GLProgram* loadShader(const char* fragment, const std::string& key);

    void setBrush(engine::Texture2D* texture);
    void setBrushTexture();
    void setBrushAlphaTestValue(float value);   // brush pixels at or below are dropped
    void setTargetAlphaTestValue(float value);  // target pixels strictly below are dropped
    void setTargetSolid(bool solid);
    void setTargetTexture(engine::Sprite* target);
    // `point` in canvas pixels (origin bottom-left).
    void setPaintPosition(const engine::Vec2& point);

    // Points from `from` towards `to`, `step` apart; `from` first, never `to`.
    static std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, float step);

    // Points in world coordinates. Every stamp is in the canvas when these return. The stamps
    // of one call go into the canvas together (one target switch, one draw call) unless
    // stampOneAtATime is set, which draws each on its own as painters used to.
    void paint(engine::RenderTexture* canvas, const engine::Vec2& point);
    void paint(engine::RenderTexture* canvas, const engine::Vec2& from, const engine::Vec2& to);
    void paint(engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points);

    void setStampOneAtATime(bool each) { m_oneAtATime = each; }

    void antiAliasing(engine::RenderTexture* canvas);
    void disAntiAliasing(engine::RenderTexture* canvas);
    // The canvas stops keeping its pixels across the app going to the background.
    void removeTargetObserver(engine::RenderTexture* canvas);

protected:
    // A stroke of a solid brush in one go, by bands of canvas rows (see paint); false when the
    // brush or the stamps are not laid out for it, with nothing drawn.
    bool paintByBands(engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points);

    struct BrushRow {  // columns [from, to) of one row of the brush picture; empty when from >= to
        int16_t visible[2] = {0, 0};  // from the first pixel with some alpha to the last
        int16_t some[2] = {0, 0};     // the longest run of pixels with some alpha
        int16_t full[2] = {0, 0};     // the longest run of pixels with full alpha
    };
    const std::vector<BrushRow>* brushShape();  // null when the brush's pixels cannot be read
    static bool readTexture(engine::Texture2D* texture, std::vector<unsigned char>& pixels);

    engine::Sprite* m_brush = nullptr;   // retained
    int m_brushType = Paint;
    engine::Sprite* m_target = nullptr;  // retained
    bool m_oneAtATime = false;
    bool m_solid = true;
    float m_brushAlphaTest = 0;
    engine::GLProgram* m_reveal = nullptr;  // retained: what a stroke writes where it surely reaches

    // A few rows of (0, 0, 0, 0) at least `width` wide in a framebuffer, copied where a
    // stroke surely writes nothing else; false when it cannot be made.
    bool zeroSource(int width, unsigned& framebuffer, int& rows);
    unsigned m_zeroTexture = 0, m_zeroFramebuffer = 0;
    int m_zeroWidth = 0;

    // The target's visible pixels upside down (canvas rows run bottom up) in a framebuffer,
    // from which a stroke copies what it reveals where it surely reaches. False when it
    // cannot be made; else `box` is the part held (columns, then rows from the bottom of the
    // target, max exclusive; empty when nothing is visible), outside of which the target's
    // pixels are (0, 0, 0, 0).
    bool flippedTarget(unsigned& framebuffer, int box[4]);
    bool makeFlippedTarget(engine::Texture2D* target);
    void dropFlippedTarget();
    float m_targetAlphaTest = 0;
    engine::Texture2D* m_flippedOf = nullptr;  // retained: the target texture it was made from
    bool m_flippedMade = false;
    int m_flippedBox[4] = {0, 0, 0, 0};
    unsigned m_flippedTexture = 0, m_flippedFramebuffer = 0;
    engine::Texture2D* m_shapeOf = nullptr;  // retained: the brush texture m_shape was read from
    std::vector<BrushRow> m_shape;
};
