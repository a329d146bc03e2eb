// Intrusive reference counting for every engine-managed object.
//
// A Ref starts with a count of 0. RefPtr<T> is the owning handle: holding one
// keeps the object alive, and the object is deleted when the last RefPtr lets
// go. Plain T* is a borrowed, non-owning pointer. create() factories return a
// RefPtr that is null when initialisation failed. WeakRef<T> is a borrowed
// pointer that can tell whether its object has been destroyed since.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref()
    {
        if (alive_) *alive_ = false;
    }

    void retain() { ++refCount_; }
    void release()
    {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    [[nodiscard]] std::uint32_t referenceCount() const { return refCount_; }
    // Shared with weak references: true until this object is destroyed.
    [[nodiscard]] std::shared_ptr<const bool> aliveFlag() const
    {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }

  private:
    std::uint32_t refCount_ = 0;
    mutable std::shared_ptr<bool> alive_; // made on the first weak reference
};

template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* p) : p_(p), alive_(p ? p->aliveFlag() : nullptr) {}
    // Null when empty or when the object has been destroyed.
    [[nodiscard]] T* get() const { return alive_ && *alive_ ? p_ : nullptr; }
    // True when it pointed at an object that has been destroyed since.
    [[nodiscard]] bool expired() const { return alive_ && !*alive_; }

  private:
    T* p_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

// A U* converts to a T* without a cast: U is T or derives from it.
template <class U, class T>
concept UpCastTo = std::is_convertible_v<U*, T*>;

template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Explicit: taking a share of a raw pointer is spelled out where it happens.
    explicit RefPtr(T* p) : p_(p)
    {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    // Up-casts only: a handle to a base never silently becomes a handle to a
    // derived class the object may not be.
    template <UpCastTo<T> U> RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    template <UpCastTo<T> U> RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr()
    {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    [[nodiscard]] T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Explicit: `T* raw = create();` would keep a pointer to an object that
    // dies with the temporary handle at the end of the statement.
    explicit operator T*() const { return p_; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    // Gives up ownership without releasing; used by converting moves.
    [[nodiscard]] T* detach() { return std::exchange(p_, nullptr); }

  private:
    T* p_ = nullptr;
};

// Handles compare by the object they point at, with each other, with plain
// pointers and with null.
template <class T, class U> bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) { return a.get() == b.get(); }
template <class T, class U> bool operator==(const RefPtr<T>& a, const U* b) { return a.get() == b; }
template <class T> bool operator==(const RefPtr<T>& a, std::nullptr_t) { return !a; }

// Allocates T, runs its bool init(args...) and hands it back, or null when
// init fails. The usual body of a class's static create().
template <class T, class... Args> RefPtr<T> createWithInit(Args&&... args)
{
    RefPtr<T> obj(new T());
    if (!obj->init(std::forward<Args>(args)...)) return nullptr;
    return obj;
}

} // namespace eng
