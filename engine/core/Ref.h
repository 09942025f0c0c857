/*
 * Stores a raw pointer with the slot and instance id read from its target. Each Get checks both
 * against the current ObjectTable before handing the pointer out. Access, tests and comparisons
 * all go through Get, so a dead target behaves like null, and refs to two different dead objects
 * compare equal.
 */
#pragma once
// A reference to an engine object that reads as null once its target is destroyed.
#include "engine/core/Object.h"
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace engine {

[[noreturn]] void NullRefAccess(const char* typeName);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Set(p); }
    Ref(T& r) { Set(&r); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {
        // A dead source leaves the new ref empty.
        if (U* p = other.Get()) Set(static_cast<T*>(p));
    }

    [[nodiscard]] T* Get() const {
        return ptr && ObjectTable::current && ObjectTable::current->Alive(slot, uid) ? ptr : nullptr;
    }
    T* operator->() const {
        T* p = Get();
        if (!p) NullRefAccess(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    template <class U> [[nodiscard]] Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }
    void Reset() { ptr = nullptr, slot = 0, uid = 0; }

private:
    void Set(T* p) {
        if (!p) return;
        // The ids are read from the object itself, so p must be alive here and T must be a
        // complete type derived from Object.
        const Object* o = static_cast<const Object*>(p);
        ptr = p;
        slot = o->Slot();
        uid = o->InstanceId();
    }
    T* ptr = nullptr;
    std::uint32_t slot = 0;
    std::uint64_t uid = 0;
};

} // namespace engine
