/*
 * Gives each engine object a slot and a uid in the current ObjectTable when it is constructed, and
 * frees the slot when it is destroyed. A table must therefore be current before the first object
 * is made.
 */
#include "engine/core/Object.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {

ObjectTable* ObjectTable::current = nullptr;

namespace {
std::atomic<std::uint64_t> tableSerial{0};
}

// The table's serial fills the bits above the low 40 and nextUid counts below them, so two tables
// do not hand out the same uid.
ObjectTable::ObjectTable() : uidBase((++tableSerial) << 40) {
    slots.reserve(1024);
    slots.push_back({}); // slot 0 is never used, so a default Ref is never alive
}

ObjectTable::~ObjectTable() = default;

void ObjectTable::Register(Object& o) {
    std::uint32_t s;
    if (!freeSlots.empty()) {
        s = freeSlots.back();
        freeSlots.pop_back();
    } else {
        s = std::uint32_t(slots.size());
        slots.push_back({});
    }
    o.slot = s;
    o.uid = uidBase | nextUid++;
    slots[s] = Slot{&o, o.uid};
    ++live;
}

void ObjectTable::Unregister(Object& o) {
    // The uid must match as well as the slot, so an object from another table cannot free a slot
    // it does not own here.
    if (o.slot == 0 || o.slot >= slots.size() || slots[o.slot].uid != o.uid) return;
    slots[o.slot] = Slot{};
    // The slot may be reused, but under a new uid, so old references to it still fail Alive.
    freeSlots.push_back(o.slot);
    --live;
}

Object::Object() {
    if (!ObjectTable::current) {
        std::fprintf(stderr, "[error] an engine object was created with no engine running\n");
        std::abort();
    }
    ObjectTable::current->Register(*this);
}

Object::Object(std::string n) : Object() {
    name = std::move(n);
}

Object::~Object() {
    if (ObjectTable::current) ObjectTable::current->Unregister(*this);
}

} // namespace engine
