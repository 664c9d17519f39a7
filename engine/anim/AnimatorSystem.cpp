#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator* a) { animators_.push_back(a->id()); }

void AnimatorSystem::OnAnimate(float scaledDt, float unscaledDt) {
  // A stable view: animators added during the pass start next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    auto* a = static_cast<Animator*>(ObjectTable::Get(animators_[i]));
    // isActiveAndEnabled, from the animator's own fields.
    if (!a || !a->live_ || !a->enabled() || a->destroying()) continue;
    a->Advance(a->unscaledTime() ? unscaledDt : scaledDt);
  }
  if (dirty_) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](ObjectId id) { return !IsAlive(id); }),
                     animators_.end());
    dirty_ = false;
  }
}

void AnimatorSystem::OnObjectDestroyed(ObjectId) { dirty_ = true; }

int AnimatorSystem::animatorCount() const {
  int n = 0;
  for (ObjectId id : animators_) n += IsAlive(id);
  return n;
}

}  // namespace engine
