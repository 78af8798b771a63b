/*
 * Keeps one flat list of action and target pairs and steps it by index in update(). Each entry
 * holds a reference on its action but none on its target. Removing only marks an entry; purge()
 * does the erasing and does nothing while update() is looping, so the indexes stay valid when a
 * callback adds or removes actions. A pause is stored on the entries and in a list of targets,
 * which covers actions added later.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (auto& e : m_entries) e.action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    bool targetPaused = std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
    m_entries.push_back(Entry{action, target, paused || targetPaused, false});
    action->startWithTarget(target);
}

void ActionManager::purge() {
    if (m_updating) return;
    // Collect before erasing: remove_if leaves unspecified entries behind the kept ones.
    std::vector<Action*> dead;
    for (const Entry& e : m_entries)
        if (e.removed) dead.push_back(e.action);
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
    // Released last, so a destructor that calls back into the manager finds the list already
    // consistent.
    for (Action* a : dead) a->release();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : m_entries)
        if (e.action == action && !e.removed) {
            // Marked without calling the action's stop(); update() does that, for actions that are
            // done.
            e.removed = true;
            break;
        }
    purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : m_entries)
        if (e.target == target) e.removed = true;
    // Forgets the pause too, so actions added to this target later do not begin paused.
    std::erase(m_pausedTargets, target);
    purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : m_entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            break;
        }
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& e : m_entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

// Counts paused entries as well.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (auto& e : m_entries)
        if (!e.removed && e.target == target) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) == m_pausedTargets.end())
        m_pausedTargets.push_back(target);
    for (auto& e : m_entries)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    std::erase(m_pausedTargets, target);
    // Also wakes entries that were added with paused set.
    for (auto& e : m_entries)
        if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Actions added while stepping start on the next frame.
    size_t count = m_entries.size();
    // Entries are looked up by index each time, since an action added during a step can reallocate
    // m_entries.
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || m_entries[i].paused) continue;
        Action* a = m_entries[i].action;
        Node* target = m_entries[i].target;
        // A callback inside the action may remove and free its own node: keep both alive.
        a->retain();
        target->retain();
        a->step(dt);
        // The step may have removed it (a callback stopping its own node's actions).
        if (!m_entries[i].removed && a->isDone()) {
            a->stop();
            m_entries[i].removed = true;
        }
        target->release();
        a->release();
    }
    m_updating = false;
    purge();
}

}  // namespace engine
