#include "Depends/utils/Scribble/Scribble.h"

#include <cmath>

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
    if (GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr)
        program->setUniformFloat("f_alpha_value_brush", value);
}

void Scribble::setTargetAlphaTestValue(float value) {
    if (value < 0.0f || value > 1.0f) {
        ENGINE_ASSERT(false, "Apha value must in [0.0,1.0]");
        engine::log("Error: %s, line %d", __func__, __LINE__);
    }
    if (GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr)
        program->setUniformFloat("f_alpha_value_target", value);
}

void Scribble::setTargetSolid(bool solid) {
    if (GLProgram* program = m_brush ? m_brush->getGLProgram() : nullptr)
        program->setUniformInt("v_solid_brush", solid ? 1 : 0);
}

void Scribble::setTarget(Sprite* target) {
    if (m_target && target && target->getTexture() == m_target->getTexture()) return;
    if (target) target->retain();
    if (m_target) m_target->release();
    m_target = target;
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
