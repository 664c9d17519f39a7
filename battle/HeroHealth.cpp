/*
 * Places the bar from an example object, then moves it with the hero and scales its fill each
 * frame. Initialize has to run before the first Update, because it stores the local offset that
 * Update adds to the hero's world position; Start runs it if the template did not, and then reads
 * the full health again.
 */
#include "battle/HeroHealth.h"

#include "battle/BattleSprite.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "engine/GameObject.h"
#include "game/MainController.h"

namespace castra {

namespace {
constexpr float kBarWidth = 0.94f;
}

void HeroHealth::Initialize() {
  initialized_ = true;
  if (engine::GameObject* f = healthBarFrontTransform.get()) healthBarFrontRenderer = f->GetComponent<BattleSprite>();
  const CohortSoldier* s = mySoldier.get();
  initialHP = s ? s->statsHP : 0.0f;
  const bool home = IsHomeScreen(MainController::worldScreen);
  const engine::GameObject* example = transformHealthExample[home ? 0 : 1].get();
  if (example) transform().SetLocalPosition(example->transform().localPosition());
  const Cohort* c = s ? s->cohortParent.get() : nullptr;
  const float yaw = home ? (c && c->type == CohortType::Siege ? 180.0f : 340.0f) : 20.0f;
  transform().SetLocalEulerAngles({0, yaw, 0});
  initialPosition = transform().localPosition();
}

void HeroHealth::Start() {
  if (!initialized_) Initialize();
  const CohortSoldier* s = mySoldier.get();
  if (BattleSprite* fill = healthBarFrontRenderer.get())
    fill->color = s && s->IsPlayerSide() ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
  // Again, now that the cohort has applied its perks.
  initialHP = s ? s->statsHP : 0.0f;
}

float HeroHealth::fillShare() const {
  const CohortSoldier* s = mySoldier.get();
  // Without a soldier or a starting health the bar reads empty, which also avoids dividing by
  // zero.
  if (!s || initialHP == 0) return 0;
  return engine::Clamp01(s->statsHP / initialHP);
}

void HeroHealth::Update() {
  const CohortSoldier* s = mySoldier.get();
  // Written as a negated test so that a health that is not a number also ends the bar.
  if (!s || !(s->statsHP > 0)) {
    gameObject()->SetActive(false);  // for good: nothing switches it on again
    return;
  }
  const engine::GameObject* hero = heroTransform.get();
  const engine::Vec3 at = hero ? hero->transform().position() : s->transform().position();
  const engine::Vec3 p = initialPosition;
  // Off the home screens the offset is mirrored in x and z but keeps its height: (1, 2, 3) becomes
  // (-1, 2, -3).
  if (IsHomeScreen(MainController::worldScreen))
    transform().SetPosition(at + p);
  else
    transform().SetPosition(at - engine::Vec3{p.x, -p.y, p.z});
  if (engine::GameObject* fill = healthBarFrontTransform.get())
    fill->transform().SetLocalScale({engine::Lerp(0, kBarWidth, fillShare()), 0.6f, 1});
}

}  // namespace castra
