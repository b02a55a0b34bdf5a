#pragma once
// Weak references between objects and components. A handle to something destroyed reads null;
// dereferencing a null handle throws NullReference, which the engine catches at the callback that
// used it (logged once, the frame goes on).
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace platform {

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Life {
    bool alive = true;
};

class NullReference : public std::runtime_error {
public:
    explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

// Base of everything a handle can point at (game objects and components).
class Object {
public:
    Object() : life_(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void kill() { life_->alive = false; }

private:
    std::shared_ptr<Life> life_;
};

inline const std::shared_ptr<Life>& handleLifeOf(const Object* o) {
    return o->life();
}

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, std::shared_ptr<Life> life) : target_(target), life_(std::move(life)) {}
    // Implicit from a live object, so game code can write `handle = &obj;`.
    Handle(T* target) : target_(target) {
        if (target) life_ = lifeOf(target);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : target_(other.rawPointer()), life_(other.lifeBlock()) {}

    T* get() const { return (life_ && life_->alive) ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    void reset() {
        target_ = nullptr;
        life_.reset();
    }
    T* rawPointer() const { return target_; }
    const std::shared_ptr<Life>& lifeBlock() const { return life_; }

private:
    static std::shared_ptr<Life> lifeOf(T* target) { return handleLifeOf(target); }
    T& deref() const {
        T* p = get();
        if (!p) throw NullReference(std::string("null handle to ") + typeid(T).name());
        return *p;
    }

    T* target_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace platform
