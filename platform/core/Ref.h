#pragma once

#include <memory>
#include <type_traits>

/// Token shared by an object or component with every reference to it. The owner releases it
/// when it is removed, so references learn of the removal without pointing at freed memory.
using LifeToken = std::shared_ptr<const bool>;

/// A weak reference to a scene object or component.
///
/// It never dangles: once its target has been removed (at the end of the frame in which it was
/// destroyed) `Get()` gives null and `IsAlive` gives false. A reference that was never set is not
/// alive either. References are cheap to copy and compare.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Refers to the given target (null gives an empty reference).
    Ref(T* target) {
        if (target != nullptr) {
            target_ = target;
            life_ = target->LifeOf();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.RawTarget()), life_(other.Life()) {}

    /// The target, or null when it was never set or has been removed.
    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// True when the target exists (destroyed targets stay alive until the end of their frame).
    bool Alive() const { return target_ != nullptr && !life_.expired(); }

    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // For conversions between reference types; not for behaviour code.
    T* RawTarget() const { return target_; }
    const std::weak_ptr<const bool>& Life() const { return life_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

/// False when the reference was never set or its target has been removed.
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return ref.Alive();
}

/// A raw pointer from a look-up is alive when it is not null (look-ups never return removed objects).
template <class T>
bool IsAlive(const T* target) {
    return target != nullptr;
}
