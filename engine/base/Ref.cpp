/*
 * Deletes an object once its last reference is released, and lets a shared pool hold references
 * that are given back when the pool is cleared.
 */
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++m_refCount; }

void Ref::release() {
    if (m_refCount == 0) {
        ENGINE_ASSERT(false, "release of an object with no references");
        return;
    }
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::clear() {
    std::vector<Ref*> objects;
    // Swapped out first, because a destructor run below may autorelease again and grow m_objects.
    objects.swap(m_objects);
    for (Ref* o : objects) o->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
