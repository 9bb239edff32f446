// Owners of the system's handles and of COM references: each lets go of what
// it holds exactly once, on every way out of the scope that holds it.
#ifndef WINUI_HANDLES_H
#define WINUI_HANDLES_H

#include <windows.h>

#include <utility>

namespace winui {

// One handle of the kind Traits tells: how it is closed and which values
// mean "none". Moves, never copies.
template <class Traits> class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    // Takes over a handle the caller holds; "none" values are welcome.
    explicit UniqueHandle(Handle h) : h_(h) {}
    UniqueHandle(UniqueHandle &&o) noexcept : h_(std::exchange(o.h_, Traits::none())) {}
    UniqueHandle &operator=(UniqueHandle &&o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, Traits::none());
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle &) = delete;
    UniqueHandle &operator=(const UniqueHandle &) = delete;
    ~UniqueHandle() { Reset(); }

    void Reset() {
        if (Traits::valid(h_))
            Traits::close(h_);
        h_ = Traits::none();
    }
    Handle Get() const { return h_; }
    // For out parameters: closes what is held, then lends the slot.
    Handle *Put() {
        Reset();
        return &h_;
    }
    explicit operator bool() const { return Traits::valid(h_); }

private:
    Handle h_ = Traits::none();
};

// A kernel object (file, mutex, event, process, thread, job, pipe end). The
// API answers "none" with null or with INVALID_HANDLE_VALUE depending on the
// call: both count as none here.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle none() { return nullptr; }
    static bool valid(Handle h) { return h && h != INVALID_HANDLE_VALUE; }
    static void close(Handle h) { CloseHandle(h); }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

// A search of FindFirstFile, INVALID_HANDLE_VALUE when nothing matched.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle none() { return INVALID_HANDLE_VALUE; }
    static bool valid(Handle h) { return h != INVALID_HANDLE_VALUE; }
    static void close(Handle h) { FindClose(h); }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

// An opened or created registry key (never one of the predefined roots).
struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle none() { return nullptr; }
    static bool valid(Handle h) { return h != nullptr; }
    static void close(Handle h) { RegCloseKey(h); }
};
using RegistryKey = UniqueHandle<RegistryKeyTraits>;

// The service control manager or one of its services.
struct ServiceHandleTraits {
    using Handle = SC_HANDLE;
    static Handle none() { return nullptr; }
    static bool valid(Handle h) { return h != nullptr; }
    static void close(Handle h) { CloseServiceHandle(h); }
};
using ServiceHandle = UniqueHandle<ServiceHandleTraits>;

// One reference to a COM interface, released when the owner goes. Copies
// add a reference of their own.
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

} // namespace winui

#endif
