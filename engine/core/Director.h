// Director: the scene stack, the design resolution and the frame loop.
//
// One frame (mainLoop): hand out queued input, advance the scheduler and the actions by
// dt, switch to the next scene if one is waiting, draw, drain the autorelease pool.
// Scene switches requested during a frame happen at the next frame. Headless runs pass
// a fixed 1/60 s; windowed runs pass the measured time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/event/Touch.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLProgramCache;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class Texture2D;
class NotificationCenter;

class Director {
public:
    static Director* getInstance();

    // The view is owned by the caller; set null before destroying it.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }
    // Design resolution (window size in points), visible size and origin.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // --- scenes ---
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return m_running; }
    size_t getSceneCount() const { return m_stack.size(); }
    Scene* getSceneAt(size_t i) const { return i < m_stack.size() ? m_stack[i] : nullptr; }
    bool isSceneInStack(const Scene* s) const;
    bool isSendCleanupToScene() const { return m_sendCleanup; }

    // --- frame loop ---
    void mainLoop(float dt);
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(float seconds) { m_interval = seconds; }
    float getAnimationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    // Ends the game: the host's loop sees isEnding() and exits.
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }
    // Frames that nobody reads back may skip drawing (long headless play-throughs).
    void setSkipDrawing(bool skip) { m_skipDrawing = skip; }
    bool isSkipDrawing() const { return m_skipDrawing; }
    double getTotalTime() const { return m_totalTime; }
    // Frames drawn since the start.
    unsigned long getDrawnFrames() const { return m_drawnFrames; }
    // A window that shows the same picture again need not draw it again: with this on, a
    // frame is drawn only when input arrived, something on the stage moved or changed its
    // look, something drew into a canvas, or the view asked for it (a new window shape).
    // Particles and transitions count as always moving.
    void setDrawOnlyChanges(bool on) { m_drawOnlyChanges = on; }
    bool isDrawOnlyChanges() const { return m_drawOnlyChanges; }
    unsigned long getTotalFrames() const { return m_frames; }

    // Called with the app's background/foreground events (InputEvent kinds).
    void setAppEventHandler(std::function<void(bool toBackground)> h) { m_appEvents = std::move(h); }

    // Draws the running scene now (used for screenshots and canvases that read back).
    void drawScene();
    // Reads the last drawn frame (RGBA rows, top first). False without a view.
    bool readFramePixels(std::vector<unsigned char>& rgba, int& width, int& height);
    bool saveScreenshot(const std::string& pngPath);

    // Input from the host or the test harness, in world points.
    void queueTouch(TouchPhase phase, Vec2 world);
    void queueKey(KeyCode code, bool pressed);

    // Drops every scene, callback, action, listener, texture and program (between tests,
    // and before the GL context goes away).
    void reset();

    // After a screen change (and when a transition turns from one screen to the other): what
    // the covered screens alone show is put away, what the running one shows is brought back.
    void settleTextures();

    // A picture used for a moment (to compose another): it leaves the cache at the end of this
    // frame if nothing holds it then.
    void dropAfterThisFrame(Texture2D* texture);

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actions.get(); }
    EventDispatcher* getEventDispatcher() const { return m_dispatcher.get(); }
    Renderer* getRenderer() const { return m_renderer.get(); }
    TextureCache* getTextureCache() const { return m_textures.get(); }
    GLProgramCache* getProgramCache() const { return m_programs.get(); }
    Touch* getCurrentTouch() const { return m_touch; }
    // Ends the touch held now, if any, as cancelled (what it carries goes home), before the
    // next input is handed out: a question put over the screen must not leave a tool under
    // it still following the finger.
    void cancelTouch() { m_cancelTouch = true; }

private:
    Director();
    void setNextScene();
    // Frees, from the cache, what only the screens that have gone used.
    void dropLeftBehind();
    bool processInput();  // true when some input was handed out
    bool frameChanged(bool hadInput);
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actions;
    std::unique_ptr<EventDispatcher> m_dispatcher;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<GLProgramCache> m_programs;
    GLView* m_view = nullptr;
    std::vector<Scene*> m_stack;  // retained
    std::vector<Texture2D*> m_leftBehind;  // retained: the textures of screens that have gone
    Scene* m_running = nullptr;   // retained
    Scene* m_next = nullptr;      // not retained (it is in the stack)
    bool m_sendCleanup = false;
    bool m_animating = true;
    bool m_ending = false;
    bool m_skipDrawing = false;
    bool m_displayStats = false;
    bool m_glReady = false;
    float m_interval = 1.0f / 60;
    double m_totalTime = 0;
    unsigned long m_frames = 0;
    unsigned long m_drawnFrames = 0;
    bool m_drawOnlyChanges = false;
    unsigned long long m_drawnSignature = 0;
    unsigned long m_rendererCountAfterDraw = 0;
    Touch* m_touch = nullptr;
    bool m_touchActive = false;
    bool m_cancelTouch = false;
    void cancelHeldTouch();
    std::function<void(bool)> m_appEvents;
};

}  // namespace engine
