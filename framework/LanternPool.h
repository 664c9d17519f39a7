#pragma once
// Hands out scene objects made from one template and takes them back when they are
// deactivated, so objects that come and go often are not made and destroyed each time.
// Unbounded, or capped at maxPoolSize; a capped pool with fifoWhenFull hands out again the
// member handed out longest ago (its user loses it).
//
// The pool never destroys a member. A member that is destroyed by someone else is dropped:
// it is never handed out again and no longer counts towards the cap. The lists exist from
// construction, so requests before the pool's first frame work.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/PoolInstance.h"

namespace castra {

class LanternPool : public engine::Component {
 public:
  // Makes one new member (a root object at the template's own position).
  using Template = std::function<engine::GameObject*()>;
  // A template that instantiates the resource at `path`.
  static Template FromResource(std::string path);

  LanternPool() = default;
  explicit LanternPool(Template poolTemplate, int32_t maxPoolSize = -1, bool fifoWhenFull = false);

  // A free member, else a new one while under the cap, else (fifoWhenFull) the member
  // handed out longest ago, else null. Activates it when `setActive`.
  PoolInstance* GetInstance(bool setActive);

  // Members that still exist, free or in use.
  int MemberCount() const;
  int FreeCount() const;

  Template poolTemplate;
  std::vector<engine::Ref<PoolInstance>> poolObjects;     // every member, in order of making
  std::deque<engine::Ref<PoolInstance>> inactiveObjects;  // free members, in order of deactivation
  int32_t maxPoolSize = -1;                               // -1: no limit
  bool fifoWhenFull = false;

 private:
  friend class PoolInstance;
  PoolInstance* TryToGetFromPool();
  PoolInstance* CreateInstance();
  PoolInstance* GetFIFOInstance();
  void ReturnToPool(PoolInstance* member);
  void DropDestroyedMembers();
};

}  // namespace castra
