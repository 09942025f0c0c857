#pragma once
// Multicast callbacks raised synchronously in subscription order. Handlers may add or remove
// handlers while a raise runs; the change applies to the next raise. Raising copies nothing.
// Subscribe with Connect and keep the Connection: it unsubscribes when it goes, so a component
// holding its connections as members is unsubscribed when it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint32_t;

namespace detail {
// What connections know of their event. The event clears `event` when it goes, so a connection
// that outlives its event does nothing.
struct EventLink {
    void* event = nullptr;
    void (*remove)(void* event, EventHandle handle) = nullptr;
    bool (*contains)(const void* event, EventHandle handle) = nullptr;
};
} // namespace detail

// One handler's subscription to one event. Move-only; disconnects when destroyed or assigned
// over. Safe to disconnect during a raise, and after the event is gone.
class Connection {
public:
    Connection() = default;
    Connection(Connection&& o) noexcept : link(std::move(o.link)), handle(std::exchange(o.handle, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            link = std::move(o.link);
            handle = std::exchange(o.handle, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto l = link.lock(); l && l->event) l->remove(l->event, handle);
        link.reset();
        handle = 0;
    }
    // The handler is still subscribed: neither side disconnected, removed or cleared it.
    [[nodiscard]] bool Connected() const {
        auto l = link.lock();
        return l && l->event && l->contains(l->event, handle);
    }

private:
    template <class...> friend class Event;
    Connection(std::weak_ptr<detail::EventLink> l, EventHandle h) : link(std::move(l)), handle(h) {}
    std::weak_ptr<detail::EventLink> link;
    EventHandle handle = 0;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    ~Event() {
        if (link) link->event = nullptr;
    }
    // Connections follow a moved event; a copy would leave them half-attached, so there is none.
    Event(Event&& o) noexcept
        : entries(std::move(o.entries)), added(std::move(o.added)), link(std::move(o.link)),
          nextHandle(o.nextHandle), raising(o.raising), dirty(o.dirty) {
        if (link) link->event = this;
    }
    Event& operator=(Event&&) = delete;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Subscribes `handler` for as long as the returned connection lives.
    [[nodiscard]] Connection Connect(Handler handler) {
        const EventHandle h = Add(std::move(handler));
        if (!link) {
            link = std::make_shared<detail::EventLink>();
            link->event = this;
            link->remove = [](void* e, EventHandle handle) { static_cast<Event*>(e)->Remove(handle); };
            link->contains = [](const void* e, EventHandle handle) {
                return static_cast<const Event*>(e)->Contains(handle);
            };
        }
        return Connection(link, h);
    }

    // The older way: `owner` lets a subscriber remove all its handlers at once (RemoveOwner).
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
    [[nodiscard]] bool Empty() const {
        for (const auto& e : entries)
            if (e.live) return false;
        for (const auto& e : added)
            if (e.live) return false;
        return true;
    }
    [[nodiscard]] int Count() const {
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
    bool Contains(EventHandle handle) const {
        for (const auto& e : entries)
            if (e.handle == handle) return e.live;
        for (const auto& e : added)
            if (e.handle == handle) return e.live;
        return false;
    }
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
    std::shared_ptr<detail::EventLink> link; // made by the first Connect
    EventHandle nextHandle = 0;
    int raising = 0;
    bool dirty = false;
};

using SimpleEvent = Event<>;
using SimpleIntEvent = Event<int>;

} // namespace engine
