#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Quads per draw call at most: 16-bit indices.
static constexpr size_t kMaxQuads = 16000;

Renderer::Renderer() { setProjection(0, 1, 0, 1); }
Renderer::~Renderer() { dropCopies(); }

void Renderer::initGL() {
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    m_indices.resize(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        uint16_t b = static_cast<uint16_t>(q * 4);
        uint16_t* i = &m_indices[q * 6];
        i[0] = b; i[1] = b + 1; i[2] = b + 2; i[3] = b + 2; i[4] = b + 1; i[5] = b + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_indices.size() * sizeof(uint16_t), m_indices.data(), GL_STATIC_DRAW);
    // Most pictures are drawn untinted at full opacity: for those the plain program's colour
    // multiply is a costly no-op on a software rasteriser, so they get a stage without it.
    static const char* untinted = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";
    if (m_untinted) m_untinted->release();
    m_untinted = GLProgram::createWithFragmentSource(untinted);
    if (m_untinted) m_untinted->retain();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Until the Director sets its own, the default target is the whole framebuffer in
    // pixels, so a canvas finished before the first frame does not leave a 1 x 1 viewport.
    GLint vp[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] > 0 && vp[3] > 0)
        setDefaultTarget(Target{0, vp[2], vp[3], 0, static_cast<float>(vp[2]), 0, static_cast<float>(vp[3])});
    CHECK_GL_ERROR_DEBUG();
}

void Renderer::releaseGL() {
    dropCopies();
    if (m_untinted) m_untinted->release();
    m_untinted = nullptr;
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    m_vbo = m_ibo = 0;
    if (m_asideFramebuffer) glDeleteFramebuffers(1, &m_asideFramebuffer);
    if (m_asideTexture) glDeleteTextures(1, &m_asideTexture);
    m_asideFramebuffer = m_asideTexture = 0;
}

void Renderer::setProjection(float l, float r, float b, float t) {
    flush();
    std::memset(m_mvp, 0, sizeof m_mvp);
    m_mvp[0] = 2 / (r - l);
    m_mvp[5] = 2 / (t - b);
    m_mvp[10] = -1;
    m_mvp[12] = -(r + l) / (r - l);
    m_mvp[13] = -(t + b) / (t - b);
    m_mvp[15] = 1;
}

namespace {

constexpr float kSame = 1e-3f;  // points: corners this close are one place

bool same(float a, float b) { return std::fabs(a - b) <= kSame; }

// The blends under which a pixel of alpha 1 simply replaces what is below.
bool replacesWhenOpaque(BlendFunc b) {
    return b.dst == GL_ONE_MINUS_SRC_ALPHA && (b.src == GL_ONE || b.src == GL_SRC_ALPHA);
}

// The blends under which a pixel of alpha 0 leaves what is below as it was: besides those
// above, light added (flames, sparks, glows). A premultiplied pixel of alpha 0 is all zero,
// so any source factor leaves nothing; a straight one may carry colour, which only a
// source factor of its alpha takes away.
bool leavesWhenClear(BlendFunc b, bool premultiplied) {
    return (b.dst == GL_ONE || b.dst == GL_ONE_MINUS_SRC_ALPHA) && (premultiplied || b.src == GL_SRC_ALPHA);
}

// Corners 0, 1, 2, 3 at (s, t) = (0, 0), (1, 0), (0, 1), (1, 1) of a parallelogram, u along
// s, v along t, one colour: how sprites lay out their quads.
bool spriteLayout(const Vertex v[4]) {
    for (int i = 1; i < 4; ++i)
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) return false;
    if (!same(v[3].x, v[1].x + v[2].x - v[0].x) || !same(v[3].y, v[1].y + v[2].y - v[0].y)) return false;
    return v[1].v == v[0].v && v[2].u == v[0].u && v[3].u == v[1].u && v[3].v == v[2].v && v[1].u != v[0].u &&
           v[2].v != v[0].v;
}

// The point (s, t) of such a quad, its texture coordinates with it.
Vertex at(const Vertex v[4], float s, float t) {
    Vertex c = v[0];
    c.x = v[0].x + s * (v[1].x - v[0].x) + t * (v[2].x - v[0].x);
    c.y = v[0].y + s * (v[1].y - v[0].y) + t * (v[2].y - v[0].y);
    c.u = v[0].u + s * (v[1].u - v[0].u);
    c.v = v[0].v + t * (v[2].v - v[0].v);
    return c;
}

Rect bounds(const Vertex v[4]) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect clip(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool inside(const Rect& in, const Rect& out) {
    return in.getMinX() >= out.getMinX() && in.getMaxX() <= out.getMaxX() && in.getMinY() >= out.getMinY() &&
           in.getMaxY() <= out.getMaxY();
}

}  // namespace

// A quad laid out as sprites lay theirs out: the visible part of the picture, widened by two
// texels, maps to a sub-range of s and t; the quad shrinks to it.
// False when nothing of the picture can show.
bool Renderer::trim(Quad& q, Texture2D* texture) const {
    int bx0, by0, bx1, by1;
    if (!texture->getVisibleBox(bx0, by0, bx1, by1)) return true;
    if (bx1 <= bx0 || by1 <= by0) return false;
    const Vertex* v = q.v;
    if (!spriteLayout(v)) return true;
    const float du = v[1].u - v[0].u, dv = v[2].v - v[0].v;
    constexpr float kMargin = 2;
    const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
    float sa = ((bx0 - kMargin) / w - v[0].u) / du, sb = ((bx1 + kMargin) / w - v[0].u) / du;
    float ta = ((by0 - kMargin) / h - v[0].v) / dv, tb = ((by1 + kMargin) / h - v[0].v) / dv;
    float s0 = std::max(0.0f, std::min(sa, sb)), s1 = std::min(1.0f, std::max(sa, sb));
    float t0 = std::max(0.0f, std::min(ta, tb)), t1 = std::min(1.0f, std::max(ta, tb));
    if (s0 >= s1 || t0 >= t1) return false;
    if (s0 == 0 && t0 == 0 && s1 == 1 && t1 == 1) return true;
    const Vertex o[4] = {v[0], v[1], v[2], v[3]};
    q.v[0] = at(o, s0, t0), q.v[1] = at(o, s1, t0), q.v[2] = at(o, s0, t1), q.v[3] = at(o, s1, t1);
    return true;
}

// How many pixels of the current target a square unit of the world covers.
float Renderer::pixelsPerUnit2() const {
    const Target& t = m_targets.empty() ? m_default : m_targets.back();
    return std::fabs(m_mvp[0] * m_mvp[5]) * static_cast<float>(t.width) * static_cast<float>(t.height) / 4;
}

namespace {

// The cell lines a quad crosses along one side between its own coordinates sA and sB (of 0 to
// 1 across the whole quad): `at` gets sA, the coordinate of every line, and sB; `cell` the
// cell between each two. a and b are the texture coordinates at 0 and 1, `size` the
// picture's texels that way. Lines come out the same for every range that crosses them.
void cellLines(float a, float b, float sA, float sB, int count, float size, std::vector<float>& at, std::vector<int>& cell) {
    constexpr int k = Texture2D::kCell;
    at.assign(1, sA);
    cell.clear();
    const float uA = (a + sA * (b - a)) * size, uB = (a + sB * (b - a)) * size;
    const float lo = std::min(uA, uB), hi = std::max(uA, uB);
    if (a <= b) {
        int c = std::clamp(static_cast<int>(std::floor(lo / k)), 0, count - 1);
        for (;; ++c) {
            cell.push_back(c);
            const float next = static_cast<float>((c + 1) * k);
            if (next >= hi || c + 1 >= count) break;
            at.push_back((next / size - a) / (b - a));
        }
    } else {
        int c = std::clamp(static_cast<int>(std::ceil(hi / k)) - 1, 0, count - 1);
        for (;; --c) {
            cell.push_back(c);
            const float next = static_cast<float>(c * k);
            if (next <= lo || c == 0) break;
            at.push_back((next / size - a) / (b - a));
        }
    }
    at.push_back(sB);
}

}  // namespace

// A large, exactly upright quad of a picture with a cell map goes into the queue in pieces:
// the picture's largest opaque box (at full opacity) as one piece, unblended and hiding what
// is under it, and around it rectangles of like cells: the empty ones left out, the opaque
// ones (at full opacity) unblended, the mixed ones as the quad was. True when it was cut.
bool Renderer::cut(const Quad& q, Texture2D* texture, bool full) {
    const uint8_t* cells;
    int columns, rows;
    const Vertex* v = q.v;
    if (!texture->getCells(cells, columns, rows) || !spriteLayout(v)) return false;
    const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y, fx = v[2].x - v[0].x, fy = v[2].y - v[0].y;
    // Exactly upright only: a corner on a cut line then has exactly the line's coordinate
    // whatever piece it belongs to, so pieces meet without a gap or a pixel drawn twice.
    if (!((ey == 0 && fx == 0) || (ex == 0 && fy == 0))) return false;
    // Worth it only where pixels are saved by the thousand: pieces cost vertices and batches.
    const float units2 = pixelsPerUnit2();
    if (std::fabs(ex * fy - ey * fx) * units2 < 16384) return false;
    const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
    auto piece = [&](float sA, float sB, float tA, float tB, uint8_t kind) {
        if (kind == Texture2D::kEmptyCell || sA >= sB || tA >= tB) return;
        Quad p = q;
        p.v[0] = at(v, sA, tA), p.v[1] = at(v, sB, tA), p.v[2] = at(v, sA, tB), p.v[3] = at(v, sB, tB);
        if (kind == Texture2D::kOpaqueCell && full) {
            p.blend = BlendFunc::disable();
            p.opaqueUpright = true;
        }
        m_queue.push_back(p);
    };
    // Runs of like cells along each row of a region; a run that goes on unchanged in the next
    // row grows down instead of starting a new piece.
    auto region = [&](float sA, float sB, float tA, float tB) {
        if (sA >= sB || tA >= tB) return;
        std::vector<float>& ss = m_cutS;
        std::vector<float>& ts = m_cutT;
        std::vector<int>& cs = m_cutColumns;
        std::vector<int>& rs = m_cutRows;
        cellLines(v[0].u, v[1].u, sA, sB, columns, w, ss, cs);
        cellLines(v[0].v, v[2].v, tA, tB, rows, h, ts, rs);
        std::vector<CutRun>& open = m_cutOpen;
        std::vector<CutRun>& next = m_cutNext;
        open.clear();
        for (size_t j = 0; j < rs.size(); ++j) {
            next.clear();
            const uint8_t* row = cells + static_cast<size_t>(rs[j]) * columns;
            // Covered cells are blended as mixed ones are.
            auto kind = [&](size_t i) { return row[cs[i]] == Texture2D::kCoveredCell ? uint8_t{Texture2D::kMixedCell} : row[cs[i]]; };
            for (size_t i = 0; i < cs.size();) {
                size_t e = i + 1;
                while (e < cs.size() && kind(e) == kind(i)) ++e;
                CutRun r{i, e, j, kind(i)};
                for (const CutRun& o : open)
                    if (o.i0 == r.i0 && o.i1 == r.i1 && o.kind == r.kind) r.j0 = o.j0;
                next.push_back(r);
                i = e;
            }
            for (const CutRun& o : open) {
                bool goesOn = false;
                for (const CutRun& n : next) goesOn |= n.i0 == o.i0 && n.i1 == o.i1 && n.kind == o.kind;
                if (!goesOn) piece(ss[o.i0], ss[o.i1], ts[o.j0], ts[j], o.kind);
            }
            std::swap(open, next);
        }
        for (const CutRun& o : open) piece(ss[o.i0], ss[o.i1], ts[o.j0], ts[rs.size()], o.kind);
    };
    // The opaque box, two texels in from its edge (where the filter reads opaque texels only):
    // one piece, so that it covers whole tiles of the rasteriser, which then skips what lies
    // under them. Only when it is large itself.
    // Pieces do not overlap, so their order is free: the unblended ones together and the
    // blended ones together make two batches of the quad, not one per change of kind.
    const size_t first = m_queue.size();
    auto grouped = [&] {
        std::stable_partition(m_queue.begin() + static_cast<std::ptrdiff_t>(first), m_queue.end(),
                              [](const Quad& p) { return p.opaqueUpright; });
        return true;
    };
    int bx0, by0, bx1, by1;
    constexpr float kMargin = 2;
    if (full && texture->getOpaqueBox(bx0, by0, bx1, by1) && bx1 - bx0 > 2 * kMargin && by1 - by0 > 2 * kMargin) {
        const float du = v[1].u - v[0].u, dv = v[2].v - v[0].v;
        float sa = ((bx0 + kMargin) / w - v[0].u) / du, sb = ((bx1 - kMargin) / w - v[0].u) / du;
        float ta = ((by0 + kMargin) / h - v[0].v) / dv, tb = ((by1 - kMargin) / h - v[0].v) / dv;
        float s0 = std::max(0.0f, std::min(sa, sb)), s1 = std::min(1.0f, std::max(sa, sb));
        float t0 = std::max(0.0f, std::min(ta, tb)), t1 = std::min(1.0f, std::max(ta, tb));
        if (s0 < s1 && t0 < t1 && std::fabs(ex * fy - ey * fx) * (s1 - s0) * (t1 - t0) * units2 >= 16384) {
            const float sl[4] = {0, s0, s1, 1}, tl[4] = {0, t0, t1, 1};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    if (i != 1 || j != 1) region(sl[i], sl[i + 1], tl[j], tl[j + 1]);
            piece(s0, s1, t0, t1, Texture2D::kOpaqueCell);
            return grouped();
        }
    }
    region(0, 1, 0, 1);
    return grouped();
}

// A smaller quad whose picture's visible pixels leave its corners empty (a flame, a spark, a
// round button) is drawn as the octagon left when those corners are cut off, in three quads
// that share their edges: the same pixels drawn, up to a fifth fewer filled.
bool Renderer::octagon(const Quad& q, Texture2D* texture) {
    float sum0, sum1, diff0, diff1;
    const Vertex* v = q.v;
    if (!texture->getCorners(sum0, sum1, diff0, diff1) || !spriteLayout(v)) return false;
    const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y, fx = v[2].x - v[0].x, fy = v[2].y - v[0].y;
    const float pixels = std::fabs(ex * fy - ey * fx) * pixelsPerUnit2();
    if (pixels < 256) return false;  // too small for the cut to pay for its vertices
    const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
    struct P {
        float x, y;
    };
    const float xa = v[0].u * w, xb = v[1].u * w, ya = v[0].v * h, yb = v[2].v * h;
    const float x0 = std::min(xa, xb), x1 = std::max(xa, xb), y0 = std::min(ya, yb), y1 = std::max(ya, yb);
    P poly[12] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, out[12];
    int n = 4;
    // Keeps the part where a x + b y + c >= 0.
    auto clipBy = [&](float a, float b, float c) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const P p = poly[i], r = poly[(i + 1) % n];
            const float fp = a * p.x + b * p.y + c, fr = a * r.x + b * r.y + c;
            if (fp >= 0) out[m++] = p;
            if ((fp >= 0) != (fr >= 0)) {
                const float k = fp / (fp - fr);
                out[m++] = P{p.x + (r.x - p.x) * k, p.y + (r.y - p.y) * k};
            }
        }
        n = m;
        std::copy(out, out + m, poly);
    };
    clipBy(1, 1, -sum0);
    clipBy(-1, -1, sum1);
    clipBy(1, -1, -diff0);
    clipBy(-1, 1, diff1);
    if (n < 3) return false;
    float area = 0;
    for (int i = 0; i < n; ++i) area += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
    if (std::fabs(area) / 2 > 0.85f * (x1 - x0) * (y1 - y0)) return false;  // corners hardly empty
    const float du = v[1].u - v[0].u, dv = v[2].v - v[0].v;
    Vertex c[12];
    for (int i = 0; i < n; ++i) c[i] = at(v, (poly[i].x / w - v[0].u) / du, (poly[i].y / h - v[0].v) / dv);
    // A fan from the first corner, two triangles a quad (the renderer draws 0 1 2 and 2 1 3).
    for (int i = 1; i + 1 < n; i += 2) {
        Quad p = q;
        p.v[0] = c[i], p.v[1] = c[0], p.v[2] = c[i + 1], p.v[3] = c[i + 2 < n ? i + 2 : i + 1];
        m_queue.push_back(p);
    }
    return true;
}

// An exactly upright quad of a filtered picture drawn at the picture's own size in pixels,
// each pixel's centre on a texel's centre (to within a thousandth of a pixel): the linear
// filter then reads that one texel alone, so sampling the nearest texel gives the same
// pixels, which a software rasteriser does at a fraction of the cost.
bool Renderer::onTexels(const Vertex v[4], const Texture2D* texture) const {
    if (!texture->isAntiAlias() || !spriteLayout(v) || v[1].y != v[0].y || v[2].x != v[0].x) return false;
    const Target& t = m_targets.empty() ? m_default : m_targets.back();
    constexpr float kTolerance = 1e-3f;
    // Along one side: corners a and b at texture coordinates ta and tb, in pixels of the
    // target (`size` of them across clip space) and texels of the picture.
    auto fits = [&](float a, float b, float ta, float tb, float scale, float offset, float size, float texels) {
        const float pa = (scale * a + offset + 1) * size / 2, pb = (scale * b + offset + 1) * size / 2;
        const float ua = ta * texels, ub = tb * texels;
        const float dp = pb - pa, du = ub - ua;
        if (du == 0 || std::fabs(std::fabs(dp) - std::fabs(du)) > kTolerance) return false;
        const float k = dp * du > 0 ? pa - ua : pa + ua;  // whole when centres meet centres
        return std::fabs(k - std::round(k)) <= kTolerance;
    };
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    return fits(v[0].x, v[1].x, v[0].u, v[1].u, m_mvp[0], m_mvp[12], static_cast<float>(t.width), tw) &&
           fits(v[0].y, v[2].y, v[0].v, v[2].v, m_mvp[5], m_mvp[13], static_cast<float>(t.height), th);
}

void Renderer::addQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const Vertex v[4]) {
    ++m_quads;
    if (m_recorder && m_targets.empty()) {
        m_recorder->push_back(Recorded{texture, program, blend, {v[0], v[1], v[2], v[3]}, {}});
        std::memcpy(m_recorder->back().mvp, m_mvp, sizeof m_mvp);
    }
    queueQuad(texture, program, blend, v);
    if (m_listening && m_targets.empty()) {
        // Only pictures whose pixels never change can be held still; anything else ends
        // what a copy may stand for.
        const bool known = texture && texture->hasKnownPixels() && program && program->isPlain();
        m_inputs.push_back(Input{known ? texture : nullptr, known ? texture->getSerial() : 0, program, blend,
                                 {v[0], v[1], v[2], v[3]}, m_queue.size()});
    }
}

void Renderer::queueQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const Vertex v[4]) {
    Quad q{texture ? texture->getName() : 0, program, blend, {v[0], v[1], v[2], v[3]}, false};
    if (m_fillLess && texture && program && program->isPlain() && leavesWhenClear(blend, texture->hasPremultipliedAlpha())) {
        if (!trim(q, texture)) return;  // nothing of it would show
        q.onTexels = onTexels(q.v, texture);  // and so are its pieces
        // Only where an opaque pixel replaces what is below may it be drawn unblended.
        const bool replaces = replacesWhenOpaque(blend);
        const bool full = replaces && v[0].a == 255 && v[1].a == 255 && v[2].a == 255 && v[3].a == 255;
        // Light is added by flames and sparks, a hundred small quads at a time: cut to octagons,
        // their three quads each cost the rasteriser more to set up than the corners save.
        if (texture->isKnownOpaque() && full) {
            q.blend = BlendFunc::disable();
            q.opaqueUpright = (same(v[0].y, v[1].y) && same(v[0].x, v[2].x)) || (same(v[0].x, v[1].x) && same(v[0].y, v[2].y));
        } else if (cut(q, texture, full) || (replaces && octagon(q, texture))) {
            return;
        }
    }
    m_queue.push_back(q);
}

namespace {

// Frames a copy outlives the last frame that drew from it (a picture over the screen for a
// moment, a benchmark drawing the frame whole in between).
constexpr unsigned kCopyIdleFrames = 30;
constexpr unsigned kRenewFrames = 8;

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool Renderer::Input::still() const { return texture != nullptr; }

bool Renderer::Input::sameAs(const Input& o) const {
    if (texture != o.texture || serial != o.serial || program != o.program || !(blend == o.blend)) return false;
    for (int i = 0; i < 4; ++i)
        if (!sameVertex(v[i], o.v[i])) return false;
    return true;
}

bool Renderer::FrameStart::sameAs(const FrameStart& o) const {
    if (clipped != o.clipped || std::memcmp(mvp, o.mvp, sizeof mvp) != 0) return false;
    return !clipped || (scissor.origin.x == o.scissor.origin.x && scissor.origin.y == o.scissor.origin.y &&
                        scissor.size.width == o.scissor.size.width && scissor.size.height == o.scissor.size.height);
}

// Worth a copy: the frame starts with a large opaque picture drawn enlarged (fewer texels
// than pixels) over a quarter of the screen or more: a background on a large screen, which
// the rasteriser filters at twice the cost of copying it.
bool Renderer::worthACopy(const Input& first) const {
    if (!first.still() || !first.texture->isKnownOpaque() || !first.texture->isAntiAlias() || !spriteLayout(first.v))
        return false;
    const Vertex* v = first.v;
    if (!replacesWhenOpaque(first.blend) || v[0].a != 255 || v[1].y != v[0].y || v[2].x != v[0].x) return false;
    const Target& t = m_default;
    const float W = static_cast<float>(t.width), H = static_cast<float>(t.height);
    auto pixel = [](float world, float scale, float offset, float size) { return (scale * world + offset + 1) * size / 2; };
    const float* m = m_start.mvp;
    float px0 = pixel(v[0].x, m[0], m[12], W), px1 = pixel(v[1].x, m[0], m[12], W);
    float py0 = pixel(v[0].y, m[5], m[13], H), py1 = pixel(v[2].y, m[5], m[13], H);
    if (px0 > px1) std::swap(px0, px1);
    if (py0 > py1) std::swap(py0, py1);
    const float texels = std::fabs((v[1].u - v[0].u) * first.texture->getPixelsWide() * (v[2].v - v[0].v) *
                                   first.texture->getPixelsHigh());
    if (texels >= (px1 - px0) * (py1 - py0)) return false;
    const float shown = (std::min(px1, W) - std::max(px0, 0.0f)) * (std::min(py1, H) - std::max(py0, 0.0f));
    return px1 > 0 && px0 < W && py1 > 0 && py0 < H && shown * 4 >= W * H;
}

// The state the frame's noted quads were given in: changing the projection or the clip
// flushes the queue, so every one of them shares the state there is at its first flush.
void Renderer::noteStart() {
    m_listening = false;
    std::memcpy(m_start.mvp, m_mvp, sizeof m_mvp);
    m_start.clipped = !m_scissors.empty();
    m_start.scissor = m_start.clipped ? m_scissors.back() : Rect();
    // Kept for making a copy at the end of the frame, which only a frame like this may ask for.
    if (!m_inputs.empty() && worthACopy(m_inputs[0])) m_firstQueue = m_queue;
}

// At the first flush of a frame to the screen: the quads the copy stands for, when they are
// all there as they were, give way to one quad of the copy.
void Renderer::drawFromCopy() {
    noteStart();
    const size_t k = m_still.inputs.size();
    if (!m_still.copy || m_inputs.size() < k || !m_start.sameAs(m_still.start) ||
        m_still.copy->getPixelsWide() != m_default.width || m_still.copy->getPixelsHigh() != m_default.height)
        return;
    for (size_t i = 0; i < k; ++i)
        if (!m_inputs[i].sameAs(m_still.inputs[i])) return;
    m_still.idle = 0;
    const Target& t = m_default;
    Quad q{m_still.copy->getName(), m_still.program, BlendFunc::disable(), {}, true, true};
    // Texture rows go up from the screen's bottom row, as the copy was drawn.
    q.v[0] = Vertex{t.left, t.bottom, 255, 255, 255, 255, 0, 0};
    q.v[1] = Vertex{t.right, t.bottom, 255, 255, 255, 255, 1, 0};
    q.v[2] = Vertex{t.left, t.top, 255, 255, 255, 255, 0, 1};
    q.v[3] = Vertex{t.right, t.top, 255, 255, 255, 255, 1, 1};
    const size_t end = m_inputs[k - 1].queueEnd;
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(end));
    m_queue.insert(m_queue.begin(), q);
}

// The frame's clear and the quads of its first `k` inputs drawn again, alone, into a texture
// the screen's size under the screen's projection.
void Renderer::makeCopy(size_t k) {
    const Target& t = m_default;
    if (!m_still.copy || m_still.copy->getPixelsWide() != t.width || m_still.copy->getPixelsHigh() != t.height) {
        releaseCopy();
        m_still.copy = Texture2D::createEmpty(t.width, t.height);
        if (!m_still.copy) return;
        m_still.copy->retain();
    }
    m_still.inputs.clear();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_still.copy->getName(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (complete) {
        pushTarget(Target{fbo, t.width, t.height, t.left, t.right, t.bottom, t.top});
        if (m_start.clipped) pushScissor(m_start.scissor);
        clear(m_clearColour);
        m_queue.assign(m_firstQueue.begin(), m_firstQueue.begin() + static_cast<std::ptrdiff_t>(m_inputs[k - 1].queueEnd));
        flush();
        if (m_start.clipped) popScissor();
        popTarget();
        m_still.inputs.assign(m_inputs.begin(), m_inputs.begin() + static_cast<std::ptrdiff_t>(k));
        m_still.start = m_start;
        m_still.program = m_inputs[0].program;
        m_still.idle = 1;  // until a frame draws from it
        m_still.age = 0;
    } else {
        log("Renderer: no copy of the screen's still pictures: its framebuffer is incomplete");
        releaseCopy();
    }
    glDeleteFramebuffers(1, &fbo);
}

void Renderer::endFrame() {
    flush();
    if (m_listening) noteStart();  // nothing of the frame was left to draw
    const bool drawn = m_still.copy && m_still.idle == 0;  // this frame drew from it
    if (m_still.copy && ++m_still.idle > kCopyIdleFrames) releaseCopy();
    // What the frame drew from the start as the frame before did, of pictures that never
    // change: held still, and worth a copy when it starts with an enlarged background.
    size_t k = 0;
    if (m_start.sameAs(m_startBefore))
        while (k < m_inputs.size() && k < m_inputsBefore.size() && m_inputs[k].still() && m_inputs[k].sameAs(m_inputsBefore[k])) ++k;
    // A copy drawn from stands for part of what holds still; one standing for more is made
    // at most every few frames, so a screen where the still part keeps growing or shrinking
    // does not pay for a copy every frame.
    if (m_still.copy) ++m_still.age;
    const bool renew = !drawn || (k != m_still.inputs.size() && m_still.age >= kRenewFrames);
    if (k > 0 && m_fillLess && renew && worthACopy(m_inputs[0])) makeCopy(k);
    std::swap(m_inputs, m_inputsBefore);
    m_startBefore = m_start;
    m_inputs.clear();
    m_firstQueue.clear();
}

void Renderer::releaseCopy() {
    if (m_still.copy) m_still.copy->release();
    m_still = StillCopy{};
}

void Renderer::dropCopies() {
    releaseCopy();
    m_inputs.clear();
    m_inputsBefore.clear();
    m_firstQueue.clear();
    m_listening = false;
}

void Renderer::addCommand(const std::function<void()>& command) {
    flush();
    if (command) command();
}

void Renderer::flush() {
    // A flush with nothing queued (a clip set right after the clear) ends nothing.
    if (m_listening && m_targets.empty() && !m_queue.empty()) drawFromCopy();
    if (m_queue.empty()) return;
    if (!m_vbo) {
        if (!m_saidNoProgram) {
            log("Renderer: %zu quads dropped: no vertex buffer", m_queue.size());
            m_saidNoProgram = true;
        }
        m_queue.clear();
        return;
    }
    // From the top down: what lies wholly under an opaque upright quad drawn later is hidden.
    m_hidden.assign(m_queue.size(), false);
    if (m_fillLess) {
        m_occluders.clear();
        // What can show at all: the target, and the scissor box within it. A quad is tested by
        // its part there, so a picture reaching past the screen's edge still counts as hidden
        // under a background that covers the screen.
        const float x0 = (-1 - m_mvp[12]) / m_mvp[0], x1 = (1 - m_mvp[12]) / m_mvp[0];
        const float y0 = (-1 - m_mvp[13]) / m_mvp[5], y1 = (1 - m_mvp[13]) / m_mvp[5];
        Rect view(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
        if (!m_scissors.empty()) view = clip(view, m_scissors.back());
        const float units2 = pixelsPerUnit2();
        for (size_t i = m_queue.size(); i-- > 0;) {
            Rect b = clip(bounds(m_queue[i].v), view);
            if (b.size.width <= 0 || b.size.height <= 0) {
                m_hidden[i] = true;  // wholly off the target
                continue;
            }
            for (const Rect& o : m_occluders)
                if (inside(b, o)) {
                    m_hidden[i] = true;
                    break;
                }
            // The few largest are enough: backgrounds and panels are few and large, and the
            // small opaque pieces of pictures hide little.
            const float area = b.size.width * b.size.height;
            if (m_hidden[i] || !m_queue[i].opaqueUpright || area * units2 < 4096) continue;
            if (m_occluders.size() < 8) {
                m_occluders.push_back(b);
                continue;
            }
            auto smallest = std::min_element(m_occluders.begin(), m_occluders.end(), [](const Rect& x, const Rect& y) {
                return x.size.width * x.size.height < y.size.width * y.size.height;
            });
            if (smallest->size.width * smallest->size.height < area) *smallest = b;
        }
    }
    for (size_t i = 0; i < m_queue.size(); ++i) {
        const Quad& q = m_queue[i];
        if (m_hidden[i]) continue;
        if (!m_vertices.empty() && (q.texture != m_batchTexture || q.program != m_batchProgram ||
                                    !(q.blend == m_batchBlend) || q.onTexels != m_batchOnTexels || m_vertices.size() / 4 >= kMaxQuads))
            drawBatch();
        if (m_vertices.empty()) m_batchWhite = true;
        m_batchOnTexels = q.onTexels;
        m_batchTexture = q.texture;
        m_batchProgram = q.program;
        m_batchBlend = q.blend;
        for (int k = 0; k < 4; ++k)
            m_batchWhite = m_batchWhite && (q.v[k].r & q.v[k].g & q.v[k].b & q.v[k].a) == 255;
        m_vertices.insert(m_vertices.end(), q.v, q.v + 4);
    }
    drawBatch();
    m_queue.clear();
}

void Renderer::releaseDriverPictures(Texture2D* white, GLProgram* plain) {
    flush();
    if (!m_vbo || !white || !plain) return;
    const GLuint name = white->getName();
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    for (int u = std::min(units, 8) - 1; u >= 0; --u) {
        glActiveTexture(GL_TEXTURE0 + u);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    // One quad of no area: the driver takes the state as for any draw, and draws nothing.
    Vertex v[4] = {};
    m_vertices.assign(v, v + 4);
    m_batchTexture = name;
    m_batchProgram = plain;
    m_batchBlend = BlendFunc::premultiplied();
    m_batchWhite = false;
    m_batchOnTexels = false;
    drawBatch();
    --m_drawCalls;  // not one of the frame's
    // What the driver has queued holds every picture drawn since its last change of target:
    // a clear of a target of one pixel set aside for this, and back, lets that go too.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!m_asideFramebuffer) {
        glGenTextures(1, &m_asideTexture);
        glBindTexture(GL_TEXTURE_2D, m_asideTexture);
        const unsigned char clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
        glGenFramebuffers(1, &m_asideFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_asideFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_asideTexture, 0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_asideFramebuffer);
    }
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
}

void Renderer::drawBatch() {
    if (m_vertices.empty()) return;
    if (!m_batchProgram) {
        if (!m_saidNoProgram) {
            log("Renderer: %zu quads dropped: no program", m_vertices.size() / 4);
            m_saidNoProgram = true;
        }
        m_vertices.clear();
        return;
    }
    GLProgram* program = m_batchProgram;
    if (m_batchWhite && m_fillLess && m_untinted && program->isPlain()) program = m_untinted;
    program->use(m_mvp);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_batchTexture);
    if (m_batchOnTexels) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // (ONE, ZERO) writes the source as it is: the same as not blending, which costs less.
    if (m_batchBlend == BlendFunc::disable()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(m_batchBlend.src, m_batchBlend.dst);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, m_vertices.size() * sizeof(Vertex), m_vertices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(GLProgram::kPosition);
    glEnableVertexAttribArray(GLProgram::kColor);
    glEnableVertexAttribArray(GLProgram::kTexCoord);
    glVertexAttribPointer(GLProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(GLProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    if (m_batchOnTexels) {  // the picture filters again for every other quad
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    ++m_drawCalls;
    m_vertices.clear();
}

void Renderer::setWorldToPixel(float sx, float sy, float ox, float oy) {
    m_w2pScaleX = sx;
    m_w2pScaleY = sy;
    m_w2pOffsetX = ox;
    m_w2pOffsetY = oy;
}

void Renderer::pushScissor(const Rect& world) {
    flush();
    Rect r = world;
    if (!m_scissors.empty()) {
        const Rect& o = m_scissors.back();
        float x1 = std::max(r.getMinX(), o.getMinX()), y1 = std::max(r.getMinY(), o.getMinY());
        float x2 = std::min(r.getMaxX(), o.getMaxX()), y2 = std::min(r.getMaxY(), o.getMaxY());
        r = Rect(x1, y1, std::max(0.0f, x2 - x1), std::max(0.0f, y2 - y1));
    }
    m_scissors.push_back(r);
    applyScissor();
}

void Renderer::popScissor() {
    flush();
    if (!m_scissors.empty()) m_scissors.pop_back();
    applyScissor();
}

void Renderer::applyScissor() {
    if (m_scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = m_scissors.back();
    glEnable(GL_SCISSOR_TEST);
    float x = r.getMinX() * m_w2pScaleX + m_w2pOffsetX, y = r.getMinY() * m_w2pScaleY + m_w2pOffsetY;
    glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(r.size.width * m_w2pScaleX + 0.5f),
              static_cast<GLsizei>(r.size.height * m_w2pScaleY + 0.5f));
}

void Renderer::applyTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    setProjection(t.left, t.right, t.bottom, t.top);
}

void Renderer::setDefaultTarget(const Target& t) {
    m_default = t;
    if (m_targets.empty()) {
        flush();
        applyTarget(t);
    }
}

void Renderer::pushTarget(const Target& t) {
    flush();
    m_targets.push_back(t);
    // Clipping belongs to the target it was set for: a canvas starts unclipped.
    m_mappings.push_back(Mapping{m_w2pScaleX, m_w2pScaleY, m_w2pOffsetX, m_w2pOffsetY, std::move(m_scissors)});
    m_scissors.clear();
    // Inside a target, world points are the target's own pixels.
    float sx = t.width / (t.right - t.left), sy = t.height / (t.top - t.bottom);
    setWorldToPixel(sx, sy, -t.left * sx, -t.bottom * sy);
    glDisable(GL_SCISSOR_TEST);
    applyTarget(t);
}

void Renderer::popTarget() {
    flush();
    if (!m_targets.empty()) {
        m_targets.pop_back();
        Mapping m = std::move(m_mappings.back());
        m_mappings.pop_back();
        setWorldToPixel(m.sx, m.sy, m.ox, m.oy);
        m_scissors = std::move(m.scissors);
    }
    applyTarget(m_targets.empty() ? m_default : m_targets.back());
    applyScissor();
}

void Renderer::clear(Color4F c) {
    flush();
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // A frame begins on the screen: its first quads may be the still ones of the last frame.
    if (m_targets.empty() && m_fillLess) {
        m_listening = true;
        m_inputs.clear();
        m_clearColour = c;
    }
}

}  // namespace engine
