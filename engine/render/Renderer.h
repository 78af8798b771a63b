// Renderer: batches quads into draw calls.
//
// Quads arrive in drawing order and wait until flush() (or a state change: target, scissor,
// projection, a custom command), which draws them in order, consecutive quads with the same
// texture, program and blend function in one draw call. flush() executes the queue at once,
// which painting code needs before it reads pixels back.
//
// Filling pixels is what a frame costs, so quads of the plain program over pictures whose
// pixels are known fill less without changing a pixel of the result: a quad is cut down to
// the box of its picture's visible pixels (with a margin the linear filter cannot reach
// across), an opaque picture at full opacity is drawn without blending, a large upright one
// of a picture with transparent or opaque parts is drawn in pieces by its picture's cells
// (its largest opaque box as one piece, then the opaque cells unblended, the empty ones not
// at all), and a quad whose part on the target lies entirely under one of the largest
// upright opaque quads drawn later in the same queue is not drawn at all. Quads that add
// light (flames, sparks) are cut to their visible pixels and cells too, as a clear pixel adds
// nothing, but stay blended. Batches of the plain program whose every vertex is opaque white
// skip the colour multiply. When a frame starts with a large opaque picture drawn enlarged
// (a background on a large screen), the quads at its start that are drawn as they were in
// the frame before, of pictures whose pixels never change, are drawn once into a copy the
// screen's size, and from the next frame on the copy is drawn instead of them, sampled
// nearest: filtering an enlarged picture costs the rasteriser twice what copying does, and
// what lies on the background is not drawn again either.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/GL.h"

namespace engine {

class GLProgram;
class Texture2D;

struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    void initGL();
    void releaseGL();

    // The world-to-clip projection for what follows (an orthographic box in points).
    void setProjection(float left, float right, float bottom, float top);
    const float* getProjection() const { return m_mvp; }

    void addQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const Vertex v[4]);
    // On by default; off draws every quad whole and blended (for comparing the two).
    void setFillLess(bool on) { flush(), m_fillLess = on; }
    bool isFillingLess() const { return m_fillLess; }
    void addCommand(const std::function<void()>& command);
    void flush();
    // The driver keeps the pictures of the last draw (its texture units, the target drawn
    // into) until the next one, even once they are deleted. A draw that changes no pixel, with
    // only `white` bound and the `plain` program, lets it free those gone since; frames that
    // are not drawn (headless, fast) would otherwise keep a screen's pictures in memory long
    // after it has gone.
    void releaseDriverPictures(Texture2D* white, GLProgram* plain);

    // Scissor in world points, intersected with the enclosing one. Needs the
    // world-to-pixel mapping of the current target.
    void setWorldToPixel(float scaleX, float scaleY, float offsetX, float offsetY);
    void pushScissor(const Rect& world);
    void popScissor();

    // Render targets: the framebuffer, its pixel size, and the projection for it.
    struct Target {
        GLuint framebuffer;
        int width, height;
        float left, right, bottom, top;
    };
    void pushTarget(const Target& t);
    void popTarget();
    void setDefaultTarget(const Target& t);

    void clear(Color4F c);

    // A copy of every quad drawn to the screen as it arrives, before anything is skipped,
    // with the projection it was drawn under (for drawing the same frame another way).
    struct Recorded {
        Texture2D* texture;
        GLProgram* program;
        BlendFunc blend;
        Vertex v[4];
        float mvp[16];
    };
    void setRecorder(std::vector<Recorded>* into) { m_recorder = into; }

    // The end of a frame drawn to the screen: copies of pictures held still are made or let go.
    void endFrame();
    size_t getScreenCopyCount() const { return m_still.copy ? 1 : 0; }

    unsigned getDrawCalls() const { return m_drawCalls; }
    unsigned getQuadCount() const { return m_quads; }
    void resetStats() { m_drawCalls = 0; m_quads = 0; }

private:
    struct Quad {
        GLuint texture;
        GLProgram* program;
        BlendFunc blend;
        Vertex v[4];
        bool opaqueUpright;  // covers its bounding box with opaque pixels
        bool onTexels = false;  // a filtered picture whose texel centres fall on pixel centres
    };
    bool trim(Quad& q, Texture2D* texture) const;
    bool cut(const Quad& q, Texture2D* texture, bool full);
    bool octagon(const Quad& q, Texture2D* texture);
    bool onTexels(const Vertex v[4], const Texture2D* texture) const;
    float pixelsPerUnit2() const;
    void queueQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const Vertex v[4]);
    // A quad given for the screen between a frame's clear and its first flush: what it was
    // drawn with, and the queue's length after its pieces.
    struct Input {
        Texture2D* texture;  // null unless its pixels never change; read in its own frame only
        uint64_t serial;
        GLProgram* program;
        BlendFunc blend;
        Vertex v[4];
        size_t queueEnd;
        bool still() const;
        bool sameAs(const Input& o) const;
    };
    // What those quads share: the projection and the clip at that first flush.
    struct FrameStart {
        float mvp[16] = {};
        Rect scissor;
        bool clipped = false;
        bool sameAs(const FrameStart& o) const;
    };
    // The screen's first quads, held still frame after frame, drawn once into a texture.
    struct StillCopy {
        Texture2D* copy = nullptr;  // retained
        std::vector<Input> inputs;  // what it stands for
        FrameStart start;
        GLProgram* program = nullptr;
        unsigned idle = 0;  // frames ended since one was drawn from it
        unsigned age = 0;   // frames ended since it was made
    };
    bool worthACopy(const Input& first) const;
    void noteStart();
    void drawFromCopy();
    void makeCopy(size_t k);
    void releaseCopy();
    void dropCopies();
    std::vector<Input> m_inputs, m_inputsBefore;
    FrameStart m_start, m_startBefore;
    std::vector<Quad> m_firstQueue;
    StillCopy m_still;
    bool m_listening = false;
    Color4F m_clearColour{0, 0, 0, 1};
    void drawBatch();
    void applyTarget(const Target& t);
    void applyScissor();
    std::vector<Quad> m_queue;
    std::vector<bool> m_hidden;
    std::vector<Rect> m_occluders;
    struct CutRun {
        size_t i0, i1, j0;
        uint8_t kind;
    };
    std::vector<float> m_cutS, m_cutT;
    std::vector<int> m_cutColumns, m_cutRows;
    std::vector<CutRun> m_cutOpen, m_cutNext;
    bool m_fillLess = true;
    std::vector<Recorded>* m_recorder = nullptr;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    GLuint m_vbo = 0, m_ibo = 0;
    GLuint m_asideTexture = 0, m_asideFramebuffer = 0;  // one pixel, see releaseDriverPictures
    GLuint m_batchTexture = 0;
    GLProgram* m_batchProgram = nullptr;
    GLProgram* m_untinted = nullptr;  // the plain program without the colour, retained
    bool m_batchWhite = false;         // every vertex of the batch is opaque white
    bool m_batchOnTexels = false;      // every quad of the batch samples texel centres
    bool m_saidNoProgram = false;  // the line about quads dropped without a program, once
    BlendFunc m_batchBlend;
    float m_mvp[16];
    unsigned m_drawCalls = 0, m_quads = 0;
    std::vector<Rect> m_scissors;
    std::vector<Target> m_targets;
    Target m_default{0, 1, 1, 0, 1, 0, 1};
    float m_w2pScaleX = 1, m_w2pScaleY = 1, m_w2pOffsetX = 0, m_w2pOffsetY = 0;
    struct Mapping {
        float sx, sy, ox, oy;
        std::vector<Rect> scissors;
    };
    std::vector<Mapping> m_mappings;
};

}  // namespace engine
