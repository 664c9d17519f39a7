// The display's screens, bars and buttons, built in code: the top bar (gate, level,
// money, gems, the wave's countdown and the pause), the home canvas (next wave, the four
// purchases, the menu buttons with their marks), the spawn row and speed button of the
// defence canvas, and the start buttons of the two set-up screens.
#include <string>

#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "game/MainController.h"
#include "interface/ColorTiltSimpleAnimation.h"
#include "interface/TutorialGlow.h"
#include "interface/TweenUITransforms.h"
#include "interface/UIButtonScaleEffect.h"
#include "interface/UIAdapter.h"
#include "progression/UIBankIcon.h"
#include "state/TranslationTextUI.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {

using namespace engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color kBar{0.12f, 0.1f, 0.08f, 1};
constexpr Color kButton{0.55f, 0.2f, 0.15f, 1};
constexpr Color kLabel{1, 0.92f, 0.75f, 1};

Text* Label(GameObject* parent, const char* name, const std::string& text, Vec2 at, Vec2 size, int fontSize,
            TextAnchor align = TextAnchor::MiddleLeft) {
  Text* t = UIBuilder::CreateText(name, parent, text, size);
  t->rectTransform()->SetAnchoredPosition(at);
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = kLabel;
  return t;
}

// UIBuilder puts the label in a child called Text, and BuildDisplay looks it up by that name again
// where it restyles it. The listener is left to the caller.
Button* MakeButton(GameObject* parent, const char* name, const std::string& label, Vec2 at, Vec2 size = {220, 70}) {
  Button* b = UIBuilder::CreateButton(name, parent, size, label);
  if (auto* img = b->GetComponent<Image>()) img->color = kButton;
  if (auto* t = UI::FindByName<Text>(b->gameObject(), "Text")) {
    t->color = kLabel;
    t->fontSize = 24;
  }
  b->GetComponent<RectTransform>()->SetAnchoredPosition(at);
  return b;
}

// A bar: a dark back and a fill that grows from the left.
Image* FillBar(GameObject* parent, const char* name, Vec2 at, Vec2 size, Color fill) {
  // The fill is returned, not the whole bar, because the fill is what the update methods change.
  // Whoever needs the whole bar takes the parent of the result, as the spawn text and the notch
  // adapter do below.
  Image* back = UIBuilder::CreateImage(name, parent, size);
  back->color = {0.05f, 0.04f, 0.03f, 0.9f};
  back->rectTransform()->SetAnchoredPosition(at);
  Image* f = UIBuilder::CreateImage("Fill", back->gameObject(), size);
  f->color = fill;
  f->type = ImageType::Filled;
  f->fillMethod = FillMethod::Horizontal;
  return f;
}

// An empty rectangle that groups controls: switching or moving it takes its children along. A
// small panel at {0, 0} leaves its children's positions the same as they would be on the canvas
// itself.
GameObject* Panel(GameObject* parent, const char* name, Vec2 at, Vec2 size) {
  return UIBuilder::CreateRect(name, parent, size, at)->gameObject();
}

// The tour's glow around a control. The tour lights the display's glows by their image,
// so here the object stays on and the image starts off.
Image* Glow(GameObject* control) {
  Image* glow = CreateTutorialGlow(control);
  glow->SetEnabled(false);
  glow->gameObject()->SetActive(true);
  return glow;
}

GameObject* Mark(GameObject* button) {
  // Made hidden. UpdateExclamationGeneral and UpdateExclamationUnits turn it on and pulse it when
  // there is something to spend on.
  Image* mark = UIBuilder::CreateImage("Exclamation", button, {34, 34});
  mark->color = {1, 0.8f, 0.1f, 1};
  mark->rectTransform()->SetAnchoredPosition({100, 30});
  Label(mark->gameObject(), "Text", "!", {0, 0}, {34, 34}, 26, TextAnchor::MiddleCenter)->color = {0.2f, 0.1f, 0, 1};
  mark->gameObject()->SetActive(false);
  return mark->gameObject();
}

// The button swells a little while it is pressed.
void PressEffect(Button* button) {
  auto* effect = button->gameObject()->AddComponent<UIButtonScaleEffect>();
  effect->targetObject = button->gameObject();
  effect->scaleAddValue = 0.08f;
}

// A button that waits under an anchor below the screen and slides up to its place.
void SlideInFromBelow(GameObject* button) {
  RectTransform* rect = button->GetComponent<RectTransform>();
  GameObject* canvas = button->parent();
  // The place and the canvas are read before the button changes its parent, as both would differ
  // afterwards. A start button at y -440 gets one anchor at -700 and one at -440.
  const Vec2 at = rect->anchoredPosition();
  RectTransform* from = UIBuilder::CreateRect(button->name() + "_From", canvas, rect->sizeDelta(), at + Vec2{0, -260});
  RectTransform* to = UIBuilder::CreateRect(button->name() + "_To", canvas, rect->sizeDelta(), at);
  // The button now hangs on the lower anchor and its own offset goes to zero; with the old offset
  // kept, it would stand away from the anchor by its former position. The tween is only set up
  // here, not started.
  button->SetParent(from->gameObject(), false);
  rect->SetAnchoredPosition({0, 0});
  auto* tween = button->AddComponent<TweenUITransforms>();
  tween->target = button;
  tween->fromTransform = from;
  tween->toTransform = to;
  tween->tweenScale = false;
  tween->tweenFromToTime = 0.5f;
  tween->tweenFromToType = engine::Ease::OutBack;
}

}  // namespace

// Builds the tree of controls and stores those that other methods use. The home and set-up
// canvases end up hidden, for ChangeScreen to choose from. canvasDefence is not made here and has
// to exist already, since the spawn row is hung on it. MainController::worldScreen must be set
// too, because it decides which money panel shows.
void UIController::BuildDisplay() {
  using L = engine::Localization;
  // --- The top bar, on every screen.
  Canvas* top = UIBuilder::CreateCanvas("CanvasTopBar", 9, gameObject());
  Image* bar = UIBuilder::CreateImage("TopBar", top->gameObject(), {1920, 130});
  bar->color = kBar;
  // The bar spans the whole width, so it lets taps through to what lies behind it; the buttons on
  // it still take theirs.
  bar->raycastTarget = false;
  RectTransform* barRect = bar->rectTransform();
  // Stretched between the left and right edges: with the anchors at 0 and 1, a width delta of 0
  // means as wide as the canvas, whatever the 1920 given above. The pivot at the top makes the bar
  // hang down 130 from the edge.
  barRect->SetAnchors({0, 1}, {1, 1});
  barRect->SetPivot({0.5f, 1});
  barRect->SetSizeDelta({0, 130});
  barRect->SetAnchoredPosition({0, 0});
  GameObject* b = bar->gameObject();
  // The gate's and the level's panels hold to the bar's left edge, so a narrow window keeps them.
  auto toLeft = [](GameObject* panel, float y) {
    // With anchor and pivot on the left side, x is the gap to the edge: a panel 420 wide covers 50
    // to 470. This replaces the -700 given when the panel was made.
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0, 0.5f});
    rt->SetAnchoredPosition({50, y});
  };
  GameObject* life = Panel(b, "Life", {-700, -40}, {420, 60});
  toLeft(life, -40);
  transformLife = life;
  Label(life, "Title", L::Get("HUD/gate"), {-165, 0}, {90, 40}, 24);
  gateLifeImage = FillBar(life, "LifeBar", {60, 0}, {320, 30}, {0.6f, 0.15f, 0.1f, 1});
  gateLifeText = Label(life, "GateLifeText", "", {60, 0}, {320, 30}, 22, TextAnchor::MiddleCenter);
  GameObject* exp = Panel(b, "Exp", {-700, -95}, {420, 40});
  toLeft(exp, -95);
  transformExp = exp;
  playerLevelText = Label(exp, "PlayerLevelText", "", {-165, 0}, {90, 36}, 24);
  playerLevelImage = FillBar(exp, "ExpBar", {60, 0}, {320, 16}, {0.95f, 0.8f, 0.25f, 1});
  playerWaveImage = FillBar(b, "WaveTime", {0, -118}, {400, 10}, {0.55f, 0.75f, 0.95f, 1});
  // Money: one panel per side; a scene shows the one of its screens.
  GameObject* moneyDefence = Panel(b, "MoneyDefencePanel", {520, -40}, {330, 40});
  Label(moneyDefence, "MoneyTitle", L::Get("HUD/money"), {-80, 0}, {110, 40}, 24);
  playerMoneyTextDefence = Label(moneyDefence, "MoneyDefence", "", {80, 0}, {220, 40}, 28);
  GameObject* moneyAttack = Panel(b, "MoneyAttackPanel", {520, -40}, {330, 40});
  Label(moneyAttack, "MoneyTitle", L::Get("HUD/money"), {-80, 0}, {110, 40}, 24);
  playerMoneyTextAttack = Label(moneyAttack, "MoneyAttack", "", {80, 0}, {220, 40}, 28);
  // This panel is kept in a field because MovePanelsForBattleSetUp pins it to the upper left
  // corner.
  transformMoney_Attack = moneyAttack;
  const bool homeScene = IsHomeScreen(MainController::worldScreen);
  moneyDefence->SetActive(homeScene);
  moneyAttack->SetActive(!homeScene);
  Label(b, "GemsTitle", L::Get("HUD/gems"), {440, -95}, {110, 40}, 24);
  Image* gem = UIBuilder::CreateImage("GemIcon", b, {30, 30}, "UI/Icons/gem");
  gem->rectTransform()->SetAnchoredPosition({500, -95});
  transformGemDefence = gem->gameObject();
  // The count starts right of the icon, clear of it.
  playerGemsDefence = Label(b, "GemsDefence", "", {615, -95}, {180, 40}, 28);
  // In the same spot as the counter above; UpdateUIGems writes just the one of the current side.
  playerGemsAttack = Label(b, "GemsAttack", "", {615, -95}, {180, 40}, 28);
  GameObject* store = MakeButton(b, "ButtonMoreGems", "+", {730, -95}, {44, 44})->gameObject();
  store->GetComponent<Button>()->onClick.AddListener(this, [this] { ButtonPressStore(0); });
  // One button serves both fields, so switching either of them switches the same object.
  transformMoreCrystalsDefence = store;
  transformMoreCrystalsAttack = store;
  // The battle's options: the pause.
  // Wider than its button: away from home the panel is pinned past the right edge.
  GameObject* battleOptions = Panel(b, "OptionsBattle", {970, -40}, {300, 260});
  // MovePanelsForBattleSetUp pins the panel's right edge 135 outside the screen at a scale of 1.2.
  // The button's right side is 150 + 90 - 45 = 195 left of that edge, 234 when scaled, which
  // leaves it 99 inside the screen. A change of the panel's width or the button's x has to keep
  // this sum positive.
  MakeButton(battleOptions, "ButtonPause", "II", {-90, -20}, {90, 90})
      ->onClick.AddListener(this, [this] { ButtonPressPause(); });
  transformOptionsBattle = battleOptions;

  // --- Home: the city between waves.
  Canvas* home = UIBuilder::CreateCanvas("CanvasUpgrade", 10, gameObject());
  canvasUpgrade = home->gameObject();
  GameObject* h = home->gameObject();
  Button* nextWave = MakeButton(h, "ButtonNextWave", L::Get("NORMAL/next_wave"), {760, -440}, {300, 100});
  // Its label follows a change of language; it swells while pressed.
  if (auto* label = UI::FindByName<Text>(nextWave->gameObject(), "Text")) {
    auto* translated = label->gameObject()->AddComponent<TranslationTextUI>();
    translated->textLabel = "NORMAL/next_wave";
    translated->translateFont = false;
  }
  PressEffect(nextWave);
  nextWave->onClick.AddListener(this, [this] { ButtonPressNextWave(); });
  // The place in this array is the glow's number for the tutorial: 0 next wave, 1 walls, 2
  // archers, 3 units, 4 map, 5 general, 10 speed, 11 the first spawn button, 12 the first tower's
  // ammunition. Purchase uses 1 and 2 by number, and HandTutorialItsControls passes the glows on
  // index by index. Places 6 to 9 are not filled here.
  tutorialGlows_[0] = Glow(nextWave->gameObject());
  tutorialButtons_.wave = nextWave;
  struct Buy {
    const char* name;
    const char* labelKey;
    Vec2 at;
    void (UIController::*op)();
  };
  // The order has to match RowOf: walls, archers, towers, catapults. UpdateUIUpgrade uses the row
  // number as the index into the button, level and price arrays filled from this table, so two
  // swapped lines would put one row's price on another's button.
  const Buy buys[4] = {{"ButtonUpgradeWall", "HUD/wall", {-760, -300}, &UIController::ButtonPressUpgradeWall},
                       {"ButtonUpgradeArchers", "HUD/archers", {-500, -300}, &UIController::ButtonPressUpgradeArcher},
                       {"ButtonUpgradeTowers", "HUD/towers", {-240, -300}, &UIController::ButtonPressUpgradeBallista},
                       {"ButtonUpgradeCatapults", "HUD/catapults", {20, -300}, &UIController::ButtonPressUpgradeCatapult}};
  GameObject* menuUpgrades = Panel(h, "MenuUpgrades", {0, 0}, {10, 10});
  tutorialButtons_.menuUpgrades = menuUpgrades;
  // Towers and catapults sit on panels of their own, as UpdateUIUpgrade hides each until the wall
  // reaches level 3 or 21.
  GameObject* towers = Panel(menuUpgrades, "SubCanvasTowers", {0, 0}, {10, 10});
  GameObject* catapults = Panel(menuUpgrades, "SubCanvasCatapults", {0, 0}, {10, 10});
  subCanvasTowers = towers;
  subCanvasCatapults = catapults;
  for (size_t i = 0; i < 4; ++i) {
    GameObject* parent = i == 2 ? towers : i == 3 ? catapults : menuUpgrades;
    Button* button = MakeButton(parent, buys[i].name, L::Get(buys[i].labelKey), buys[i].at, {240, 110});
    if (auto* t = UI::FindByName<Text>(button->gameObject(), "Text")) {
      t->alignment = TextAnchor::UpperCenter;
      t->fontSize = 26;
    }
    upgradeButtons[i] = button;
    upgradeTextLvl[i] = Label(button->gameObject(), "Level", "", {0, -8}, {220, 30}, 20, TextAnchor::MiddleCenter);
    upgradeTextPrice[i] = Label(button->gameObject(), "Price", "", {0, -36}, {220, 30}, 22, TextAnchor::MiddleCenter);
    // Copied out of the table, which is gone when this method returns, while the listener lives on
    // with the button.
    const auto op = buys[i].op;
    button->onClick.AddListener(this, [this, op] { (this->*op)(); });
    tutorialButtons_.upgrades[i] = button;
  }
  tutorialGlows_[1] = Glow(upgradeButtons[0]->gameObject());
  tutorialGlows_[2] = Glow(upgradeButtons[1]->gameObject());
  // The home's menus. The technology and map buttons stand apart from the option panel:
  // the first-time tour shows them one by one while the panel stays hidden.
  GameObject* menus = Panel(h, "OptionsUpgrade", {-300, -440}, {1200, 100});
  transformOptionsUpgrade = menus;
  GameObject* tour = Panel(h, "MenuMain", {-300, -440}, {1200, 100});
  Button* general = MakeButton(tour, "ButtonGeneral", L::Get("HUD/generals"), {-460, 0}, {200, 80});
  general->onClick.AddListener(this, [this] { ButtonPressUpgradeGeneral(); });
  upgradeHeroExclamation = Mark(general->gameObject());
  tutorialGlows_[5] = Glow(general->gameObject());
  tutorialButtons_.general = general;
  Button* units = MakeButton(tour, "ButtonUnits", L::Get("HUD/units"), {-250, 0}, {200, 80});
  units->onClick.AddListener(this, [this] { ButtonPressUpgradeUnits(); });
  upgradeUnitsExclamation = Mark(units->gameObject());
  tutorialGlows_[3] = Glow(units->gameObject());
  tutorialButtons_.units = units;
  MakeButton(menus, "ButtonInventory", L::Get("HUD/cards"), {-40, 0}, {200, 80})->onClick.AddListener(this, [this] { ButtonPressInventory(); });
  MakeButton(menus, "ButtonStore", L::Get("HUD/store"), {170, 0}, {200, 80})->onClick.AddListener(this, [this] { ButtonPressStore(0); });
  Button* map = MakeButton(tour, "ButtonMap", L::Get("HUD/map"), {380, 0}, {200, 80});
  map->onClick.AddListener(this, [this] { ButtonPressMap(); });
  tutorialGlows_[4] = Glow(map->gameObject());
  tutorialButtons_.map = map;
  // The settings button opens the same window as the pause. ButtonPressPause accepts it at home
  // because this very panel is one of those pauseEnabled() looks at.
  MakeButton(menus, "ButtonSettings", L::Get("HUD/settings"), {590, 0}, {200, 80})->onClick.AddListener(this, [this] { ButtonPressPause(); });
  Button* bank = MakeButton(h, "ButtonBank", L::Get("HUD/bank"), {-760, -170}, {200, 80});
  bank->onClick.AddListener(this, [this] { ButtonPressUpgradeBank(); });
  canvasUpgradeBank = bank->gameObject();
  // Its icon: how full the bank is, whether money waits, and the glows.
  auto* icon = bank->gameObject()->AddComponent<UIBankIcon>();
  icon->imageButtonBankFill = FillBar(bank->gameObject(), "BankFill", {0, -34}, {180, 8}, {0.95f, 0.8f, 0.25f, 1});
  Image* status = UIBuilder::CreateImage("BankStatus", bank->gameObject(), {30, 30});
  status->rectTransform()->SetAnchoredPosition({80, 20});
  status->raycastTarget = false;
  icon->imageButtonBankStatus = status;
  // The bank switches its glows by their object.
  icon->imageGlowTutorial = CreateTutorialGlow(bank->gameObject())->gameObject();
  icon->imageGlowCollect = CreateTutorialGlow(bank->gameObject())->gameObject();
  // Money waiting in the bank blinks.
  icon->imageGlowCollect.get()->AddComponent<ColorTiltSimpleAnimation>();
  uiBankIcon = icon;
  // Hidden until SetInitialBankStatus finds enough conquered colonies.
  bank->gameObject()->SetActive(false);
  // Shortcuts to the tower, catapult and hero windows: canvases of their own, shown on
  // the home screen and on a colony's set-up. Each button sits on a parent that the
  // colony's set-up turns.
  canvasUpgradeTower = UIBuilder::CreateCanvas("CanvasUpgradeTower", 11, gameObject())->gameObject();
  canvasUpgradeCatapult = UIBuilder::CreateCanvas("CanvasUpgradeCatapult", 11, gameObject())->gameObject();
  canvasUpgradeHeroes = UIBuilder::CreateCanvas("CanvasUpgradeHeroes", 11, gameObject())->gameObject();
  auto shortcut = [&](GameObject* canvas, const std::string& name, const std::string& label, Vec2 at, Vec2 size,
                      engine::Ref<GameObject>& turned, engine::Ref<GameObject>& placed) {
    // Two references come out of each shortcut: the parent, which can be turned, and the button,
    // which can be moved on it. The tower and catapult arrays have to be filled completely,
    // because on a colony UpdateUIUpgrade gives up if one of their buttons is missing.
    GameObject* parent = Panel(canvas, (name + "_Parent").c_str(), {0, 0}, {10, 10});
    Button* button = MakeButton(parent, name.c_str(), label, at, size);
    turned = parent;
    placed = button->gameObject();
    return button;
  };
  for (size_t i = 0; i < buttonUpgradeTower.size(); ++i) {
    // The listener keeps its own copy of the slot, since the loop's counter moves on. The label
    // counts from 1, the slot from 0. Buttons 105 wide stand 115 apart, so the third is at -760 +
    // 2 * 115 = -530.
    const int slot = static_cast<int>(i);
    Button* tower = shortcut(canvasUpgradeTower.get(), "ButtonTowerAmmo_" + std::to_string(i), L::Get("HUD/tower", {std::to_string(i + 1)}),
                             {-760.0f + 115.0f * static_cast<float>(i), -95}, {105, 50}, buttonTransformMainUpgradeTower[i],
                             buttonTransformUpgradeTower[i]);
    tower->onClick.AddListener(this, [this, slot] { ButtonPressUpgradeBallistaAmmo(slot); });
    buttonUpgradeTower[i] = tower;
    // Shown by UpdateUIUpgrade once the field has a tower in this slot.
    tower->gameObject()->SetActive(false);
  }
  tutorialButtons_.ammoTower = buttonUpgradeTower[0]->gameObject();
  // The tour's tower step asks for the first tower's ammunition: its glow is on that shortcut.
  tutorialGlows_[12] = Glow(tutorialButtons_.ammoTower.get());
  for (size_t i = 0; i < buttonUpgradeCatapult.size(); ++i) {
    const int slot = static_cast<int>(i);
    Button* catapult =
        shortcut(canvasUpgradeCatapult.get(), "ButtonCatapultAmmo_" + std::to_string(i), L::Get("HUD/catapult", {std::to_string(i + 1)}),
                 {-40.0f + 150.0f * static_cast<float>(i), -95}, {140, 50}, buttonTransformMainUpgradeCatapult[i],
                 buttonTransformUpgradeCatapult[i]);
    catapult->onClick.AddListener(this, [this, slot] { ButtonPressUpgradeCatapultAmmo(slot); });
    buttonUpgradeCatapult[i] = catapult;
    catapult->gameObject()->SetActive(false);
  }
  // The first two heroes stand at 280 and 500. The slot number alone goes to the hero window on a
  // press; UpdateHeroeIcons decides which of the buttons can be seen.
  for (size_t i = 0; i < buttonUpgradeHeroe.size(); ++i) {
    const int slot = static_cast<int>(i);
    Button* hero = shortcut(canvasUpgradeHeroes.get(), "ButtonHero_" + std::to_string(i), L::Get("HUD/hero", {std::to_string(i + 1)}),
                            {280.0f + 220.0f * static_cast<float>(i), -170}, {200, 80}, buttonTransformMainUpgradeHeroe[i],
                            buttonTransformUpgradeHeroe[i]);
    hero->onClick.AddListener(this, [this, slot] { ButtonPressUpgradeHeroe(slot); });
    buttonUpgradeHeroe[i] = hero;
    hero->gameObject()->SetActive(false);
  }

  // --- The defence battle: spawns, their meter and the speed.
  GameObject* d = canvasDefence.get();
  struct Spawn {
    const char* name;
    const char* labelKey;
    void (UIController::*op)();
  };
  // The index of a line is also its place in buttonDefenceUnits. Index 0, the swords, is used by
  // number further on, for the tutorial's glow and for the notch adapter.
  const Spawn spawns[4] = {{"ButtonSpawnSword", "HUD/swords", &UIController::ButtonPressSpawnDefenceMeelee},
                           {"ButtonSpawnSpear", "HUD/spears", &UIController::ButtonPressSpawnDefenceSpear},
                           {"ButtonSpawnArcher", "HUD/archers", &UIController::ButtonPressSpawnDefenceArrow},
                           {"ButtonSpawnMounted", "HUD/cavalry", &UIController::ButtonPressSpawnDefenceCavalry}};
  for (size_t i = 0; i < 4; ++i) {
    // A centred row: x is -390, -130, 130 and 390, and the default width of 220 leaves 40 between
    // the buttons.
    Button* s = MakeButton(d, spawns[i].name, L::Get(spawns[i].labelKey), {-390.0f + 260.0f * static_cast<float>(i), -450});
    const auto op = spawns[i].op;
    s->onClick.AddListener(this, [this, op] { (this->*op)(); });
    buttonDefenceUnits[i] = s;
  }
  playerSpawnImage = FillBar(d, "SpawnBar", {-770, -450}, {200, 30}, {0.18f, 0.36f, 0.6f, 1});
  // The text goes on the back of the bar, beside the fill, so the fill is asked for its parent.
  playerSpawnText = Label(playerSpawnImage->gameObject()->parent(), "SpawnText", "-", {0, 0}, {200, 30}, 24,
                          TextAnchor::MiddleCenter);
  buttonSpeed = MakeButton(d, "ButtonSpeed", "x1", {760, -450}, {160, 70});
  buttonSpeed->onClick.AddListener(this, [this] { ButtonPressSpeed(); });
  tutorialGlows_[10] = Glow(buttonSpeed->gameObject());
  tutorialGlows_[11] = Glow(buttonDefenceUnits[0]->gameObject());

  // --- Set-up screens of an invasion and a colony defence.
  Canvas* invasion = UIBuilder::CreateCanvas("CanvasInvasion", 10, gameObject());
  canvasInvasion = invasion->gameObject();
  Button* startInvasion = MakeButton(invasion->gameObject(), "ButtonStartInvasion", L::Get("HUD/attack"), {760, -440}, {300, 100});
  startInvasion->onClick.AddListener(this, [this] { ButtonPressStartInvasion(); });
  buttonStartInvasion = startInvasion->gameObject();
  Canvas* colony = UIBuilder::CreateCanvas("CanvasDefendColony", 10, gameObject());
  canvasDefendColony = colony->gameObject();
  Button* startDefend = MakeButton(colony->gameObject(), "ButtonStartDefend", L::Get("HUD/defend"), {760, -440}, {300, 100});
  startDefend->onClick.AddListener(this, [this] { ButtonPressStartDefend(); });
  buttonStartDefend = startDefend->gameObject();
  // Both wait below the screen's edge and slide in when the camera's opening pan ends.
  for (Button* start : {startInvasion, startDefend}) {
    SlideInFromBelow(start->gameObject());
    PressEffect(start);
  }
  // No controls are put in this panel here, yet its switch matters: ChangeScreen turns it on for
  // the two set-up screens, pauseEnabled() then allows the pause, and BackFromUpgradeWindow reads
  // it to leave the home panel hidden.
  GameObject* setup = Panel(gameObject(), "OptionsInvasionDefense", {0, 0}, {10, 10});
  transformOptionsInvasionDefense = setup;
  setup->SetActive(false);
  // The shortcut canvases are not in this list; ChangeScreen hides them together with these.
  for (GameObject* c : {canvasUpgrade.get(), canvasInvasion.get(), canvasDefendColony.get()}) c->SetActive(false);

  // The panels a notched phone moves clear of its notch.
  auto* adapter = gameObject()->AddComponent<UIAdapter>();
  auto rect = [](GameObject* g) { return g ? g->GetComponent<RectTransform>() : nullptr; };
  adapter->hpObject = rect(life);
  adapter->expObject = rect(exp);
  adapter->battleOptions = rect(battleOptions);
  adapter->gameOptions = rect(setup);
  adapter->moneyWaves = playerMoneyTextDefence ? playerMoneyTextDefence->rectTransform() : nullptr;
  adapter->moneyInvasion = playerMoneyTextAttack ? playerMoneyTextAttack->rectTransform() : nullptr;
  adapter->panelUnitSpawn = rect(buttonDefenceUnits[0] ? buttonDefenceUnits[0]->gameObject() : nullptr);
  // The fill's parent is the bar as a whole; moving just the fill would pull it off its back.
  adapter->panelTurn = rect(playerWaveImage ? playerWaveImage->gameObject()->parent() : nullptr);
  adapter->panelUpgradeUnits = rect(buttonTransformMainUpgradeHeroe[0].get());
  adapter->panelUpgradeBase = rect(menuUpgrades);
  adapter->panelPowerButtons = rect(canvasDefence ? canvasDefence->FindChild("PowerButtons") : nullptr);
}

// Needs BuildDisplay to have run, since it hands over what that method stored. Without a tutorial
// on this object there is nothing to do. Some controls are wanted in several forms, as object, as
// Button and as Image, so one button can fill up to three slots.
void UIController::HandTutorialItsControls() {
  TutorialController* t = GetComponent<TutorialController>();
  if (!t) return;
  const TutorialButtons& b = tutorialButtons_;
  // A control that was not built comes out as null, and an empty slot then stays empty.
  auto object = [](const auto& ref) -> GameObject* { return ref ? ref->gameObject() : nullptr; };
  auto image = [](const engine::Ref<Button>& ref) -> Image* { return ref ? ref->template GetComponent<Image>() : nullptr; };
  // What a scene already gave the tutorial stays.
  auto give = [](auto& slot, auto* value) {
    if (!slot) slot = value;
  };
  give(t->butttonGeneral, object(b.general));
  give(t->butttonTech, object(b.units));
  give(t->butttonMap, object(b.map));
  give(t->butttonWave, object(b.wave));
  give(t->menuUpgrades, b.menuUpgrades.get());
  give(t->buttonUpgradesWall, object(b.upgrades[0]));
  give(t->buttonUpgradesArcher, object(b.upgrades[1]));
  give(t->buttonUpgradesTowers, object(b.upgrades[2]));
  give(t->buttonUpgradesCatapults, object(b.upgrades[3]));
  give(t->buttonButtonUpgradesWall, b.upgrades[0].get());
  give(t->buttonButtonUpgradesArcher, b.upgrades[1].get());
  give(t->buttonButtonUpgradesTower, b.upgrades[2].get());
  give(t->buttonButtonUpgradesWave, b.wave.get());
  give(t->buttonButtonGeneral, b.general.get());
  give(t->buttonButtonTech, b.units.get());
  give(t->buttonImageUpgradesWall, image(b.upgrades[0]));
  give(t->buttonImageUpgradesArcher, image(b.upgrades[1]));
  give(t->buttonImageUpgradesTower, image(b.upgrades[2]));
  give(t->buttonImageTech, image(b.units));
  give(t->buttonAmmoTower, b.ammoTower.get());
  // The same index is used on both sides, so the tutorial's array must be at least as long as this
  // one. Numbers without a glow are handed over as null.
  for (size_t k = 0; k < tutorialGlows_.size(); ++k) give(t->glows[k], tutorialGlows_[k].get());
}

}  // namespace castra
