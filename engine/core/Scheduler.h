// Scheduler: callbacks on the Director's clock, keyed by (target, key).
//
// A callback with interval 0 runs every frame. With an interval it runs each time that
// much time has gone by (several times in one long frame if need be), first after
// `delay`, then `repeat` more times (REPEAT_FOREVER for ever). Callbacks of a paused
// target wait. Adding or removing callbacks from inside a callback is safe.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;
    using Callback = std::function<void(float)>;

    // Re-scheduling an existing (target, key) only changes its interval, except from inside
    // the callback of a timer that is about to end, which starts a new timer.
    void schedule(const Callback& cb, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);
    void setTimeScale(float s) { m_timeScale = s; }

private:
    struct Timer {
        Callback callback;
        const void* target;
        std::string key;
        float interval, delay, elapsed = 0;
        unsigned repeat, timesExecuted = 0;
        bool useDelay;
        bool paused;
        bool removed = false;
    };
    Timer* find(const std::string& key, const void* target) const;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<const void*> m_pausedTargets;
    void purge();
    bool m_updating = false;
    Timer* m_firing = nullptr;  // the timer whose callback runs now
    float m_timeScale = 1;
};

}  // namespace engine
