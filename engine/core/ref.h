#pragma once
// Ref<T>: a weak handle to an engine object. It reads empty (== nullptr, false) once the object is
// destroyed; dereferencing an empty handle throws NullReference, which the runtime catches around
// the callback. Copying is free; no ownership.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/null_reference.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectTable::Lookup(slot_, generation_));
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    void Reset() { *this = Ref(); }

private:
    T& Checked() const {
        T* object = Get();
        if (!object)
            throw NullReference("The object of type '" + ShortName() + "' has been destroyed or was never assigned.");
        return *object;
    }
    static std::string ShortName() {
        std::string full = DemangledTypeName(typeid(T).name());
        auto dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0: never assigned
};

}  // namespace engine
