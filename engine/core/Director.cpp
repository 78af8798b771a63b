#include "engine/core/Director.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <malloc.h>

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released at exit still call into it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actions(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>()),
      m_renderer(std::make_unique<Renderer>()),
      m_textures(std::make_unique<TextureCache>()),
      m_programs(std::make_unique<GLProgramCache>()) {
    // This one object is handed to the dispatcher for every touch event, with its information
    // overwritten each time.
    m_touch = new Touch();
}

void Director::setOpenGLView(GLView* view) {
    if (view == m_view) return;
    // The renderer lets go of its GL objects while m_view still names the old view. m_glReady
    // pairs each releaseGL() with an earlier initGL().
    if (m_glReady) {
        m_renderer->releaseGL();
        m_glReady = false;
    }
    m_view = view;
    if (m_view) {
        m_renderer->initGL();
        m_glReady = true;
    }
}

// Without a view a fixed size stands in, so code that lays out by the window size still gets
// usable numbers.
Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(960, 640); }
Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : getWinSize(); }
Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

bool Director::isSceneInStack(const Scene* s) const {
    return std::find(m_stack.begin(), m_stack.end(), s) != m_stack.end();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: scene is null");
        return;
    }
    // Starts the first scene only. Later ones go through pushScene or replaceScene, and
    // replaceScene comes back here when the stack is empty.
    if (m_running || !m_stack.empty()) {
        log("Director::runWithScene: a scene runs already");
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: scene is null");
        return;
    }
    // The scene underneath is coming back, so setNextScene must not clean it up when it leaves the
    // screen.
    m_sendCleanup = false;
    // This reference belongs to the stack; m_next borrows it and adds none.
    scene->retain();
    m_stack.push_back(scene);
    m_next = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: scene is null");
        return;
    }
    if (m_stack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == m_next) return;
    m_sendCleanup = true;
    // Retained before the old top is released, so that putting a scene in its own place cannot
    // free it in between.
    scene->retain();
    m_stack.back()->release();
    m_stack.back() = scene;
    m_next = scene;
}

void Director::popScene() {
    if (m_stack.empty()) return;
    m_stack.back()->release();
    m_stack.pop_back();
    // Popping the last scene leaves nothing to switch to, so the game is marked as ending. A scene
    // on screen keeps the reference held by m_running.
    if (m_stack.empty()) {
        end();
        return;
    }
    m_sendCleanup = true;
    m_next = m_stack.back();
}

void Director::popToRootScene() {
    if (m_stack.size() <= 1) {
        // With one scene left there is nothing to pop, but that scene may not be on screen yet, in
        // which case it is asked for again.
        if (!m_stack.empty() && m_stack.back() != m_running) m_next = m_stack.back();
        return;
    }
    // Works from the top down: for a stack A, B, C it takes off C, then B, and leaves A as the
    // next scene. Exit calls go only to scenes that are running, while cleanup goes to each one
    // removed.
    while (m_stack.size() > 1) {
        Scene* top = m_stack.back();
        if (top->isRunning()) {
            top->onExitTransitionDidStart();
            top->onExit();
        }
        top->cleanup();
        m_stack.pop_back();
        top->release();
    }
    m_next = m_stack.back();
    m_sendCleanup = true;
}

void Director::setNextScene() {
    Scene* next = m_next;
    // Cleared before any scene callback runs, so a switch requested from onEnter below is kept for
    // the next frame instead of being wiped.
    m_next = nullptr;
    if (next == m_running) return;
    auto* runningTransition = dynamic_cast<TransitionScene*>(m_running);
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    if (nextTransition) nextTransition->setOutScene(m_running);
    // A transition takes care of the scene it leaves; otherwise the Director does.
    if (m_running && !nextTransition) {
        if (m_running->isRunning()) {
            m_running->onExitTransitionDidStart();
            m_running->onExit();
        }
        // A scene that was pushed over keeps its state. One that was replaced or popped is cleaned
        // up, and so is a transition whenever it leaves, whatever the flag says.
        if (m_sendCleanup || runningTransition) m_running->cleanup();
    }
    // When a transition ends in its own incoming scene, that scene may be running already;
    // entering it twice is avoided below, and onEnterTransitionDidFinish is not sent from here.
    bool enteredByTransition = runningTransition && runningTransition->getInScene() == next;
    // The screen that goes for good (not pushed over): its pictures leave the cache at the
    // end of this frame, once it is freed, not only when a later screen enters.
    Scene* leaving = runningTransition ? runningTransition->getOutScene() : m_running;
    // For a transition, the screen that leaves is the one it led away from. A scene still in the
    // stack is merely covered and keeps its textures.
    if (leaving && leaving != next && !isSceneInStack(leaving)) {
        std::vector<Texture2D*> used;
        leaving->listTextures(used);
        // Many nodes may list the same texture; after sorting, duplicates are neighbours and each
        // texture is retained once for this screen.
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        for (Texture2D* t : used) {
            t->retain();
            m_leftBehind.push_back(t);
        }
    }
    // m_running takes its own reference before the old scene is released, since that release may
    // free whatever else the old scene held.
    next->retain();
    if (m_running) m_running->release();
    m_running = next;
    next->setPosition(Vec2());
    if (enteredByTransition) {
        if (!next->isRunning()) next->onEnter();
    } else {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    // Comes after the enter calls, so that textures of nodes added while entering count as shown.
    settleTextures();
}

void Director::settleTextures() {
    std::vector<Texture2D*> shown, covered;
    if (m_running) m_running->listTextures(shown);
    for (Scene* s : m_stack)
        if (s != m_running) s->listTextures(covered);
    // A transition past its turn no longer shows the screen it leaves.
    if (auto* t = dynamic_cast<TransitionScene*>(m_running); t && t->showsInScene() && t->getOutScene())
        t->getOutScene()->listTextures(covered);
    // The driver lets go of the pictures given back before those shown are read: it would
    // otherwise hold them to its next draw, both screens' pictures in memory at once.
    m_textures->settleScreens(shown, covered, [this] {
        if (m_glReady) m_renderer->releaseDriverPictures(m_textures->getWhiteTexture(), m_programs->getDefault());
    });
}

void Director::dropAfterThisFrame(Texture2D* texture) {
    if (!texture) return;
    texture->retain();
    m_leftBehind.push_back(texture);
}

void Director::dropLeftBehind() {
    if (m_leftBehind.empty()) return;
    std::vector<Texture2D*> gone;
    gone.swap(m_leftBehind);
    // Ours let go first: what the cache alone holds then is what only that screen used.
    for (Texture2D* t : gone) t->release();
    m_textures->removeUnusedTextures(gone);
}

void Director::queueTouch(TouchPhase phase, Vec2 world) {
    if (!m_view) {
        log("Director: touch at %.1f,%.1f dropped: no view", world.x, world.y);
        return;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = phase;
    e.world = world;
    m_view->queue(e);
}

void Director::queueKey(KeyCode code, bool pressed) {
    if (!m_view) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = code;
    e.pressed = pressed;
    m_view->queue(e);
}

void Director::cancelHeldTouch() {
    m_cancelTouch = false;
    if (!m_touchActive) return;
    m_touchActive = false;
    m_dispatcher->dispatchTouch(TouchPhase::Cancelled, m_touch, m_running);
}

bool Director::processInput() {
    if (!m_view) return false;
    auto& q = m_view->input();
    bool sawBegan = false, any = false;
    if (m_cancelTouch) cancelHeldTouch();
    while (!q.empty()) {
        if (m_cancelTouch) cancelHeldTouch();  // asked for while the last event was handed out
        InputEvent e = q.front();
        // A press and a release in the same frame are handed out in two frames.
        if (e.kind == InputEvent::Kind::Touch && e.phase != TouchPhase::Began && sawBegan) break;
        if (e.kind == InputEvent::Kind::Touch && e.phase == TouchPhase::Began && sawBegan) break;
        q.pop_front();
        any = true;
        m_view->observeDelivered(e);
        bool inTransition = dynamic_cast<TransitionScene*>(m_running) != nullptr;
        switch (e.kind) {
            case InputEvent::Kind::Touch: {
                if (e.phase == TouchPhase::Began) {
                    sawBegan = true;
                    // No touches while a scene fades in; nor a second touch.
                    if (inTransition || m_touchActive || !m_animating) break;
                    m_touchActive = true;
                    m_touch->setTouchInfo(0, e.world, true);
                    m_dispatcher->dispatchTouch(TouchPhase::Began, m_touch, m_running);
                } else {
                    if (!m_touchActive) break;
                    m_touch->setTouchInfo(0, e.world, false);
                    if (e.phase != TouchPhase::Moved) m_touchActive = false;
                    m_dispatcher->dispatchTouch(e.phase, m_touch, m_running);
                }
                break;
            }
            case InputEvent::Kind::Key:
                if (!inTransition && m_animating) m_dispatcher->dispatchKey(e.key, e.pressed, m_running);
                break;
            case InputEvent::Kind::Background:
                // As a phone does: a touch held while the game is sent away is cancelled, so
                // what it carried goes home and the pointer coming back does not carry on.
                cancelHeldTouch();
                if (m_appEvents) m_appEvents(true);
                break;
            case InputEvent::Kind::Foreground:
                if (m_appEvents) m_appEvents(false);
                break;
            case InputEvent::Kind::Quit:
                end();
                break;
        }
    }
    return any;
}

namespace {

// FNV-1a over what decides how the stage looks.
struct Signature {
    unsigned long long h = 1469598103934665603ull;
    bool moving = false;
    void bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        // Hashes the raw bytes, so a type with padding must not be passed: equal values could then
        // give different hashes and force needless redraws.
        bytes(&v, sizeof v);
    }
    void node(const Node* n) {
        add(n);
        add(n->isVisible());
        // Nothing below a hidden node is drawn, so changes there leave the hash alone.
        if (!n->isVisible()) return;
        AffineTransform t = n->getNodeToParentTransform();
        add(t);
        add(n->getContentSize());
        add(n->getDisplayedOpacity());
        add(n->getDisplayedColor());
        add(n->getLocalZOrder());
        add(n->getGLProgram());
        if (auto* s = dynamic_cast<const Sprite*>(n)) {
            add(s->getTexture());
            add(s->getTextureRect());
            add(s->isFlippedX());
            add(s->isFlippedY());
            add(s->getBlendFunc());
        } else if (auto* l = dynamic_cast<const Label*>(n)) {
            bytes(l->getString().data(), l->getString().size());
        } else if (auto* p = dynamic_cast<const ProgressTimer*>(n)) {
            add(p->getPercentage());
        } else if (auto* ps = dynamic_cast<const ParticleSystem*>(n)) {
            // Particles are not hashed one by one; the flag makes frameChanged report a change
            // whatever the hash says.
            if (ps->isActive() || ps->getParticleCount() > 0) moving = true;
        } else if (dynamic_cast<const TransitionScene*>(n)) {
            moving = true;
        }
        // The count keeps trees of different shape apart: a node holding B, which holds C, feeds
        // other bytes than a node holding both B and C.
        add(n->getChildrenCount());
        for (const Node* c : n->getChildren()) node(c);
    }
};

}  // namespace

bool Director::frameChanged(bool hadInput) {
    Signature sig;
    if (m_running) sig.node(m_running);
    // Canvases draw between frames; the renderer counts their quads since the last frame.
    unsigned long count = m_renderer->getDrawCalls() + m_renderer->getQuadCount();
    bool canvasDrawn = count != m_rendererCountAfterDraw;
    // Asked in a statement of its own rather than inside the || chain, which would skip the call
    // whenever an earlier term is true and leave the request standing.
    bool viewAsks = m_view && m_view->takeNeedsRedraw();
    return hadInput || sig.moving || canvasDrawn || viewAsks || sig.h != m_drawnSignature;
}

void Director::mainLoop(float dt) {
    const size_t letGoBefore = Texture2D::getLetGoBytes();
    bool hadInput = processInput();
    if (m_animating) {
        m_scheduler->update(dt);
        m_actions->update(dt);
        m_totalTime += dt;
    }
    if (m_next) setNextScene();
    const bool drawn = m_animating && !m_skipDrawing && (!m_drawOnlyChanges || frameChanged(hadInput));
    if (drawn) drawScene();
    AutoreleasePool::getInstance().clear();
    dropLeftBehind();
    // Pictures went in a frame that was not drawn: the driver lets go of those it still held
    // for its last draw, so their memory is free before the next screen loads more, and not
    // only at the next drawn frame, which may be far off (headless, fast). A drawn frame
    // changes what it holds anyway; asking then costs it more memory than it frees.
    if (!drawn && Texture2D::getLetGoBytes() != letGoBefore) {
        m_renderer->releaseDriverPictures(m_textures->getWhiteTexture(), m_programs->getDefault());
        malloc_trim(0);
    }
    ++m_frames;
}

void Director::drawScene() {
    if (!m_view) return;
    // The design box maps onto the viewport rectangle of the frame, and the frame onto its
    // place in the window's drawable (the same unless the window changed shape). Expressed as
    // one projection over the whole drawable, so that drawing may use every pixel of the frame.
    float fit = m_view->getFitScale();
    Vec2 at = m_view->getFitOrigin();
    Rect vp = m_view->getViewportRect();
    Size frame = m_view->getFrameSize(), drawable = m_view->getDrawableSize();
    float sx = m_view->getScaleX() * fit, sy = m_view->getScaleY() * fit;
    float ox = at.x + vp.getMinX() * fit, oy = at.y + vp.getMinY() * fit;
    float left = -ox / sx, bottom = -oy / sy;
    Renderer::Target t{0, static_cast<int>(drawable.width), static_cast<int>(drawable.height), left,
                       left + drawable.width / sx, bottom, bottom + drawable.height / sy};
    m_renderer->setWorldToPixel(sx, sy, ox, oy);
    m_renderer->setDefaultTarget(t);
    m_renderer->resetStats();
    m_renderer->clear(Color4F{0, 0, 0, 1});
    // In a window of another shape the bands beside the frame stay black: pictures enlarged
    // to reach the frame's edges must not spill into them.
    bool banded = drawable.width != frame.width * fit || drawable.height != frame.height * fit || at.x != 0 || at.y != 0;
    if (banded)
        m_renderer->pushScissor(Rect(-vp.getMinX() / m_view->getScaleX(), -vp.getMinY() / m_view->getScaleY(),
                                     frame.width / m_view->getScaleX(), frame.height / m_view->getScaleY()));
    if (m_running) m_running->visit(m_renderer.get(), AffineTransform::identity());
    if (banded) m_renderer->popScissor();
    m_renderer->endFrame();
    CHECK_GL_ERROR_DEBUG();
    ++m_drawnFrames;
    if (m_drawOnlyChanges) {
        Signature sig;
        if (m_running) sig.node(m_running);
        m_drawnSignature = sig.h;
        m_rendererCountAfterDraw = m_renderer->getDrawCalls() + m_renderer->getQuadCount();
    }
    m_view->swapBuffers();  // headless: waits for the frame instead
}

bool Director::readFramePixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (!m_view) {
        log("Director: no view to read the frame from");
        return false;
    }
    // Quads still waiting in the renderer would otherwise be missing from the pixels read.
    m_renderer->flush();
    width = static_cast<int>(m_view->getDrawableSize().width);
    height = static_cast<int>(m_view->getDrawableSize().height);
    std::vector<unsigned char> raw(static_cast<size_t>(width) * height * 4);
    // The framebuffer bound on entry is put back after the read, so a caller that is drawing into
    // a canvas keeps its target.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
    return true;
}

bool Director::saveScreenshot(const std::string& pngPath) {
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    if (!readFramePixels(px, w, h)) {
        log("Director: cannot write screenshot %s: the frame could not be read", pngPath.c_str());
        return false;
    }
    // The screen is opaque: written without alpha, through the image's write-then-rename (a
    // new temporary, never a link planted at its name or the file's).
    Image image;
    bool ok = image.initWithRawData(px.data(), w, h) && image.saveToFile(pngPath, false);
    if (!ok) log("Director: cannot write screenshot %s", pngPath.c_str());
    return ok;
}

void Director::reset() {
    m_next = nullptr;
    std::vector<Scene*> stack;
    stack.swap(m_stack);
    if (m_running) {
        if (m_running->isRunning()) {
            m_running->onExitTransitionDidStart();
            m_running->onExit();
        }
        m_running->cleanup();
    }
    for (Scene* s : stack) {
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    for (Scene* s : stack) s->release();
    if (m_running) m_running->release();
    m_running = nullptr;
    AutoreleasePool::getInstance().clear();
    m_scheduler = std::make_unique<Scheduler>();
    m_actions = std::make_unique<ActionManager>();
    m_dispatcher = std::make_unique<EventDispatcher>();
    AutoreleasePool::getInstance().clear();
    for (Texture2D* t : m_leftBehind) t->release();
    m_leftBehind.clear();
    m_textures->removeAllTextures();
    m_programs->clear();
    if (m_view) m_view->input().clear();
    m_touchActive = false;
    m_cancelTouch = false;
    m_animating = true;
    m_ending = false;
    m_skipDrawing = false;
    m_totalTime = 0;
    m_frames = 0;
    m_drawnFrames = 0;
    m_drawOnlyChanges = false;
    m_drawnSignature = 0;
}

}  // namespace engine
