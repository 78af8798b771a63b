// One lazily built instance per class, alive until program exit.
#pragma once

template <class T>
class SingleTon {
public:
    static T* getInstance() {
        static T instance;  // first-call initialisation is thread-safe
        return &instance;
    }
    virtual ~SingleTon() = default;
};
