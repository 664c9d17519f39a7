/*
 * Runs the opening of a chest and makes sure its cards are not lost if the game closes midway.
 * Initialize freezes the game, saves a debt of two cards and drops the chest in;
 * AnimationOpenChest waits, and SpawnReward hands over to ChestUI. DestroyController ends the
 * sequence. The debts are kept in Prefs, one count for each grade, and DeliverOwedCards turns them
 * into cards in the collection.
 */
#include "map/ChestController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/LanternInjector.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "map/CardsController.h"
#include "map/ChestUI.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::Tween;

// A missing key reads as 0, and a negative stored value is raised to 0.
int ChestController::OwedCards(ChestGrade grade) {
  return std::max(engine::Prefs::GetInt(OWED_KEY_PREFIX + std::to_string(static_cast<int>(grade)), 0), 0);
}

void ChestController::SetOwedCards(ChestGrade grade, int n) {
  const std::string key = OWED_KEY_PREFIX + std::to_string(static_cast<int>(grade));
  // Nothing owed is stored as no key at all, which OwedCards reads as 0. The caller has to save.
  if (n <= 0) engine::Prefs::DeleteKey(key);
  else engine::Prefs::SetInt(key, n);
}

// The grade number serves as both chest and card grade: 2 owed at grade 0 and 4 at grade 1 give
// two Bronze and four Silver cards and return 6. With no debts nothing is saved.
int ChestController::DeliverOwedCards() {
  int delivered = 0;
  for (int g = 0; g <= 2; ++g) {
    // The cap bounds the loop however large the stored count is.
    const int n = std::min(OwedCards(static_cast<ChestGrade>(g)), 1000);
    for (int i = 0; i < n; ++i) CardsController::AddToCollection(CardsController::DrawCard(g));
    delivered += n;
    SetOwedCards(static_cast<ChestGrade>(g), 0);
  }
  if (delivered > 0) {
    PlayerPrefsController::SaveCards();
    engine::Prefs::Save();
  }
  return delivered;
}

void ChestController::Initialize() {
  timeController_ = LanternInjector::the().InjectInstance<TimeController>();
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  if (TimeController* t = timeController_.get(); t && !t->gameFrezed()) {
    t->FreezeGame();
    frozeHere_ = true;
  }
  // Owed before anything is shown, in the same commit as whatever paid for the chest.
  SetOwedCards(chestGrade, OwedCards(chestGrade) + 2);
  engine::Prefs::Save();

  engine::GameObject* chest = transformChest ? transformChest->gameObject() : gameObject();
  if (auto* rt = chest->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({0, 450});
  engine::Ref<ChestController> self(this);
  Tween::MoveAnchored(chest, {0, offsetY}, 0.4f).SetIgnoreTimeScale().SetOnComplete([self] {
    if (ChestController* c = self.get()) c->AnimationOpenChest();
  });
  if (UILayersController* s = layers_.get()) layer_ = s->AddLayer(gameObject(), false);
}

void ChestController::AnimationOpenChest() {
  opened = true;
  engine::Ref<ChestController> self(this);
  Tween::DelayedCall(gameObject(), 1.2f, [self] {
    if (ChestController* c = self.get()) c->SpawnReward();
  }).SetIgnoreTimeScale();
}

void ChestController::SpawnReward() {
  engine::GameObject* reward = engine::Resources::Instantiate(REWARD_PATH);
  canvasObjectChest = reward;
  if (ChestUI* ui = reward ? reward->GetComponent<ChestUI>() : nullptr) ui->Initialize(this, chestGrade);
}

void ChestController::DestroyController() {
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  // Releases the freeze only if Initialize took it; a game that was already frozen stays so.
  if (TimeController* t = timeController_.get(); t && frozeHere_) t->UnfreezeGame();
  frozeHere_ = false;
  engine::Destroy(gameObject());
}

}  // namespace castra
