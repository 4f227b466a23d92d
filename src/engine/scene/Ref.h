#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/scene/Object.h"

namespace engine {

/// A generation-checked handle to a scene object or component: reads as null once the object
/// is gone, so it can be kept across frames where a raw pointer could dangle.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            const Object* o = object;
            _slot = o->SlotIndex();
            _generation = o->SlotGeneration();
            _object = object;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The object, or null when it has been destroyed (or the handle was never set).
    T* Get() const {
        // A matching generation means the slot still holds the object this handle was made from,
        // so the pointer kept at construction is valid (and T may be incomplete here).
        if (_generation == 0 || !Object::Resolve(_slot, _generation)) return nullptr;
        return _object;
    }
    T* operator->() const {
        T* p = Get();
        ENGINE_ASSERT(p != nullptr, "used a Ref whose object is gone; check it first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Two handles are equal when they name the same live object; all dead handles equal null.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset() {
        _generation = 0;
        _object = nullptr;
    }

private:
    T* _object = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;  // 0 = never set; live generations start at 1
};

}  // namespace engine
