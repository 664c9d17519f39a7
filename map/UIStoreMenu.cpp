/*
 * Runs the store window: it opens it, swaps its five panels and carries out the purchases paid in
 * gems. OpenThroughDisplay prefers the current screen's host, OpenStore finds or creates the
 * window, and Initialize takes a layer and has UpdatePanel build the selected panel. BuyChest,
 * BuyHero and BuyMercenary take the gems, grant the goods, save, refresh the figures and report
 * the sale. They do not compare price and balance, so that has to happen before they are called.
 */
#include "map/UIStoreMenu.h"

#include <cctype>

#include "battle/HeroUnitData.h"
#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/IAnalytics.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/AnimationUnlockCharacter.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "interface/UIGemCounter.h"
#include "interface/UIManager.h"
#include "interface/UIMenuHost.h"
#include "map/ChestController.h"
#include "map/OfferPackController.h"
#include "map/UIMapController.h"
#include "map/UIStoreChests.h"
#include "map/UIStoreHeroes.h"
#include "map/UIStoreIAPs.h"
#include "map/UIStoreMercenaries.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "ui/UIController.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;

// Without an analytics service the event is dropped and the purchase goes on.
void Send(const std::string& event, const IAnalytics::Params& params) {
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) a->SendCustomAnalitic(event, params);
}
std::string Wave() { return std::to_string(P::playerWave()); }
std::string Gems() { return LanternFormatter::FormatNumber(static_cast<float>(P::playerGems()), "##0"); }

struct PanelInfo {
  const char* title;
  const char* subtitle;
  bool glow;
  const char* path;
};
// Indexed by the value of WindowPanel, so the rows must keep the enum's order. The offer packs
// share the gem packs' subtitle.
constexpr PanelInfo kPanels[] = {
    {"STORE/title_iap", "STORE/subtitle_iap", true, "UI/WindowStore/PanelIAPs"},
    {"STORE/title_chest", "STORE/subtitle_chest", false, "UI/WindowStore/PanelChests"},
    {"STORE/title_hero", "STORE/subtitle_hero", false, "UI/WindowStore/PanelHeroes"},
    {"STORE/title_mercenary", "STORE/subtitle_mercenary", false, "UI/WindowStore/PanelMercenaries"},
    {"STORE/title_offerpacks", "STORE/subtitle_iap", true, "UI/WindowStore/PanelOfferPacks"},
};
// Both chest lists are indexed by chestIndex, as is storePriceChest, so all three must keep one
// order: index 1 is the silver chest.
constexpr const char* kChestNames[] = {"Bronze", "Silver", "Gold"};
constexpr const char* kChestPaths[] = {"Canvas/Chest/BronzeChest", "Canvas/Chest/SilverChest", "Canvas/Chest/GoldChest"};
}  // namespace

// Registering lets OpenStore find this window again when there is no UIManager.
void UIStoreMenu::Awake() { LanternInjector::the().SetObject<UIStoreMenu>(this); }

void UIStoreMenu::OnDestroy() {
  // Removes the entry only if it is this window's own, so a store registered later stays
  // reachable.
  if (LanternInjector::the().InjectInstance<UIStoreMenu>() == this) LanternInjector::the().RemoveObject<UIStoreMenu>();
}

// Tries the window registry first, then a store already registered, and creates one last. Returns
// null, with a logged error, when no object with a UIStoreMenu comes out of that.
UIStoreMenu* UIStoreMenu::OpenStore(int indexPanelStart) {
  engine::GameObject* go = nullptr;
  if (UIManager* registry = LanternInjector::the().InjectInstance<UIManager>()) {
    go = registry->OpenWindow(Window::Store);
  } else if (UIStoreMenu* open = LanternInjector::the().InjectInstance<UIStoreMenu>()) {
    go = open->gameObject();
    // Closing may only have deactivated the window, so it is switched on again.
    go->SetActive(true);
  } else {
    go = engine::Resources::Instantiate(STORE_PATH);
  }
  UIStoreMenu* store = go ? go->GetComponent<UIStoreMenu>() : nullptr;
  if (!store) {
    engine::Log::Error("STORE - the store window \"" + std::string(STORE_PATH) + "\" is missing");
    return nullptr;
  }
  // Runs on every opening, including that of a reused window, so Initialize has to bear being
  // repeated.
  store->Initialize(indexPanelStart, LanternInjector::the().InjectInstance<SfxUIController>());
  return store;
}

// The host gets the request first, so the screen can add its own steps around the opening; the
// false is its unlockingTutorial argument. With no host the store opens directly.
void UIStoreMenu::OpenThroughDisplay(int indexPanelStart) {
  if (UIMenuHost* host = LanternInjector::the().InjectInstance<UIMenuHost>())
    host->OpenStore(indexPanelStart, false);
  else
    OpenStore(indexPanelStart);
}

void UIStoreMenu::Initialize(int indexPanelStart, SfxUIController* sfxUIController) {
  sfx_ = sfxUIController;
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  // The field's hero data is preferred over a fresh load, so that prices written by the store
  // reach the same objects the field uses.
  if (!configHeroesData)
    if (UpgradesController* field = LanternInjector::the().InjectInstance<UpgradesController>())
      configHeroesData = field->configHeroesData;
  if (!configHeroesData) configHeroesData = ConfigHeroesData::Load();
  // Reopened while still on the stack (the registry keeps the window): no second slot.
  if (UILayersController* stack = layers_.get()) stack->CloseOwnLayer(layer);
  if (UILayersController* stack = layers_.get()) layer = stack->AddLayer(gameObject(), true);
  // An index outside 0 to 4 falls back to the gem packs, so -1 and 7 both open panel 0. The offer
  // panel does the same while offer packs are switched off.
  int start = indexPanelStart < 0 || indexPanelStart > 4 ? 0 : indexPanelStart;
  if (start == static_cast<int>(WindowPanel::OfferPacks) && !C::offerspacks_enabled) start = 0;
  // Set directly, since ButtonPanel ignores a request for the panel already selected and would not
  // build it on reopening.
  panelSelected = static_cast<WindowPanel>(start);
  UpdatePanel();
}

// Redraws the whole window from panelSelected: header, panel, category buttons and their spacing.
// The panel object is replaced each time, even when the selection is unchanged, which is how a
// purchase shows up in it. Pointers to the old panel must not be kept across this call.
void UIStoreMenu::UpdatePanel() {
  const int sel = static_cast<int>(panelSelected);
  for (int i = 0; i < 5; ++i)
    if (auto* b = buttonPanel[static_cast<size_t>(i)].get()) b->SetInteractable(i != sel);
  const PanelInfo& info = kPanels[sel];
  std::string title = engine::Localization::Get(info.title);
  if (panelSelected == WindowPanel::OfferPacks)
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (auto* t = textTitle.get()) t->text = title;
  if (auto* t = textSubtitle.get()) t->text = engine::Localization::Get(info.subtitle);
  SetGlow(info.glow);
  if (auto* t = textCrystals.get()) t->text = Gems();

  // At the end of the frame: a panel button may be what switched the panel.
  if (engine::GameObject* old = panelObject.get()) {
    // Hidden at once, so the old panel is not seen beside the new one while it waits to be
    // destroyed.
    old->SetActive(false);
    engine::Destroy(old);
  }
  // Without a bin the panel hangs directly under the window.
  engine::GameObject* bin = transformPanelsBin ? transformPanelsBin->gameObject() : gameObject();
  engine::GameObject* panel = engine::Resources::Instantiate(info.path, bin);
  panelObject = panel;
  if (panel) {
    // Each panel receives what it depends on before its first redraw: the hero list would come out
    // empty if configHeroesData were set after Initialize.
    switch (panelSelected) {
      case WindowPanel::Crystals:
        if (auto* p = panel->GetComponent<UIStoreIAPs>()) p->Initialize(sfx_.get());
        break;
      case WindowPanel::Chests:
        if (auto* p = panel->GetComponent<UIStoreChests>()) {
          p->store = this;
          p->sfx = sfx_;
          p->UpdatePanel();
        }
        break;
      case WindowPanel::Heroes:
        if (auto* p = panel->GetComponent<UIStoreHeroes>()) {
          p->configHeroesData = configHeroesData;
          p->Initialize();
        }
        break;
      case WindowPanel::Mercenaries:
        if (auto* p = panel->GetComponent<UIStoreMercenaries>()) {
          p->store = this;
          p->sfx = sfx_;
          p->UpdatePanel();
        }
        break;
      case WindowPanel::OfferPacks:
        if (auto* p = panel->GetComponent<OfferPackController>()) p->Initialize();
        break;
    }
    // Resets scale and position, so the panel sits at its parent's anchor whatever values its
    // prefab holds.
    panel->transform().SetLocalScale({1, 1, 1});
    if (auto* rt = panel->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({0, 0});
  }

  int hidden = 0;
  // The tour leaves the Heroes button as the only category and takes the close button away, so the
  // player stays on that panel.
  if (UIStoreHeroes::IsUnlockingTutorial) {
    for (int i = 0; i < 5; ++i)
      if (i != static_cast<int>(WindowPanel::Heroes))
        if (auto* b = buttonPanel[static_cast<size_t>(i)].get()) b->gameObject()->SetActive(false);
    if (auto* b = buttonClose.get()) b->gameObject()->SetActive(false);
  } else {
    for (int i = 0; i < 5; ++i) {
      bool show = true;
      if (i == static_cast<int>(WindowPanel::OfferPacks)) show = C::offerspacks_enabled;
      // Outside the tour the Heroes category appears only once hero index 2 is owned, the hero the
      // tour has the player buy.
      if (i == static_cast<int>(WindowPanel::Heroes)) show = P::heroeLvl[2] > 0;
      if (auto* b = buttonPanel[static_cast<size_t>(i)].get()) b->gameObject()->SetActive(show);
    }
    if (auto* b = buttonClose.get()) b->gameObject()->SetActive(true);
  }
  // Counted from the buttons' real state after both branches; a missing button is not counted.
  for (auto& b : buttonPanel)
    if (b && !b->gameObject()->activeSelf()) ++hidden;
  if (auto* group = CategoriesLayout.get()) {
    // The spacing grows with the number of hidden buttons: an offset of 10 with two hidden gives
    // 20, and with none hidden 0.
    group->spacing = CategoriesSpacingOffset * static_cast<float>(hidden);
    group->Rebuild();
  }
}

void UIStoreMenu::ButtonPanel(int panelIndex) {
  // A tap on the open panel ends here, without a sound or a rebuild.
  if (panelIndex < 0 || panelIndex > 4 || panelIndex == static_cast<int>(panelSelected)) return;
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickDefault);
  panelSelected = static_cast<WindowPanel>(panelIndex);
  UpdatePanel();
}

void UIStoreMenu::ButtonClose() {
  // Guards the close itself as well as the hidden button, so other callers cannot end the tour
  // early.
  if (UIStoreHeroes::IsUnlockingTutorial) return;
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickClose);
  if (MainController* main = LanternInjector::the().InjectInstance<MainController>()) main->ShowOffer();
  // With no stack, or when the stack reports that it closed nothing, the window hides itself. It
  // is not destroyed here, and OpenStore can show it again.
  if (UILayersController* stack = layers_.get(); !stack || !stack->CloseOwnLayer(layer)) gameObject()->SetActive(false);
  // Once the store is off the stack, or the popup's rule would still see it open.
  if (UIMapController* map = LanternInjector::the().InjectInstance<UIMapController>()) map->ShowOffer();
}

void UIStoreMenu::Update() {
  UILayersController* stack = layers_.get();
  if (!stack || UIStoreHeroes::IsUnlockingTutorial) return;
  // The back key counts only while the store is the top layer and nothing else closed this frame,
  // so one press does not close a confirmation and the store together.
  if (engine::Input::GetBackKeyDown() && !stack->layerClosedThisFrame && stack->currentLayer() == layer) ButtonClose();
}

void UIStoreMenu::SetGlow(bool isSet) {
  // Stopped before the null and off checks, so no earlier pulse outlives a panel change.
  glowTween_.Cancel();
  auto* glow = imageGlowSubtitle.get();
  if (!glow) return;
  glow->gameObject()->SetActive(isSet);
  if (!isSet) return;
  // Starts from full opacity again, as a cancelled pulse may have left the image half faded.
  glow->color = engine::Color{1, 1, 1, 1};
  glowTween_ = engine::Tween::Color(glow, engine::Color{1, 1, 1, 0.5f}, 0.5f)
                   .SetLoopPingPong()
                   .SetEase(engine::Ease::OutSine)
                   .SetIgnoreTimeScale();
}

void UIStoreMenu::ApplyRemotePrice(HeroUnitData& hero) {
  // -1 stands for no remote price and leaves the hero's own. 0 is a real price and makes the hero
  // free.
  int price = -1;
  if (hero.heroType == HeroeType::RomanCommander) price = C::store_heroroman_price;
  if (hero.heroType == HeroeType::Gladiator) price = C::store_herogladiator_price;
  if (hero.heroType == HeroeType::BarbarianCommander) price = C::store_herobarbarian_price;
  if (price != -1) hero.purchasePrice = price;
}

void UIStoreMenu::BuyChest(int chestIndex) {
  // Checked before any gems are taken, as the index also picks the price, the prefab and the
  // reported name.
  if (chestIndex < 0 || chestIndex > 2) return;
  const int price = C::storePriceChest[static_cast<size_t>(chestIndex)];
  // UIStoreChests::ButtonBuyChest has compared balance and price before it opens the confirmation;
  // here the price is simply subtracted.
  P::playerGems(P::playerGems() - price);
  engine::GameObject* chest = engine::Resources::Instantiate(kChestPaths[chestIndex]);
  if (ChestController* c = chest ? chest->GetComponent<ChestController>() : nullptr) c->Initialize();
  // The gems and the cards the chest owes reach the disk together.
  P::CheckpointSave();
  UpdateGemsUI();
  Send("buyChest", {{"currentWave", Wave()}, {"chestName", kChestNames[chestIndex]}});
  AnaliticConstants::SendSpendHardAnalitic("Buy Chests", price);
}

void UIStoreMenu::BuyHero(const HeroUnitData& heroData) {
  // The const is cast away because the remote price is written into the hero data.
  HeroUnitData& hero = const_cast<HeroUnitData&>(heroData);
  ApplyRemotePrice(hero);
  const int price = hero.purchasePrice;
  const int index = hero.heroIndex();
  // Leaves before the charge when the hero has no level entry, so nothing is paid for a hero that
  // cannot be stored.
  if (index < 0 || index >= static_cast<int>(P::heroeLvl.size())) return;
  // A negative price costs nothing: at -5 the balance is unchanged, in line with the free label on
  // the panel.
  P::playerGems(P::playerGems() - std::max(price, 0));
  // Level 1 marks the hero as owned. It has to be set before UpdatePanel, which reads the levels
  // to choose the owned look and to show the Heroes category.
  P::heroeLvl[static_cast<size_t>(index)] = 1;
  P::SaveJustCharacters();
  if (engine::GameObject* go = engine::Resources::Instantiate("Canvas/Character/CanvasUnlockHero"))
    if (auto* a = go->GetComponent<AnimationUnlockCharacter>()) a->Initialize(index);
  UpdatePanel();
  UpdateGemsUI();
  // Only on these two screens are the field's heroes and the hero icons refreshed, so the new hero
  // appears there without a reload.
  if (MainController::worldScreen == WorldScreen::Upgrade || MainController::worldScreen == WorldScreen::Defend)
  {
    if (UpgradesController* field = LanternInjector::the().InjectInstance<UpgradesController>()) field->SetHeroes();
    if (UIController* display = LanternInjector::the().InjectInstance<UIController>()) display->UpdateHeroeIcons();
  }
  UpdateMapBadges();
  // Indexed by the value of HeroeType, so the names must follow that enum; a value outside 0 to 7
  // is reported as an empty name.
  static const char* const kHeroNames[] = {"None", "RomanCommander", "Gladiator", "Arcani", "BarbarianCommander",
                                           "Gladiatrix", "Vesta", "Ripper"};
  const int t = static_cast<int>(hero.heroType);
  Send("purchaseHero", {{"currentWave", Wave()}, {"heroName", t >= 0 && t <= 7 ? kHeroNames[t] : ""}});
  AnaliticConstants::SendSpendHardAnalitic("Buy Hero", price);
}

void UIStoreMenu::BuyMercenary(int mercenaryIndex) {
  // The index is used for the price, the unlock flag and the reported name, so it is checked
  // before the first of them.
  if (mercenaryIndex < 0 || mercenaryIndex >= PlayerPrefsController::kMercenaryCount) return;
  const int price = C::storePriceMercenary[static_cast<size_t>(mercenaryIndex)];
  P::playerGems(P::playerGems() - price);
  // Set before the save, and before UpdatePanel builds the mercenary panel anew.
  P::UnitsTechMercenary[static_cast<size_t>(mercenaryIndex)] = true;
  P::SaveJustCharacters();
  if (engine::GameObject* go = engine::Resources::Instantiate("Canvas/Character/CanvasUnlockMercenary"))
    if (auto* a = go->GetComponent<AnimationUnlockCharacter>()) a->Initialize(mercenaryIndex);
  UpdatePanel();
  UpdateGemsUI();
  UpdateMapBadges();
  Send("hireMercenary", {{"currentWave", Wave()},
                         {"mercenaryName", AnaliticConstants::analiticMercenaryNames[static_cast<size_t>(mercenaryIndex)]}});
  AnaliticConstants::SendSpendHardAnalitic("Buy Mercenary", price);
}

// Refreshes the store's own figure and the counter of the screen behind it, which would otherwise
// keep the old balance. The false tells that counter no gems were gained.
void UIStoreMenu::UpdateGemsUI() {
  if (auto* t = textCrystals.get()) t->text = Gems();
  // The scene's own counter, the home display's or the map's.
  if (UIGemCounter* counter = LanternInjector::the().InjectInstance<UIGemCounter>()) counter->UpdateUIGems(false);
}

void UIStoreMenu::UpdateMapBadges() {
  // Without a map controller there are no badges to redraw, and the call does nothing.
  if (UIMapController* map = LanternInjector::the().InjectInstance<UIMapController>()) map->UpdateNotifications();
}

}  // namespace castra
