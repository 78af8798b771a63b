#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Quads per draw call at most: 16-bit indices.
static constexpr size_t kMaxQuads = 16000;

Renderer::Renderer() { setProjection(0, 1, 0, 1); }
Renderer::~Renderer() = default;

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
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    m_vbo = m_ibo = 0;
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

void Renderer::addQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const Vertex v[4]) {
    GLuint tex = texture ? texture->getName() : 0;
    if (!m_vertices.empty() &&
        (tex != m_batchTexture || program != m_batchProgram || !(blend == m_batchBlend) ||
         m_vertices.size() / 4 >= kMaxQuads))
        flush();
    m_batchTexture = tex;
    m_batchProgram = program;
    m_batchBlend = blend;
    m_vertices.insert(m_vertices.end(), v, v + 4);
    ++m_quads;
}

void Renderer::addCommand(const std::function<void()>& command) {
    flush();
    if (command) command();
}

void Renderer::flush() {
    if (m_vertices.empty() || !m_vbo || !m_batchProgram) {
        if (!m_vertices.empty() && !m_saidNoProgram) {
            log("Renderer: %zu quads dropped: no %s", m_vertices.size() / 4, m_batchProgram ? "vertex buffer" : "program");
            m_saidNoProgram = true;
        }
        m_vertices.clear();
        return;
    }
    m_batchProgram->use(m_mvp);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_batchTexture);
    glBlendFunc(m_batchBlend.src, m_batchBlend.dst);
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
}

}  // namespace engine
