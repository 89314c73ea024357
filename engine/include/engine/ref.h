// Intrusive reference counting: every engine object derives from RefCounted and is held by Ref<T>.
#pragma once

#include <cstddef>
#include <utility>

namespace eng {

// Keeps the count inside the object, so a Ref built from a raw pointer joins the existing owners.
// Copying a Ref retains, moving hands the reference over, and the release that reaches zero
// deletes the object. The count is a plain int, so threads must not change it at the same time.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() const { ++refs_; }
    void release() const {
        if (--refs_ == 0) delete this;
    }
    int referenceCount() const { return refs_; }

private:
    mutable int refs_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    ~Ref() {
        if (p_) p_->release();
    }
    // Taking o by value retains the new object before the old one is released with o, so
    // self-assignment cannot drop the last reference.
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    // Raises the new object's count from 0 to 1.
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace eng
