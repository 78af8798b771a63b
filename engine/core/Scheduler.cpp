#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

// Float sums of 1/60 s steps fall a hair short of round numbers; a second is a second.
static constexpr float kEpsilon = 1e-4f;

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    for (const auto& t : m_timers)
        if (!t->removed && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(const Callback& cb, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (Timer* t = find(key, target)) {
        // A one-shot (or a last repeat) that schedules its own key again from inside its
        // callback is about to end: the new request is a new timer, not an interval change.
        bool ending = t == m_firing && t->repeat != REPEAT_FOREVER && t->timesExecuted + 1 > t->repeat;
        if (!ending) {
            t->interval = interval;
            return;
        }
        t->removed = true;
    }
    auto t = std::make_unique<Timer>();
    t->callback = cb;
    t->target = target;
    t->key = key;
    t->interval = interval;
    t->delay = delay;
    t->repeat = repeat;
    t->useDelay = delay > 0;
    t->paused = paused || isTargetPaused(target);
    m_timers.push_back(std::move(t));
}

void Scheduler::purge() {
    if (m_updating) return;
    // Callbacks may hold the last reference to a node whose destructor unschedules again:
    // take the removed timers out first and let them go after the list is consistent.
    std::vector<std::unique_ptr<Timer>> dead;
    for (auto& t : m_timers)
        if (t->removed) dead.push_back(std::move(t));
    std::erase_if(m_timers, [](const auto& t) { return !t; });
    dead.clear();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = find(key, target)) t->removed = true;
    purge();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : m_timers)
        if (t->target == target) t->removed = true;
    std::erase(m_pausedTargets, target);
    purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const { return find(key, target) != nullptr; }

void Scheduler::pauseTarget(const void* target) {
    if (!isTargetPaused(target)) m_pausedTargets.push_back(target);
    for (auto& t : m_timers)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    std::erase(m_pausedTargets, target);
    for (auto& t : m_timers)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    m_updating = true;
    // Timers added during this pass start with the next frame.
    size_t count = m_timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = m_timers[i].get();
        if (t->removed || t->paused) continue;
        t->elapsed += dt;
        bool forever = t->repeat == REPEAT_FOREVER;
        while (!t->removed && !t->paused) {
            if (t->useDelay) {
                if (t->elapsed < t->delay - kEpsilon) break;
                float over = std::max(0.0f, t->elapsed - t->delay);
                m_firing = t;
                t->callback(t->elapsed);
                t->elapsed = over;
                t->useDelay = false;
                ++t->timesExecuted;
                if (!forever && t->timesExecuted > t->repeat) t->removed = true;
                if (t->interval == 0) break;
                continue;
            } else if (t->interval == 0) {
                m_firing = t;
                t->callback(dt);
                t->elapsed = 0;
                ++t->timesExecuted;
                if (!forever && t->timesExecuted > t->repeat) t->removed = true;
                break;
            } else {
                if (t->elapsed < t->interval - kEpsilon) break;
                float passed = t->elapsed;
                t->elapsed = std::max(0.0f, t->elapsed - t->interval);
                m_firing = t;
                t->callback(std::min(passed, t->interval));
                ++t->timesExecuted;
            }
            if (!forever && t->timesExecuted > t->repeat) t->removed = true;
        }
    }
    m_firing = nullptr;
    m_updating = false;
    purge();
}

}  // namespace engine
