#pragma once
// Multicast callbacks raised synchronously in subscription order. Handlers may add or remove
// handlers while a raise runs; the change applies to the next raise. Raising copies nothing.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint32_t;

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // `owner` lets a subscriber remove all its handlers at once (RemoveOwner).
    EventHandle Add(Handler handler, const void* owner = nullptr) {
        EventHandle h = ++nextHandle;
        // While raising, new handlers wait aside so the running handler's storage never moves.
        (raising > 0 ? added : entries).push_back(Entry{h, owner, std::move(handler), true});
        return h;
    }
    void Remove(EventHandle handle) {
        for (auto& e : entries)
            if (e.handle == handle) Kill(e);
        for (auto& e : added)
            if (e.handle == handle) Kill(e);
        Compact();
    }
    void RemoveOwner(const void* owner) {
        if (!owner) return;
        for (auto& e : entries)
            if (e.owner == owner) Kill(e);
        for (auto& e : added)
            if (e.owner == owner) Kill(e);
        Compact();
    }
    void Clear() {
        for (auto& e : entries)
            Kill(e);
        for (auto& e : added)
            Kill(e);
        Compact();
    }
    bool Empty() const {
        for (const auto& e : entries)
            if (e.live) return false;
        for (const auto& e : added)
            if (e.live) return false;
        return true;
    }
    int Count() const {
        int n = 0;
        for (const auto& e : entries)
            n += e.live ? 1 : 0;
        for (const auto& e : added)
            n += e.live ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        const size_t n = entries.size();
        ++raising;
        for (size_t i = 0; i < n; ++i) {
            if (entries[i].live) entries[i].fn(args...);
        }
        --raising;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        EventHandle handle;
        const void* owner;
        Handler fn;
        bool live;
    };
    void Kill(Entry& e) {
        e.live = false;
        if (raising == 0) e.fn = nullptr;
        dirty = true;
    }
    void Compact() {
        if (raising > 0) return;
        if (!added.empty()) {
            for (auto& e : added)
                entries.push_back(std::move(e));
            added.clear();
        }
        if (!dirty) return;
        std::erase_if(entries, [](const Entry& e) { return !e.live; });
        dirty = false;
    }

    std::vector<Entry> entries;
    std::vector<Entry> added;
    EventHandle nextHandle = 0;
    int raising = 0;
    bool dirty = false;
};

using SimpleEvent = Event<>;
using SimpleIntEvent = Event<int>;

} // namespace engine
