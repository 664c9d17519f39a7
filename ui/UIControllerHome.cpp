// The home screen's purchases of the four defences with their levels and prices, the
// shortcuts over towers, catapults and heroes, the menu buttons, the exclamation marks
// and the gem counter.
#include <algorithm>

#include "battle/CatapultController.h"
#include "battle/TowerController.h"
#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/UIGenericDialog.h"
#include "interface/UILayersController.h"
#include "interface/UIManager.h"
#include "map/UIStoreHeroes.h"
#include "map/UIStoreMenu.h"
#include "map/Touch_Map.h"
#include "map/VictoriesUI.h"
#include "progression/BankController.h"
#include "progression/BankVideo.h"
#include "progression/UIBankIcon.h"
#include "progression/UIBallistaMenu.h"
#include "progression/UIBankMenu.h"
#include "progression/UICatapultMenu.h"
#include "progression/UIGeneralTechnology.h"
#include "progression/UIHeroesMenu.h"
#include "services/LanternEngineAnalitics.h"
#include "state/AnaliticConstants.h"
#include "state/BalancePrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/CohortTypes.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/StoredValues.h"
#include "tavern/TavernWorldIcon.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {

using engine::GameObject;
using engine::ui::Button;
using P = PlayerPrefsController;
using B = BalancePrefsController;

namespace {
void Show(const engine::Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
void ShowButton(const engine::Ref<Button>& b, bool on) {
  if (Button* t = b.get(); t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}
std::string Number(float v) { return LanternFormatter::FormatNumber(v, "##0"); }

// One purchase row: a pointer to the stored level, which Purchase raises through it, the price
// table, and the name sent to analytics. The row numbers 0 to 3 are also the indexes of the home
// screen's button, level and price arrays.
struct Row {
  int* level;
  const std::vector<int>* prices;
  int offset;  // towers and catapults start at 1 and index their table at level - 1
  const char* source;
};
// Anything outside 0 to 2 falls to the catapults, so callers must pass 0 to 3.
Row RowOf(int row) {
  switch (row) {
    case 0: return {&P::WallLvl, &B::price_Walls, 0, "Upgrade Walls"};
    case 1: return {&P::ArchersLvl, &B::price_Archers, 0, "Upgrade Archers"};
    case 2: return {&P::TowerLvl, &B::price_Towers, 1, "Upgrade Towers"};
    default: return {&P::CatapultLvl, &B::price_Catapults, 1, "Upgrade Catapults"};
  }
}
void SpendEvent(const char* source, int price) {
  if (auto* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("spentSoft", {{"softSpendSource", source},
                                        {"currentWave", std::to_string(P::playerWave())},
                                        {"amountRangeSoft", AnaliticConstants::GetRangeSoft(static_cast<float>(price))}});
}
}  // namespace

// Price of the next level, or -1 when the table has no entry for it, which the callers treat as
// the maximum. Walls at level 3 read entry 3; towers at level 3 read entry 2, because of the
// offset. A table of 20 prices thus ends wall purchases at level 20 and tower purchases at level
// 21. A tower level of 0 also gives -1.
int UIController::UpgradePrice(int row) {
  const Row r = RowOf(row);
  const int index = *r.level - r.offset;
  if (index < 0 || index >= static_cast<int>(r.prices->size())) return -1;
  return (*r.prices)[static_cast<size_t>(index)];
}

// Takes the money, raises the level, then refreshes field, screen, analytics, save and tutorial in
// that order. It does not compare the money with the price: UpdateUIUpgrade keeps the button off
// while the price can't be met, so a new caller has to make that check first.
void UIController::Purchase(int row) {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  const int price = UpgradePrice(row);
  if (price < 0) return;  // at the maximum
  const Row r = RowOf(row);
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickBuy);
  P::playerMoney(P::playerMoney() - static_cast<float>(price));
  ++*r.level;
  // The field goes before the screen: UpdateUIUpgrade looks at its towers and catapults to choose
  // which buttons work and which shortcuts show.
  if (UpgradesController* f = field()) f->SetInitialStructure(false);
  UpdateUIUpgrade();
  SpendEvent(r.source, price);
  // The signals before the save: the tavern's mission counts the purchase with it.
  if (row == 0) {
    LanternEventHandler::onUpgradeWall.Dispatch();
    if (auto* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>()) icon->UpdateTavernIcon();
  } else if (row == 1) {
    LanternEventHandler::onUpgradeWallArcher.Dispatch();
  }
  P::SaveBoughtBuilding();
  UpdateExclamationUnits();
  auto* tutorial = GetComponent<TutorialController>();
  const int step = TutorialController::ActualIndexFromStore();
  auto* analytics = LanternInjector::the().InjectInstance<IGameAnalytics>();
  // Step 5 wants one wall and one archer purchase, in either order. Wall first: WallLvl is 1 and
  // ArchersLvl 0, so the next branch moves the glow to the archers; the archers' purchase then
  // makes both positive and step 6 starts.
  if (tutorial && step == 5 && row <= 1 && P::WallLvl > 0 && P::ArchersLvl > 0) {
    if (analytics) analytics->SendUniqueAnalitic("TutorialStep_7");
    tutorial->ActivateStep(6);
  } else if (tutorial && step == 5 && row <= 1) {
    // Points at the other of the two first purchases.
    tutorial->ClearGlow();
    tutorial->SetGlow(row == 0 ? 2 : 1);
  } else if (tutorial && step == 15 && row == 0 && P::WallLvl >= 3) {
    // Wall level 3 is also where UpdateUIUpgrade brings in the towers, whose ammunition window
    // step 16 waits for.
    if (analytics) analytics->SendUniqueAnalitic("TutorialStep_19");
    tutorial->ActivateStep(16);
  }
}

void UIController::ButtonPressUpgradeWall() { Purchase(0); }
void UIController::ButtonPressUpgradeArcher() { Purchase(1); }
void UIController::ButtonPressUpgradeBallista() { Purchase(2); }
void UIController::ButtonPressUpgradeCatapult() { Purchase(3); }

// Writes prices and levels and decides which purchases and shortcuts can be used, at home and on a
// colony's set-up. It has to be called after a change of money, level or field, because the
// per-frame UpdateMainUI does not do it.
void UIController::UpdateUIUpgrade() {
  const WorldScreen screen = MainController::worldScreen;
  UpgradesController* f = field();
  if (screen == WorldScreen::Defend) {
    auto placed = [](const auto& refs) { return std::all_of(refs.begin(), refs.end(), [](const auto& r) { return r; }); };
    // On a colony each tower and catapult shortcut must exist before it can be placed. If one is
    // missing the whole refresh stops here, hero icons included.
    if (!placed(buttonTransformUpgradeTower) || !placed(buttonTransformUpgradeCatapult)) return;
    PlaceShortcutsOverColony();
  }
  const float money = P::playerMoney();
  // A price of -1 turns into the text for the maximum and a dead button. Otherwise the button
  // works when the row is allowed and the money is at least the price, so having exactly enough
  // will do.
  auto refresh = [&](int row, bool allowed) {
    const int price = UpgradePrice(row);
    if (auto* t = upgradeTextPrice[static_cast<size_t>(row)].get())
      t->text = price < 0 ? engine::Localization::Get("NORMAL/max_big") : Number(static_cast<float>(price));
    if (Button* b = upgradeButtons[static_cast<size_t>(row)].get())
      b->SetInteractable(price >= 0 && allowed && money >= static_cast<float>(price));
  };
  if (screen == WorldScreen::Upgrade) {
    // The wall's level is shown one higher than it is stored, so 0 reads as 1. The other three are
    // shown as stored.
    const int levels[4] = {stored::SaturatingAdd(keys::kWallLvl, P::WallLvl, 1), P::ArchersLvl, P::TowerLvl, P::CatapultLvl};
    for (size_t i = 0; i < 4; ++i)
      if (auto* t = upgradeTextLvl[i].get()) t->text = Number(static_cast<float>(levels[i]));
    const int step = TutorialController::ActualIndexFromStore();
    refresh(0, true);
    // During step 15 the archers stay locked while the wall is below 5, which keeps the money for
    // the wall purchases that the step waits for.
    refresh(1, !(step == 15 && P::WallLvl < 5));
  }
  // Towers can be bought from wall level 3 and catapults from 21. Below that their panel is hidden
  // and their price is not refreshed. From there on the button also needs the first tower or
  // catapult slot of the field to be filled.
  Show(subCanvasTowers, P::WallLvl >= 3);
  if (P::WallLvl >= 3) refresh(2, f && f->towersController()[0]);
  Show(subCanvasCatapults, P::WallLvl >= 21);
  if (P::WallLvl >= 21) refresh(3, f && f->catapultsController()[0]);
  if (f) {
    const auto cats = f->catapultsController();
    for (size_t i = 0; i < cats.size() && i < buttonUpgradeCatapult.size(); ++i) ShowButton(buttonUpgradeCatapult[i], cats[i]);
    Show(canvasUpgradeCatapult, true);
    const auto towers = f->towersController();
    for (size_t i = 0; i < towers.size() && i < buttonUpgradeTower.size(); ++i) ShowButton(buttonUpgradeTower[i], towers[i]);
    Show(canvasUpgradeTower, true);
  }
  UpdateHeroeIcons();
}

// Counts the heroes above level 0: the first one shows one button, the second shows the other, and
// a third changes nothing. On a colony the two buttons swap, so with one hero owned home shows
// button 0 and the colony shows button 1.
void UIController::UpdateHeroeIcons() {
  const WorldScreen screen = MainController::worldScreen;
  const int owned = static_cast<int>(std::count_if(P::heroeLvl.begin(), P::heroeLvl.end(), [](int l) { return l > 0; }));
  const bool colony = screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted;
  ShowButton(buttonUpgradeHeroe[colony ? 1 : 0], owned >= 1);
  ShowButton(buttonUpgradeHeroe[colony ? 0 : 1], owned >= 2);
  Show(canvasUpgradeHeroes, true);
}

// Changes only the height of the objects in canvasTowerTransform; x and z are kept. The argument
// is used as an index from 0 to 3, so 2 gives a height of 2.0, and a value outside that range
// gives 0.
void UIController::SetUpgradeButtonsDependingWallHeight(int levelWall) {
  static constexpr float kHeights[4] = {1.5f, 1.7f, 2.0f, 2.5f};
  const float y = levelWall >= 0 && levelWall <= 3 ? kHeights[levelWall] : 0.0f;
  for (auto& t : canvasTowerTransform)
    if (GameObject* g = t.get()) {
      engine::Vec3 p = g->transform().localPosition();
      g->transform().SetLocalPosition({p.x, y, p.z});
    }
}

void UIController::UpdateExclamationGeneral() {
  GameObject* mark = upgradeHeroExclamation.get();
  if (!mark) return;
  const bool on = P::playerExpPoints() > 0 &&
                  (P::ValidateList(P::generalTechBaseArmyList, ConfigPrefsController::generalArmyMaxUpgrade) ||
                   P::ValidateList(P::generalTechPowersList, ConfigPrefsController::generalPowerMaxUpgrade));
  // The old pulse is stopped and the scale set back first. This method runs again after upgrade
  // windows, and pulses left running would pile up or start from a half-swollen mark.
  engine::Tween::CancelAll(mark);
  mark->transform().SetLocalScale({1, 1, 1});
  mark->SetActive(on);
  if (on) Pulse(mark, 1.15f, engine::TweenHandle::kForever);
}

// Lights the mark when the money covers the next unit in at least one of the five lines. The tiers
// are taken to fill from the front: the number of units above 2 serves as the index of the next
// one, so with four melee units done the price of index 4 is asked for.
void UIController::UpdateExclamationUnits() {
  GameObject* mark = upgradeUnitsExclamation.get();
  if (!mark) return;
  struct Line {
    // A bare pointer with its length beside it, because the arrays differ in size. The count may
    // not exceed the array it goes with.
    const int* tiers;
    int count;
    CohortType type;
    CohortSubType sub;
  };
  const Line lines[] = {{P::UnitsTechMelee.data(), 10, CohortType::Mixed, CohortSubType::None},
                        {P::UnitsTechSpear.data(), 7, CohortType::Mixed, CohortSubType::Spear},
                        {P::UnitsTechRanged.data(), 5, CohortType::Mixed, CohortSubType::Javaline},
                        {P::UnitsTechMounted.data(), 4, CohortType::Mixed, CohortSubType::Mounted},
                        {P::UnitsTechSiege.data(), 4, CohortType::Siege, CohortSubType::None}};
  bool any = false;
  for (const Line& l : lines) {
    const int done = static_cast<int>(std::count_if(l.tiers, l.tiers + l.count, [](int s) { return s > 2; }));
    // A complete line gets this huge price in place of a lookup past its last unit.
    const int price = done == l.count ? 99999999 : ConfigPrefsController::GetUpgradeUnitPrice(l.type, l.sub, done);
    // No mark for a line whose only unfinished unit is the last one, already at 2: with ten melee
    // units that means nine done and the tenth at 2.
    const bool lastAtTop = done == l.count - 1 && l.tiers[l.count - 1] == 2;
    any |= P::playerMoney() >= static_cast<float>(price) && !lastAtTop;
  }
  engine::Tween::CancelAll(mark);
  mark->transform().SetLocalScale({1, 1, 1});
  mark->SetActive(any);
  if (any) Pulse(mark, 1.15f, engine::TweenHandle::kForever);
}

void UIController::UpdateUIGems(bool isAddingNew) {
  if (isAddingNew) {
    if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::CrystalsWon);
    // The one gem icon pulses, whichever side's counter is written.
    Pulse(transformGemDefence.get(), 1.5f, 1);
  }
  // UpdateMainUI compares the gems with this value each frame; left stale, it would send every
  // frame back here.
  lastPlayerGems = P::playerGems();
  const bool home = IsHomeScreen(MainController::worldScreen);
  if (auto* t = (home ? playerGemsDefence : playerGemsAttack).get()) t->text = Number(static_cast<float>(P::playerGems()));
}

void UIController::SetInitialBankStatus() {
  if (MainController::worldScreen != WorldScreen::Upgrade) {
    Show(canvasUpgradeBank, false);
    return;
  }
  int conquered = 0;
  // Counting starts at 1, so the first city is left out, and it stops once enough are found. With
  // too few the button is left as it was, and BuildDisplay makes it hidden.
  for (size_t i = 1; i < P::CitiesConquered.size() && conquered < ConfigPrefsController::bankColoniesRequiredToUnlock; ++i)
    conquered += P::CitiesConquered[i];
  if (conquered < ConfigPrefsController::bankColoniesRequiredToUnlock) return;
  Show(canvasUpgradeBank, true);
  if (UIBankIcon* icon = uiBankIcon.get()) icon->UpdateIconStatus();
}

// --- Menu buttons -------------------------------------------------------------------------------

GameObject* UIController::OpenMenuWindow(const char* path) {
  // Looks for the window in three places: the scene's registry, the windows this display has made
  // before, and last a fresh one from its factory. Null means that nothing opened, so callers test
  // the result before they use it.
  if (MainController* m = main()) m->HideOffer();
  // The scene's window registry serves its menus.
  if (UIManager* registry = LanternInjector::the().InjectInstance<UIManager>())
    for (int i = 0; i < kWindowCount; ++i)
      if (const Window w = static_cast<Window>(i); std::string(UIManager::windowsPath) + std::string(WindowName(w)) == path &&
                                                   engine::Resources::HasFactory(path))
        return registry->OpenWindow(w);
  // A window that has since been destroyed leaves an empty reference in its entry. That entry is
  // skipped, and a new one is added further down.
  for (auto& [p, window] : menuWindows_)
    if (p == path && window) {
      window->SetActive(true);
      return window.get();
    }
  // The windows of later pieces of the game: said once each, nothing opens.
  if (!engine::Resources::HasFactory(path)) {
    if (std::find(saidMissing_.begin(), saidMissing_.end(), path) == saidMissing_.end()) {
      saidMissing_.emplace_back(path);
      engine::Log::Info(std::string("UI - the window \"") + path + "\" is not in this game yet");
    }
    return nullptr;
  }
  GameObject* window = engine::Resources::Instantiate(path);
  if (window) menuWindows_.emplace_back(path, window);
  return window;
}

namespace {
UILayersController* Stack() { return LanternInjector::the().InjectInstance<UILayersController>(); }
void CloseAbove() {
  if (UILayersController* s = Stack()) s->CloseAllLayers();
}
}  // namespace

// Past the first check a press has one of four results: the video offer opens, the press is
// ignored while a video may still come, the reward is paid plainly, or the bank's window or a
// notice opens. The last happens when less than 1 is waiting or the bank is not ready.
void UIController::ButtonPressUpgradeBank() {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  BankController* bank = LanternInjector::the().InjectInstance<BankController>();
  if (bank && bank->IsReady() && bank->GetRewardAccumulated() >= 1) {
    const int reward = bank->GetRewardAccumulated();
    // How full the bank is: 80 of 100 gives 0.8. max() keeps a maximum of zero from being divided
    // by. The video comes into play for shares at or above bankExtraRequired.
    const float share = static_cast<float>(reward) / static_cast<float>(std::max(1, bank->GetMaxReward(-1)));
    if (share >= ConfigPrefsController::bankExtraRequired) {
      if (bank->BankVideoRewardedLoaded()) {
        CloseAllLayers();
        TryClearHighlight();
        if (GameObject* w = engine::Resources::Instantiate("Canvas/CanvasDoubleBank"))
          if (auto* offer = w->GetComponent<BankVideo>()) offer->Initialize(bank, uiBankIcon.get(), static_cast<float>(reward));
        return;
      }
      // Waits for a video until the bank gives up on one; then it pays without the bonus.
      if (!bank->BankVideoRewardedTimeout()) return;
    }
    if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickBuy);
    if (UIBankIcon* icon = uiBankIcon.get()) icon->AnimationPayReward();
    bank->PayReward(false);
    return;
  }
  // The first press that neither pays nor offers a video sets this flag and saves it at once. That
  // happens before the icon checks its tutorial glow.
  if (engine::Prefs::GetInt(keys::kTutorialBank, 0) == 0) {
    engine::Prefs::SetInt(keys::kTutorialBank, 1);
    P::CheckpointSave();
  }
  if (UIBankIcon* icon = uiBankIcon.get()) icon->CheckTutorialGlow();
  CloseAllLayers();
  Click();
  if (MainController* m = main()) m->HideOffer();
  if (bank && bank->IsReady()) {
    if (GameObject* w = OpenMenuWindow("UI/Bank"))
      if (auto* menu = w->GetComponent<UIBankMenu>()) menu->Initialize(bank);
    return;
  }
  if (UIGenericDialog* d = UIGenericDialog::CreateGenericDialogCloseable("INTERNET/required", 350, 200, false)) {
    // Leaves the callback below as the only one. It holds a Ref instead of the bare pointer, since
    // the dialog may outlive the display, and does nothing if the display is gone.
    d->onCloseDialog.RemoveAllCallbacks();
    engine::Ref<UIController> self(this);
    d->onCloseDialog.AddCallback([self] {
      if (UIController* ui = self.get()) ui->DisableGlow();
    });
  }
  if (bank) bank->ForceStatus();
}

// The shortcuts for ballistas, catapults and heroes close whatever layers are open before they
// show their window. The two technology trees instead refuse to open over another layer.
void UIController::ButtonPressUpgradeBallistaAmmo(int towerIndex) {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  CloseAbove();
  Click();
  if (MainController* m = main()) m->HideOffer();
  if (TutorialController::ActualIndexFromStore() == 19) return;
  // Made anew each time; it goes when it closes.
  if (!engine::Resources::HasFactory("UI/Ballista")) {
    OpenMenuWindow("UI/Ballista");
    return;
  }
  if (GameObject* w = engine::Resources::Instantiate("UI/Ballista"))
    if (auto* menu = w->GetComponent<UIBallistaMenu>()) menu->Initialize(towerIndex);
  if (TutorialController::ActualIndexFromStore() == 16) {
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic("TutorialStep_20");
    if (auto* tutorial = GetComponent<TutorialController>()) tutorial->ActivateStep(17);
  }
}

void UIController::ButtonPressUpgradeCatapultAmmo(int catapultIndex) {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  CloseAbove();
  Click();
  // Unlike the ballista's, this window is kept and shown again, so Initialize has to be given the
  // slot on each press.
  if (GameObject* w = OpenMenuWindow("UI/Catapult"))
    if (auto* menu = w->GetComponent<UICatapultMenu>()) menu->Initialize(catapultIndex);
}

void UIController::ButtonPressUpgradeHeroe(int heroIndex) {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  CloseAbove();
  Click();
  if (GameObject* w = OpenMenuWindow("UI/Heroes"))
    if (auto* menu = w->GetComponent<UIHeroesMenu>()) menu->Initialize(heroIndex);
}

void UIController::ButtonPressUpgradeGeneral() {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  if (UILayersController* s = Stack(); s && !s->onBaseLayer()) return;
  ResetIncomeIdleGuard();
  GameObject* w = OpenMenuWindow("UI/GeneralTree");
  if (!w) return;
  if (auto* tree = w->GetComponent<UIGeneralTechnology>()) tree->Initialize();
  // After the tour the option panel goes away while the tree is up, and with it the pause, since
  // pauseEnabled() reads this panel. BackFromUpgradeWindow brings it back.
  if (P::tutorialSteps[27]) Show(transformOptionsUpgrade, false);
  if (TutorialController::ActualIndexFromStore() == 12) {
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic("TutorialStep_16");
    if (auto* tutorial = GetComponent<TutorialController>()) tutorial->ActivateStep(13);
  }
}

void UIController::ButtonPressUpgradeUnits() {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  if (UILayersController* s = Stack(); s && !s->onBaseLayer()) return;
  ResetIncomeIdleGuard();
  if (!OpenMenuWindow("UI/UnitsTree")) return;
  if (P::tutorialSteps[27]) Show(transformOptionsUpgrade, false);
  if (TutorialController::ActualIndexFromStore() == 7) {
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic("TutorialStep_10");
    if (auto* tutorial = GetComponent<TutorialController>()) tutorial->ActivateStep(8);
  }
}

void UIController::ButtonPressInventory() {
  // It opens over whatever window is up (the army's set-up, a menu) and leaves it there.
  if (VictoriesUI::IsRequiredIdleScreen) return;
  ResetIncomeIdleGuard();
  if (MainController* m = main()) m->HideOffer();
  // Made anew each time: it pushes itself when it starts and goes when it closes.
  if (!engine::Resources::HasFactory("UI/Inventory")) {
    OpenMenuWindow("UI/Inventory");
    return;
  }
  engine::Resources::Instantiate("UI/Inventory");
}

void UIController::ButtonPressStore(int menuIndexOpen) {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  switch (MainController::worldScreen) {
    case WorldScreen::Defend: LanternEngineAnalitics::cartType = AnalyticCartType::SHOP_DEFENCE; break;
    case WorldScreen::Attack: LanternEngineAnalitics::cartType = AnalyticCartType::SHOP_INVASION; break;
    case WorldScreen::Upgrade: LanternEngineAnalitics::cartType = AnalyticCartType::SHOP_MAIN; break;
    default: break;  // the last one stays
  }
  ResetIncomeIdleGuard();
  Click();
  if (MainController* m = main()) m->HideOffer();
  // The store pushes itself and starts on the panel asked for.
  UIStoreMenu::OpenStore(menuIndexOpen);
}

// The flag is set before the store opens, so it is in place when the store starts. A false
// argument does not clear an earlier true.
void UIController::OpenStore(int panel, bool unlockingTutorial) {
  // The new-character window's third hero: the store stays on its heroes until it is bought.
  if (unlockingTutorial) UIStoreHeroes::IsUnlockingTutorial = true;
  ButtonPressStore(panel);
}

void UIController::ButtonPressMap() {
  if (VictoriesUI::IsRequiredIdleScreen) return;
  if (TutorialController::ActualIndexFromStore() == 19)
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic("TutorialStep_24");
  ResetIncomeIdleGuard();
  Click();
  if (MainController* m = main()) {
    m->HideOffer();
    if (!world().scenes().IsRegistered("MapScene")) {
      OpenMenuWindow("MapScene");
      return;
    }
    // From home the map opens at its start, not where a battle's tap left it.
    Touch_Map::ResetCameraPosition();
    m->LoadMap();
  }
}

void UIController::RefreshUpgradeButtons() {
  UpdateUIUpgrade();
  UpdateExclamationUnits();
}

// Counterpart of the buttons that open windows: it brings back the offer and the option panel they
// hid, then lets the field, the marks and the ammunition pictures catch up with what was bought
// inside.
void UIController::BackFromUpgradeWindow() {
  TryClearHighlight();
  if (MainController* m = main()) m->ShowOffer();
  // The home panel comes back only after the tour, and not when the window was opened over a
  // set-up screen, whose own panel is then still up.
  if (P::tutorialSteps[27] && !(transformOptionsInvasionDefense && transformOptionsInvasionDefense->activeSelf()))
    Show(transformOptionsUpgrade, true);
  if (UpgradesController* f = field()) f->SetHeroes();
  UpdateExclamationGeneral();
  UpdateExclamationUnits();
  // An ammunition window may have changed a slot's kind.
  UpdateAmmoPictures();
  auto* tutorial = GetComponent<TutorialController>();
  const int step = TutorialController::ActualIndexFromStore();
  // Step 10 is entered afresh, 14 goes on to 15 and 17 to 18. In other cases the purchases are
  // refreshed, but only once the tour is over.
  if (tutorial && step == 10) tutorial->ActivateStep(10);
  else if (tutorial && step == 14) tutorial->ActivateStep(15);
  else if (tutorial && step == 17) tutorial->ActivateStep(18);
  else if (P::tutorialSteps[27]) UpdateUIUpgrade();
}

}  // namespace castra
