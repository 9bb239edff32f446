// Owns one reference to a COM interface and releases it.
#ifndef TASKMANAGER_SCHEDULER_COMREF_H
#define TASKMANAGER_SCHEDULER_COMREF_H

#include <utility>

template <class T> class ComRef {
public:
    ComRef() = default;
    // Takes over a reference the caller already holds.
    explicit ComRef(T *p) : p_(p) {}
    ComRef(const ComRef &o) : p_(o.p_) {
        if (p_)
            p_->AddRef();
    }
    ComRef(ComRef &&o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ComRef &operator=(ComRef o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~ComRef() { Reset(); }

    void Reset() {
        if (p_)
            p_->Release();
        p_ = nullptr;
    }
    T *Get() const { return p_; }
    T *operator->() const { return p_; }
    // For out parameters: releases what is held, then lends the slot.
    T **Put() {
        Reset();
        return &p_;
    }
    void **PutVoid() { return reinterpret_cast<void **>(Put()); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T *p_ = nullptr;
};

#endif
