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

template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p)
    {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    template <class U> RefPtr(RefPtr<U>&& o) noexcept : p_(static_cast<T*>(o.detach())) {}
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
    operator T*() const { return p_; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    // Gives up ownership without releasing; used by converting moves.
    [[nodiscard]] T* detach() { return std::exchange(p_, nullptr); }

  private:
    T* p_ = nullptr;
};

// Allocates T, runs its bool init(args...) and hands it back, or null when
// init fails. The usual body of a class's static create().
template <class T, class... Args> RefPtr<T> createWithInit(Args&&... args)
{
    RefPtr<T> obj(new T());
    if (!obj->init(std::forward<Args>(args)...)) return nullptr;
    return obj;
}

} // namespace eng
