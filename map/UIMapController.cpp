/*
 * Runs the map screen's interface: the counters and empire bar, the mode banner, the notification
 * badges and the hand-offs to the other windows. Awake caches the controllers, fills the display
 * and registers the object under four types, so other code can reach it through LanternInjector. A
 * pending victory reward blocks many of the buttons, and the layer stack tells whether a window is
 * already open. A mode change runs inside a fade, whose completion switches the map and then calls
 * SetMapMode. Several openers and closers also move the tutorial on when it stands at their step.
 */
#include "map/UIMapController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "interface/UIManager.h"
#include "map/CityIcon.h"
#include "map/AchievementsController.h"
#include "map/MapController.h"
#include "map/OfferPacksManager.h"
#include "map/UIDefendColonyMenu.h"
#include "map/UIStoreHeroes.h"
#include "map/UIStoreMenu.h"
#include "map/VictoriesUI.h"
#include "services/LanternEngineAnalitics.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "progression/BankController.h"
#include "progression/UIUnlockCharacter.h"
#include "progression/UIWindowUpgradeColony.h"
#include "tavern/TutorialController.h"
#include "map/UIWindowAttack.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
using C = ConfigPrefsController;

constexpr std::string_view kTutorialDefendMode = "tutorialDefendMode";

// Set while a full victory track waits to pay its reward; the map then stays idle.
bool IdleRequired() { return VictoriesUI::IsRequiredIdleScreen; }

void SendUnique(const std::string& event) {
  if (IGameAnalytics* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic(event);
}
}  // namespace

void UIMapController::NotBuilt(const std::string& what) {
  // Static, so a missing window is logged once per run however often its button is pressed.
  static std::set<std::string> said;
  if (said.insert(what).second) engine::Log::Warning("MAP - " + what + " is not in this build; nothing opens");
}

void UIMapController::Awake() {
  tutorial_ = GetComponent<TutorialController>();
  map_ = GetComponent<MapController>();
  sfx_ = LanternInjector::the().InjectInstance<SfxUIController>();
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  UpdateTopStats();
  UpdateEmpireBar();
  SetMapMode();
  // False refreshes the number without the sound and the bounce that go with a gain.
  UpdateUIGems(false);
  // The map is the bottom of the layer stack, and WindowOpen takes anything above it as an open
  // window.
  if (UILayersController* layers = layers_.get()) layers->SetBaseLayer(gameObject());
  // The buttons start hidden until tutorial step 26 is recorded; ShowMenuButtons can reveal them
  // while this map is still loaded.
  if (engine::GameObject* buttons = mapMenuButtons.get()) buttons->SetActive(P::tutorialSteps[26]);
  LanternInjector::the().SetObject<UIMapController>(this);
  LanternInjector::the().SetObject<UIGemCounter>(this);
  LanternInjector::the().SetObject<UIMenuHost>(this);
  LanternInjector::the().SetObject<TutorialMenuButtons>(this);
}

void UIMapController::OnDestroy() {
  // Each entry is removed only while it still points here. If a new map has registered before this
  // one is destroyed, its entries must survive.
  if (LanternInjector::the().InjectInstance<UIMapController>() == this) LanternInjector::the().RemoveObject<UIMapController>();
  if (LanternInjector::the().InjectInstance<UIGemCounter>() == static_cast<UIGemCounter*>(this))
    LanternInjector::the().RemoveObject<UIGemCounter>();
  if (LanternInjector::the().InjectInstance<UIMenuHost>() == static_cast<UIMenuHost*>(this))
    LanternInjector::the().RemoveObject<UIMenuHost>();
  if (LanternInjector::the().InjectInstance<TutorialMenuButtons>() == static_cast<TutorialMenuButtons*>(this))
    LanternInjector::the().RemoveObject<TutorialMenuButtons>();
}

void UIMapController::ShowMenuButtons() {
  if (engine::GameObject* buttons = mapMenuButtons.get()) buttons->SetActive(true);
}

void UIMapController::Start() {
  AnnounceMercenary();
  UpdateNotifications();
}

void UIMapController::OnApplicationPause(bool paused) {
  // Back from the background: the bank counts its time away again.
  if (!paused) BankController::rewardCalculated = false;
}

void UIMapController::Update() {
  // An open window, such as the inventory, handles the back key in its own Update, so the map must
  // not leave for the home city on the same press.
  if (engine::Input::GetBackKeyDown() && P::tutorialSteps[27] && !WindowOpen()) ButtonMainMenu();
}

bool UIMapController::WindowOpen() const {
  const UILayersController* layers = layers_.get();
  // Without a layers controller this reports no open window, so the map's buttons keep working.
  return layers && !layers->onBaseLayer();
}

void UIMapController::Click() {
  if (SfxUIController* sfx = sfx_.get()) sfx->PlaySound(SfxUI::ClickDefault);
}

void UIMapController::UpdateTopStats() {
  if (engine::ui::Text* t = textMoney.get())
    t->text = LanternFormatter::FormatNumber(std::floor(P::playerMoney()), LanternFormatter::kWhole);
}

void UIMapController::UpdateUIGems(bool isAddingNew) {
  if (engine::ui::Button* more = buttonMoreGems.get())
    more->gameObject()->SetActive(engine::Prefs::GetInt(IndexedKey(keys::kTutorialStepPrefix, 27), 0) == 1);
  if (isAddingNew) {
    if (SfxUIController* sfx = sfx_.get()) sfx->PlaySound(SfxUI::CrystalsWon);
    if (engine::GameObject* g = transformGems.get()) {
      // A second gain can arrive in the middle of the bounce. Without the cancel and the reset,
      // the new tween would start from, say, 1.3 and return to that size instead of 1.
      engine::Tween::CancelAll(g);
      g->transform().SetLocalScale({1, 1, 1});
      engine::Tween::Scale(g, {1.5f, 1.5f, 1.5f}, 0.4f).SetLoopPingPong(1);
    }
  }
  if (engine::ui::Text* t = textGems.get())
    t->text = LanternFormatter::FormatNumber(static_cast<float>(P::playerGems()), LanternFormatter::kWhole);
}

void UIMapController::UpdateEmpireBar() {
  const float p = P::GetEmpireCompleted();
  // The completion is a percentage while the fill is a fraction, so 37.5 fills the bar to 0.375.
  if (engine::ui::Image* bar = imageBarEmpire.get()) bar->SetFillAmount(p / 100.0f);
  if (engine::ui::Text* t = textBarEmpire.get())
    t->text = LanternFormatter::FormatNumber(p, LanternFormatter::kTwoDecimals) + "% " +
              engine::Localization::Get("MAP/empire_complete");
}

// Rebuilds the banner and the mode buttons from MapController::mapMode, so it has to be called
// after the mode has changed. It also runs in Awake for the first display.
void UIMapController::SetMapMode() {
  int colonies = 0;
  // City 0 is not counted, and the loop stops as soon as the requirement is met. If that were 3,
  // with cities 1, 2 and 5 conquered, it would end after city 5 and the mode button would be
  // shown.
  for (size_t i = 1; i < P::CitiesConquered.size() && colonies < C::colonyColoniesRequiredToUnlock; ++i)
    colonies += P::CitiesConquered[i];
  const bool enough = colonies >= C::colonyColoniesRequiredToUnlock;
  auto showButton = [](engine::Ref<engine::ui::Button>& b, bool on) {
    if (engine::ui::Button* button = b.get()) button->gameObject()->SetActive(on);
  };
  if (MapController::mapMode == MapMode::Invasion) {
    if (engine::ui::Image* banner = imageBannerMode.get()) banner->sprite = spriteBannerMode[0];
    if (engine::ui::Text* t = textBannerMode.get()) t->text = engine::Localization::Get("MAP/banner_attack");
    showButton(buttonDefendColony, enough);
    if (engine::ui::Image* glow = imageGlowDefendColony.get(); glow && enough) {
      // The glow draws attention to the button until its first press, when ButtonDefendColonyMode
      // saves this flag.
      const bool seen = engine::Prefs::GetInt(kTutorialDefendMode, 0) == 1;
      glow->gameObject()->SetActive(!seen);
      if (!seen)
        engine::Tween::Color(glow, {1, 1, 1, 0.25f}, 0.4f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoopPingPong()
            .SetIgnoreTimeScale(true);
    }
    showButton(buttonAttackColony, false);
    ShowVictories(MapController::ComingFromInvasionVictory);
    // Cleared once the track has been told, so coming back to invasion mode later shows the track
    // without adding the same victory again.
    MapController::ComingFromInvasionVictory = false;
  } else {
    if (engine::ui::Image* banner = imageBannerMode.get()) banner->sprite = spriteBannerMode[1];
    if (engine::ui::Text* t = textBannerMode.get()) t->text = engine::Localization::Get("MAP/banner_defend");
    showButton(buttonAttackColony, enough);
    showButton(buttonDefendColony, false);
  }
  if (engine::GameObject* banner = transformBannerMode.get()) {
    // Put back at x 280 each time, so every mode switch replays the banner's slide to -4.
    if (auto* rt = banner->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({280, 0});
    engine::Tween::MoveAnchored(banner, {-4, 0}, 0.75f).SetEase(engine::Ease::OutSine);
  }
}

void UIMapController::ShowVictories(bool isAddingVictory) {
  if (!engine::Resources::HasFactory(VictoriesUI::kMapPath)) {
    NotBuilt(VictoriesUI::kMapPath);
    return;
  }
  engine::GameObject* go = engine::Resources::Instantiate(VictoriesUI::kMapPath);
  if (VictoriesUI* track = go ? go->GetComponent<VictoriesUI>() : nullptr) {
    track->Initialize(isAddingVictory);
    track->Show();
  }
}

void UIMapController::GiveCrystals(int amountCrystals) {
  // Each crystal gets its own instance: 3 creates three at once, and zero or less creates none.
  for (int i = 0; i < amountCrystals; ++i) engine::Resources::Instantiate("Canvas/CanvasVictoryCrystals");
}

void UIMapController::CheckAchievements() {
  if (AchievementsController* a = LanternInjector::the().InjectInstance<AchievementsController>()) a->CheckAchievementsMap();
}

void UIMapController::ShowOffer() {
  if (OfferPacksManager* packs = LanternInjector::the().InjectInstance<OfferPacksManager>()) packs->TryShowOffer();
}

void UIMapController::HideOffer() {
  if (OfferPacksManager* packs = LanternInjector::the().InjectInstance<OfferPacksManager>()) packs->HidePopup();
}

void UIMapController::OpenStore(int panel, bool unlockingTutorial) {
  // The new-character window's third hero: the store stays on its heroes until it is bought.
  if (unlockingTutorial) UIStoreHeroes::IsUnlockingTutorial = true;
  ButtonPressStore(panel);
}

void UIMapController::RefreshUpgradeButtons() {
  UpdateUIGems(false);
  UpdateTopStats();
}

void UIMapController::AnnounceMercenary() {
  // Bounded by the shorter array, so an index is valid in both the requirements and the owned
  // flags.
  const size_t n = std::min(C::storeRequirementMercenary.size(), P::UnitsTechMercenary.size());
  for (size_t i = 0; i < n; ++i) {
    if (P::UnitsTechMercenary[i]) continue;
    // Any saved value other than 0 passes this mercenary over, and the search goes on to the next
    // one. Together with the tests around it, this picks the first mercenary that is not owned,
    // not yet flagged and within reach of the empire's completion.
    if (engine::Prefs::GetInt(IndexedKey("tutorial_mercenary_", static_cast<int>(i)), 0) != 0) continue;
    if (P::GetEmpireCompleted() < C::storeRequirementMercenary[i]) continue;
    // One a load: the next waits for a later visit.
    engine::GameObject* go = engine::Resources::Instantiate(kNewCharacterPath);
    if (UIUnlockCharacter* popup = go ? go->GetComponent<UIUnlockCharacter>() : nullptr)
      popup->Initialize(ArmyType::Mercenary, static_cast<int>(i), nullptr);
    else
      engine::Log::Error("MAP - the new-character window \"" + std::string(kNewCharacterPath) + "\" is missing");
    return;
  }
}

void UIMapController::UpdateNotifications() {
  heroNotificationCount = 0;
  bool ownsHero = false;
  for (int lvl : P::heroeLvl) ownsHero |= lvl > 0;
  if (P::playerWave() > C::heroTutorialWaveUnlock)
    for (size_t i = 0; i < C::storePriceHero.size() && i < P::heroeLvl.size(); ++i) heroNotificationCount += P::heroeLvl[i] == 0;
  mercenaryNotificationCount = 0;
  const size_t n = std::min(C::storeRequirementMercenary.size(), P::UnitsTechMercenary.size());
  // A mercenary counts only when its saved flag is 1, so the badge does not run ahead of the
  // window that AnnounceMercenary opens for a flag of 0. Owned ones drop out of the count.
  for (size_t i = 0; i < n; ++i)
    mercenaryNotificationCount += !P::UnitsTechMercenary[i] &&
                                  engine::Prefs::GetInt(IndexedKey("tutorial_mercenary_", static_cast<int>(i)), 0) == 1 &&
                                  P::GetEmpireCompleted() >= C::storeRequirementMercenary[i];
  if (engine::ui::Text* t = heroNotificationText.get()) t->text = std::to_string(heroNotificationCount);
  // The hero badge also needs one hero owned. Past the unlock wave, with three priced heroes,
  // levels 2, 0, 0 show a count of 2, while 0, 0, 0 give a count of 3 but keep the badge hidden.
  if (engine::ui::Button* b = heroNotificationButton.get()) b->gameObject()->SetActive(heroNotificationCount > 0 && ownsHero);
  if (engine::ui::Text* t = mercenaryNotificationText.get()) t->text = std::to_string(mercenaryNotificationCount);
  if (engine::ui::Button* b = mercenaryNotificationButton.get()) b->gameObject()->SetActive(mercenaryNotificationCount > 0);
}

// --- Hand-offs ---------------------------------------------------------------------------

void UIMapController::ButtonCityUpgrade(CityIcon* cityIcon) {
  // Tested before anything else, so a refused tap neither hides the offer nor plays a sound.
  if (IdleRequired() || WindowOpen()) return;
  HideOffer();
  Click();
  if (TutorialController* t = tutorial_.get(); t && t->GetActualIndex() == 25) SendUnique("TutorialStep_30");
  UIWindowUpgradeColony* colony = LanternInjector::the().InjectInstance<UIWindowUpgradeColony>();
  if (!colony || !cityIcon) {
    NotBuilt("the colony upgrade window");
    return;
  }
  // Set before the refresh and the opening, which are meant for this city. The index stays in the
  // window, and ColonyWindowClosed reads it back to find the icon to update.
  colony->cityIndex = cityIcon->cityIndex;
  colony->UpdateWindow(false);
  if (engine::GameObject* w = colony->windowObject.get()) w->SetActive(true);
  colony->OpenWindow();
}

// Undoes what ButtonCityUpgrade did: hides the window object, refreshes the city's icon and the
// money, lets the tutorial move on, and then tries to bring back an offer like the one hidden on
// opening.
void UIMapController::ColonyWindowClosed() {
  UIWindowUpgradeColony* colony = LanternInjector::the().InjectInstance<UIWindowUpgradeColony>();
  if (colony)
    if (engine::GameObject* w = colony->windowObject.get()) w->SetActive(false);
  // A raised colony changes its look.
  if (MapController* map = map_.get(); map && colony && colony->cityIndex > 0 &&
                                       static_cast<size_t>(colony->cityIndex) < map->citiesArray.size())
    if (CityIcon* icon = map->citiesArray[static_cast<size_t>(colony->cityIndex)].get()) icon->UpdateIcon();
  UpdateTopStats();
  ButtonCloseMenu();
  ShowOffer();
}

void UIMapController::ButtonCityAttack() {
  if (IdleRequired() || WindowOpen()) return;
  HideOffer();
  Click();
  if (UIWindowAttack* army = LanternInjector::the().InjectInstance<UIWindowAttack>()) army->OpenWindow();
  // Only step 20 waits for this press and moves on to 21; at any other step the button just opens
  // the window.
  if (TutorialController* t = tutorial_.get(); t && t->GetActualIndex() == 20) {
    SendUnique("TutorialStep_25");
    t->ActivateStep(21);
  }
}

void UIMapController::ButtonCityDefend(CityIcon* cityIcon) {
  if (IdleRequired() || WindowOpen()) return;
  HideOffer();
  Click();
  const size_t city = static_cast<size_t>(cityIcon ? cityIcon->cityIndex : 0);
  // Three stars or more open the finished variant. With 0 to 2 the normal window opens, and those
  // are the star counts its tables cover. A null icon is treated as city 0.
  const Window which = city < P::CitiesStars.size() && P::CitiesStars[city] > 2 ? Window::DefendColonyDone : Window::DefendColony;
  UIManager* windows = LanternInjector::the().InjectInstance<UIManager>();
  // Checked before opening, so a missing window ends in a log entry instead of a call with nothing
  // to open.
  if (!windows || !engine::Resources::HasFactory(UIManager::windowsPath + std::string(WindowName(which)))) {
    NotBuilt("the colony defence window");
    return;
  }
  engine::GameObject* w = windows->OpenWindow(which);
  if (UIDefendColonyMenu* menu = w ? w->GetComponent<UIDefendColonyMenu>() : nullptr)
    menu->Initialize(cityIcon, this, sfx_.get());
}

void UIMapController::ButtonPressStore(int menuIndexOpen) {
  if (IdleRequired()) return;
  HideOffer();
  Click();
  // The store pushes itself and starts on the panel asked for.
  if (!UIStoreMenu::OpenStore(menuIndexOpen)) NotBuilt("the store");
}

void UIMapController::ButtonPressInventory() {
  if (!engine::Resources::HasFactory("UI/Inventory") || !engine::Resources::Instantiate("UI/Inventory"))
    NotBuilt("the card inventory");
  HideOffer();
}

void UIMapController::ButtonHeroNotification() {
  if (IdleRequired() || WindowOpen()) return;
  LanternEngineAnalitics::cartType = AnalyticCartType::SHOP_MAP;
  Click();
  // Panel 2 from the hero unlock wave on, panel 0 before it. If the unlock were wave 10, wave 9
  // would open panel 0 and wave 10 panel 2.
  ButtonPressStore(P::playerWave() < C::heroTutorialWaveUnlock ? 0 : 2);
}

void UIMapController::ButtonMercenaryNotification() {
  LanternEngineAnalitics::cartType = AnalyticCartType::SHOP_MAP;
  Click();
  ButtonPressStore(3);
}

void UIMapController::ButtonDefendColonyMode() {
  if (IdleRequired()) return;
  Click();
  // The first press stores the flag that SetMapMode reads, so the glow does not return. It is
  // saved right away, as leaving the game soon after would otherwise bring it back.
  if (engine::Prefs::GetInt(kTutorialDefendMode, 0) == 0) {
    engine::Prefs::SetInt(kTutorialDefendMode, 1);
    P::CheckpointSave();
  }
  // A press during the fade to black is ignored; it would otherwise cancel the running fade and
  // start again from clear.
  if (makingTransition) return;
  engine::ui::Image* fade = imageTransition.get();
  if (!fade) return;
  // Set only once the image is known to exist, because the fade's completion is what clears it.
  // Set any earlier, a missing image would leave the button blocked.
  makingTransition = true;
  engine::Tween::CancelAll(fade->gameObject());
  fade->color = {0, 0, 0, 0};
  // The switch waits for full black, so the player does not see the map and banner change.
  // ChangeMapMode has to come before SetMapMode, which reads the new mode. The same image then
  // clears over another 0.35 seconds, during which a new press is accepted again.
  engine::Tween::Color(fade, {0, 0, 0, 1}, 0.35f).SetOnComplete([this] {
    makingTransition = false;
    if (engine::ui::Image* f = imageTransition.get()) engine::Tween::Color(f, {0, 0, 0, 0}, 0.35f);
    if (MapController* map = map_.get()) map->ChangeMapMode();
    SetMapMode();
  });
}

void UIMapController::ButtonMainMenu() {
  // Leaving now would carry the wait into the home city, where nothing pays it.
  if (IdleRequired()) return;
  if (SfxUIController* sfx = sfx_.get()) sfx->PlaySound(SfxUI::ClickClose);
  MainController::worldScreen = WorldScreen::Upgrade;
  if (MusicController* music = LanternInjector::the().InjectInstance<MusicController>()) music->ChangeTrack(0);
  // Saved before the scene change, while the map is still loaded.
  if (ILanternEngine* e = LanternInjector::the().InjectInstance<ILanternEngine>()) e->AutoSave();
  world().scenes().LoadScene("MainScene");
}

void UIMapController::ButtonCloseMenu() {
  TutorialController* t = tutorial_.get();
  // Does nothing outside step 26, so ColonyWindowClosed can call it after every visit to the
  // colony window.
  if (!t || t->GetActualIndex() != 26) return;
  SendUnique("TutorialStep_31");
  MapController* map = map_.get();
  if (map && map->citiesArray.size() > 1)
    if (CityIcon* city = map->citiesArray[1].get()) {
      // Cancelling alone would leave the city at whatever size a running tween had reached, so the
      // scale is set back to 0.5 as well.
      engine::Tween::CancelAll(city->gameObject());
      city->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    }
  t->ActivateStep(27);
}

}  // namespace castra
