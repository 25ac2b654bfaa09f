// Intrusive reference counting for every engine and game object that lives in the scene graph
// or in a list: an object starts with one reference, which the first RefPtr adopts.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release()
    {
        assert(refCount_ > 0 &&
               "release() on an object with no reference left: a RefPtr or list released it twice");
        if (--refCount_ == 0) delete this;
    }
    int getReferenceCount() const { return refCount_; }

  private:
    int refCount_ = 1;
};

// A strong reference. RefPtr<T>::adopt takes over the reference a freshly made object starts
// with; copying retains, destruction releases.
template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Shares an existing object: retains it.
    RefPtr(T* p) : p_(p)
    {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_)
    {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U> RefPtr(const RefPtr<U>& o) : p_(o.get())
    {
        if (p_) p_->retain();
    }
    template <class U> RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr()
    {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    // Takes over the initial reference of an object made with new.
    static RefPtr adopt(T* p)
    {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }
    T* detach()
    {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    void reset() { *this = RefPtr(); }

  private:
    T* p_ = nullptr;
};

// Makes a T with new and adopts its initial reference.
template <class T, class... Args> RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace engine
