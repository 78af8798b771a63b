// ParticleSystem: a point emitter described by a particle-designer property list.
//
// The file is an XML property list (<plist><dict><key>name</key><real>1</real>...), with
// the usual keys: maxParticles, duration (-1 for ever), particleLifespan, emitterType
// (0 gravity, 1 radius), angle, speed, gravityx/y, radial and tangential acceleration,
// sourcePositionx/y and their variance, start/finish particle size (finish -1 = keep the
// start size), rotationStart/End, start/finish colours, blendFuncSource/Destination and
// textureFileName (looked up beside the file first, then under the resource root). Each
// "X" has an "XVariance": a particle takes X + XVariance * r with r uniform in [-1, 1],
// from std::rand() (the game seeds it).
//
// Particles are emitted at maxParticles / particleLifespan per second from the node's
// origin (its position in the parent). By default they move freely in the world: moving
// the emitter, or its parents, leaves the living particles where they are. Relative keeps
// them in the parent's space (the parent carries them, the emitter does not); Grouped
// moves them with the emitter. All particles are drawn as quads of one texture, so they
// go to the renderer as one draw call.
//
// The emitter runs from onEnter (on the Director's clock). With auto-remove it leaves its
// parent once it has stopped emitting and its last particle has died.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class Mode { Gravity = 0, Radius = 1 };
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;
    // More would not fit one draw call.
    static constexpr unsigned kMaxParticles = 16000;

    // Null and one log line when the file is missing, is not a property list, or names no
    // picture that can be loaded.
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    // `values` are the dictionary's keys and texts; `directory` is where the file was.
    bool initWithDictionary(const std::map<std::string, std::string>& values, const std::string& directory);

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void listTextures(std::vector<Texture2D*>& out) const override;

    // Stops emitting; living particles go on until they die.
    void stopSystem();
    // Starts again from the beginning, without the living particles.
    void resetSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_count >= m_total; }
    unsigned getParticleCount() const { return m_count; }
    unsigned getTotalParticles() const { return m_total; }
    void setTotalParticles(unsigned n);

    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void setPositionType(PositionType t) { m_positionType = t; }
    PositionType getPositionType() const { return m_positionType; }
    Mode getEmitterMode() const { return m_mode; }

    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    float getElapsed() const { return m_elapsed; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    float getEmissionRate() const { return m_emissionRate; }
    void setLife(float s) { m_life = s; }
    float getLife() const { return m_life; }
    void setLifeVar(float s) { m_lifeVar = s; }
    float getLifeVar() const { return m_lifeVar; }
    void setAngle(float degrees) { m_angle = degrees; }
    float getAngle() const { return m_angle; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }
    float getAngleVar() const { return m_angleVar; }
    void setSpeed(float s) { m_speed = s; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float s) { m_speedVar = s; }
    float getSpeedVar() const { return m_speedVar; }
    void setGravity(Vec2 g) { m_gravity = g; }
    Vec2 getGravity() const { return m_gravity; }
    void setRadialAccel(float a) { m_radialAccel = a; }
    float getRadialAccel() const { return m_radialAccel; }
    void setTangentialAccel(float a) { m_tangentialAccel = a; }
    float getTangentialAccel() const { return m_tangentialAccel; }
    // Where particles start, relative to the emitter, and how far they may stray from it.
    void setSourcePosition(Vec2 p) { m_sourcePosition = p; }
    Vec2 getSourcePosition() const { return m_sourcePosition; }
    void setPosVar(Vec2 v) { m_posVar = v; }
    Vec2 getPosVar() const { return m_posVar; }
    void setStartSize(float s) { m_startSize = s; }
    float getStartSize() const { return m_startSize; }
    void setStartSizeVar(float s) { m_startSizeVar = s; }
    void setEndSize(float s) { m_endSize = s; }
    float getEndSize() const { return m_endSize; }
    void setEndSizeVar(float s) { m_endSizeVar = s; }
    void setStartSpin(float degrees) { m_startSpin = degrees; }
    void setEndSpin(float degrees) { m_endSpin = degrees; }
    void setStartColor(Color4F c) { m_startColor = c; }
    Color4F getStartColor() const { return m_startColor; }
    void setStartColorVar(Color4F c) { m_startColorVar = c; }
    void setEndColor(Color4F c) { m_endColor = c; }
    Color4F getEndColor() const { return m_endColor; }
    void setEndColorVar(Color4F c) { m_endColorVar = c; }

    // As read from the file; with a premultiplied texture a SRC_ALPHA source is drawn as ONE.
    void setBlendFunc(BlendFunc b) { m_blend = b; }
    BlendFunc getBlendFunc() const { return m_blend; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }

    ~ParticleSystem() override;

protected:
    ParticleSystem() = default;

    struct Particle {
        Vec2 origin;  // the emitter where it was emitted, in the position type's space
        Vec2 pos;     // offset from origin
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void addParticle();
    Vec2 emitterOrigin() const;
    AffineTransform spaceToNode() const;

    std::vector<Particle> m_particles;
    unsigned m_count = 0, m_total = 0;
    bool m_active = true;
    bool m_autoRemove = false;
    float m_elapsed = 0, m_emitCounter = 0;
    PositionType m_positionType = PositionType::Free;
    Mode m_mode = Mode::Gravity;

    float m_duration = DURATION_INFINITY;
    float m_emissionRate = 0;
    float m_life = 1, m_lifeVar = 0;
    float m_angle = 90, m_angleVar = 0;
    float m_speed = 0, m_speedVar = 0;
    Vec2 m_gravity;
    float m_radialAccel = 0, m_radialAccelVar = 0;
    float m_tangentialAccel = 0, m_tangentialAccelVar = 0;
    float m_startRadius = 0, m_startRadiusVar = 0, m_endRadius = 0, m_endRadiusVar = 0;
    float m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;
    Vec2 m_sourcePosition, m_posVar;
    float m_startSize = 0, m_startSizeVar = 0, m_endSize = 0, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
    Color4F m_startColor, m_startColorVar{0, 0, 0, 0}, m_endColor, m_endColorVar{0, 0, 0, 0};
    BlendFunc m_blend = BlendFunc::premultiplied();
    Texture2D* m_texture = nullptr;  // retained
};

// The quad-drawing emitter (the only kind there is); kept as its own name for callers.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);

protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
