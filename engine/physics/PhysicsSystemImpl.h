#pragma once
// Inside of PhysicsSystem: the Bullet worlds and what each collider and body keeps in them.
// Included by the physics .cpp files only; nothing outside engine/physics may see Bullet.
//
// Two Bullet worlds:
//   dynamics: bodies (a compound of their solid colliders) and static solid colliders;
//             only motion is computed here.
//   sensors:  one object per enabled collider, placed after the motion; contacts and
//             queries use it, so every report names a single collider.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// Kinds stored in btCollisionObject::getUserIndex of dynamics-world objects.
inline constexpr int kStaticColliderObject = 1;
inline constexpr int kBodyObject = 2;

struct BodyRecord;

struct ColliderRecord {
  Collider* collider = nullptr;  // valid while the record exists
  ObjectId id;
  uint64_t order = 0;
  bool active = false;  // enabled and in the sensor world

  // Cached state the pair filter reads; changing any of it refreshes the proxies.
  int layer = 0;
  bool trigger = false;
  BodyRecord* body = nullptr;  // attached active body, if any

  Collider::WorldShape pose{};  // as last placed
  Vec3 shapeDims{-1, -1, -1};   // dims the shape was built with
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> sensor;
  std::unique_ptr<btCollisionObject> staticObject;  // solid without a body, in the dynamics world
  float friction = -1, bounciness = -1;

  bool dynamic() const;
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  ObjectId id;
  bool active = false;
  bool inWorld = false;
  bool membersDirty = true;
  bool configDirty = true;  // mass, kinematic flag, gravity, damping, constraints
  bool kinematic = false;   // as configured in Bullet
  int layer = 0;
  std::vector<ColliderRecord*> members;  // solid colliders making the compound
  std::vector<btTransform> memberLocal;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> rb;
  Vec3 lastPos{};  // the pose the body last had in its transform
  Quat lastRot{};
  bool hasLastPose = false;
};

// Contact between two colliders, keyed by their creation orders (a < b).
struct PairEntry {
  uint64_t ka = 0, kb = 0;
  ObjectId a, b;
  bool trigger = false;
  bool entered = false;  // its Enter went out
  bool operator<(const PairEntry& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
};

enum class ContactEvent { Exit, Enter, Stay };

struct PendingEvent {
  ContactEvent kind;
  bool trigger;
  uint64_t ka, kb;
  ObjectId a, b;
  int contactCount = 0;
  std::array<ContactPoint, Collision::kMaxContacts> contacts{};  // as seen from a
};

class SensorFilter : public btOverlapFilterCallback {
 public:
  explicit SensorFilter(const PhysicsSystem::Impl* impl) : impl_(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  const PhysicsSystem::Impl* impl_;
};

class DynamicsFilter : public btOverlapFilterCallback {
 public:
  explicit DynamicsFilter(const PhysicsSystem::Impl* impl) : impl_(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  const PhysicsSystem::Impl* impl_;
};

// Builds the Bullet shape of a collider's world shape (scaled dimensions).
std::unique_ptr<btCollisionShape> MakeShape(Collider::Shape kind, Vec3 dims);
// Whether the point lies inside (or on) the shape.
bool ShapeContains(Collider::Shape kind, const Collider::WorldShape& s, Vec3 p);
// First entry of a ray (unit direction) into the shape within maxDistance; a ray that
// starts inside never hits.
bool RayShape(Collider::Shape kind, const Collider::WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance,
              float& distance, Vec3& normal);
Bounds ShapeBounds(Collider::Shape kind, const Collider::WorldShape& s);

}  // namespace engine::detail

namespace engine {

struct PhysicsSystem::Impl {
  Impl();
  ~Impl();

  bool LayersCollide(int a, int b) const { return (ignoreMatrix[a & 31] & (1u << (b & 31))) == 0; }
  Collider* Resolve(ObjectId colliderId) const;  // null once the collider left the system

  // Structure and placement (PhysicsSystem.cpp).
  void Refresh(bool forStep);
  void RefreshCollider(detail::ColliderRecord& r, bool forStep);
  void PlaceSensor(detail::ColliderRecord& r, bool updateAabb);
  void AttachTo(detail::ColliderRecord& r, detail::BodyRecord* body);
  void UpdateStaticObject(detail::ColliderRecord& r);
  void RebuildBody(detail::BodyRecord& b);
  void ConfigureBody(detail::BodyRecord& b);
  void PrepareBody(detail::BodyRecord& b, float dt);
  void WriteBack(detail::BodyRecord& b);
  void RemoveBodyFromWorld(detail::BodyRecord& b);
  void EndPairsOf(const detail::ColliderRecord& r, bool queueExit);
  void RefreshProxy(detail::ColliderRecord& r);
  void ActivateCollider(detail::ColliderRecord& r);
  void DeactivateCollider(detail::ColliderRecord& r);
  void FindContacts();
  void Deliver(const detail::PendingEvent& e);
  void DeliverTo(Collider* self, Collider* other, const detail::PendingEvent& e, bool selfIsA);

  // Queries (PhysicsQueries.cpp).
  void SyncForQuery();
  bool Accepts(const detail::ColliderRecord& r, int mask, QueryTriggerInteraction q) const;

  btVector3 gravity{0, -9.81f, 0};
  uint32_t ignoreMatrix[32] = {};

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<detail::DynamicsFilter> dynamicsFilter;

  std::unique_ptr<btCollisionDispatcher> sensorDispatcher;
  std::unique_ptr<btDbvtBroadphase> sensorBroadphase;
  std::unique_ptr<btCollisionWorld> sensors;
  std::unique_ptr<detail::SensorFilter> sensorFilter;

  std::vector<std::unique_ptr<detail::ColliderRecord>> colliders;  // registration order
  std::vector<std::unique_ptr<detail::BodyRecord>> bodies;
  std::unordered_map<ObjectId, detail::ColliderRecord*> colliderById;
  std::unordered_map<ObjectId, detail::BodyRecord*> bodyById;
  std::unordered_map<const GameObject*, detail::BodyRecord*> bodyByObject;  // active bodies

  std::vector<detail::PairEntry> pairs;         // touching after the last step, sorted
  std::vector<detail::PairEntry> scratchPairs;  // this step's
  std::vector<detail::PendingEvent> contactsFound;  // contact points of new solid pairs
  std::vector<detail::PendingEvent> pendingExits;   // pairs ended between steps
  std::vector<detail::PendingEvent> events;
  std::vector<std::vector<ObjectId>> componentScratch;  // one per dispatch depth
  int dispatchDepth = 0;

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
