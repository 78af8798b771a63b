// BaseScene: the base of every scene; a plain engine scene.
#pragma once

#include "engine/scene/Scene.h"

class BaseScene : public engine::Scene {
public:
    bool init() override { return engine::Scene::init(); }

protected:
    BaseScene() = default;
};

// create() for scene and layer classes: two-phase creation, null when init fails.
#define KITCHEN_CREATE_FUNC(T)          \
    static T* create() {                \
        T* p = new T();                 \
        if (p->init()) {                \
            p->autorelease();           \
            return p;                   \
        }                               \
        delete p;                       \
        return nullptr;                 \
    }
