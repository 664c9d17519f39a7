#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace castra {

// Gives its animator one of several animation sets, drawn at random when it is created, so
// that figures of one kind do not all look alike. An empty list leaves the animator's own.
class SetRandomAnimatorController : public engine::Component {
 public:
  SetRandomAnimatorController() = default;
  explicit SetRandomAnimatorController(std::vector<std::string> sets) : controllers(std::move(sets)) {}

  engine::Ref<engine::Animator> animator;
  std::vector<std::string> controllers;  // animation sets by resource path

  void Awake() override;
};

}  // namespace castra
