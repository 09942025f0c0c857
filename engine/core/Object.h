#pragma once
// Base of every engine object (game objects, components, data assets, materials). Each object
// holds a slot in the engine's object table, which is what lets a Ref<T> turn null once the
// object is gone.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

// Slot table of live objects. A uid is unique across every engine of the process, so a stale
// Ref kept from an earlier engine never resolves to a newer object.
class ObjectTable {
public:
    struct Slot {
        Object* ptr = nullptr;
        std::uint64_t uid = 0;
    };

    ObjectTable();
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    void Register(Object& o);
    void Unregister(Object& o);
    bool Alive(std::uint32_t slot, std::uint64_t uid) const {
        return slot < slots.size() && slots[slot].uid == uid && slots[slot].ptr;
    }
    size_t LiveCount() const { return live; }

    // The table of the engine that currently runs, or null.
    static ObjectTable* current;

private:
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t uidBase;
    std::uint64_t nextUid = 1;
    size_t live = 0;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    std::uint64_t InstanceId() const { return uid; }
    std::uint32_t Slot() const { return slot; }
    // True once destruction has been requested (it takes effect at the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested; }

protected:
    bool destroyRequested = false;
    friend class Engine;
    friend class GameObject;

private:
    friend class ObjectTable;
    std::string name;
    std::uint32_t slot = 0;
    std::uint64_t uid = 0;
};

} // namespace engine
