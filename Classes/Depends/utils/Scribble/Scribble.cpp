#include "Depends/utils/Scribble/Scribble.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Depends/utils/Scribble/ScribbleShader_frag.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using engine::Director;
using engine::GLProgram;
using engine::RenderTexture;
using engine::Sprite;
using engine::Texture2D;
using engine::Vec2;

void setShaderPrograms(engine::Node* node, GLProgram* program) {
    if (!node) return;
    node->setGLProgram(program);
    for (engine::Node* child : node->getChildren()) setShaderPrograms(child, program);
}

Scribble::Scribble(Sprite* brush) : m_brush(brush) {
    if (m_brush) m_brush->retain();
}

Scribble::~Scribble() {
    dropFlippedTarget();
    if (m_reveal) m_reveal->release();
    if (m_target) m_target->release();
    if (m_brush) m_brush->release();
}

GLProgram* Scribble::loadShader(const char* fragment, const std::string& key) {
    GLProgram* program = GLProgram::createWithFragmentSource(fragment ? fragment : "");
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) engine::log("OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, "loadShader", __LINE__);
    // createWith has already handed it to the autorelease pool.
    if (program) Director::getInstance()->getProgramCache()->addGLProgram(program, key);
    return program;
}

void Scribble::setBrushShader() {
    if (!m_brush) return;
    // A fresh program per painter: uniform values live in the program object.
    GLProgram* program = GLProgram::createWithSources(ScribbleShader_vert, ScribbleShader_frag);
    if (program) Director::getInstance()->getProgramCache()->addGLProgram(program, kShaderKey);
    if (!program || program == m_brush->getGLProgram()) return;
    if (m_reveal) m_reveal->release();
    m_reveal = GLProgram::createWithSources(ScribbleShader_vert, ScribbleShader_reveal_frag);
    if (m_reveal) m_reveal->retain();
    setShaderPrograms(m_brush, program);
    setBrushAlphaTestValue(0);
    setTargetAlphaTestValue(0);
    setTargetSolid(true);
    setBrushTexture();
}

void Scribble::setBrush(Texture2D* texture) {
    if (!m_brush || !texture) return;
    m_brush->setTexture(texture);
    m_brush->setTextureRect(engine::Rect(Vec2(), texture->getContentSize()));
    setBrushTexture();
}

void Scribble::setBrushTexture() {
    GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr;
    if (!program) return;
    engine::Size size = m_brush->getContentSize();
    program->setUniformVec2("v_texSize_brush", Vec2(size.width, size.height));
    program->setUniformTexture("s_texture_brush", m_brush->getTexture());
}

void Scribble::setBrushType(int type) {
    m_brushType = type;
    if (!m_brush) return;
    if (type == Paint) m_brush->setBlendFunc(engine::BlendFunc{GL_ONE, GL_ZERO});
    else if (type == Erase) m_brush->setBlendFunc(engine::BlendFunc{GL_ZERO, GL_ZERO});
}

void Scribble::setBrushAlphaTestValue(float value) {
    if (value < 0.0f || value > 1.0f) {
        ENGINE_ASSERT(false, "Apha value must in [0.0,1.0]");
        engine::log("Error: %s, line %d", __func__, __LINE__);
    }
    m_brushAlphaTest = value;
    if (GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr)
        program->setUniformFloat("f_alpha_value_brush", value);
}

void Scribble::setTargetAlphaTestValue(float value) {
    if (value < 0.0f || value > 1.0f) {
        ENGINE_ASSERT(false, "Apha value must in [0.0,1.0]");
        engine::log("Error: %s, line %d", __func__, __LINE__);
    }
    m_targetAlphaTest = value;
    if (GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr)
        program->setUniformFloat("f_alpha_value_target", value);
    if (m_reveal) m_reveal->setUniformFloat("f_alpha_value_target", value);
}

void Scribble::setTargetSolid(bool solid) {
    m_solid = solid;
    if (GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr)
        program->setUniformInt("v_solid_brush", solid ? 1 : 0);
}

void Scribble::setTarget(Sprite* target) {
    if (m_target && target && target->getTexture() == m_target->getTexture()) return;
    if (target) target->retain();
    if (m_target) m_target->release();
    m_target = target;
    dropFlippedTarget();
    setTargetTexture(target);
}

void Scribble::setTargetTexture(Sprite* target) {
    GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr;
    if (!target || !program) return;
    engine::Size size = target->getContentSize();
    program->setUniformVec2("v_texSize_target", Vec2(size.width, size.height));
    program->setUniformTexture("s_texture_target", target->getTexture());
}

void Scribble::setPaintPosition(const Vec2& point) {
    Sprite* target = getTarget();
    GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr;
    if (!target || !program) return;
    // Where the top-left corner of a brush centred on `point` falls inside the target,
    // from the target's top-left corner, y downwards.
    const Vec2 t = target->getPosition();
    const engine::Size ts = target->getContentSize(), bs = m_brush->getContentSize();
    double x = (double(point.x) - t.x) + ts.width / 2.0 - bs.width / 2.0;
    double y = double(ts.height) - ((double(point.y) - t.y) + ts.height / 2.0 + bs.height / 2.0);
    program->setUniformVec2("v_texCoord_target", Vec2(static_cast<float>(x), static_cast<float>(y)));
}

std::vector<Vec2> Scribble::interpolate(const Vec2& from, const Vec2& to, float step) {
    // A step under one unit would never advance.
    if (!(step >= 1.0f)) step = 1.0f;
    std::vector<Vec2> points;
    const float d = from.distance(to);
    const int n = static_cast<int>(d);
    for (int i = 0; i < n; i = static_cast<int>(static_cast<float>(i) + step))
        points.push_back(from + (to - from) * (static_cast<float>(i) / d));
    return points;
}

void Scribble::paint(RenderTexture* canvas, const Vec2& point) { paint(canvas, std::vector<Vec2>{point}); }

void Scribble::paint(RenderTexture* canvas, const Vec2& from, const Vec2& to) {
    if (!m_brush) return;
    // Stamps a quarter of the brush apart.
    const double width = m_brush->getContentSize().width;
    const int spacing = static_cast<int>(width / 4.0 * m_brush->getScaleX());
    paint(canvas, interpolate(from, to, static_cast<float>(spacing)));
}

void Scribble::paint(RenderTexture* canvas, const std::vector<Vec2>& points) {
    // Without a brush picture or a target there is nothing to reveal.
    if (!canvas || !m_brush || !m_brush->getTexture() || !m_target || points.empty()) return;
    GLProgram* program = m_brush->getGLProgram();
    if (!program) return;
    engine::Renderer* renderer = Director::getInstance()->getRenderer();
    Sprite* picture = canvas->getSprite();
    // The target's bottom-left corner in canvas pixels: one value for every stamp.
    const Vec2 t = m_target->getPosition();
    const engine::Size ts = m_target->getContentSize();
    program->setUniformVec2("v_origin_target", Vec2(t.x - ts.width / 2, t.y - ts.height / 2));
    program->setUniformVec2("v_scale_target", Vec2(1 / ts.width, 1 / ts.height));
    if (m_reveal) {
        m_reveal->setUniformVec2("v_origin_target", Vec2(t.x - ts.width / 2, t.y - ts.height / 2));
        m_reveal->setUniformVec2("v_scale_target", Vec2(1 / ts.width, 1 / ts.height));
    }
    if (!m_oneAtATime && paintByCells(canvas, points)) return;
    if (!m_oneAtATime) {
        canvas->begin();
        for (const Vec2& world : points) {
            m_brush->setPosition(picture ? picture->convertToNodeSpace(world) : world);
            m_brush->visit(renderer, engine::AffineTransform::identity());
        }
        canvas->end();  // draws the stamps, one batch of one picture and one program
        return;
    }
    for (const Vec2& world : points) {
        const Vec2 local = picture ? picture->convertToNodeSpace(world) : world;
        m_brush->setPosition(local);
        canvas->begin();
        m_brush->visit(renderer, engine::AffineTransform::identity());
        canvas->end();
        renderer->flush();
    }
}

// Every stamp of a solid brush writes the same value into a canvas pixel (the target texel
// under it; nothing when erasing), so a stroke only has to reach each pixel once, and the
// stamps overlap three or four times over. The canvas is taken in cells of kCell pixels:
// a cell that lies inside a stamp where the brush's pixels are all opaque is drawn once by
// the reveal program, which does not read the brush; every other cell is drawn by each
// stamp that reaches into it, except where the brush's pixels are all transparent. The
// canvas ends as stamp after stamp would leave it.
bool Scribble::paintByCells(RenderTexture* canvas, const std::vector<Vec2>& points) {
    constexpr int kCell = 16;
    Texture2D* brush = m_brush->getTexture();
    GLProgram* program = m_brush->getGLProgram();
    const uint8_t* cells;
    int columns, rows;
    if (!m_solid || !m_reveal || m_brushAlphaTest >= 1 || !m_brush->isVisible() || !m_brush->getChildren().empty() ||
        !brush->getCells(cells, columns, rows) || !m_target->getTexture())
        return false;
    Sprite* picture = canvas->getSprite();
    struct Stamp {
        engine::Vertex v[4];  // bottom-left, bottom-right, top-left, top-right, upright
    };
    std::vector<Stamp> stamps;
    stamps.reserve(points.size());
    float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
    for (const Vec2& world : points) {
        m_brush->setPosition(picture ? picture->convertToNodeSpace(world) : world);
        Stamp s;
        if (!m_brush->quadFor(engine::AffineTransform::identity() * m_brush->getNodeToParentTransform(), s.v)) continue;
        const engine::Vertex* v = s.v;
        // Upright and unflipped, so cells map onto the brush's picture as boxes.
        if (v[1].y != v[0].y || v[2].x != v[0].x || v[3].x != v[1].x || v[3].y != v[2].y || v[1].x <= v[0].x ||
            v[2].y <= v[0].y || v[1].u <= v[0].u || v[2].v >= v[0].v)
            return false;
        bx0 = std::min(bx0, v[0].x), bx1 = std::max(bx1, v[1].x), by0 = std::min(by0, v[0].y), by1 = std::max(by1, v[2].y);
        stamps.push_back(s);
    }
    const bool anyAlpha = m_brushAlphaTest == 0;
    const Vec2 t = m_target->getPosition();
    const engine::Size ts = m_target->getContentSize();
    const int width = canvas->getPixelsWide(), height = canvas->getPixelsHigh();
    const int cx0 = std::max(0, static_cast<int>(std::floor(bx0 / kCell))), cy0 = std::max(0, static_cast<int>(std::floor(by0 / kCell)));
    const int cx1 = std::min((width + kCell - 1) / kCell, static_cast<int>(std::ceil(bx1 / kCell)));
    const int cy1 = std::min((height + kCell - 1) / kCell, static_cast<int>(std::ceil(by1 / kCell)));
    if (stamps.empty() || cx0 >= cx1 || cy0 >= cy1) return stamps.empty();
    const int nx = cx1 - cx0, ny = cy1 - cy0;
    const float tw = static_cast<float>(brush->getPixelsWide()), th = static_cast<float>(brush->getPixelsHigh());
    // What a stamp has in a cell: 0 nothing, 1 some brush pixels to test, 2 opaque brush over the whole cell.
    std::vector<uint8_t> kind(stamps.size() * static_cast<size_t>(nx) * ny, 0), sure(static_cast<size_t>(nx) * ny, 0);
    auto box = [&](int i, int j, float& x0, float& y0, float& x1, float& y1) {
        x0 = static_cast<float>((cx0 + i) * kCell), x1 = static_cast<float>(std::min((cx0 + i + 1) * kCell, width));
        y0 = static_cast<float>((cy0 + j) * kCell), y1 = static_cast<float>(std::min((cy0 + j + 1) * kCell, height));
    };
    for (size_t k = 0; k < stamps.size(); ++k) {
        const engine::Vertex* v = stamps[k].v;
        const float sx0 = v[0].x, sx1 = v[1].x, sy0 = v[0].y, sy1 = v[2].y;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                float x0, y0, x1, y1;
                box(i, j, x0, y0, x1, y1);
                const float ix0 = std::max(x0, sx0), ix1 = std::min(x1, sx1), iy0 = std::max(y0, sy0), iy1 = std::min(y1, sy1);
                if (ix0 >= ix1 || iy0 >= iy1) continue;
                // The brush texels under that part (x right, y down from the picture's top).
                const float ua = (v[0].u + (ix0 - sx0) / (sx1 - sx0) * (v[1].u - v[0].u)) * tw;
                const float ub = (v[0].u + (ix1 - sx0) / (sx1 - sx0) * (v[1].u - v[0].u)) * tw;
                const float va = (v[0].v + (iy1 - sy0) / (sy1 - sy0) * (v[2].v - v[0].v)) * th;
                const float vb = (v[0].v + (iy0 - sy0) / (sy1 - sy0) * (v[2].v - v[0].v)) * th;
                const int ka = std::clamp(static_cast<int>(std::floor(ua)) / kCell, 0, columns - 1);
                const int kb = std::clamp(static_cast<int>(std::floor(ub)) / kCell, 0, columns - 1);
                const int la = std::clamp(static_cast<int>(std::floor(va)) / kCell, 0, rows - 1);
                const int lb = std::clamp(static_cast<int>(std::floor(vb)) / kCell, 0, rows - 1);
                // Sure: every brush pixel the filter reads there passes the brush's test, which
                // any alpha does at a test value of 0 and only full alpha does otherwise.
                bool empty = true, opaque = true;
                for (int l = la; l <= lb; ++l)
                    for (int c = ka; c <= kb; ++c) {
                        const uint8_t cell = cells[static_cast<size_t>(l) * columns + c];
                        empty = empty && cell == Texture2D::kEmptyCell;
                        opaque = opaque && (cell == Texture2D::kOpaqueCell || (anyAlpha && cell == Texture2D::kCoveredCell));
                    }
                if (empty) continue;
                const bool whole = ix0 == x0 && ix1 == x1 && iy0 == y0 && iy1 == y1;
                const size_t at = static_cast<size_t>(j) * nx + i;
                kind[k * nx * ny + at] = opaque && whole ? 2 : 1;
                if (opaque && whole) sure[at] = 1;
            }
    }
    engine::Renderer* renderer = Director::getInstance()->getRenderer();
    const engine::Vertex& colour = stamps[0].v[0];
    const engine::BlendFunc blend = m_brush->getBlendFunc();
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Texture2D* texture,
                    GLProgram* with) {
        engine::Vertex q[4] = {colour, colour, colour, colour};
        q[0].x = x0, q[0].y = y0, q[0].u = u0, q[0].v = v0;
        q[1].x = x1, q[1].y = y0, q[1].u = u1, q[1].v = v0;
        q[2].x = x0, q[2].y = y1, q[2].u = u0, q[2].v = v1;
        q[3].x = x1, q[3].y = y1, q[3].u = u1, q[3].v = v1;
        renderer->addQuad(texture, with, blend, q);
    };
    // Where no target pixel is dropped, the sure cells need no program: painting in white at
    // full opacity writes the target texel as it is, which is a copy of the target's pixels
    // (the target upright and unscaled at a whole pixel of the canvas); erasing writes
    // (0, 0, 0, 0), which is a clear.
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    const bool clearing = m_targetAlphaTest == 0 && blend == engine::BlendFunc{GL_ZERO, GL_ZERO};
    Texture2D* target = m_target->getTexture();
    const float ox = t.x - ts.width / 2, oy = t.y - ts.height / 2;
    const int tx0 = static_cast<int>(ox), ty0 = static_cast<int>(oy);
    const int tx1 = tx0 + target->getPixelsWide(), ty1 = ty0 + target->getPixelsHigh();
    const bool copying = !clearing && white && m_targetAlphaTest == 0 && blend == engine::BlendFunc::disable() &&
                         ox == static_cast<float>(tx0) && oy == static_cast<float>(ty0) &&
                         ts.width == static_cast<float>(target->getPixelsWide()) &&
                         ts.height == static_cast<float>(target->getPixelsHigh()) && !target->isPutAway();
    const GLuint flipped = copying ? flippedTarget() : 0;
    canvas->begin();
    GLint drawingInto = 0;
    if (flipped || clearing) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawingInto);
    if (flipped) {
        glBindFramebuffer(GL_FRAMEBUFFER, flipped);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, canvas->getTexture()->getName());
    }
    if (clearing) {
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
    }
    // The sure cells, in runs along each row.
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx;) {
            if (!sure[static_cast<size_t>(j) * nx + i]) {
                ++i;
                continue;
            }
            int e = i;
            while (e < nx && sure[static_cast<size_t>(j) * nx + e]) ++e;
            float x0, y0, x1, y1, dx0, dy0;
            box(i, j, x0, y0, dx0, y1);
            box(e - 1, j, dx0, dy0, x1, y1);
            const int ix0 = static_cast<int>(x0), iy0 = static_cast<int>(y0), ix1 = static_cast<int>(x1),
                      iy1 = static_cast<int>(y1);
            if (clearing) {
                glScissor(ix0, iy0, ix1 - ix0, iy1 - iy0);
                glClear(GL_COLOR_BUFFER_BIT);
            } else if (flipped && ix0 >= tx0 && iy0 >= ty0 && ix1 <= tx1 && iy1 <= ty1) {
                glCopyTexSubImage2D(GL_TEXTURE_2D, 0, ix0, iy0, ix0 - tx0, iy0 - ty0, ix1 - ix0, iy1 - iy0);
            } else {
                quad(x0, y0, x1, y1, 0, 0, 0, 0, target, m_reveal);
            }
            i = e;
        }
    if (flipped) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawingInto));
    if (clearing) glDisable(GL_SCISSOR_TEST);  // a canvas is drawn unclipped
    // Each stamp over its other cells, in runs along each row.
    for (size_t k = 0; k < stamps.size(); ++k) {
        const engine::Vertex* v = stamps[k].v;
        const float sx0 = v[0].x, sx1 = v[1].x, sy0 = v[0].y, sy1 = v[2].y;
        auto u = [&](float x) { return x == sx1 ? v[1].u : v[0].u + (x - sx0) / (sx1 - sx0) * (v[1].u - v[0].u); };
        auto t = [&](float y) { return y == sy1 ? v[2].v : v[0].v + (y - sy0) / (sy1 - sy0) * (v[2].v - v[0].v); };
        const uint8_t* mine = &kind[k * nx * ny];
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx;) {
                const size_t at = static_cast<size_t>(j) * nx + i;
                if (!mine[at] || sure[at]) {
                    ++i;
                    continue;
                }
                int e = i;
                while (e < nx && mine[static_cast<size_t>(j) * nx + e] && !sure[static_cast<size_t>(j) * nx + e]) ++e;
                float x0, y0, x1, y1, dx0, dy0;
                box(i, j, x0, y0, dx0, y1);
                box(e - 1, j, dx0, dy0, x1, y1);
                x0 = std::max(x0, sx0), x1 = std::min(x1, sx1), y0 = std::max(y0, sy0), y1 = std::min(y1, sy1);
                quad(x0, y0, x1, y1, u(x0), t(y0), u(x1), t(y1), brush, program);
                i = e;
            }
    }
    canvas->end();  // the sure cells in one batch (unless copied or cleared), the stamps' cells in another
    return true;
}

unsigned Scribble::flippedTarget() {
    Texture2D* target = m_target->getTexture();
    if (target == m_flippedOf) return m_flippedFramebuffer;
    dropFlippedTarget();
    m_flippedOf = target;
    target->retain();
    // Read through a framebuffer of its own (rows in the texture's order), turned over here.
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint reading = 0;
    glGenFramebuffers(1, &reading);
    glBindFramebuffer(GL_FRAMEBUFFER, reading);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->getName(), 0);
    std::vector<unsigned char> pixels;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        pixels.resize(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &reading);
    if (pixels.empty()) return 0;
    const size_t row = static_cast<size_t>(w) * 4;
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + top * row, pixels.begin() + (top + 1) * row, pixels.begin() + bottom * row);
    glGenTextures(1, &m_flippedTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_flippedTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenFramebuffers(1, &m_flippedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_flippedFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_flippedTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    CHECK_GL_ERROR_DEBUG();
    if (!complete) {
        dropFlippedTarget();
        m_flippedOf = target;  // not tried again for this picture
        target->retain();
    }
    return m_flippedFramebuffer;
}

void Scribble::dropFlippedTarget() {
    if (m_flippedFramebuffer) glDeleteFramebuffers(1, &m_flippedFramebuffer);
    if (m_flippedTexture) glDeleteTextures(1, &m_flippedTexture);
    m_flippedFramebuffer = m_flippedTexture = 0;
    if (m_flippedOf) m_flippedOf->release();
    m_flippedOf = nullptr;
}

void Scribble::antiAliasing(RenderTexture* canvas) {
    if (canvas) canvas->setAntiAlias();
}

void Scribble::disAntiAliasing(RenderTexture* canvas) {
    if (canvas) canvas->setAlias();
}

void Scribble::removeTargetObserver(RenderTexture* canvas) {
    if (!canvas) return;
    auto* center = engine::NotificationCenter::getInstance();
    center->removeObserver(canvas, engine::APP_ENTER_BACKGROUND_EVENT);
    center->removeObserver(canvas, engine::APP_ENTER_FOREGROUND_EVENT);
}
