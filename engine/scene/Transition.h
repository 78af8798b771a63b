// TransitionFade: the running scene fades into a colour, then the new scene fades out of it.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return m_in; }
    Scene* getOutScene() const { return m_out; }
    float getDuration() const { return m_duration; }
    // The Director hands over what was on screen before the transition.
    void setOutScene(Scene* out);
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Only the screen it shows now: the one it leaves, then (showsInScene) the one it leads to.
    void listTextures(std::vector<Texture2D*>& out) const override;
    virtual bool showsInScene() const { return true; }

public:
    ~TransitionScene() override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float t, Scene* scene);
    void finish();
    Scene* m_in = nullptr;   // retained
    Scene* m_out = nullptr;  // retained
    float m_duration = 0;
    bool m_finished = false;
};

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    void onEnter() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    bool showsInScene() const override { return m_elapsed >= half(); }

private:
    TransitionFade() = default;
    float half() const;
    void tick(float dt);
    Color3B m_fadeColor;
    float m_elapsed = 0;
};

}  // namespace engine
