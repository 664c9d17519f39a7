// Contacts of PhysicsSystem: which pairs touch after a step, what changed against the
// last step, and the delivery of the changes to the components.
#include <algorithm>
#include <iterator>

#include "engine/World.h"
#include "engine/physics/PhysicsSystemImpl.h"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ContactEvent;
using detail::GridEntry;
using detail::PairEntry;
using detail::PendingEvent;

namespace {

PendingEvent MakeEvent(ContactEvent kind, const PairEntry& p) {
  PendingEvent e;
  e.kind = kind;
  e.trigger = p.trigger;
  e.ka = p.ka;
  e.kb = p.kb;
  e.ra = p.ra;
  e.rb = p.rb;
  e.a = p.ra->id;
  e.b = p.rb->id;
  return e;
}

}  // namespace

bool PhysicsSystem::Impl::MayPair(const ColliderRecord& a, const ColliderRecord& b) const {
  if (a.object == b.object) return false;
  if (a.body && a.body == b.body) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (!a.trigger && !b.trigger && !a.dynamic() && !b.dynamic()) return false;
  return true;
}

void PhysicsSystem::Impl::FindContacts() {
  // Each pair is found from its earlier collider, and every collider's partners are
  // sorted, so the list comes out in key order without sorting it whole. A pair of a large
  // collider (the ground, a long wall) and a later small one is found from the small one,
  // which looks at the few large ones; those pairs are sorted apart and merged in.
  scratchPairs.clear();
  largePairs.clear();
  auto touch = [this](const ColliderRecord& a, const ColliderRecord& b) {  // a created first
    if (!MayPair(a, b)) return false;
    const float slop = a.trigger || b.trigger ? detail::kTriggerSlop : detail::kSolidSlop;
    return detail::ShapesTouch(a.geom, b.geom, slop);
  };
  auto pairOf = [](ColliderRecord& a, ColliderRecord& b) {
    PairEntry p;
    p.ka = a.order;
    p.kb = b.order;
    p.ra = &a;
    p.rb = &b;
    p.trigger = a.trigger || b.trigger;
    return p;
  };
  // The walkers' next step takes its candidates from here while nothing moves meanwhile.
  solidCandidates.clear();
  auto note = [this](ColliderRecord& x, ColliderRecord& y) {
    if (!x.trigger && !y.trigger && (x.body || y.body)) solidCandidates.emplace_back(&x, &y);
  };
  // Only a trigger or a collider on a body can pair: a scene of still colliders (the map's
  // cities) has no contacts to look for.
  const bool anyMover =
      std::any_of(live.begin(), live.end(), [](const ColliderRecord* r) { return r->trigger || r->body; });
  for (ColliderRecord* ap : live) {
    if (!anyMover) break;
    ColliderRecord& a = *ap;
    partners.clear();
    const uint32_t layers = ~ignoreMatrix[a.layer & 31];
    auto later = [&](GridEntry* e) {
      auto& b = static_cast<ColliderRecord&>(*e);
      note(a, b);
      if (touch(a, b)) partners.push_back(&b);
    };
    if (a.large) {
      grid.ForLaterLarge(a, layers, later);
    } else {
      grid.ForLarge(a, layers, later, [&](GridEntry* e) {
        auto& b = static_cast<ColliderRecord&>(*e);
        note(b, a);
        if (touch(b, a)) largePairs.push_back(pairOf(b, a));
      });
      grid.ForLaterNeighbours(a, layers, later);
    }
    if (partners.size() > 1)
      std::sort(partners.begin(), partners.end(),
                [](const ColliderRecord* x, const ColliderRecord* y) { return x->order < y->order; });
    for (ColliderRecord* b : partners) scratchPairs.push_back(pairOf(a, *b));
  }
  solidCandidatesValid = true;
  solidCandidatesMoves = solidMoves;
  solidCandidatesEpoch = bodyEpoch;
  // Each list keeps its own storage (no swapping), so a steady fight allocates nothing.
  const std::vector<PairEntry>* found = &scratchPairs;
  if (!largePairs.empty()) {
    std::sort(largePairs.begin(), largePairs.end());
    mergedPairs.clear();
    std::merge(scratchPairs.begin(), scratchPairs.end(), largePairs.begin(), largePairs.end(),
               std::back_inserter(mergedPairs));
    found = &mergedPairs;
  }
  const std::vector<PairEntry>& candidates = *found;

  // Changes against the last step: pending exits first, then this step's exits, enters
  // and stays, each in key order.
  events.clear();
  if (pendingExits.size() > events.capacity()) events.reserve(2 * pendingExits.size());
  events.insert(events.end(), pendingExits.begin(), pendingExits.end());
  pendingExits.clear();
  enters.clear();
  stays.clear();
  contactPoints.clear();
  nextPairs.clear();
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < candidates.size()) {
    if (j >= candidates.size() || (i < pairs.size() && pairs[i] < candidates[j])) {
      if (pairs[i].trigger && pairs[i].entered) events.push_back(MakeEvent(ContactEvent::Exit, pairs[i]));
      ++i;
    } else if (i >= pairs.size() || candidates[j] < pairs[i]) {
      const PairEntry& p = candidates[j];
      PendingEvent e = MakeEvent(ContactEvent::Enter, p);
      // A starting solid pair takes Bullet's contact points, and counts only if Bullet
      // finds it touching too.
      if (p.trigger || SolidContacts(*p.ra, *p.rb, e)) {
        e.pairIndex = static_cast<int>(nextPairs.size());
        enters.push_back(e);
        nextPairs.push_back(p);
      }
      ++j;
    } else {
      PairEntry p = candidates[j];
      p.entered = pairs[i].entered;
      if (p.trigger && p.entered) {
        stays.push_back(MakeEvent(ContactEvent::Stay, p));
        stays.back().pairIndex = static_cast<int>(nextPairs.size());
      }
      nextPairs.push_back(p);
      ++i;
      ++j;
    }
  }
  pairs.swap(nextPairs);
  ++pairsVersion;
  for (PendingEvent& e : enters) e.pairsVersion = pairsVersion;
  for (PendingEvent& e : stays) e.pairsVersion = pairsVersion;
  // Room to spare: a range insert grows storage only to the exact size, which a slowly
  // growing crowd would pay for at every step.
  const size_t eventCount = events.size() + enters.size() + stays.size();
  if (eventCount > events.capacity()) events.reserve(2 * eventCount);
  events.insert(events.end(), enters.begin(), enters.end());
  events.insert(events.end(), stays.begin(), stays.end());
}

bool PhysicsSystem::Impl::SolidContacts(const ColliderRecord& a, const ColliderRecord& b, PendingEvent& e) {
  if (!a.shape || !b.shape) return false;
  btCollisionObject oa, ob;
  oa.setCollisionShape(a.shape.get());
  oa.setWorldTransform(detail::ToBt(a.pose.position, a.pose.rotation));
  ob.setCollisionShape(b.shape.get());
  ob.setWorldTransform(detail::ToBt(b.pose.position, b.pose.rotation));
  btCollisionObjectWrapper wa(nullptr, a.shape.get(), &oa, oa.getWorldTransform(), -1, -1);
  btCollisionObjectWrapper wb(nullptr, b.shape.get(), &ob, ob.getWorldTransform(), -1, -1);
  btCollisionAlgorithm* algo = contactDispatcher->findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!algo) return false;
  btManifoldResult result(&wa, &wb);
  algo->processCollision(&wa, &wb, contactInfo, &result);
  btManifoldArray& manifolds = contactManifolds;
  manifolds.resize(0);
  algo->getAllContactManifolds(manifolds);
  e.firstContact = static_cast<int>(contactPoints.size());
  e.contactCount = 0;
  for (int m = 0; m < manifolds.size(); ++m) {
    const btPersistentManifold* man = manifolds[m];
    // Bullet's normal points from its body 1 towards its body 0; ours from b towards a.
    const bool flip = man->getBody0() != &oa;
    for (int k = 0; k < man->getNumContacts() && e.contactCount < Collision::kMaxContacts; ++k) {
      const btManifoldPoint& pt = man->getContactPoint(k);
      if (pt.getDistance() > detail::kSolidSlop) continue;
      ContactPoint cp;
      cp.point = detail::FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      const Vec3 nrm = detail::FromBt(pt.m_normalWorldOnB);
      cp.normal = flip ? -nrm : nrm;
      cp.separation = pt.getDistance();
      contactPoints.push_back(cp);
      ++e.contactCount;
    }
  }
  algo->~btCollisionAlgorithm();
  contactDispatcher->freeCollisionAlgorithm(algo);
  if (e.contactCount == 0 && a.squareBox && b.squareBox) {
    // Bullet's box test reports only overlapping boxes; square ones resting a hair apart
    // (as walkers come to rest) touch at the middle of the faces they share.
    const detail::UprightMeeting m = detail::MeetUpright(a.pose.position, a.squareHalf, b.pose.position, b.squareHalf);
    if (m.distance <= detail::kSolidSlop) {
      const float ca[3] = {a.pose.position.x, a.pose.position.y, a.pose.position.z};
      const float cb[3] = {b.pose.position.x, b.pose.position.y, b.pose.position.z};
      const float ha[3] = {a.squareHalf.x, a.squareHalf.y, a.squareHalf.z};
      const float hb[3] = {b.squareHalf.x, b.squareHalf.y, b.squareHalf.z};
      float p[3], n[3] = {0, 0, 0};
      for (int i = 0; i < 3; ++i) {
        const float lo = std::max(ca[i] - ha[i], cb[i] - hb[i]), hi = std::min(ca[i] + ha[i], cb[i] + hb[i]);
        p[i] = i == m.axis ? cb[i] + m.sign * hb[i] : (lo + hi) * 0.5f;
      }
      n[m.axis] = m.sign;
      ContactPoint cp;
      cp.point = {p[0], p[1], p[2]};
      cp.normal = {n[0], n[1], n[2]};
      cp.separation = m.distance;
      contactPoints.push_back(cp);
      e.contactCount = 1;
    }
  }
  if (e.contactCount == 0) contactPoints.resize(static_cast<size_t>(e.firstContact));
  return e.contactCount > 0;
}

void PhysicsSystem::Impl::Deliver(const PendingEvent& e) {
  if (!Alive(e.ra, e.a) || !Alive(e.rb, e.b)) return;
  if (e.kind != ContactEvent::Exit) {
    // A pair that a handler ended earlier in this delivery is not reported further.
    PairEntry* p = nullptr;
    if (e.pairsVersion == pairsVersion && e.pairIndex >= 0) {
      p = &pairs[static_cast<size_t>(e.pairIndex)];
    } else {
      PairEntry key;
      key.ka = e.ka;
      key.kb = e.kb;
      auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
      if (it == pairs.end() || it->ka != e.ka || it->kb != e.kb) return;
      p = &*it;
    }
    if (e.kind == ContactEvent::Enter) p->entered = true;
  }
  DeliverTo(*e.ra, *e.rb, e, true);
  if (Alive(e.ra, e.a) && Alive(e.rb, e.b)) DeliverTo(*e.rb, *e.ra, e, false);
}

void PhysicsSystem::Impl::DeliverTo(ColliderRecord& selfRec, ColliderRecord& otherRec, const PendingEvent& e,
                                    bool selfIsA) {
  // Solid contacts report only their start.
  if (!e.trigger && e.kind != ContactEvent::Enter) return;
  const uint8_t wanted = !e.trigger                          ? detail::kOnCollisionEnter
                         : e.kind == ContactEvent::Enter ? detail::kOnTriggerEnter
                         : e.kind == ContactEvent::Stay  ? detail::kOnTriggerStay
                                                         : detail::kOnTriggerExit;
  const ObjectId selfId = selfIsA ? e.a : e.b;
  const ObjectId otherId = selfIsA ? e.b : e.a;
  GameObject* go = selfRec.object;
  const BodyRecord* body = selfRec.body;
  GameObject* bodyGo = body ? body->rigidbody->gameObject() : nullptr;
  const ObjectId targets[2] = {go->id(), bodyGo && bodyGo != go ? bodyGo->id() : ObjectId{}};

  // The components as they stand before the first call: one added by a handler hears
  // from the next contact on. Objects have a handful; more than that go to the heap.
  // Those whose class keeps the empty callback are left out: calling them does nothing.
  constexpr size_t kOnStack = 16;
  struct Id {  // an ObjectId without its initialisers: the array is written before it is read
    uint32_t slot, generation;
  };
  Id onStack[kOnStack];
  std::vector<Id> onHeap;
  for (ObjectId target : targets) {
    if (target.IsNull()) continue;
    auto* t = static_cast<GameObject*>(ObjectTable::Get(target));
    if (!t || t->destroying()) continue;
    if (!(t->contactCallbacks() & wanted)) continue;  // nothing here would hear it
    Collider* me = Alive(&selfRec, selfId);
    Collider* them = Alive(&otherRec, otherId);
    if (!me || !them) break;
    const auto& list = t->components();
    const size_t n = list.size();
    Id* ids = onStack;
    if (n > kOnStack) {
      onHeap.resize(n);
      ids = onHeap.data();
    }
    size_t listening = 0;
    for (size_t k = 0; k < n; ++k) {
      const Component& c = *list[k];
      if (!(detail::ContactCallbacks(c) & wanted)) continue;
      const ObjectId id = c.id();
      ids[listening++] = {id.slot, id.generation};
    }
    for (size_t k = 0; k < listening; ++k) {
      const ObjectId cid{ids[k].slot, ids[k].generation};
      auto* c = static_cast<Component*>(ObjectTable::Get(cid));
      if (!c || !c->isActiveAndEnabled()) continue;
      if (e.trigger) {
        switch (e.kind) {
          case ContactEvent::Enter: c->OnTriggerEnter(them); break;
          case ContactEvent::Stay: c->OnTriggerStay(them); break;
          case ContactEvent::Exit: c->OnTriggerExit(them); break;
        }
      } else {
        Collision col;
        col.collider = them;
        col.thisCollider = me;
        col.gameObject = them->gameObject();
        col.transform = &them->gameObject()->transform();
        col.rigidbody = otherRec.body ? otherRec.body->rigidbody : nullptr;
        Rigidbody* mine = selfRec.body ? selfRec.body->rigidbody : nullptr;
        Vec3 vThem = col.rigidbody ? col.rigidbody->velocity() : Vec3{};
        Vec3 vMe = mine ? mine->velocity() : Vec3{};
        col.relativeVelocity = vThem - vMe;
        col.contactCount = e.contactCount;
        for (int k = 0; k < e.contactCount; ++k) {
          ContactPoint cp = contactPoints[static_cast<size_t>(e.firstContact + k)];
          if (!selfIsA) cp.normal = -cp.normal;
          cp.thisCollider = me;
          cp.otherCollider = them;
          col.contacts[static_cast<size_t>(k)] = cp;
        }
        c->OnCollisionEnter(col);
      }
      // Only a handler can end either collider: look again after each one.
      me = Alive(&selfRec, selfId);
      them = Alive(&otherRec, otherId);
      if (!me || !them) break;
    }
    if (!me || !them) break;
  }
}

}  // namespace engine
