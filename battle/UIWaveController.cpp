/*
 * Draws the bar for one wave at a time and steps it along with the countdown. UpdateTopBar clears
 * the old picture through ResetBar, stores the new wave's data and calls ShowMiniWave(false) for
 * the first drawing. After that Update compares the wave controller's time with the next limit and
 * calls ShowMiniWave(true), which raises miniWaveIndex and redraws. That index is the state they
 * share: it picks the unit list, the markers or banners that change, and the limit that comes
 * next.
 */
#include "battle/UIWaveController.h"

#include "battle/WaveController.h"
#include "battle/WaveRoman.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

// A faction or type without a case adds nothing to the path: Gallic archers give
// WaveIcon_Gaul_Ranged, Roman spearmen just WaveIcon_Spear.
std::string UIWaveController::IconPath(Faction faction, UnitType type) {
  std::string f;
  switch (faction) {
    case Faction::Italian: f = "Italian_"; break;
    case Faction::Gallic: f = "Gaul_"; break;
    case Faction::Iberian: f = "Iberian_"; break;
    case Faction::Carthaginian: f = "Carthaginian_"; break;
    default: break;
  }
  std::string t;
  switch (type) {
    case UnitType::Archer: t = "Ranged"; break;
    case UnitType::Spear: t = "Spear"; break;
    case UnitType::Sword: t = "Melee"; break;
    case UnitType::Mounted: t = "Mounted"; break;
    case UnitType::Siege: t = "Siege"; break;
    default: break;
  }
  return "Canvas/WaveIcons/WaveIcon_" + f + t;
}

void UIWaveController::Awake() {
  waveController = GetComponent<WaveController>();
  const auto& each = ConfigPrefsController::waveRomanEachTime;
  // Copied back to front, as Update walks the list from index 0 while the time falls: {10, 20, 30}
  // becomes {30, 20, 10}, so the highest limit is met first.
  timeRomanInvasion.assign(each.rbegin(), each.rend());
  waveString = engine::Localization::Get("NORMAL/wave");
  reinforcementsString = engine::Localization::Get("NORMAL/reinforcements");
  rebelReinforcementsString = engine::Localization::Get("NORMAL/reinforcements_rebels");
  // textBar stands for the whole bar here: if it is already set, none of the other widgets are
  // built either.
  if (!textBar) BuildBar();
  LanternInjector::the().SetObject<UIWaveController>(this);
}

void UIWaveController::OnDestroy() {
  // Another bar may have registered since; only this object's own entry is withdrawn.
  if (LanternInjector::the().InjectInstance<UIWaveController>() == this)
    LanternInjector::the().RemoveObject<UIWaveController>();
}

void UIWaveController::BuildBar() {
  Canvas* canvas = UIBuilder::CreateCanvas("CanvasWaveBar", 12, gameObject());
  GameObject* root = canvas->gameObject();
  // The bar hangs from the screen's top edge, whatever the window's proportions.
  auto hang = [](Component* c, Vec2 underTop) {
    RectTransform* r = c->GetComponent<RectTransform>();
    // Both anchors sit at the top centre, so distances given as positive numbers below the edge
    // become negative y values.
    r->SetAnchors({0.5f, 1}, {0.5f, 1});
    r->SetAnchoredPosition({underTop.x, -underTop.y});
  };
  Text* text = UIBuilder::CreateText("WaveText", root, "", {400, 50});
  // Below the home's victory track where it hangs shown (down to 70 under the top edge).
  hang(text, {0, 88});
  textBar = text;
  Image* holder = UIBuilder::CreateImage("IconsBack", root, {260, 60});
  holder->color = {0, 0, 0, 0.4f};
  hang(holder, {0, 135});
  imageParent = holder;
  // The icons hang in a rect of their own inside the holder: the rect can slide while the dark
  // back stays put, and hiding the holder hides the icons too.
  RectTransform* parent = UIBuilder::CreateRect("Icons", holder->gameObject(), {240, 50});
  transformParent = parent;
  for (size_t i = 0; i < 3; ++i) {
    Image* marker = UIBuilder::CreateImage("Part_" + std::to_string(i), root, {20, 20});
    hang(marker, {-30.0f + 30.0f * static_cast<float>(i), 170});
    objectsSpawn[i] = marker;
    // Clear of the wave's name above it.
    Image* banner = UIBuilder::CreateImage("Legion_" + std::to_string(i), root, {40, 50});
    hang(banner, {-60.0f + 60.0f * static_cast<float>(i), 140});
    objectsBanner[i] = banner;
    transformBanner[i] = banner->GetComponent<RectTransform>();
  }
  ResetBar();
}

void UIWaveController::SetTextWave() {
  if (Text* t = textBar.get())
    t->text = waveString + " " + LanternFormatter::FormatNumber(static_cast<float>(PlayerPrefsController::playerWave()),
                                                                LanternFormatter::kWhole);
}

void UIWaveController::CleanOldIcons() {
  for (auto& ref : iconsArray)
    if (GameObject* g = ref.get()) engine::Destroy(g);
  iconsArray.clear();
}

void UIWaveController::ResetBar() {
  miniWaveIndex = 0;
  if (Text* t = textBar.get()) t->text.clear();
  // An army's bar leaves the row shifted along x; the other kinds expect it centred.
  if (RectTransform* p = transformParent.get()) p->SetAnchoredPosition({0, p->anchoredPosition().y});
  for (auto& img : objectsSpawn)
    if (Image* i = img.get()) i->gameObject()->SetActive(false);
  for (auto& img : objectsBanner)
    if (Image* i = img.get()) i->gameObject()->SetActive(false);
  CleanOldIcons();
  if (Image* i = imageParent.get()) i->gameObject()->SetActive(false);
}

void UIWaveController::UpdateTopBar() {
  ResetBar();
  SetTextWave();
}

void UIWaveController::UpdateTopBar(BarType type, Faction faction, const std::vector<UnitType>& a,
                                    const std::vector<UnitType>& b, const std::vector<UnitType>& c) {
  // Must come before the fields are filled and drawn, since it sets miniWaveIndex back to 0 and
  // hides what the last wave showed.
  ResetBar();
  barFaction = faction;
  barType = type;
  unitTypeA = a;
  unitTypeB = b;
  unitTypeC = c;
  const WorldScreen screen = MainController::worldScreen;
  if (type == BarType::Invasion) {
    if (Text* t = textBar.get())
      t->text = (screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted) ? rebelReinforcementsString
                                                                                          : reinforcementsString;
    if (screen == WorldScreen::Defend) {
      // The count of cohorts decides the banners: 1 to 6 show the second legion, 7 or more the
      // third as well, and 0 or no wave controller neither. On the two started screens no branch
      // runs, so both flags keep their last values.
      const size_t left = waveController ? waveController->WaveCohortFaction().size() : 0;
      isSecondLegionPresent = left > 0;
      isThirdLegionPresent = left > 6;
      size_t k = 0;
      switch (EnemyPrefsController::FactionSelected) {
        case Faction::Gallic: k = 1; break;
        case Faction::Iberian: k = 2; break;
        case Faction::Carthaginian: k = 3; break;
        default: break;
      }
      for (auto& img : objectsBanner)
        if (Image* i = img.get()) i->sprite = spriteBanner[k];
    } else if (screen == WorldScreen::Attack) {
      isSecondLegionPresent = isThirdLegionPresent = false;
      if (WaveRoman* army = LanternInjector::the().InjectInstance<WaveRoman>()) {
        const auto& types = army->UnitTypeSelected();
        // Slots 6 to 11 belong to the second legion and 12 to 17 to the third; one filled slot is
        // enough to show a banner. Without a registered army both stay hidden.
        for (int s = 6; s < 12; ++s) isSecondLegionPresent = isSecondLegionPresent || types[static_cast<size_t>(s)] != ArmyType::None;
        for (int s = 12; s < 18; ++s) isThirdLegionPresent = isThirdLegionPresent || types[static_cast<size_t>(s)] != ArmyType::None;
      }
    }
    const bool shown[3] = {true, isSecondLegionPresent, isThirdLegionPresent};
    for (size_t i = 0; i < 3; ++i)
      if (Image* img = objectsBanner[i].get()) img->gameObject()->SetActive(shown[i]);
  } else {
    SetTextWave();
    if (type == BarType::Army)
      for (auto& img : objectsSpawn)
        if (Image* i = img.get()) i->gameObject()->SetActive(true);
  }
  // Goes last, because it reads the type, faction and unit lists stored above.
  ShowMiniWave(false);
}

void UIWaveController::AddIcon(const std::string& path, Vec2 at) {
  // Without the icon row the icon is put under the bar's own object, so it still appears and is
  // still tracked for removal.
  GameObject* parent = transformParent ? transformParent->gameObject() : gameObject();
  GameObject* icon = engine::Resources::Instantiate(path, parent);
  if (!icon) return;
  if (RectTransform* r = icon->GetComponent<RectTransform>()) r->SetAnchoredPosition(at);
  icon->transform().SetLocalScale({1, 1, 1});
  iconsArray.push_back(icon);
}

// With false it draws the present step; with true it first moves an army or an invasion on by one.
// Hordes and elephants are redrawn without a step.
void UIWaveController::ShowMiniWave(bool changeMiniWave) {
  const WorldScreen screen = MainController::worldScreen;
  if (!changeMiniWave && (screen == WorldScreen::Upgrade || screen == WorldScreen::UpgradeStarted))
    if (Image* i = imageParent.get()) i->gameObject()->SetActive(true);
  RectTransform* parent = transformParent.get();
  // A slide still running would go on writing the row's position over the one set below.
  if (parent) engine::Tween::CancelAll(parent->gameObject());
  if (changeMiniWave) {
    if (barType == BarType::Army || barType == BarType::Invasion) ++miniWaveIndex;
  } else if (barType == BarType::Army && parent) {
    parent->SetAnchoredPosition({100, parent->anchoredPosition().y});
  }
  CleanOldIcons();
  if (barType == BarType::Horde || barType == BarType::Army) {
    // An army's third step means its last part is out. Returning here also keeps the index within
    // 0 to 2 for the kX table below.
    if (miniWaveIndex >= 3) {
      for (auto& img : objectsSpawn)
        if (Image* i = img.get()) i->gameObject()->SetActive(false);
      if (Image* i = imageParent.get()) i->gameObject()->SetActive(false);
      return;
    }
    const std::vector<UnitType>& part = miniWaveIndex == 0 ? unitTypeA : miniWaveIndex == 1 ? unitTypeB : unitTypeC;
    if (barType == BarType::Army)
      for (size_t i = 0; i < objectsSpawn.size(); ++i) {
        Image* img = objectsSpawn[i].get();
        if (!img) continue;
        const int at = static_cast<int>(i);
        // Markers of parts already out disappear, the current one gets the first sprite and later
        // ones the second. At index 1 that is hidden, next, later.
        if (at < miniWaveIndex)
          img->gameObject()->SetActive(false);
        else
          img->sprite = spriteSpawn[at == miniWaveIndex ? 0 : 1];
      }
    const bool few = part.size() <= 2;
    for (size_t j = 0; j < part.size(); ++j) {
      // One icon stands at -25 and a second at 25; three stand at -40, 0 and 40, and further ones
      // go on to the right.
      const float x = few ? 50.0f * static_cast<float>(j) - 25.0f : 40.0f * static_cast<float>(j) - 40.0f;
      AddIcon(IconPath(barFaction, part[j]), {x, -1});
    }
    if (changeMiniWave && parent) {
      // An army's row begins at x 100, slides to 7.5 for the second part and to -100 for the
      // third.
      static constexpr float kX[3] = {100, 7.5f, -100};
      const Vec2 p = parent->anchoredPosition();
      engine::Tween::MoveAnchored(parent->gameObject(), {kX[miniWaveIndex], p.y}, 1.0f).SetEase(engine::Ease::InOutSine);
    }
    return;
  }
  if (barType == BarType::Elephants) {
    AddIcon("Canvas/WaveIcons/WaveIcon_Carthaginian_Elephant", {0, -1});
    return;
  }
  // Invasion: the legions sent so far rise.
  if (miniWaveIndex >= 4) {
    for (auto& img : objectsBanner)
      if (Image* i = img.get()) i->gameObject()->SetActive(false);
    return;
  }
  // Every banner up to the current step moves again, from where it stands: the first goes from y
  // -140 to -40 on step 1 and, once there, to 60 on step 2, past the top edge. The one-second
  // delay lets the size pulse play before the climb.
  for (int i = 0; i < miniWaveIndex && i < 3; ++i) {
    Image* img = objectsBanner[static_cast<size_t>(i)].get();
    if (!img) continue;
    GameObject* g = img->gameObject();
    engine::Tween::Scale(g, g->transform().localScale() * 1.5f, 0.5f).SetEase(engine::Ease::InOutSine).SetLoopPingPong(1);
    RectTransform* r = transformBanner[static_cast<size_t>(i)].get();
    const Vec2 p = r ? r->anchoredPosition() : Vec2{};
    engine::Tween::MoveAnchored(g, {p.x, p.y + 100}, 1.0f).SetEase(engine::Ease::InOutSine).SetDelay(1.0f);
  }
}

void UIWaveController::Update() {
  // After step 2 no part is left to announce, and the test bounds the index into timeMiniWaves()
  // at 2.
  if (miniWaveIndex > 2) return;
  const WaveController* w = waveController.get();
  if (!w) return;
  const WorldScreen screen = MainController::worldScreen;
  if (barType == BarType::Army) {
    if (w->waveTimeActual() < w->timeMiniWaves()[static_cast<size_t>(miniWaveIndex)]) ShowMiniWave(true);
  } else if (barType == BarType::Invasion && (screen == WorldScreen::AttackStarted || screen == WorldScreen::DefendStarted)) {
    // This list is copied from the configuration and its length is not fixed here; when it runs
    // out, the bar stays on its last step.
    if (static_cast<size_t>(miniWaveIndex) < timeRomanInvasion.size() &&
        w->waveTimeActual() < timeRomanInvasion[static_cast<size_t>(miniWaveIndex)])
      ShowMiniWave(true);
  }
}

}  // namespace castra
