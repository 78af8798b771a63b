// Ref: intrusive reference counting with an autorelease pool.
//
// An object starts with one reference owned by whoever created it. `autorelease()`
// hands that reference to the pool, which releases it when it is drained (once per
// frame, by the Director). A parent node retains its children. `create()` factories
// return autoreleased objects or null.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

public:
    virtual ~Ref();

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned m_refCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object) { m_objects.push_back(object); }
    // Releases every object added since the last drain (objects added while draining wait
    // for the next one).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

// Retaining smart pointer for references held outside the scene graph.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~RefPtr() { if (m_p) m_p->release(); }
    RefPtr& operator=(RefPtr o) { std::swap(m_p, o.m_p); return *this; }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) { std::swap(m_p, o.m_p); }

private:
    T* m_p = nullptr;
};

// Two-phase creation shared by every create(): init, autorelease or delete.
template <class T>
T* createWith(T* object, bool ok) {
    if (!ok) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
