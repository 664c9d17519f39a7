/*
 * Runs the heroes window from one selected hero and the saved player state. Initialize builds the
 * list, picks the hero and sets up the layer, the listeners and the preview texture. Selecting,
 * upgrading and assigning each change the selection or the saved state and then call UpdateWindow,
 * which redraws from it, while RefreshStage sends the selected hero to the preview. Hero levels
 * decide who is listed, so the list is rebuilt at opening and when a window above closes.
 */
#include "progression/UIHeroesMenu.h"

#include <algorithm>

#include "battle/HeroUnitData.h"
#include "battle/UpgradesController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "framework/IAnalytics.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UIGemCounter.h"
#include "interface/UILayersController.h"
#include "interface/UIMenuHost.h"
#include "progression/HeroPreviewManager.h"
#include "progression/UIHeroSelectButton.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {

using P = PlayerPrefsController;

// The switch has no default, so a value outside the listed types reaches the return after it and
// is reported as None.
const char* HeroName(HeroeType t) {
  switch (t) {
    case HeroeType::None: return "None";
    case HeroeType::RomanCommander: return "RomanCommander";
    case HeroeType::Gladiator: return "Gladiator";
    case HeroeType::Arcani: return "Arcani";
    case HeroeType::BarbarianCommander: return "BarbarianCommander";
    case HeroeType::Gladiatrix: return "Gladiatrix";
    case HeroeType::Vesta: return "Vesta";
    case HeroeType::Ripper: return "Ripper";
  }
  return "None";
}
void Play(SfxUI s) {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
std::string Grouped(float v) { return LanternFormatter::FormatNumber(v, LanternFormatter::kWhole); }
// Callers test the result for null: without an UpgradesController the window still opens and reads
// the slots from the saved state.
UpgradesController* Field() { return LanternInjector::the().InjectInstance<UpgradesController>(); }

}  // namespace

// heroSlotIndex only chooses which hero is shown first. An index other than 0 or 1 is not used on
// the saved slots, so it can't read past them.
void UIHeroesMenu::Initialize(int heroSlotIndex) {
  if (!configHeroesData) configHeroesData = ConfigHeroesData::Load();
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  closing_ = false;
  // Once for the window's life: an opening must not add them again.
  if (!listening_) {
    listening_ = true;
    if (UpgradesController* field = Field()) field->onHeroesSetted.AddCallback(this, &UIHeroesMenu::UpdateWindow);
    if (UILayersController* stack = layers_.get()) stack->layerClosed.AddCallback(this, &UIHeroesMenu::OnLayerClosed);
  }
  // A fresh list each opening; the buttons of the last one go.
  for (auto& b : heroSelectors)
    if (UIHeroSelectButton* button = b.get()) engine::World::Current().DestroyImmediate(button->gameObject());
  // One empty place for each configured hero, locked ones included, because SetAvailableHeroes
  // stores a button under its hero's index in the config.
  heroSelectors.assign(configHeroesData ? configHeroesData->heroes.size() : 0, {});
  LanternInjector::the().SetObject<UIHeroesMenu>(this);
  // The layer is kept so that Update can ask for its own back key and OnLayerClosed can tell
  // whether this window is on top again.
  if (UILayersController* stack = layers_.get()) layer = stack->AddLayer(gameObject(), true);

  HeroeType inSlot = HeroeType::None;
  if (UpgradesController* field = Field()) inSlot = field->GetHeroInSlot(heroSlotIndex);
  else if (heroSlotIndex == 0 || heroSlotIndex == 1) inSlot = P::heroeSelected[static_cast<size_t>(heroSlotIndex)];
  // Hero() is asked for the type's value less one; a null result leaves the choice to the fallback
  // below.
  const HeroUnitData* hero = configHeroesData ? configHeroesData->Hero(static_cast<int>(inSlot) - 1) : nullptr;
  // Must run before the next steps: the fallback hero and the scroll position both read
  // heroesUnlocked.
  SetAvailableHeroes();
  // An empty slot shows the first unlocked hero.
  if (!hero && !heroesUnlocked.empty()) hero = heroesUnlocked.front();
  unitSelected = hero;
  const auto it = std::find(heroesUnlocked.begin(), heroesUnlocked.end(), hero);
  const int n = static_cast<int>(heroesUnlocked.size());
  // A hero missing from the list counts as index 0. The index becomes a position from 1 at the top
  // to 0 at the bottom: with five heroes, index 1 gives 1 - 1/4 = 0.75 and index 4 gives 0.
  const int i = it == heroesUnlocked.end() ? 0 : static_cast<int>(it - heroesUnlocked.begin());
  // One hero alone stands at the top (the formula would divide by zero).
  scrollPosition = n > 1 ? std::clamp(1.0f - static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f) : 1.0f;
  if (auto* scroll = scrollRect.get()) scroll->SetVerticalNormalizedPosition(scrollPosition);
  UpdateWindow();
  // Each opening makes a new texture, since ButtonClose releases the one before. It must exist
  // before the camera draws into it and the raw image shows it.
  targetTexture = std::make_shared<engine::RenderTexture>(512, 512, 24, engine::RenderTextureFormat::ARGB32);
  targetTexture->filterMode = engine::FilterMode::Trilinear;
  targetTexture->Create();
  if (auto* cam = cameraPreview.get()) cam->targetTexture = targetTexture;
  if (auto* raw = heroPreview.get()) raw->texture = targetTexture;
  RefreshStage();
}

// The callbacks hold this window's address, so they must go before it does. The registration is
// removed only if it still points here, which leaves another instance registered in its place
// alone.
void UIHeroesMenu::OnDestroy() {
  if (UpgradesController* field = Field()) field->onHeroesSetted.RemoveCallback(this, &UIHeroesMenu::UpdateWindow);
  if (UILayersController* stack = layers_.get()) stack->layerClosed.RemoveCallback(this, &UIHeroesMenu::OnLayerClosed);
  if (LanternInjector::the().InjectInstance<UIHeroesMenu>() == this) LanternInjector::the().RemoveObject<UIHeroesMenu>();
}

// Changes only what is being looked at. The saved slots stay as they are until ButtonAssignHero.
void UIHeroesMenu::SelectHero(const HeroUnitData* heroData) {
  unitSelected = heroData;
  UpdateWindow();
  RefreshStage();
}

void UIHeroesMenu::RefreshStage() {
  if (auto* stage = LanternInjector::the().InjectInstance<HeroPreviewManager>()) stage->RefreshPreview(unitSelected);
}

// Also runs as the callback for the heroes being set, so it should only draw and never set them
// itself. With no hero selected the statistics keep their last text, but the slots, gems and list
// are still redrawn.
void UIHeroesMenu::UpdateWindow() {
  if (auto* b = heroShortcutButton.get()) b->SetInteractable(P::playerWave() >= ConfigPrefsController::heroTutorialWaveUnlock);
  const HeroUnitData* hero = unitSelected;
  if (hero) {
    const int level = hero->currentLevel();
    // Truncated before the gains are worked out, so that the shown value plus the shown gain
    // matches the next shown value: 10.6 growing to 12.4 reads 10 and +2, then 12.
    const float hp = std::trunc(hero->GetHeroHealth(-1)), atk = std::trunc(hero->GetHeroAttack(-1)),
                def = std::trunc(hero->GetHeroDefence(-1));
    if (auto* t = hpStatText.get()) t->text = Grouped(hp);
    if (auto* t = attackStatText.get()) t->text = Grouped(atk);
    if (auto* t = defenseStatText.get()) t->text = Grouped(def);
    if (auto* t = heroAbility.get()) t->text = hero->powerDescription();
    if (auto* t = heroLevel.get()) t->text = std::to_string(level);
    if (auto* t = heroUpgradePrice.get()) t->text = Grouped(static_cast<float>(hero->GetHeroUpgradePrice(-1)));
    if (auto* t = heroTitle.get()) t->text = hero->unitName();
    const auto faction = static_cast<size_t>(hero->faction);
    // A faction without a ribbon in the array keeps the sprite already shown.
    if (auto* r = heroRibbon.get(); r && faction < heroFactionRibbons.size()) r->sprite = heroFactionRibbons[faction];
    TextRef* ups[3] = {&hPStatUpgrade, &attackStatUpgrade, &defenseStatUpgrade};
    // At the top level no values for a further level are asked for. The gains and the price show
    // the maximum text instead, and the gains lose the upgrade color.
    if (hero->maxLevel()) {
      const std::string max = engine::Localization::Get("NORMAL/max_big");
      for (auto* u : ups)
        if (auto* t = u->get()) {
          t->text = max;
          t->color = engine::Color::White();
        }
      if (auto* t = heroUpgradePrice.get()) t->text = max;
      if (auto* b = upgradeButton.get()) b->SetInteractable(false);
    } else {
      const float next[3] = {std::trunc(hero->GetHeroHealth(level + 1)), std::trunc(hero->GetHeroAttack(level + 1)),
                             std::trunc(hero->GetHeroDefence(level + 1))};
      const float now[3] = {hp, atk, def};
      for (size_t k = 0; k < 3; ++k)
        if (auto* t = ups[k]->get()) {
          t->text = "+" + Grouped(next[k] - now[k]);
          t->color = upgradeColor;
        }
      // Stays usable when the gems fall short, because a press then opens the store.
      if (auto* b = upgradeButton.get()) b->SetInteractable(true);
    }
    for (size_t k = 0; k < soldierLvlReq.size(); ++k) {
      // Requirements grow by levelsPerSoldier from one soldier to the next: at 5 levels each, the
      // third (k = 2) needs level 15. Its lock shows at level 14 and is gone at 15.
      const int req = ConfigPrefsController::levelsPerSoldier * static_cast<int>(k + 1);
      if (auto* t = soldierLvlReq[k].get()) t->text = std::to_string(req);
      if (k < soldierLocks.size())
        if (auto* lock = soldierLocks[k].get()) lock->SetActive(level < req);
    }
  }
  // With fewer than two unlocked heroes there is nothing to choose between, so both slot buttons
  // are disabled and the second slot shows a lock.
  const bool several = heroesUnlocked.size() > 1;
  if (auto* b = heroSlotButton.get()) b->SetInteractable(several);
  if (auto* b = secondHeroSlotButton.get()) b->SetInteractable(several);
  if (auto* img = secondHeroSlotImage.get()) img->sprite = several ? assignArrow : assignLock;
  for (size_t s = 0; s < heroPortrait.size(); ++s) {
    auto* img = heroPortrait[s].get();
    if (!img) continue;
    // Read from the saved slots and not from unitSelected, so a hero that is only being looked at
    // does not appear in a slot.
    const HeroUnitData* inSlot =
        configHeroesData ? configHeroesData->Hero(static_cast<int>(P::heroeSelected[s]) - 1) : nullptr;
    img->sprite = inSlot ? inSlot->heroPortrait : emptyPortait;
  }
  if (auto* t = gemsCounter.get()) t->text = Grouped(static_cast<float>(P::playerGems()));
  for (auto& b : heroSelectors)
    if (UIHeroSelectButton* button = b.get()) button->UpdateButton();
}

// Rebuilds two lists that are indexed differently. heroesUnlocked is packed and holds the heroes
// above level 0 in config order; heroSelectors keeps the config index and has empty places for
// locked heroes. Initialize must have sized heroSelectors first. unitSelected is left alone, so
// the selection survives a rebuild.
void UIHeroesMenu::SetAvailableHeroes() {
  heroesUnlocked.clear();
  for (auto& b : heroSelectors)
    if (UIHeroSelectButton* button = b.get()) engine::World::Current().DestroyImmediate(button->gameObject());
  for (auto& b : heroSelectors) b = nullptr;
  if (!configHeroesData) return;
  // The next row's position, going down from -10 in steps of 70. It moves only after a button is
  // made, so locked heroes leave no gap. Three rows end at -220, which makes the content 220 high.
  float y = -10;
  engine::GameObject* parent = viewportContent.get() ? viewportContent->gameObject() : gameObject();
  for (size_t i = 0; i < configHeroesData->heroes.size(); ++i) {
    const HeroUnitData* hero = configHeroesData->heroes[i].get();
    if (!hero || hero->currentLevel() <= 0) continue;
    heroesUnlocked.push_back(hero);
    engine::GameObject* go = engine::Resources::Instantiate(buttonTemplate, parent);
    auto* button = go ? go->GetComponent<UIHeroSelectButton>() : nullptr;
    if (!button) continue;
    button->CreateButton(hero, this);
    if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({0, y});
    if (i < heroSelectors.size()) heroSelectors[i] = button;
    y -= 70;
  }
  if (auto* content = contentTransform.get()) content->SetSize({content->size().x, -y});
}

void UIHeroesMenu::OnLayerClosed(UILayer) {
  // Back from the store (or any window above): a hero bought there joins the list.
  UILayersController* stack = layers_.get();
  // Any closing window triggers this, so go on only when this one is active and back on top. While
  // closing_ is set the camera must not be given its texture again.
  if (!stack || closing_ || !gameObject()->activeInHierarchy() || stack->currentLayer() != layer) return;
  if (auto* cam = cameraPreview.get()) cam->targetTexture = targetTexture;
  SetAvailableHeroes();
  UpdateWindow();
}

void UIHeroesMenu::UpgradeCurrentHero() {
  const HeroUnitData* hero = unitSelected;
  if (!hero) return;
  // Read before the level rises, so the payment and the spending event both use the price the
  // player accepted.
  const int price = hero->GetHeroUpgradePrice(-1);
  if (P::playerGems() < price) {
    if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->OpenStore(0, false);
  } else {
    Play(SfxUI::ClickBuy);
    P::playerGems(P::playerGems() - price);
    P::heroeLvl[static_cast<size_t>(hero->heroIndex())] += 1;
    UpdateWindow();
    if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
      a->SendCustomAnalitic("upgradeHero", {{"currentWave", std::to_string(P::playerWave())},
                                            {"heroName", HeroName(hero->heroType)},
                                            {"heroLevel", std::to_string(hero->currentLevel())}});
    AnaliticConstants::SendSpendHardAnalitic("Upgrade Hero", price);
    P::SaveBoughtBuilding();
    if (auto* gems = LanternInjector::the().InjectInstance<UIGemCounter>()) gems->UpdateUIGems(false);
    if (UpgradesController* field = Field()) field->SetHeroes();
  }
  RefreshStage();
}

void UIHeroesMenu::ButtonAssignHero(int slot) {
  Play(SfxUI::ClickDefault);
  const HeroUnitData* hero = unitSelected;
  // Only 0 and 1 may pass, because 1 - slot below is used as an index too.
  if (!hero || (slot != 0 && slot != 1)) return;
  auto& slots = P::heroeSelected;
  const auto s = static_cast<size_t>(slot), other = static_cast<size_t>(1 - slot);
  // With A in slot 0 and B in slot 1, assigning B to slot 0 swaps them to B, A, so B does not fill
  // both. Assigning C to slot 0 just replaces A and gives C, B.
  if (heroesUnlocked.size() >= 2 && slots[other] == hero->heroType) std::swap(slots[s], slots[other]);
  else slots[s] = hero->heroType;
  if (UpgradesController* field = Field()) field->SetInitialStructure(true);
  P::SaveBoughtBuilding();
  UpdateWindow();
}

void UIHeroesMenu::ButtonOpenStore() {
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->OpenStore(2, false);
}

// Closes in two steps. closing_ is set at once, so a second press before the deferred step does
// nothing, and it is cleared at the end of that step.
void UIHeroesMenu::ButtonClose() {
  if (closing_) return;
  closing_ = true;
  Play(SfxUI::ClickClose);
  if (auto* cam = cameraPreview.get()) cam->targetTexture = nullptr;
  // The camera lets go of the texture this frame; it is released once the frame is over.
  Invoke("CloseAfterFrame", 0, [this] {
    if (targetTexture) targetTexture->Release();
    if (UILayersController* stack = layers_.get()) stack->CloseLayer(stack->currentLayerIndex, false);
    if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->BackFromUpgradeWindow();
    closing_ = false;
  }, true);
}

void UIHeroesMenu::Update() {
  // The back key takes the same path as the close button, including its guard against a repeated
  // press.
  if (UILayersController* stack = layers_.get(); stack && stack->BackKeyFor(layer)) ButtonClose();
}

}  // namespace castra
