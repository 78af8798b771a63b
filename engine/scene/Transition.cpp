#include "engine/scene/Transition.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (m_in) m_in->release();
    if (m_out) m_out->release();
}

bool TransitionScene::initWithDuration(float t, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no scene to go to");
        return false;
    }
    Scene::init();
    m_duration = t;
    m_in = scene;
    m_in->retain();
    return true;
}

void TransitionScene::setOutScene(Scene* out) {
    if (out == m_in || out == this) return;
    if (out) out->retain();
    if (m_out) m_out->release();
    m_out = out;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_out && m_out->isRunning()) m_out->onExitTransitionDidStart();
    m_in->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director* d = Director::getInstance();
    if (m_out && m_out->isRunning()) {
        m_out->onExit();
        // A pushed-over scene stays on the stack and keeps its callbacks for later.
        if (!d->isSceneInStack(m_out)) m_out->cleanup();
    }
    if (m_finished) {
        m_in->onEnterTransitionDidFinish();
    } else if (m_in->isRunning()) {
        // Replaced before it finished: the scene it led to never comes on screen.
        m_in->onExitTransitionDidStart();
        m_in->onExit();
        m_in->cleanup();
    }
}

void TransitionScene::listTextures(std::vector<Texture2D*>& out) const {
    // The two screens take turns: the one not shown may have its pictures put away.
    if (showsInScene()) {
        if (m_in) m_in->listTextures(out);
    } else if (m_out) {
        m_out->listTextures(out);
    }
    Scene::listTextures(out);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

void TransitionScene::finish() {
    if (m_finished) return;
    // Another scene was asked for while this one faded, or has already come in over it
    // (a fade replaced by a fade keeps running as the new one's out scene): that one wins.
    Director* d = Director::getInstance();
    if (d->getRunningScene() != this || d->getSceneAt(d->getSceneCount() - 1) != this) return;
    m_finished = true;
    // The in scene has entered already; the Director only swaps it in.
    Director::getInstance()->replaceScene(m_in);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    bool ok = t->initWithDuration(duration, scene);
    t->m_fadeColor = color;
    return createWith(t, ok);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    m_elapsed = 0;
    schedule([this](float dt) { tick(dt); }, "fade");
}

float TransitionFade::half() const { return std::max(m_duration / 2, 1e-6f); }

void TransitionFade::tick(float dt) {
    const bool before = showsInScene();
    m_elapsed += dt;
    // Behind the full colour the screens change places: the one left gives its pictures back
    // before those of the one coming in are read (see Director::settleTextures).
    if (!before && showsInScene() && Director::getInstance()->getRunningScene() == this)
        Director::getInstance()->settleTextures();
    if (m_elapsed >= m_duration - 1e-4f) finish();
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    const float half = this->half();
    float alpha;
    Scene* shown;
    if (m_elapsed < half) {
        shown = m_out;
        alpha = m_elapsed / half;
    } else {
        shown = m_in;
        alpha = 1 - (m_elapsed - half) / half;
    }
    if (shown) shown->visit(renderer, parentTransform);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    drawColorQuad(renderer, parentTransform, Rect(Vec2(), Director::getInstance()->getWinSize()),
                  Color4B(m_fadeColor, static_cast<uint8_t>(alpha * 255 + 0.5f)), BlendFunc::premultiplied());
}

}  // namespace engine
