#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine::ui {

namespace {
// Calls f on every live group from `go` upward until one ignores its parents; f returns
// false to stop.
template <class F>
void Walk(const GameObject* go, F f) {
  for (const GameObject* g = go; g; g = g->parent()) {
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      if (!f(*cg)) return;
      if (cg->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1;
  Walk(go, [&](CanvasGroup& cg) {
    a *= cg.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  Walk(go, [&](CanvasGroup& cg) { return ok = cg.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  Walk(go, [&](CanvasGroup& cg) { return ok = cg.blocksRaycasts; });
  return ok;
}

}  // namespace engine::ui
