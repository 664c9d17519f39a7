#pragma once
// Inside of PhysicsSystem: what each collider and body keeps, the grid, and the one Bullet
// world. Included by engine/physics only; nothing outside engine/ may see Bullet.
//
// Work is split by what each part does well:
//   our own code: which colliders touch (a grid over the ground plane, exact yes/no shape
//     tests), contact lifetimes and order, rays and overlap queries;
//   Bullet: motion of bodies (dynamics world: bodies and static solid colliders; square
//     boxes that cannot turn meet through UprightBoxAlgorithm), and the contact points
//     handed to OnCollisionEnter (computed once, when a solid pair starts).
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/UprightBoxAlgorithm.h"

namespace engine::detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// Kinds stored in btCollisionObject::getUserIndex of dynamics-world objects.
inline constexpr int kStaticColliderObject = 1;
inline constexpr int kBodyObject = 2;

// A pair counts as touching when its shapes are this close (triggers: overlapping or
// exactly touching; solids: resting contact, which the solver leaves a hair apart).
inline constexpr float kTriggerSlop = 1e-4f;
inline constexpr float kSolidSlop = 0.01f;

// GridEntry::flags of a trigger, which rays that ignore triggers skip.
inline constexpr uint32_t kTriggerFlag = 1;

struct BodyRecord;

struct alignas(64) ColliderRecord : GridEntry {
  // What the refreshes, the walkers and the pair filter read of every record sits in the
  // two cache lines after the grid's part.
  GameObject* object = nullptr;
  BodyRecord* body = nullptr;  // attached active body, if any
  // Null once the collider left the system; the record itself lives on until no queued
  // contact names it, so a handler that removes colliders never leaves a dangling one.
  Collider* collider = nullptr;
  bool active = false;  // enabled: in `live` (and in the grid from its first sync)
  bool dirty = true;    // shape, flags or surface changed since the last sync
  bool trigger = false;
  bool queued = false;  // in Impl::moved
  // A box square to the world (turned by whole quarter turns): what walkers meet, with
  // its half size along the world axes (`squareHalf`; see PhysicsWalkers.cpp).
  bool squareBox = false;
  bool centered = true;  // see centerOffset
  int layer = 0;
  float bounciness = -1;  // the surface (solids), copied at every refresh
  // The world pose of `object` the shape was last placed from (right after a refresh of
  // the record it is the object's pose as it stands).
  Vec3 objectPosition{};
  Quat objectRotation{};
  Vec3 objectScale{};
  // The collider's centre from that position (see Collider::CenterOffset), valid while
  // the rotation, the scale and the collider stay as they were; zero-centred colliders
  // sit at the position itself.
  Vec3 centerOffset{};
  float friction = -1;
  int chainLength = -1;        // of `chain`; -1: unknown or too deep to cache
  uint32_t worldStamp = 0;     // the object's world stamp when `chain` was recorded
  ColliderRecord* nextOnObject = nullptr;  // the next active record its object's transform tells

  // The object and its parents as the pose was computed from them, and the object's world
  // stamp then: while the stamp holds, the pose is as it was and nothing is recomputed.
  struct Link {
    ObjectId id;
  };
  static constexpr int kMaxLinks = 8;
  std::array<Link, kMaxLinks> chain{};

  ObjectId id;  // `order` (GridEntry) is the collider's creation order
  Collider::Shape kind = Collider::Shape::Box;

  Collider::WorldShape pose{};  // as last placed
  ShapeGeometry geom;
  Vec3 squareHalf{};

  // Bullet parts, built for solid colliders only.
  Vec3 shapeDims{-1, -1, -1};  // dims the shape was built with
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> staticObject;  // solid without a body, in the dynamics world

  bool dynamic() const;
};

struct alignas(64) BodyRecord {
  // What every step's passes over the bodies read comes first.
  Rigidbody* rigidbody = nullptr;
  GameObject* object = nullptr;  // the rigidbody's, for good
  ColliderRecord* poseMember = nullptr;  // the first member on the body's own object
  bool active = false;
  bool inWorld = false;
  // An upright walker (see PhysicsWalkers.cpp): a body of one square box that can neither
  // turn nor rise, which the layer steps itself while nothing Bullet moves is near.
  bool walkerFit = false;    // as last refreshed
  bool walking = false;      // stepped by the layer, out of Bullet's world
  bool leftWalking = false;  // back in Bullet's world from this step on
  bool kinematic = false;    // as configured in Bullet
  bool membersDirty = true;
  bool configDirty = true;  // mass, kinematic flag, gravity, damping, constraints
  bool hasLastPose = false;
  // One solid collider that sits at the object's origin, or anywhere on a body that may
  // not turn: Bullet moves that collider's own shape, placed at `offset` (world space)
  // from the object, instead of a compound of one child.
  bool direct = false;
  int layer = 0;
  float wInvMass = 0;   // this step, while walking
  Vec3 posePosition{};  // the object's pose at the last refresh (see ReadFreshPose)
  Quat poseRotation{};
  Vec3 lastPos{};  // the pose the body last had in its transform
  Quat lastRot{};
  // This step, while walking: where it starts, its velocity, the solver's changes.
  Vec3 wStart{}, wVel{}, wDv{}, wPush{};
  Vec3 offset{};

  ObjectId id;
  std::vector<ColliderRecord*> members;  // solid colliders making the shape
  std::vector<btTransform> memberLocal;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btRigidBody> rb;
};

inline bool ColliderRecord::dynamic() const { return body && !body->kinematic; }

// Contact between two colliders, keyed by their creation orders (a < b).
struct PairEntry {
  uint64_t ka = 0, kb = 0;
  ColliderRecord* ra = nullptr;
  ColliderRecord* rb = nullptr;
  bool trigger = false;
  bool entered = false;  // its Enter went out
  bool operator<(const PairEntry& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
};

enum class ContactEvent { Exit, Enter, Stay };

struct PendingEvent {
  ContactEvent kind = ContactEvent::Enter;
  bool trigger = false;
  uint64_t ka = 0, kb = 0;
  ColliderRecord* ra = nullptr;  // valid while the event is queued (see ColliderRecord)
  ColliderRecord* rb = nullptr;
  ObjectId a, b;
  int firstContact = 0;  // into Impl::contactPoints, as seen from a
  int contactCount = 0;
  int pairIndex = -1;         // where the pair stood in Impl::pairs ...
  uint64_t pairsVersion = 0;  // ... while they were as this version
};

class DynamicsFilter : public btOverlapFilterCallback {
 public:
  explicit DynamicsFilter(const PhysicsSystem::Impl* impl) : impl_(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  const PhysicsSystem::Impl* impl_;
};

// Whether a box of this rotation and half size is square to the world, and its half size
// along the world axes if so.
bool SquareHalf(Quat rotation, Vec3 half, Vec3& worldHalf);

// How two boxes square to the world meet: along the world axis they part most on, or,
// overlapping on all three, overlap least; the normal (sign times that axis) points from
// b towards a, and the distance is negative while they overlap.
struct UprightMeeting {
  int axis = 0;
  float sign = 1;
  float distance = 0;
};
// (Every walker contact asks: kept inline.)
inline UprightMeeting MeetUpright(Vec3 centerA, Vec3 halfA, Vec3 centerB, Vec3 halfB) {
  const float dx = centerA.x - centerB.x, dy = centerA.y - centerB.y, dz = centerA.z - centerB.z;
  const float ox = halfA.x + halfB.x - std::fabs(dx), oy = halfA.y + halfB.y - std::fabs(dy),
              oz = halfA.z + halfB.z - std::fabs(dz);
  UprightMeeting m;
  float best = ox, d = dx;
  if (oy < best) {
    best = oy;
    d = dy;
    m.axis = 1;
  }
  if (oz < best) {
    best = oz;
    d = dz;
    m.axis = 2;
  }
  m.sign = d < 0 ? -1.0f : 1.0f;
  m.distance = -best;
  return m;
}

// Builds the Bullet shape of a collider's world shape (scaled dimensions).
std::unique_ptr<btCollisionShape> MakeShape(Collider::Shape kind, Vec3 dims);
Bounds ShapeBounds(Collider::Shape kind, const Collider::WorldShape& s);

}  // namespace engine::detail

namespace engine {

struct PhysicsSystem::Impl final : TransformWatcher {
  Impl();
  ~Impl();

  bool LayersCollide(int a, int b) const { return (ignoreMatrix[a & 31] & (1u << (b & 31))) == 0; }
  static Collider* Alive(const detail::ColliderRecord* r, ObjectId id) {
    return r && r->collider && r->id == id ? r->collider : nullptr;
  }

  // Structure and placement (PhysicsSystem.cpp, PhysicsBodies.cpp).
  // `stepDt` > 0: right before a step of that length, so each walker also takes its start
  // and velocity for the step (see WalkerStart) while its records are at hand.
  void Refresh(float stepDt = 0);
  void RefreshCollider(detail::ColliderRecord& r);
  // Only the records whose objects moved (or changed layer) since their last refresh: the
  // others would find their pose as it was. `bodiesOnly`: those on a body; the rest wait.
  void RefreshMoved(bool bodiesOnly);
  void Changed(Transform& t) override;  // a watched object moved
  void Queue(detail::ColliderRecord& r);
  void Reattach(GameObject* go);  // the colliders at and under `go` look for their body again
  void Watch(detail::ColliderRecord& r);
  void Unwatch(detail::ColliderRecord& r);
  void Place(detail::ColliderRecord& r, const Collider::WorldShape& ws);
  void NoteCenter(detail::ColliderRecord& r) const;
  // Whether the collider's object and parents are as its pose was computed from: the same
  // objects unmoved, the same objects moved, or not the same objects.
  enum class Chain { Same, Moved, Changed };
  // Also takes the new world stamp into the record. While `chainsHeld`, parents are known
  // to be as they were, and a new stamp means moved.
  Chain CheckChain(detail::ColliderRecord& r) const;
  bool chainsHeld = false;
  void RecordChain(detail::ColliderRecord& r) const;
  // The object's world pose into the record.
  void ReadPose(detail::ColliderRecord& r) const;
  void AttachTo(detail::ColliderRecord& r, detail::BodyRecord* body);
  void UpdateStaticObject(detail::ColliderRecord& r);
  void RebuildBody(detail::BodyRecord& b);
  void ConfigureBody(detail::BodyRecord& b);
  bool DirectStillFits(const detail::BodyRecord& b) const;
  // The object's pose into `b.pose...`, right after a refresh of its colliders.
  // Inline for the usual case, a collider on the body's own object that was just placed
  // from the very pose (every body, twice a step).
  void ReadFreshPose(detail::BodyRecord& b) const {
    if (const detail::ColliderRecord* m = b.poseMember; m && m->active && m->body == &b) {
      b.posePosition = m->objectPosition;
      b.poseRotation = m->objectRotation;
      return;
    }
    ReadPoseOfObject(b);
  }
  void ReadPoseOfObject(detail::BodyRecord& b) const;
  void PrepareBody(detail::BodyRecord& b);  // right after a refresh
  void WriteBack(detail::BodyRecord& b);
  // After the step, once its colliders are refreshed.
  void RecordLastPose(detail::BodyRecord& b) {
    ReadFreshPose(b);
    b.lastPos = b.posePosition;
    b.lastRot = b.poseRotation;
    b.hasLastPose = true;
  }
  void RemoveBodyFromWorld(detail::BodyRecord& b);
  void EndPairsOf(const detail::ColliderRecord& r, bool queueExit);
  void DeactivateCollider(detail::ColliderRecord& r);
  void SweepDeadRecords();

  // Walkers (PhysicsWalkers.cpp).
  // Inline, as the next: every body, every step.
  bool WalkerFits(const detail::BodyRecord& b) const {
    const Rigidbody& c = *b.rigidbody;
    constexpr int kNeeded = kFreezeRotation | kFreezePositionY;
    if ((c.constraints_ & kNeeded) != kNeeded || c.hasMoveRotation_ || !(c.angularVelocity_ == Vec3{})) return false;
    // Gravity straight down pulls nothing that may not rise.
    if (c.useGravity_ && (gravity.x() != 0 || gravity.z() != 0)) return false;
    if (b.members.size() != 1) return false;
    const detail::ColliderRecord& m = *b.members.front();
    return m.active && m.squareBox && m.collider && m.bounciness == 0;
  }
  bool RefreshWalker(detail::BodyRecord& b) {  // true: the body walks this step
    if (b.membersDirty || !b.rb) {
      RebuildBody(b);
      ReadFreshPose(b);
    }
    b.walkerFit = WalkerFits(b);
    if (b.walkerFit && !walkersInBullet) {
      if (b.inWorld) RemoveBodyFromWorld(b);
      b.walking = true;
      b.kinematic = b.rigidbody->isKinematic_;
      b.layer = b.object->layer();
      if (!b.kinematic && b.rigidbody->hasMovePosition_) WalkFromMovePosition(b);
      return true;
    }
    if (b.walking) StopWalking(b);
    return false;
  }
  void WalkFromMovePosition(detail::BodyRecord& b);
  void StopWalking(detail::BodyRecord& b);
  // Inline: every walker, every step.
  void WalkerStart(detail::BodyRecord& w, float dt) const {
    const Rigidbody& c = *w.rigidbody;
    if (w.kinematic) {
      // It sweeps from where it stands to its target, as fast as that takes.
      const Vec3 target = c.hasMovePosition_ ? c.movePosition_ : w.posePosition;
      w.wVel = w.hasLastPose ? (target - w.lastPos) / dt : Vec3{};
      w.wInvMass = 0;
    } else {
      Vec3 v = c.velocity_;
      if (c.drag_ > 0) v = v * std::pow(std::exp(-c.drag_), dt);
      w.wInvMass = 1.0f / c.mass_;
      v += Vec3{c.pendingForce_.x, 0, c.pendingForce_.z} * (w.wInvMass * dt);
      w.wVel = v;
    }
    w.wStart = w.posePosition;
    w.wDv = {};
    w.wPush = {};
  }
  // This step's walkers and their contacts; false when something Bullet moves (or a shape
  // the walkers' step does not know) is near one of them, so Bullet must step them.
  bool FindWalkerContacts(float dt);
  // Who steps the walkers this step, and their contacts when the layer does.
  void PlanWalkers(float dt);
  void StepWalkers(float dt);
  struct WalkerContact {
    detail::BodyRecord* a = nullptr;
    detail::BodyRecord* b = nullptr;  // null: a static box
    uint64_t ka = 0, kb = 0;          // the boxes' creation orders, which order the rows
    int axis = 0;
    float sign = 1;  // the normal, from b towards a, is sign times the axis
    float jacInv = 0, rhs = 0, rhsPush = 0, applied = 0, appliedPush = 0;
    bool friction = false;
    Vec3 tangent{};
    float mu = 0, tRhs = 0, tApplied = 0;
  };
  std::vector<WalkerContact> walkerContacts;
  // Solid pairs of a body's collider whose bounds met at the last contact search, in the
  // order it found them: while no collider moved since, the walkers' next search would
  // find exactly these.
  std::vector<std::pair<detail::ColliderRecord*, detail::ColliderRecord*>> solidCandidates;
  bool solidCandidatesValid = false;
  uint64_t solidCandidatesMoves = 0, solidCandidatesEpoch = 0;
  uint64_t solidMoves = 0;  // placings of solid colliders, and colliders leaving
  bool walkersInBullet = false;
  long long walkersInBulletUntil = 0;

  // Contacts (PhysicsContacts.cpp).
  bool MayPair(const detail::ColliderRecord& a, const detail::ColliderRecord& b) const;
  void FindContacts();
  bool SolidContacts(const detail::ColliderRecord& a, const detail::ColliderRecord& b, detail::PendingEvent& e);
  void Deliver(const detail::PendingEvent& e);
  void DeliverTo(detail::ColliderRecord& self, detail::ColliderRecord& other, const detail::PendingEvent& e,
                 bool selfIsA);

  // Queries (PhysicsQueries.cpp).
  void SyncForQuery();
  bool Accepts(const detail::ColliderRecord& r, int mask, QueryTriggerInteraction q) const;

  btVector3 gravity{0, -9.81f, 0};
  uint32_t ignoreMatrix[32] = {};

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  detail::UprightBoxAlgorithm::CreateFunc uprightBoxes;  // outlives the dispatcher using it
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<detail::DynamicsFilter> dynamicsFilter;
  // Apart from the dynamics world, for the contact points of starting solid pairs.
  std::unique_ptr<btCollisionDispatcher> contactDispatcher;
  btDispatcherInfo contactInfo;
  btManifoldArray contactManifolds;  // kept, so a starting pair allocates nothing

  std::vector<std::unique_ptr<detail::ColliderRecord>> colliders;  // registration order
  std::vector<detail::ColliderRecord*> live;  // active records, in creation order
  // Records whose objects moved since their last refresh, and those switched on, changed or
  // under a body that came or went. Every live record not in it has its object's world
  // values known and unchanged since: a refresh need look at these only.
  std::vector<detail::ColliderRecord*> moved, movedScratch;
  size_t deadRecords = 0;
  std::vector<std::unique_ptr<detail::BodyRecord>> bodies;
  std::unordered_map<ObjectId, detail::ColliderRecord*> colliderById;  // for OnObjectDestroyed only
  std::unordered_map<ObjectId, detail::BodyRecord*> bodyById;
  std::unordered_map<const GameObject*, detail::BodyRecord*> bodyByObject;  // active bodies
  uint64_t bodyEpoch = 1;  // bumped whenever a body comes or goes
  detail::ColliderGrid grid;

  std::vector<detail::PairEntry> pairs;         // touching after the last step, sorted
  uint64_t pairsVersion = 0;                    // bumped whenever `pairs` changes
  std::vector<detail::PairEntry> scratchPairs;  // this step's candidates
  std::vector<detail::PairEntry> largePairs, mergedPairs;  // of large colliders, found late
  std::vector<detail::PairEntry> nextPairs;
  std::vector<detail::ColliderRecord*> partners;
  std::vector<ContactPoint> contactPoints;       // of this step's solid Enters
  std::vector<detail::PendingEvent> pendingExits;  // pairs ended between steps
  std::vector<detail::PendingEvent> events;
  std::vector<detail::PendingEvent> enters, stays;

  bool queriesHitTriggersFlag = true;  // copied from the system's public flags per query
  bool autoSyncFlag = false;
  long long steps = 0;
  long long lastSyncFrame = -1;
  bool structureDirty = true;

  // Query scratch (PhysicsQueries.cpp).
  struct RayHitTemp {
    detail::ColliderRecord* record;
    float fraction;
    Vec3 normal;
  };
  std::vector<RayHitTemp> rayScratch;
  std::vector<detail::ColliderRecord*> overlapScratch;

  World* world = nullptr;
};

}  // namespace engine
