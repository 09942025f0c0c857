/*
 * Turns the contacts Bullet found in a step into trigger and collision hooks on components.
 * CollectPairs folds contact points into one PairState for two colliders through Touch, then
 * compares lastStep with stepCount to queue enter, stay and exit events. Dispatch passes that
 * queue through Deliver to DeliverTo, and has to run before the next CollectPairs clears it. Pairs
 * dropped outside this cycle go through DropPairsOf and the departures list. pairs and pairIndex
 * change together, since each index entry holds its pair's current position.
 */
#include "engine/core/ErrorPolicy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsInternals.h"
#include <algorithm>

namespace engine {

using detail::EventKind;
using detail::PairState;
using detail::PendingEvent;

namespace {
// Solid contacts count a little before the surfaces meet, as the solver holds them apart; once
// touching, a pair lasts while Bullet keeps its contact, so rolling and resting bodies do not
// flicker between leaving and entering.
constexpr float kContactSlop = 0.01f;
// A solid contact 0.02 apart does not start a pair, being over 0.01, but keeps an existing one,
// being under this limit. A new trigger pair needs a distance of 0 or less.
constexpr float kKeepSlop = 0.03f;

bool IsTriggerKind(EventKind k) {
    return k == EventKind::TriggerEnter || k == EventKind::TriggerStay || k == EventKind::TriggerExit;
}

const char* HookName(EventKind k) {
    switch (k) {
    case EventKind::TriggerEnter:
        return "OnTriggerEnter";
    case EventKind::TriggerStay:
        return "OnTriggerStay";
    case EventKind::TriggerExit:
        return "OnTriggerExit";
    case EventKind::CollisionEnter:
        return "OnCollisionEnter";
    case EventKind::CollisionStay:
        return "OnCollisionStay";
    case EventKind::CollisionExit:
        return "OnCollisionExit";
    }
    return "a contact hook";
}
} // namespace

// Finds or makes the pair and marks it touched in this step. The key is ordered, so callers pass
// the collider with the lower instance id as a. Use the returned reference before pairs next grows
// or shrinks.
PairState& PhysicsWorld::Impl::Touch(Collider& a, Collider& b, bool trigger) {
    const auto BodyOf = [](const Collider& c) -> Rigidbody* {
        return c.proxy && c.proxy->body ? c.proxy->body->rigidbody : nullptr;
    };
    const detail::PairKey key{a.InstanceId(), b.InstanceId()};
    auto it = pairIndex.find(key);
    if (it != pairIndex.end()) {
        PairState& s = pairs[it->second];
        // Only the first contact of a step resets the pair; later ones return it as it is, so
        // contacts gather across points and manifolds.
        if (s.lastStep != stepCount) {
            s.lastStep = stepCount;
            s.contacts.clear();
            s.bodyA = BodyOf(a);
            s.bodyB = BodyOf(b);
            s.missed = false;
            if (s.trigger != trigger) {
                // A collider turned into a trigger (or back) while touching: end one kind, start the other.
                events.push_back({s.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, s.a, s.b,
                                  s.bodyA, s.bodyB});
                s.trigger = trigger;
                s.fresh = true;
            }
        }
        return s;
    }
    PairState& s = pairs.emplace_back();
    s.key = key;
    s.a = &a;
    s.b = &b;
    s.bodyA = BodyOf(a);
    s.bodyB = BodyOf(b);
    s.trigger = trigger;
    s.lastStep = stepCount;
    s.fresh = true;
    const auto inCompound = [](const Collider& c) {
        return c.proxy && c.proxy->body && !c.proxy->body->direct;
    };
    // A solid pair with a collider in a compound body survives one step without contact. Touched
    // in step 10 but not in 11, it queues nothing for 11; still apart in 12, it exits, while a
    // touch in 12 continues it with a stay.
    s.graceful = !trigger && (inCompound(a) || inCompound(b));
    s.missed = false;
    pairIndex[key] = pairs.size() - 1;
    return s;
}

void PhysicsWorld::Impl::RemovePairAt(size_t i) {
    pairIndex.erase(pairs[i].key);
    // Its exit hooks may still be handed these records this step.
    if (pairs[i].recordA) parted.push_back(std::move(pairs[i].recordA));
    if (pairs[i].recordB) parted.push_back(std::move(pairs[i].recordB));
    // The last pair fills the gap and its index entry is corrected to match, so removal does not
    // keep the order of pairs.
    if (i + 1 != pairs.size()) {
        pairs[i] = std::move(pairs.back());
        pairIndex[pairs[i].key] = i;
    }
    pairs.pop_back();
}

Vector3 PhysicsWorld::Impl::VelocityAt(const Collider* c, const Vector3& point) const {
    if (!c || !c->proxy || !c->proxy->body || !c->proxy->body->body) return Vector3(0);
    const detail::BodyProxy& b = *c->proxy->body;
    if (b.kinematic)
        return FromBt(b.body->getVelocityInLocalPoint(ToBt(point) - b.body->getCenterOfMassPosition()));
    // The step has already changed the body's velocity, so the values saved before it are used:
    // linear plus angular cross offset. Linear (1,0,0), angular (0,0,2) and offset (0,3,0) give
    // (-5,0,0).
    return FromBt(b.preLinear + b.preAngular.cross(ToBt(point) - b.preCom));
}

Collision& PhysicsWorld::Impl::RecordFor(PairState& s, bool forA) {
    // With reuse off, each call makes a new record that lasts through the next step. With reuse
    // on, each side of a pair keeps one record that is overwritten, so a hook that stores its
    // address will see it change.
    if (!owner.reuseCollisionCallbacks) {
        auto& list = freshRecords[recordTurn % 2];
        list.push_back(std::make_unique<Collision>());
        return *list.back();
    }
    std::unique_ptr<Collision>& slot = forA ? s.recordA : s.recordB;
    if (!slot) {
        if (spare.empty()) {
            slot = std::make_unique<Collision>();
        } else {
            slot = std::move(spare.back());
            spare.pop_back();
        }
    }
    return *slot;
}

const Collision* PhysicsWorld::Impl::FillCollision(PairState& s, bool forA, bool withContacts) {
    Collision& c = RecordFor(s, forA);
    Collider* self = forA ? s.a.Get() : s.b.Get();
    Collider* other = forA ? s.b.Get() : s.a.Get();
    // The record may have served another step or another pair, so each field is written again; old
    // contacts or impulses would otherwise show up in this callback.
    c.collider = other;
    c.rigidbody = forA ? s.bodyB : s.bodyA;
    c.contacts.clear();
    c.impulse = Vector3(0);
    Vector3 at(0);
    if (withContacts) {
        for (const detail::ContactRecord& r : s.contacts) {
            ContactPoint& cp = c.contacts.emplace_back();
            cp.point = r.point;
            // Stored normals point from b to a, so the record for A takes them as they are and the
            // one for B reverses them.
            cp.normal = forA ? r.normal : -r.normal;
            cp.separation = r.separation;
            cp.thisCollider = self;
            cp.otherCollider = other;
            c.impulse += cp.normal * r.impulse;
            at += r.point;
        }
    }
    // Velocities are compared at the mean contact point, or halfway between the centres of the two
    // bounds when there are no contacts, as on exit.
    if (!c.contacts.empty())
        at /= float(c.contacts.size());
    else if (self && other)
        at = (self->GetBounds().center + other->GetBounds().center) * 0.5f;
    c.relativeVelocity = VelocityAt(other, at) - VelocityAt(self, at);
    return &c;
}

void PhysicsWorld::Impl::CollectPairs() {
    events.clear();
    // Records handed out two steps ago are done with; those of pairs that parted last step
    // wait for the next pair.
    freshRecords[++recordTurn % 2].clear();
    for (auto& r : parted)
        spare.push_back(std::move(r));
    parted.clear();
    for (PendingEvent& d : departures)
        events.push_back(std::move(d));
    departures.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->proxy || !c1->proxy) continue;
            const bool trigger = c0->proxy->trigger || c1->proxy->trigger;
            // Bullet may list the two colliders in either order. Sorting by instance id gives both
            // orders the same key, and the normal is flipped to match.
            const bool swap = c0->InstanceId() > c1->InstanceId();
            const float d = pt.getDistance();
            const bool known = pairIndex.count({swap ? c1->InstanceId() : c0->InstanceId(),
                                                swap ? c0->InstanceId() : c1->InstanceId()}) != 0;
            if (d > (known ? kKeepSlop : trigger ? 0.0f : kContactSlop)) continue;
            PairState& s = Touch(swap ? *c1 : *c0, swap ? *c0 : *c1, trigger);
            if (trigger) continue;
            const Vector3 n = FromBt(pt.m_normalWorldOnB); // from c1 towards c0
            s.contacts.push_back(
                {(FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f, swap ? -n : n,
                 d, float(pt.getAppliedImpulse())});
        }
    }

    // Pairs touched in this step enter or stay, a graceful pair is let off once, and the rest
    // exit. The index stays put after a removal because RemovePairAt may have moved another pair
    // to i.
    for (size_t i = 0; i < pairs.size();) {
        PairState& s = pairs[i];
        if (s.lastStep == stepCount) {
            PendingEvent e{s.trigger ? (s.fresh ? EventKind::TriggerEnter : EventKind::TriggerStay)
                                     : (s.fresh ? EventKind::CollisionEnter : EventKind::CollisionStay),
                           s.a, s.b, s.bodyA, s.bodyB};
            s.fresh = false;
            if (!s.trigger) {
                e.collisionA = FillCollision(s, true, true);
                e.collisionB = FillCollision(s, false, true);
            }
            events.push_back(std::move(e));
            ++i;
        } else if (s.graceful && !s.missed) {
            s.missed = true;
            ++i;
        } else {
            PendingEvent e{s.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, s.a, s.b, s.bodyA,
                           s.bodyB};
            if (!s.trigger) {
                // Filled before RemovePairAt, which moves reused records to parted; they stay
                // alive there until the next CollectPairs, so the event's pointers hold during
                // Dispatch.
                e.collisionA = FillCollision(s, true, false);
                e.collisionB = FillCollision(s, false, false);
            }
            events.push_back(std::move(e));
            RemovePairAt(i);
        }
    }
}

void PhysicsWorld::Impl::Dispatch() {
    // Events go out in queue order: leftover departures, then exits from kind changes, then those
    // of the pairs that touched or ended.
    for (size_t i = 0; i < events.size(); ++i)
        Deliver(events[i]);
}

// Forgets the collider's pairs at once. With announce set, each leaves an exit in departures,
// marked so that disabled components hear it too; it waits there for DeliverDepartures or the next
// CollectPairs.
void PhysicsWorld::Impl::DropPairsOf(const Collider& c, bool announce) {
    const std::uint64_t id = c.InstanceId();
    for (size_t i = 0; i < pairs.size();) {
        PairState& s = pairs[i];
        if (s.key.a != id && s.key.b != id) {
            ++i;
            continue;
        }
        if (announce) {
            PendingEvent e{s.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, s.a, s.b, s.bodyA,
                           s.bodyB};
            e.departure = true;
            departures.push_back(std::move(e));
        }
        RemovePairAt(i);
    }
}

void PhysicsWorld::Impl::DeliverDepartures(const Collider* only) {
    // Matching exits are moved out before any hook runs, since a hook may cause changes to
    // departures while it is being walked.
    std::vector<PendingEvent> now;
    for (auto it = departures.begin(); it != departures.end();) {
        if (it->a.Get() == only || it->b.Get() == only) {
            now.push_back(std::move(*it));
            it = departures.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingEvent& e : now)
        Deliver(e);
}

void PhysicsWorld::Impl::Deliver(const PendingEvent& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    if (IsTriggerKind(e.kind)) {
        DeliverTo(*a, e.bodyA.Get(), e.kind, *b, nullptr, e.departure);
        // The first side's hooks may have destroyed either collider, so both references are
        // resolved again.
        if ((a = e.a.Get()) && (b = e.b.Get()))
            DeliverTo(*b, e.bodyB.Get(), e.kind, *a, nullptr, e.departure);
        return;
    }
    Collision forA, forB;
    const Collision* ca = &forA;
    const Collision* cb = &forB;
    // Kind changes and departures carry no prepared records. Their hooks get one naming just the
    // other collider and its body, with no contacts.
    if (e.collisionA) {
        ca = e.collisionA;
        cb = e.collisionB;
    } else {
        forA.collider = e.b;
        forA.rigidbody = e.bodyB;
        forB.collider = e.a;
        forB.rigidbody = e.bodyA;
    }
    DeliverTo(*a, e.bodyA.Get(), e.kind, *b, ca, e.departure);
    if ((a = e.a.Get()) && (b = e.b.Get())) DeliverTo(*b, e.bodyB.Get(), e.kind, *a, cb, e.departure);
}

void PhysicsWorld::Impl::DeliverTo(Collider& receiver, Rigidbody* body, EventKind kind, Collider& other,
                                   const Collision* collision, bool everyComponent) {
    // A hook can set off further deliveries, so each nesting level has its own list. Depth grows
    // by one at a time, so one new entry is enough.
    if (targets.size() <= deliveryDepth) targets.emplace_back();
    std::vector<Ref<Component>>& list = targets[deliveryDepth];
    list.clear();
    const GameObject& g = receiver.GetGameObject();
    // Components are listed as references before any hook runs, so hooks may add or remove some:
    // additions miss this event and destroyed ones are skipped.
    for (const auto& c : g.Components())
        list.emplace_back(c.get());
    // The body's object hears the event as well, unless the collider sits on that same object,
    // whose components would then be called twice.
    if (body && &body->GetGameObject() != &g)
        for (const auto& c : body->GetGameObject().Components())
            list.emplace_back(c.get());
    const Ref<Collider> otherRef(other);
    ++deliveryDepth;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].Get();
        if (!c || (!everyComponent && !c->IsActiveAndEnabled())) continue;
        Collider* o = otherRef.Get();
        if (!o) break;
        try {
            switch (kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(*o);
                break;
            case EventKind::TriggerStay:
                c->OnTriggerStay(*o);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit(*o);
                break;
            case EventKind::CollisionEnter:
                c->OnCollisionEnter(*collision);
                break;
            case EventKind::CollisionStay:
                c->OnCollisionStay(*collision);
                break;
            case EventKind::CollisionExit:
                c->OnCollisionExit(*collision);
                break;
            }
        } catch (...) {
            HookFailed(*c, HookName(kind), std::current_exception());
        }
    }
    --deliveryDepth;
}

} // namespace engine
