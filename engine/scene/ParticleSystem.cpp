/*
 * Reads a particle emitter from an XML property list and then emits, moves and draws its
 * particles. initWithFile() flattens the list into a string map, and initWithDictionary() turns
 * that into base values and variances, from which addParticle() rolls each new particle. The
 * living particles are the first m_count entries of m_particles, a vector sized once for the whole
 * system; update() fills and compacts that range and draw() walks it. Each particle keeps its
 * rates of change per second, so a step only adds rate times dt. A stopped system emits nothing
 * more, but its remaining particles live out their time.
 */
#include "engine/scene/ParticleSystem.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// One mebibyte, the most that initWithFile() lets getContents read.
constexpr size_t kMostDescriptionBytes = 1 << 20;

// One with one-minus-source-alpha is the usual pair for premultiplied colour, and it is the
// default when the description names no factors.
constexpr unsigned kGLOne = 1, kGLSrcAlpha = 0x0302, kGLOneMinusSrcAlpha = 0x0303;

// GL blend factors are small whole numbers; anything else in a file falls back.
unsigned blendFactor(float v, unsigned fallback) {
    // The range is tested before the cast, because converting a float that does not fit an
    // unsigned is undefined. 770 passes unchanged; -1 and NaN give the fallback.
    return v >= 0 && v <= 0xFFFF ? static_cast<unsigned>(v) : fallback;
}

// Uniform in [-1, 1].
float randomMinus1To1() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f; }

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

using Dict = std::map<std::string, std::string>;

// A missing key, text that is no number and a value out of a float's range all give the fallback.
// Text after the number is ignored, so "12px" reads as 12.
float number(const Dict& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    const std::string& s = it->second;
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(*b))) ++b;
    // from_chars accepts a leading minus but neither a plus nor spaces, so both are stepped over
    // first.
    if (b < e && *b == '+') ++b;
    float v = fallback;
    // from_chars ignores the locale: "0.5" is a half everywhere.
    auto [end, ec] = std::from_chars(b, e, v);
    (void)end;
    return ec == std::errc() ? v : fallback;
}

Color4F colour(const Dict& d, const char* prefix) {
    // Keys are the prefix with the channel's name glued on, such as "startColorRed". A missing
    // channel counts as 0, alpha included.
    auto channel = [&](const char* name) { return number(d, std::string(prefix).append(name).c_str()); };
    return Color4F{channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash stays on, so a file name can be appended directly: "fx/star.plist" gives "fx/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Beside the description first, then under the resource root. Empty when neither exists.
std::string findPicture(const std::string& name, const std::string& directory) {
    FileUtils* files = FileUtils::getInstance();
    if (name.empty()) return {};
    if (name[0] == '/') return files->isFileExist(name) ? name : std::string();
    if (!directory.empty() && files->isFileExist(directory + name)) return directory + name;
    std::string full = files->fullPathForFilename(name);
    return files->isFileExist(full) ? full : std::string();
}

// Through the picture loader's checks, quietly: the caller gives the one log line.
Texture2D* loadTexture(const std::string& full) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (Texture2D* t = cache->getTextureForKey(full)) return t;
    SDL_Surface* surface = Image::loadSurface(full, nullptr);
    if (!surface) return nullptr;
    Texture2D* t = Texture2D::createWithLoadedSurface(surface);
    if (!t) return nullptr;
    t->setPath(full);
    // Registered under the full path, so the next system with the same picture finds it in the
    // lookup above.
    cache->addTexture(full, t);
    return t;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    return createWith(p, p->initWithFile(plistFile));
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* p = new ParticleSystemQuad();
    return createWith(p, p->initWithFile(plistFile));
}

ParticleSystem::~ParticleSystem() {
    if (m_texture) m_texture->release();
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    // A description is a few kilobytes; one far larger is not one (and would be held and
    // parsed whole).
    std::string text, why;
    if (!FileUtils::getInstance()->getContents(full, text, kMostDescriptionBytes, &why)) {
        log("ParticleSystem: cannot read %s: %s", plistFile.c_str(), why.c_str());
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        log("ParticleSystem: %s is not XML: %s at byte %lld", plistFile.c_str(), result.description(),
            static_cast<long long>(result.offset));
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        log("ParticleSystem: %s is not a property list with a dictionary", plistFile.c_str());
        return false;
    }
    Dict values;
    // Keys and values are siblings in the list, each value right after its key. pugixml drops
    // comments and blank text by default, so the next sibling is the value element itself. A key
    // that appears twice keeps its last value.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        std::string& slot = values[key.text().get()];
        // <true/> and <false/> carry their value in the element's name.
        if (std::strcmp(value.name(), "true") == 0 || std::strcmp(value.name(), "false") == 0)
            slot.assign(1, value.name()[0] == 't' ? '1' : '0');
        else
            slot = value.text().get();
    }
    // The folder comes from the resolved path, not from the name passed in, so the picture is
    // sought beside the file actually read.
    return initWithDictionary(values, folderOf(full));
}

bool ParticleSystem::initWithDictionary(const Dict& d, const std::string& directory) {
    if (!Node::init()) return false;
    float maxParticles = number(d, "maxParticles");
    // Written as a negation so that NaN is refused too.
    if (!(maxParticles >= 1)) {
        log("ParticleSystem: no particles (maxParticles %g) in %s", maxParticles, directory.c_str());
        return false;
    }
    auto it = d.find("textureFileName");
    std::string picture = it == d.end() ? std::string() : it->second;
    std::string path = findPicture(picture, directory);
    Texture2D* texture = path.empty() ? nullptr : loadTexture(path);
    if (!texture) {
        log("ParticleSystem: no usable picture \"%s\" beside %s", picture.c_str(), directory.c_str());
        return false;
    }
    setTexture(texture);
    // The limit is applied while the value is still a float; a huge count would not survive the
    // cast to unsigned.
    setTotalParticles(static_cast<unsigned>(std::min(maxParticles, static_cast<float>(kMaxParticles))));

    m_duration = number(d, "duration", DURATION_INFINITY);
    m_life = number(d, "particleLifespan", 1);
    m_lifeVar = number(d, "particleLifespanVariance");
    // Keeps a full system full: 100 particles that live 2 seconds need 50 new ones a second. It
    // uses m_total, so it must come after setTotalParticles() has applied the limit.
    m_emissionRate = m_life > 0 ? static_cast<float>(m_total) / m_life : 0;
    m_mode = number(d, "emitterType") == 1 ? Mode::Radius : Mode::Gravity;
    m_angle = number(d, "angle");
    m_angleVar = number(d, "angleVariance");
    m_speed = number(d, "speed");
    m_speedVar = number(d, "speedVariance");
    m_gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    m_radialAccel = number(d, "radialAcceleration");
    // Two spellings of this key are accepted; the longer one counts only when the shorter is
    // missing or unreadable. The tangential variance below works the same way.
    m_radialAccelVar = number(d, "radialAccelVariance", number(d, "radialAccelerationVariance"));
    m_tangentialAccel = number(d, "tangentialAcceleration");
    m_tangentialAccelVar = number(d, "tangentialAccelVariance", number(d, "tangentialAccelerationVariance"));
    // The maximum is where a particle starts and the minimum is where it ends, so in Radius mode
    // particles usually travel inwards.
    m_startRadius = number(d, "maxRadius");
    m_startRadiusVar = number(d, "maxRadiusVariance");
    m_endRadius = number(d, "minRadius");
    m_endRadiusVar = number(d, "minRadiusVariance");
    m_rotatePerSecond = number(d, "rotatePerSecond");
    m_rotatePerSecondVar = number(d, "rotatePerSecondVariance");
    m_sourcePosition = Vec2(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    m_posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    m_startSize = number(d, "startParticleSize");
    m_startSizeVar = number(d, "startParticleSizeVariance");
    // Without a finish size the marker value stays, and addParticle() then leaves the size
    // constant.
    m_endSize = number(d, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    m_endSizeVar = number(d, "finishParticleSizeVariance");
    m_startSpin = number(d, "rotationStart");
    m_startSpinVar = number(d, "rotationStartVariance");
    m_endSpin = number(d, "rotationEnd");
    m_endSpinVar = number(d, "rotationEndVariance");
    m_startColor = colour(d, "startColor");
    m_startColorVar = colour(d, "startColorVariance");
    m_endColor = colour(d, "finishColor");
    m_endColorVar = colour(d, "finishColorVariance");
    m_blend = BlendFunc{blendFactor(number(d, "blendFuncSource", kGLOne), kGLOne),
                        blendFactor(number(d, "blendFuncDestination", kGLOneMinusSrcAlpha), kGLOneMinusSrcAlpha)};
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    // The new texture is retained before the old one is released, so the order stays right even if
    // the old one's release would free something the new one depends on.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void ParticleSystem::setTotalParticles(unsigned n) {
    n = std::min(n, kMaxParticles);
    m_total = n;
    m_particles.resize(n);
    // Shrinking drops the particles at the end of the range, and m_count must follow or update()
    // and draw() would index past the vector. The emission rate stays as it was.
    m_count = std::min(m_count, n);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Here rather than at creation: cleanup() on an earlier removal dropped the callback.
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    // Living particles are left alone: the second half of update() runs whether the system is
    // active or not, so they fade out normally.
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    // Living particles vanish at once. The vector keeps its size, and addParticle() overwrites the
    // old entries.
    m_count = 0;
}

// Where the node stands at a particle's birth, in the space its particles live in: world for Free,
// parent for Relative. Grouped particles live in the node's own space and need no offset.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (m_positionType) {
        case PositionType::Free: return getNodeToWorldTransform().apply(Vec2());
        case PositionType::Relative: return getNodeToParentTransform().apply(Vec2());
        case PositionType::Grouped: break;
    }
    return Vec2();
}

// From the space the particles live in to this node's own space.
AffineTransform ParticleSystem::spaceToNode() const {
    switch (m_positionType) {
        case PositionType::Free: return getNodeToWorldTransform().inverse();
        case PositionType::Relative: return getNodeToParentTransform().inverse();
        case PositionType::Grouped: break;
    }
    return AffineTransform::identity();
}

void ParticleSystem::addParticle() {
    if (m_count >= m_total) return;
    Particle& p = m_particles[m_count++];
    // The slot may hold a dead particle. Clearing it matters because some fields, such as
    // deltaSize or those of the other mode, are not set on every path below.
    p = Particle();
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * randomMinus1To1());
    p.origin = emitterOrigin();
    p.pos = Vec2(m_sourcePosition.x + m_posVar.x * randomMinus1To1(),
                 m_sourcePosition.y + m_posVar.y * randomMinus1To1());
    // Per-unit-of-life rates; a particle without life dies at its first update anyway.
    float perLife = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    Color4F start{clamp01(m_startColor.r + m_startColorVar.r * randomMinus1To1()),
                  clamp01(m_startColor.g + m_startColorVar.g * randomMinus1To1()),
                  clamp01(m_startColor.b + m_startColorVar.b * randomMinus1To1()),
                  clamp01(m_startColor.a + m_startColorVar.a * randomMinus1To1())};
    Color4F end{clamp01(m_endColor.r + m_endColorVar.r * randomMinus1To1()),
                clamp01(m_endColor.g + m_endColorVar.g * randomMinus1To1()),
                clamp01(m_endColor.b + m_endColorVar.b * randomMinus1To1()),
                clamp01(m_endColor.a + m_endColorVar.a * randomMinus1To1())};
    p.color = start;
    // Rates per second that reach the end value just as life runs out: alpha going from 1 to 0
    // over 2 seconds changes by -0.5 a second.
    p.deltaColor = Color4F{(end.r - start.r) * perLife, (end.g - start.g) * perLife, (end.b - start.b) * perLife,
                           (end.a - start.a) * perLife};

    float startSize = std::max(0.0f, m_startSize + m_startSizeVar * randomMinus1To1());
    p.size = startSize;
    if (m_endSize != START_SIZE_EQUAL_TO_END_SIZE) {
        float endSize = std::max(0.0f, m_endSize + m_endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - startSize) * perLife;
    }
    float startSpin = m_startSpin + m_startSpinVar * randomMinus1To1();
    float endSpin = m_endSpin + m_endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perLife;

    float angle = degreesToRadians(m_angle + m_angleVar * randomMinus1To1());
    if (m_mode == Mode::Gravity) {
        float speed = m_speed + m_speedVar * randomMinus1To1();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = m_radialAccel + m_radialAccelVar * randomMinus1To1();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomMinus1To1();
    } else {
        float startRadius = m_startRadius + m_startRadiusVar * randomMinus1To1();
        // The marker means the radius stays the same, and copying the start value makes the rate
        // below exactly 0.
        float endRadius = m_endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                              ? startRadius
                              : m_endRadius + m_endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perLife;
        p.angle = angle;
        // Holds radians per second despite its name, since update() adds it to p.angle, which is
        // in radians.
        p.degreesPerSecond = degreesToRadians(m_rotatePerSecond + m_rotatePerSecondVar * randomMinus1To1());
        // Replaces the position rolled earlier, so the source position variance has no effect in
        // Radius mode.
        p.pos = m_sourcePosition + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
}

void ParticleSystem::update(float dt) {
    if (m_active) {
        if (m_emissionRate > 0) {
            float interval = 1.0f / m_emissionRate;
            // A full system does not save up particles for later.
            if (m_count < m_total) m_emitCounter += dt;
            // Time left over carries to the next frame: at 50 a second the interval is 0.02, so a
            // step of 0.05 emits two particles and keeps 0.01.
            while (m_count < m_total && m_emitCounter > interval) {
                addParticle();
                m_emitCounter -= interval;
            }
        }
        // The clock runs even when nothing is emitted (no life, no rate), so such a system
        // still finishes and, with auto-remove, leaves its parent.
        m_elapsed += dt;
        if (m_duration != DURATION_INFINITY && m_duration < m_elapsed) stopSystem();
    }

    // New particles are aged in the same call. The index moves on only past a survivor: if entry 2
    // of 5 dies, entry 4 is copied into it and must still get its own step.
    for (unsigned i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (!(p.timeToLive > 0)) {
            // The last one takes its place; order does not matter for additive sparkles.
            p = m_particles[--m_count];
            continue;
        }
        if (m_mode == Mode::Gravity) {
            Vec2 radial;
            // p.pos leaves out the birth origin, so the radial pull is measured from the emitter's
            // own point. Exactly on that point there is no direction, and radial stays zero
            // instead of dividing by zero.
            float len = p.pos.length();
            if (len > 0) radial = p.pos / len;
            // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_gravity;
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = m_sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        // Kept from going negative, which would turn the quad inside out. Colours may drift
        // outside 0 to 1 here, since draw() clamps them.
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits until emission has ended and the last particle is gone, so nothing visible is cut off
    // by the removal.
    if (!m_active && m_count == 0 && m_autoRemove && m_parent) {
        unscheduleUpdate();
        // We are inside our own callback: let the pool, not the parent, drop the last reference.
        retain();
        m_parent->removeChild(this, true);
        autorelease();
    }
}

void ParticleSystem::listTextures(std::vector<Texture2D*>& out) const {
    if (m_texture) out.push_back(m_texture);
    Node::listTextures(out);
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    if (m_count == 0 || !m_texture || m_displayedOpacity == 0) return;
    AffineTransform m = transform * spaceToNode();
    bool premultiplied = m_texture->hasPremultipliedAlpha();
    BlendFunc blend = m_blend;
    if (premultiplied && blend.src == kGLSrcAlpha) blend.src = kGLOne;  // the colour carries the alpha already
    GLProgram* program = m_program ? m_program : Director::getInstance()->getProgramCache()->getDefault();
    const float opacity = m_displayedOpacity / 255.0f;
    const float tint[3] = {m_displayedColor.r / 255.0f, m_displayedColor.g / 255.0f, m_displayedColor.b / 255.0f};
    // Adding a half rounds to the nearest step: 0.5 becomes 128, not 127.
    auto byte = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    for (unsigned i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        Vec2 c = p.origin + p.pos;
        float half = p.size / 2;
        float rad = -degreesToRadians(p.rotation);  // clockwise, like nodes
        float cs = std::cos(rad), sn = std::sin(rad);
        // Turns a corner about the particle's centre first and then maps it to the renderer's
        // space, so the node's own rotation and scale act on the whole quad.
        auto corner = [&](float x, float y) { return m.apply(Vec2(c.x + x * cs - y * sn, c.y + x * sn + y * cs)); };
        Vec2 p0 = corner(-half, -half), p1 = corner(half, -half), p2 = corner(-half, half), p3 = corner(half, half);
        float a = clamp01(p.color.a) * opacity;
        // A premultiplied texture needs the tint premultiplied as well. For full red at alpha 0.5
        // under a node opacity of 0.5, a is 0.25 and red becomes 64; with straight alpha red stays
        // 255 and only the alpha byte is 64.
        float k = premultiplied ? a : 1.0f;
        uint8_t r = byte(p.color.r * tint[0] * k), g = byte(p.color.g * tint[1] * k), b = byte(p.color.b * tint[2] * k);
        uint8_t ab = byte(a);
        // Corners run bottom left, bottom right, top left, top right, with v = 0 at the top of the
        // picture.
        Vertex v[4] = {{p0.x, p0.y, r, g, b, ab, 0, 1},
                       {p1.x, p1.y, r, g, b, ab, 1, 1},
                       {p2.x, p2.y, r, g, b, ab, 0, 0},
                       {p3.x, p3.y, r, g, b, ab, 1, 0}};
        renderer->addQuad(m_texture, program, blend, v);
    }
}

}  // namespace engine
