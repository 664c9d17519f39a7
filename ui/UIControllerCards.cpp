// The card slots of an invasion's or a colony defence's set-up: the display makes the bar,
// moves its own panels out of the bar's way, opens the picker for a slot, and slides the
// bar in once the camera has shown the field.
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/UIAdapter.h"
#include "interface/UILayersController.h"
#include "map/CardPanelsUI.h"
#include "map/UICardSelectionMenu.h"
#include "map/VictoriesUI.h"
#include "progression/UIIncomeColonies.h"
#include "ui/UIController.h"

namespace castra {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {
// Anchors and pivot all at one corner point, then the position from that corner.
void PinTo(const engine::Ref<GameObject>& go, Vec2 point, const Vec2* position) {
  RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  const Vec2 keep = rt->anchoredPosition();
  rt->SetAnchors(point, point);
  rt->SetPivot(point);
  rt->SetAnchoredPosition(position ? *position : keep);
}
}  // namespace

void UIController::SetupCardsUI() {
  if (cardSelectionUI) return;
  GameObject* go = engine::Resources::Instantiate(CardPanelsUI::PATH, gameObject());
  if (!go) return;
  cardSelectionUI = go->GetComponent<CardPanelsUI>();
  if (CardPanelsUI* bar = cardSelectionUI.get()) bar->notchedScreen = UIAdapter::IsIPhoneX();
}

void UIController::MovePanelsForBattleSetUp(WorldScreen screen) {
  const bool colony = screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted;
  const Vec2 life{-10, -5}, money{10, 0}, warcryColony{-35, -120}, options{135, 0};
  PinTo(transformLife, {1, 1}, &life);
  if (GameObject* exp = transformExp.get()) exp->SetActive(false);
  PinTo(transformMoney_Attack, {0, 1}, &money);
  PinTo(transformWarcry, colony ? Vec2{1, 1} : Vec2{0, 1}, colony ? &warcryColony : nullptr);
  PinTo(transformOptionsBattle, {1, 1}, &options);
  if (GameObject* o = transformOptionsBattle.get()) o->transform().SetLocalScale({1.2f, 1.2f, 1});
}

void UIController::ButtonPressCardsActivation(int selectedSlot) {
  // The picker opens over the windows already up, which stay.
  if (VictoriesUI::IsRequiredIdleScreen || selectedSlot < 0 || selectedSlot > 2) return;
  ResetIncomeIdleGuard();
  Click();
  if (MainController* m = main()) m->HideOffer();
  UICardSelectionMenu::Open(selectedSlot);
}

void UIController::ResetIncomeIdleGuard() {
  if (auto* income = LanternInjector::the().InjectInstance<UIIncomeColonies>()) income->ResetHackControl();
}

}  // namespace castra
