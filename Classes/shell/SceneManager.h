// SceneManager: the only place that creates scenes and hands them to the Director.
// Every switch but the very first fades through white in 1 s; pops are immediate.
#pragma once

#include "engine/render/TextureCache.h"
#include "shell/SingleTon.h"

namespace engine {
class Scene;
}

class SceneManager : public SingleTon<SceneManager> {
public:
    void enterLoadingScene();
    void enterHomeScene();
    void enterSelectScene();
    void enterGameScene();
    void enterEatScene();
    void enterFavScene();
    void enterShareScene();
    void popScene();
    void popToRootScene();

    static constexpr float kFadeSeconds = 1.0f;

private:
    void showScene(engine::Scene* scene);
    void replaceScene(engine::Scene* scene);
    void switchTo(engine::Scene* scene, bool replace);
    // Before a screen is built: pictures nothing holds any more leave the cache and sounds
    // nothing plays are freed, so the new screen's do not come on top of them.
    static void tidyUp();
    // Tidies up, then builds the screen and switches to it (replacing the running one or
    // pushed over it). A screen that fades in is built with its pictures put away: they are
    // read when it comes on, halfway through the fade, after the screen it follows has let go.
    template <class Make>
    void enter(Make make, bool replace) {
        tidyUp();
        engine::Scene* scene = nullptr;
        {
            engine::TextureCache::Preparing preparing(textureCache(), fadesIn());
            scene = make();
        }
        switchTo(scene, replace);
    }
    static engine::TextureCache* textureCache();
    static bool fadesIn();  // a screen is showing: the next one fades in
};
