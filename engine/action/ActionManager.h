// ActionManager: runs every node's actions once per frame, in the order they were added.
// Removing actions (or whole targets) from inside an action's callback is safe.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained
        Node* target;
        bool paused;
        bool removed;
    };
    std::vector<Entry> m_entries;
    std::vector<Node*> m_pausedTargets;
    bool m_updating = false;
    void purge();
};

}  // namespace engine
