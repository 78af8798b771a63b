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
    // The program outlives the painter in the program cache (the newest painter's is kept
    // there): the pictures it names would stay in memory until another painter replaces it.
    if (GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr) {
        program->setUniformTexture("s_texture_target", nullptr);
        program->setUniformTexture("s_texture_brush", nullptr);
    }
    dropFlippedTarget();
    if (m_shapeOf) m_shapeOf->release();
    if (m_reveal) m_reveal->release();
    if (m_zeroFramebuffer) glDeleteFramebuffers(1, &m_zeroFramebuffer);
    if (m_zeroTexture) glDeleteTextures(1, &m_zeroTexture);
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

bool Scribble::erasesWithoutTarget() const {
    return m_brush && m_targetAlphaTest == 0 && m_brush->getBlendFunc() == engine::BlendFunc{GL_ZERO, GL_ZERO};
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
    if (!program) return;
    if (!target) {
        program->setUniformTexture("s_texture_target", nullptr);
        return;
    }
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
    // Without a brush picture there is nothing to stamp, and without a target nothing to
    // reveal; an eraser that tests no target pixels clears under the brush without one.
    if (!canvas || !m_brush || !m_brush->getTexture() || points.empty()) return;
    if (!m_target && !erasesWithoutTarget()) return;
    GLProgram* program = m_brush->getGLProgram();
    if (!program) return;
    engine::Renderer* renderer = Director::getInstance()->getRenderer();
    Sprite* picture = canvas->getSprite();
    if (m_target) {
        // The target's bottom-left corner in canvas pixels: one value for every stamp.
        const Vec2 t = m_target->getPosition();
        const engine::Size ts = m_target->getContentSize();
        program->setUniformVec2("v_origin_target", Vec2(t.x - ts.width / 2, t.y - ts.height / 2));
        program->setUniformVec2("v_scale_target", Vec2(1 / ts.width, 1 / ts.height));
        if (m_reveal) {
            m_reveal->setUniformVec2("v_origin_target", Vec2(t.x - ts.width / 2, t.y - ts.height / 2));
            m_reveal->setUniformVec2("v_scale_target", Vec2(1 / ts.width, 1 / ts.height));
        }
    }
    if (!m_oneAtATime && paintByBands(canvas, points)) return;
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
// stamps overlap three or four times over. The canvas is taken in bands of kBand rows (fewer
// rows test fewer brush pixels, but cost more in planning and in copy calls). In
// a band, each stamp has the columns where its brush surely passes the test (every brush
// pixel the filter may read there passes it) and, around them, those where it may; the
// sure columns of all the stamps are written once, without the brush, and each stamp tests
// its brush only on its own columns outside them. The canvas ends as stamp after stamp
// would leave it.
bool Scribble::paintByBands(RenderTexture* canvas, const std::vector<Vec2>& points) {
    constexpr int kBand = 4;
    constexpr float kReach = 2;  // brush pixels the filter may read beyond a sample, with room for rounding
    Texture2D* brush = m_brush->getTexture();
    GLProgram* program = m_brush->getGLProgram();
    if (!m_solid || !m_reveal || m_brushAlphaTest >= 1 || !m_brush->isVisible() || !m_brush->getChildren().empty() ||
        (m_target ? !m_target->getTexture() : !erasesWithoutTarget()))
        return false;
    const std::vector<BrushRow>* shape = brushShape();
    if (!shape) return false;
    Sprite* picture = canvas->getSprite();
    struct Stamp {
        engine::Vertex v[4];  // bottom-left, bottom-right, top-left, top-right, upright
    };
    std::vector<Stamp> stamps;
    stamps.reserve(points.size());
    float by0 = 1e30f, by1 = -1e30f;
    for (const Vec2& world : points) {
        m_brush->setPosition(picture ? picture->convertToNodeSpace(world) : world);
        Stamp s;
        if (!m_brush->quadFor(engine::AffineTransform::identity() * m_brush->getNodeToParentTransform(), s.v)) continue;
        const engine::Vertex* v = s.v;
        // Upright and unflipped, so brush rows and columns map onto canvas rows and columns.
        if (v[1].y != v[0].y || v[2].x != v[0].x || v[3].x != v[1].x || v[3].y != v[2].y || v[1].x <= v[0].x ||
            v[2].y <= v[0].y || v[1].u <= v[0].u || v[2].v >= v[0].v)
            return false;
        by0 = std::min(by0, v[0].y), by1 = std::max(by1, v[2].y);
        stamps.push_back(s);
    }
    if (stamps.empty()) return true;
    const bool anyAlpha = m_brushAlphaTest == 0;
    const int width = canvas->getPixelsWide(), height = canvas->getPixelsHigh();
    const int tw = brush->getPixelsWide(), th = brush->getPixelsHigh();
    const int rowFrom = std::max(0, static_cast<int>(std::floor(by0))), rowTo = std::min(height, static_cast<int>(std::ceil(by1)));
    struct Span {
        int x0, x1;  // canvas columns
    };
    struct Piece {
        size_t stamp;
        int x0, y0, x1, y1;
    };
    std::vector<Span> sure;  // of one band
    std::vector<Piece> sureRects, pieces;
    std::vector<Span> outer(stamps.size());
    for (int y0 = rowFrom; y0 < rowTo; y0 += kBand) {
        const int y1 = std::min(rowTo, y0 + kBand);
        sure.clear();
        for (size_t k = 0; k < stamps.size(); ++k) {
            const engine::Vertex* v = stamps[k].v;
            const float sx0 = v[0].x, sx1 = v[1].x, sy0 = v[0].y, sy1 = v[2].y;
            outer[k] = {0, 0};
            // The band's pixel centres the stamp covers, and the brush rows (from the top) under them.
            const float c0 = std::max(static_cast<float>(y0) + 0.5f, sy0), c1 = std::min(static_cast<float>(y1) - 0.5f, sy1);
            if (c0 > c1) continue;
            auto texelY = [&](float y) { return (v[0].v + (y - sy0) / (sy1 - sy0) * (v[2].v - v[0].v)) * static_cast<float>(th); };
            const int r0 = static_cast<int>(std::floor(texelY(c1) - kReach)), r1 = static_cast<int>(std::floor(texelY(c0) + kReach));
            // Brush columns where every row may pass and where every row surely passes.
            int oa = 1 << 30, ob = -(1 << 30), ia = -(1 << 30), ib = 1 << 30;
            for (int r = r0; r <= r1; ++r) {
                if (r < 0 || r >= th) {  // beyond the picture: anything, never sure
                    oa = std::min(oa, 0), ob = std::max(ob, tw), ia = 1, ib = 0;
                    continue;
                }
                const BrushRow& row = (*shape)[static_cast<size_t>(r)];
                if (row.visible[0] < row.visible[1]) oa = std::min(oa, static_cast<int>(row.visible[0])), ob = std::max(ob, static_cast<int>(row.visible[1]));
                const int16_t* in = anyAlpha ? row.some : row.full;
                ia = std::max(ia, static_cast<int>(in[0])), ib = std::min(ib, static_cast<int>(in[1]));
            }
            if (oa >= ob) continue;  // transparent here
            if (oa < kReach || ob > tw - kReach) oa = -(1 << 20), ob = 1 << 20;  // the filter may wrap round
            // From brush columns to canvas columns, whose centres sample the brush at texelX.
            const float perTexel = (sx1 - sx0) / ((v[1].u - v[0].u) * static_cast<float>(tw));
            auto canvasX = [&](float texel) { return sx0 + (texel - v[0].u * static_cast<float>(tw)) * perTexel; };
            int xa = static_cast<int>(std::floor(canvasX(static_cast<float>(oa) - kReach) - 0.5f));
            int xb = static_cast<int>(std::ceil(canvasX(static_cast<float>(ob) + kReach) - 0.5f)) + 1;
            xa = std::max({xa, static_cast<int>(std::floor(sx0)), 0}), xb = std::min({xb, static_cast<int>(std::ceil(sx1)), width});
            if (xa >= xb) continue;
            outer[k] = {xa, xb};
            // Sure: the whole band inside the stamp, and the brush read only where it passes.
            if (ia >= ib || static_cast<float>(y0) < sy0 || static_cast<float>(y1) > sy1) continue;
            int sa = static_cast<int>(std::ceil(canvasX(static_cast<float>(ia) + kReach) - 0.5f));
            int sb = static_cast<int>(std::floor(canvasX(static_cast<float>(ib) - kReach) - 0.5f)) + 1;
            sa = std::max({sa, static_cast<int>(std::ceil(sx0)), 0}), sb = std::min({sb, static_cast<int>(std::floor(sx1)), width});
            if (sa < sb) sure.push_back({sa, sb});
        }
        // The sure columns of the band, merged, and each stamp's columns outside them.
        std::sort(sure.begin(), sure.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        size_t merged = 0;
        for (const Span& s : sure) {
            if (merged && s.x0 <= sure[merged - 1].x1) sure[merged - 1].x1 = std::max(sure[merged - 1].x1, s.x1);
            else sure[merged++] = s;
        }
        sure.resize(merged);
        for (const Span& s : sure) sureRects.push_back({0, s.x0, y0, s.x1, y1});
        for (size_t k = 0; k < stamps.size(); ++k) {
            int from = outer[k].x0;
            const int to = outer[k].x1;
            for (const Span& s : sure) {
                if (from >= to || s.x0 >= to) break;
                if (s.x1 <= from) continue;
                if (s.x0 > from) pieces.push_back({k, from, y0, s.x0, y1});
                from = std::max(from, s.x1);
            }
            if (from < to) pieces.push_back({k, from, y0, to, y1});
        }
    }
    engine::Renderer* renderer = Director::getInstance()->getRenderer();
    const engine::Vertex& colour = stamps[0].v[0];
    const engine::BlendFunc blend = m_brush->getBlendFunc();
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Texture2D* texture,
                    GLProgram* with, engine::BlendFunc how) {
        engine::Vertex q[4] = {colour, colour, colour, colour};
        q[0].x = x0, q[0].y = y0, q[0].u = u0, q[0].v = v0;
        q[1].x = x1, q[1].y = y0, q[1].u = u1, q[1].v = v0;
        q[2].x = x0, q[2].y = y1, q[2].u = u0, q[2].v = v1;
        q[3].x = x1, q[3].y = y1, q[3].u = u1, q[3].v = v1;
        renderer->addQuad(texture, with, how, q);
    };
    // Where no target pixel is dropped, the sure columns need not read the target through
    // the reveal program: painting in white at full opacity writes the target texel as it
    // is, which is a copy of the target's pixels (the target upright and unscaled at a whole
    // pixel of the canvas), and (0, 0, 0, 0) where the premultiplied target is transparent;
    // erasing writes (0, 0, 0, 0) everywhere.
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    const bool zeroing = m_targetAlphaTest == 0 && blend == engine::BlendFunc{GL_ZERO, GL_ZERO};
    // Only an eraser gets here without a target, and it writes zeros, which read none of it.
    Texture2D* target = m_target ? m_target->getTexture() : nullptr;
    const Vec2 t = m_target ? m_target->getPosition() : Vec2();
    const engine::Size ts = m_target ? m_target->getContentSize() : engine::Size();
    const float ox = t.x - ts.width / 2, oy = t.y - ts.height / 2;
    const int tx0 = static_cast<int>(ox), ty0 = static_cast<int>(oy);
    const int tx1 = tx0 + (target ? target->getPixelsWide() : 0), ty1 = ty0 + (target ? target->getPixelsHigh() : 0);
    const bool copying = target && !zeroing && white && m_targetAlphaTest == 0 &&
                         blend == engine::BlendFunc::disable() && ox == static_cast<float>(tx0) &&
                         oy == static_cast<float>(ty0) && ts.width == static_cast<float>(target->getPixelsWide()) &&
                         ts.height == static_cast<float>(target->getPixelsHigh()) && !target->isPutAway();
    GLuint flipped = 0;
    int held[4] = {0, 0, 0, 0};
    const bool copy = copying && !sureRects.empty() && flippedTarget(flipped, held);
    // The part held, on the canvas.
    const int hx0 = tx0 + held[0], hy0 = ty0 + held[1], hx1 = tx0 + held[2], hy1 = ty0 + held[3];
    std::vector<Piece> copies, zeros, reveals;
    for (const Piece& p : sureRects) {
        if (!copy && !zeroing) {
            reveals.push_back(p);
        } else if (zeroing) {
            zeros.push_back(p);
        } else if (p.x0 < tx0 || p.y0 < ty0 || p.x1 > tx1 || p.y1 > ty1) {
            reveals.push_back(p);
        } else {
            const int cx0 = std::max(p.x0, hx0), cy0 = std::max(p.y0, hy0), cx1 = std::min(p.x1, hx1), cy1 = std::min(p.y1, hy1);
            if (cx0 >= cx1 || cy0 >= cy1) {
                zeros.push_back(p);
                continue;
            }
            copies.push_back({0, cx0, cy0, cx1, cy1});
            for (const Piece& z : {Piece{0, p.x0, p.y0, cx0, p.y1}, Piece{0, cx1, p.y0, p.x1, p.y1},
                                   Piece{0, cx0, p.y0, cx1, cy0}, Piece{0, cx0, cy1, cx1, p.y1}})
                if (z.x0 < z.x1 && z.y0 < z.y1) zeros.push_back(z);
        }
    }
    // A copy costs a call whatever its size: a rectangle goes on down through the bands below
    // as long as its columns stay the same.
    auto merged = [](const std::vector<Piece>& in) {
        std::vector<Piece> out;
        for (const Piece& p : in) {
            auto same = std::find_if(out.rbegin(), out.rend(),
                                     [&](const Piece& q) { return q.x0 == p.x0 && q.x1 == p.x1 && q.y1 == p.y0; });
            if (same != out.rend()) same->y1 = p.y1;
            else out.push_back(p);
        }
        return out;
    };
    copies = merged(copies);
    zeros = merged(zeros);
    GLuint zero = 0;
    int zeroRows = 0;
    if (!zeros.empty() && !zeroSource(width, zero, zeroRows)) {
        if (!target) return false;  // nothing drawn yet: stamp by stamp instead
        for (const Piece& p : zeros) reveals.push_back(p);  // the reveal program writes the same
        zeros.clear();
    }
    canvas->begin();
    if (!copies.empty() || !zeros.empty()) {
        GLint drawingInto = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawingInto);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, canvas->getTexture()->getName());
        if (!copies.empty()) glBindFramebuffer(GL_FRAMEBUFFER, flipped);
        for (const Piece& p : copies)
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, p.x0, p.y0, p.x0 - hx0, p.y0 - hy0, p.x1 - p.x0, p.y1 - p.y0);
        if (!zeros.empty()) glBindFramebuffer(GL_FRAMEBUFFER, zero);
        for (const Piece& p : zeros)
            for (int y = p.y0; y < p.y1; y += zeroRows)
                glCopyTexSubImage2D(GL_TEXTURE_2D, 0, p.x0, y, 0, 0, p.x1 - p.x0, std::min(zeroRows, p.y1 - y));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawingInto));
    }
    auto box = [](const Piece& p, float& x0, float& y0, float& x1, float& y1) {
        x0 = static_cast<float>(p.x0), y0 = static_cast<float>(p.y0), x1 = static_cast<float>(p.x1), y1 = static_cast<float>(p.y1);
    };
    for (const Piece& p : reveals) {
        float x0, y0, x1, y1;
        box(p, x0, y0, x1, y1);
        quad(x0, y0, x1, y1, 0, 0, 0, 0, target, m_reveal, blend);
    }
    // Each stamp on its own columns, in its own brush coordinates.
    for (const Piece& p : pieces) {
        const engine::Vertex* v = stamps[p.stamp].v;
        const float sx0 = v[0].x, sx1 = v[1].x, sy0 = v[0].y, sy1 = v[2].y;
        auto u = [&](float x) { return x == sx1 ? v[1].u : v[0].u + (x - sx0) / (sx1 - sx0) * (v[1].u - v[0].u); };
        auto tv = [&](float y) { return y == sy1 ? v[2].v : v[0].v + (y - sy0) / (sy1 - sy0) * (v[2].v - v[0].v); };
        const float x0 = std::max(static_cast<float>(p.x0), sx0), x1 = std::min(static_cast<float>(p.x1), sx1);
        const float y0 = std::max(static_cast<float>(p.y0), sy0), y1 = std::min(static_cast<float>(p.y1), sy1);
        if (x0 < x1 && y0 < y1) quad(x0, y0, x1, y1, u(x0), tv(y0), u(x1), tv(y1), brush, program, blend);
    }
    canvas->end();  // the reveals in one batch, the stamps' own columns in another
    return true;
}

// Per row of the brush picture, the columns of its visible pixels and the longest runs of
// pixels with some alpha and with full alpha; read back from the texture once per brush.
const std::vector<Scribble::BrushRow>* Scribble::brushShape() {
    Texture2D* brush = m_brush->getTexture();
    if (brush == m_shapeOf) return m_shape.empty() ? nullptr : &m_shape;
    if (brush->isPutAway()) return nullptr;
    if (m_shapeOf) m_shapeOf->release();
    m_shapeOf = brush;
    brush->retain();
    m_shape.clear();
    std::vector<unsigned char> pixels;
    const int w = brush->getPixelsWide(), h = brush->getPixelsHigh();
    if (w > 32767 || !readTexture(brush, pixels)) return nullptr;
    m_shape.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Rows read back in the texture's order: row 0 is the top of the picture.
        const unsigned char* row = pixels.data() + static_cast<size_t>(y) * w * 4 + 3;
        BrushRow& out = m_shape[static_cast<size_t>(y)];
        int first = -1, last = -1, someFrom = 0, fullFrom = 0;
        for (int x = 0; x <= w; ++x) {
            const int a = x < w ? row[static_cast<size_t>(x) * 4] : 0;
            if (a > 0) {
                if (first < 0) first = x;
                last = x;
            }
            if (a == 0 || x == w) {
                if (x - someFrom > out.some[1] - out.some[0]) out.some[0] = static_cast<int16_t>(someFrom), out.some[1] = static_cast<int16_t>(x);
                someFrom = x + 1;
            }
            if (a < 255 || x == w) {
                if (x - fullFrom > out.full[1] - out.full[0]) out.full[0] = static_cast<int16_t>(fullFrom), out.full[1] = static_cast<int16_t>(x);
                fullFrom = x + 1;
            }
        }
        if (first >= 0) out.visible[0] = static_cast<int16_t>(first), out.visible[1] = static_cast<int16_t>(last + 1);
    }
    return &m_shape;
}

namespace {
// A texture of w x h RGBA pixels (`pixels`, or undefined when null) that is only copied from
// pixel for pixel, never filtered; left bound to unit 0.
GLuint newCopyTexture(int w, int h, const unsigned char* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

// A framebuffer on `texture`, left bound; 0 (and none left behind) when the driver cannot
// use it. The caller binds back what was bound before.
GLuint framebufferOn(GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return framebuffer;
    glDeleteFramebuffers(1, &framebuffer);
    return 0;
}
}  // namespace

bool Scribble::readTexture(Texture2D* texture, std::vector<unsigned char>& pixels) {
    // Through a framebuffer of its own: rows in the texture's order.
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const GLuint reading = framebufferOn(texture->getName());
    if (reading) {
        pixels.resize(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (reading) glDeleteFramebuffers(1, &reading);
    return reading != 0;
}

bool Scribble::flippedTarget(unsigned& framebuffer, int box[4]) {
    Texture2D* target = m_target->getTexture();
    if (target != m_flippedOf) {
        dropFlippedTarget();
        m_flippedOf = target;
        target->retain();
        m_flippedMade = makeFlippedTarget(target);
    }
    framebuffer = m_flippedFramebuffer;
    for (int i = 0; i < 4; ++i) box[i] = m_flippedBox[i];
    return m_flippedMade;
}

bool Scribble::makeFlippedTarget(Texture2D* target) {
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    // Only the visible box when what lies outside it is surely (0, 0, 0, 0).
    int x0 = 0, y0 = 0, x1 = w, y1 = h;  // picture rows from the top
    if (target->hasPremultipliedAlpha() && !target->getVisibleBox(x0, y0, x1, y1)) x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (!target->hasPremultipliedAlpha()) x0 = 0, y0 = 0, x1 = w, y1 = h;
    m_flippedBox[0] = x0, m_flippedBox[1] = h - y1, m_flippedBox[2] = x1, m_flippedBox[3] = h - y0;
    if (x0 >= x1 || y0 >= y1) {
        m_flippedBox[0] = m_flippedBox[1] = m_flippedBox[2] = m_flippedBox[3] = 0;
        return true;  // nothing visible: nothing to copy
    }
    const int bw = x1 - x0, bh = y1 - y0;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const GLuint reading = framebufferOn(target->getName());
    bool ok = reading != 0;
    if (ok) {
        m_flippedTexture = newCopyTexture(bw, bh, nullptr);
        // Read (texture rows: the picture's top first) and written turned over, a few rows at
        // a time, so no full-size copy of the picture is ever held.
        constexpr int kRows = 32;
        std::vector<unsigned char> rows(static_cast<size_t>(bw) * kRows * 4);
        const size_t row = static_cast<size_t>(bw) * 4;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int y = y0; y < y1; y += kRows) {
            const int n = std::min(kRows, y1 - y);
            glReadPixels(x0, y, bw, n, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
            for (int top = 0, bottom = n - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(rows.begin() + top * row, rows.begin() + (top + 1) * row, rows.begin() + bottom * row);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y1 - y - n, bw, n, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        }
        m_flippedFramebuffer = framebufferOn(m_flippedTexture);
        ok = m_flippedFramebuffer != 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (reading) glDeleteFramebuffers(1, &reading);
    CHECK_GL_ERROR_DEBUG();
    return ok;
}

bool Scribble::zeroSource(int width, unsigned& framebuffer, int& rows) {
    constexpr int kRows = 32;
    rows = kRows;
    if (m_zeroFramebuffer && m_zeroWidth >= width) {
        framebuffer = m_zeroFramebuffer;
        return true;
    }
    if (m_zeroFramebuffer) glDeleteFramebuffers(1, &m_zeroFramebuffer);
    if (m_zeroTexture) glDeleteTextures(1, &m_zeroTexture);
    m_zeroFramebuffer = m_zeroTexture = 0;
    m_zeroWidth = width;
    const std::vector<unsigned char> zeros(static_cast<size_t>(width) * kRows * 4, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    m_zeroTexture = newCopyTexture(width, kRows, zeros.data());
    m_zeroFramebuffer = framebufferOn(m_zeroTexture);
    const bool ok = m_zeroFramebuffer != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
        glDeleteTextures(1, &m_zeroTexture);
        m_zeroTexture = 0;
    }
    framebuffer = m_zeroFramebuffer;
    return ok;
}

void Scribble::dropFlippedTarget() {
    if (m_flippedFramebuffer) glDeleteFramebuffers(1, &m_flippedFramebuffer);
    if (m_flippedTexture) glDeleteTextures(1, &m_flippedTexture);
    m_flippedFramebuffer = m_flippedTexture = 0;
    m_flippedMade = false;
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
