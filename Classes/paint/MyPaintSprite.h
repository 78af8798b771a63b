// MyPaintSprite: a ScribbleNode that measures how much of its target has been painted.
//
// A solid pixel has alpha above 10 and is not pure black. getPecent() is the canvas's solid
// pixels over the target's, both counted from 1: about 0 for an empty canvas, 1.0 when the
// canvas holds exactly the target's solid pixels. It reads the whole canvas back (about
// 0.2 ms for 810 x 546), so call it when a tool is lifted, not per move.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Depends/utils/Scribble/ScribbleNode.h"

namespace engine {
class Image;
class RenderTexture;
}  // namespace engine

class MyPaintSprite : public ScribbleNode {
public:
    static MyPaintSprite* create(int width, int height);

    using ScribbleNode::useTarget;
    // Counts the picture's solid pixels as the canvas would hold them (premultiplied), then
    // makes it the target (centred when new).
    bool useTarget(const std::string& path);
    // The painted share as a ratio; 0 before any target has been counted.
    float getPecent();
    // 1 + the solid pixels of an RGBA picture. Takes the caller's reference: the image is
    // gone when this returns.
    static int calcute(engine::Image* image);
    // The same counting over raw RGBA bytes.
    static int32_t countSolid(const unsigned char* rgba, size_t pixels);

    // A finished layer: the canvas stays as painted; the targets and the buffer kept for
    // readings go (a later getPecent reads into a new one).
    void finish();

    engine::RenderTexture* getRender() const { return getCanvas(); }
    int32_t getTargetPixelCount() const { return m_targetPixelCount; }

protected:
    MyPaintSprite() = default;

    int32_t m_targetPixelCount = 0;
    std::vector<unsigned char> m_readBack;  // the canvas's pixels, kept for the next reading
};
