/*
 * Builds frame lists and plays them on a node as an interval action. An Animate retains its
 * Animation, takes its duration from delay, frame count and loops, and turns each progress value
 * into a frame counted over all loops. Only a change of that count reaches showFrame, which sets
 * the sprite's picture and then calls the callback. startWithTarget must run first, since it
 * resets the count and saves the picture that stop may put back.
 */
#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Frame switches within a microsecond of their time count as due (float rounding).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// --- Animation ---------------------------------------------------------------------------

Animation* Animation::create() { return createWith(new Animation(), true); }

// Empty names are dropped, so they take no time: three names with one empty, at 0.1 s each, give a
// loop of 0.2 s.
Animation* Animation::create(const std::vector<std::string>& files, float delay, unsigned loops) {
    Animation* a = create();
    for (const std::string& f : files) a->addSpriteFrameWithFile(f);
    a->m_delay = delay;
    a->m_loops = loops;
    return a;
}

Animation* Animation::createWithTextures(const std::vector<Texture2D*>& textures, float delay, unsigned loops) {
    Animation* a = create();
    for (Texture2D* t : textures) a->addSpriteFrameWithTexture(t);
    a->m_delay = delay;
    a->m_loops = loops;
    return a;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    if (file.empty()) {
        log("Animation: empty frame file name, ignored");
        return;
    }
    m_frames.push_back(Frame{file, RefPtr<Texture2D>(), Rect()});
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("Animation: null frame texture, ignored");
        return;
    }
    m_frames.push_back(Frame{std::string(), RefPtr<Texture2D>(texture), rect});
}

Animation* Animation::clone() const {
    Animation* a = create();
    // The copied frames share their textures through RefPtr; the list itself is separate, so
    // adding frames to one animation leaves the other alone.
    a->m_frames = m_frames;
    a->m_delay = m_delay;
    a->m_loops = m_loops;
    a->m_restore = m_restore;
    return a;
}

// --- Animate -----------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrameCount() == 0) {
        log("Animate: no animation or no frames");
        return nullptr;
    }
    auto* a = new Animate();
    animation->retain();
    a->m_animation = animation;
    // A loop count of 0 plays once, here and in update. The duration is fixed now: 4 frames of 0.1
    // s in 2 loops make 0.8 s, and later changes to the animation don't alter it.
    float loops = static_cast<float>(std::max(1u, animation->getLoops()));
    return createWith(a, a->initWithDuration(animation->getDuration() * loops));
}

Animate::~Animate() {
    if (m_animation) m_animation->release();
}

Animate* Animate::clone() const {
    // The clone shares this Animation rather than copying it.
    Animate* a = Animate::create(m_animation);
    if (a) a->m_onFrame = m_onFrame;
    return a;
}

Animate* Animate::reverse() const {
    Animation* backwards = Animation::create();
    const auto& frames = m_animation->getFrames();
    for (size_t i = frames.size(); i-- > 0;) {
        if (frames[i].texture)
            backwards->addSpriteFrameWithTexture(frames[i].texture.get(), frames[i].rect);
        else
            backwards->addSpriteFrameWithFile(frames[i].file);
    }
    backwards->setDelayPerUnit(m_animation->getDelayPerUnit());
    backwards->setLoops(m_animation->getLoops());
    backwards->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    Animate* a = Animate::create(backwards);
    if (a) a->m_onFrame = m_onFrame;
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has the number -1, so the first update shows its frame even when that is frame 0.
    m_frame = -1;
    m_unit = -1;
    m_haveOriginal = false;
    m_originalTexture.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        m_originalTexture = RefPtr<Texture2D>(sprite->getTexture());
        m_originalRect = sprite->getTextureRect();
        // Set only after the cast succeeded; stop relies on this for its static_cast.
        m_haveOriginal = true;
    }
}

void Animate::stop() {
    if (m_haveOriginal && m_target && m_animation->getRestoreOriginalFrame()) {
        auto* sprite = static_cast<Sprite*>(m_target);
        sprite->setTexture(m_originalTexture.get());
        sprite->setTextureRect(m_originalRect);
    }
    // Cleared so that a second stop doesn't restore the picture again.
    m_haveOriginal = false;
    m_originalTexture.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!m_target) return;
    const long frames = static_cast<long>(m_animation->getFrameCount());
    const long units = frames * static_cast<long>(std::max(1u, m_animation->getLoops()));
    const double delay = m_animation->getDelayPerUnit();
    // The last unit stands when t reaches 1 or the delay is not positive, which also avoids
    // dividing by zero.
    long unit = units - 1;
    if (t < 1 && delay > 0) {
        double now = std::max(0.0, static_cast<double>(t) * m_duration);
        // With 3 frames of 0.1 s in 2 loops, t = 0.5 gives 0.3 s and unit 3, which is frame 0 of
        // the second loop. A long step goes straight to its unit, and the frames between are not
        // shown.
        unit = std::clamp(static_cast<long>(std::floor((now + kTimeEpsilon) / delay)), 0L, units - 1);
    }
    // Comparing units, not frame indexes, lets a one-frame animation call back in every loop it
    // reaches.
    if (unit == m_unit) return;
    m_unit = unit;
    showFrame(static_cast<int>(unit % frames));
}

void Animate::showFrame(int index) {
    m_frame = index;
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
        const Animation::Frame& f = m_animation->getFrames()[static_cast<size_t>(index)];
        if (f.texture) {
            sprite->setTexture(f.texture.get());
            bool whole = f.rect.size.width <= 0 || f.rect.size.height <= 0;
            sprite->setTextureRect(whole ? Rect(Vec2(), f.texture->getContentSize()) : f.rect);
        } else {
            sprite->setTexture(f.file);  // the cache logs a picture it cannot load
        }
    }
    if (m_onFrame) m_onFrame(index);
}

}  // namespace engine
