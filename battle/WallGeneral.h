#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace castra {

// The general standing on the wall. He gives an order (an animation) whenever the player
// fires, spawns or calls a power; he decides nothing.
class WallGeneral : public engine::Component {
 public:
  int look = 0;
  int tier = 0;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::GameObject> mySpriteTransform;
  int sortingOrder = 0;

  void GiveOrder();
  int ordersGiven() const { return orders_; }

  void Start() override;

 private:
  int orders_ = 0;
};

}  // namespace castra
