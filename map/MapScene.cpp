/*
 * Builds the world map scene in code and registers factories for the windows and cards that are
 * created by path. BuildMapScene makes the camera, the interface and the store objects, then the
 * city icons, and finally an inactive map object holding the controller, the display and the
 * tutorial. The Build functions fill in the references those three share and wire the buttons to
 * their methods. Switching the map object on wakes them, so whatever they read on waking has to be
 * set before that. The registered factories run later, each time their path is requested.
 */
#include "map/MapScene.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PhysicsRaycaster.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "interface/TimeController.h"
#include "interface/UIAdapter.h"
#include "interface/UILayersController.h"
#include "interface/UIManager.h"
#include "map/AchievementsController.h"
#include "map/CardsController.h"
#include "map/CityIcon.h"
#include "map/LanternEngineIAP.h"
#include "map/MapController.h"
#include "map/OfferPacksManager.h"
#include "map/Touch_Map.h"
#include "map/UIDefendColonyMenu.h"
#include "map/UIMapController.h"
#include "map/UISlotArmy.h"
#include "map/UIUnitCard.h"
#include "map/UIWindowAttack.h"
#include "map/VictoriesUI.h"
#include "map/WorldMapData.h"
#include "progression/UIIncomeColonies.h"
#include "progression/UIWindowUpgradeColony.h"
#include "tavern/TutorialController.h"

namespace castra {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::ui::UIBuilder;
using L = engine::Localization;

// Anchor and pivot both sit at the middle of the parent's top edge, so position {0, 0} hangs an
// element right under that edge and a negative y lowers it.
void TopCentre(engine::Component* c) {
  if (auto* rt = c->GetComponent<engine::ui::RectTransform>()) {
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
  }
}

// Accepts a null component or one without a RectTransform and then does nothing. The position
// counts from the element's anchors, so the same numbers mean another place once the anchors
// differ.
void Place(engine::Component* c, Vec2 at) {
  if (auto* rt = c ? c->GetComponent<engine::ui::RectTransform>() : nullptr) rt->SetAnchoredPosition(at);
}


// Builds two windows from one function. With `done` true the window holds just the message and the
// close button, and the menu's faction, stars, difficulty and reward fields stay unset;
// isConquered tells the menu which of the two it is in.
GameObject* DefendColonyWindow(bool done, GameObject* parent) {
  auto* canvas = UIBuilder::CreateCanvas(done ? "DefendColonyDone" : "DefendColony", 20, parent);
  GameObject* root = canvas->gameObject();
  auto* menu = root->AddComponent<UIDefendColonyMenu>();
  menu->isConquered = done;
  auto* panel = UIBuilder::CreateImage("Panel", root, {800, 560}, "UI/Dialog/box");
  auto* close = UIBuilder::CreateButton("ButtonClose", panel->gameObject(), {80, 80}, L::Get("NORMAL/close_x"));
  Place(close, {360, 240});
  close->onClick.AddListener(root, [menu] { menu->ButtonClose(); });
  if (done) {
    UIBuilder::CreateText("TextDone", panel->gameObject(), L::Get("DEFEND/colony_defended"), {700, 120});
    return root;
  }
  menu->imageFaction = UIBuilder::CreateImage("ImageFaction", panel->gameObject(), {160, 160});
  menu->imageFaction.get()->rectTransform()->SetAnchoredPosition({-250, 120});
  menu->imageStars = UIBuilder::CreateImage("ImageStars", panel->gameObject(), {240, 80});
  menu->imageStars.get()->rectTransform()->SetAnchoredPosition({0, 150});
  menu->textDifficulty = UIBuilder::CreateText("TextDifficulty", panel->gameObject(), {}, {400, 60});
  menu->textReward = UIBuilder::CreateText("TextReward", panel->gameObject(), {}, {300, 60});
  menu->textReward.get()->rectTransform()->SetAnchoredPosition({0, -60});
  auto* defend = UIBuilder::CreateButton("ButtonDefend", panel->gameObject(), {320, 90}, L::Get("MAP/defend"));
  Place(defend, {0, -200});
  defend->onClick.AddListener(root, [menu] { menu->ButtonDefend(); });
  return root;
}

GameObject* VictoryTrack(const char* name, int slots, GameObject* parent) {
  auto* canvas = UIBuilder::CreateCanvas(name, 15, parent);
  GameObject* root = canvas->gameObject();
  auto* track = root->AddComponent<VictoriesUI>();
  // Both hang from the top edge: the panel's hidden place is just above the screen.
  auto* panel = UIBuilder::CreateImage("Window", root, {44.0f * static_cast<float>(slots) + 20, 44}, "UI/Victories/panel");
  TopCentre(panel);
  track->transformWindow = panel->gameObject();
  for (int i = 0; i < slots; ++i) {
    auto* slot = UIBuilder::CreateImage("Slot_" + std::to_string(i), panel->gameObject(), {40, 40}, track->spriteSlotOff);
    // Centres the row on the panel at a pitch of 44. With 6 slots the first lies at 44 * (0 - 2.5)
    // = -110 and the last at 110, inside a panel 6 * 44 + 20 = 284 wide. A new pitch has to go
    // into the panel width as well.
    Place(slot, {44.0f * (static_cast<float>(i) - static_cast<float>(slots - 1) / 2.0f), 0});
    track->imageSlot.push_back(slot);
  }
  auto* medal = UIBuilder::CreateImage("Victory", panel->gameObject(), {40, 40}, "UI/Victories/medal");
  // The medal lies on the track as decoration and must not catch taps.
  medal->raycastTarget = false;
  track->imageVictory = medal;
  auto* show = UIBuilder::CreateButton("ButtonShow", root, {120, 40}, L::Get("MAP/victories"));
  TopCentre(show);
  track->transformButtonShow = show->gameObject();
  show->onClick.AddListener(root, [track] { track->ButtonShowAgain(); });
  return root;
}

GameObject* UnitCard(GameObject* parent) {
  auto* frame = UIBuilder::CreateImage("Unit_item", parent, {360, 110}, "UI/Army/card");
  // Fixed to the top centre of its parent, so a card's position in the unit list is measured down
  // from the list's top edge.
  frame->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  frame->rectTransform()->SetPivot({0.5f, 1});
  GameObject* root = frame->gameObject();
  auto* card = root->AddComponent<UIUnitCard>();
  card->imageCard = UIBuilder::CreateImage("Picture", root, {90, 90});
  Place(card->imageCard.get(), {-120, 0});
  card->imageCard.get()->raycastTarget = false;
  card->textTitleCard = UIBuilder::CreateText("Title", root, {}, {200, 40});
  Place(card->textTitleCard.get(), {50, 20});
  card->textCostCard = UIBuilder::CreateText("Cost", root, {}, {200, 40});
  Place(card->textCostCard.get(), {50, -25});
  auto* click = UIBuilder::CreateImage("Click", root, {360, 110});
  // The highlight covers the whole card; as a raycast target it would take the taps meant for the
  // frame beneath it.
  click->raycastTarget = false;
  card->clickImage = click;
  return root;
}

GameObject* UnitCardMove(GameObject* parent) {
  auto* image = UIBuilder::CreateImage("Unit_Item_Move", parent, {90, 90});
  // With raycasts on, this picture would be hit in place of whatever lies under it.
  image->raycastTarget = false;
  return image->gameObject();
}

// The invasion army window: tabs, the unit list, 18 slots in three rows, cost and start.
UIWindowAttack* BuildArmyWindow(GameObject* parent, TutorialController* tutorial) {
  auto* canvas = UIBuilder::CreateCanvas("CanvasAttack", 30, parent);
  GameObject* root = canvas->gameObject();
  auto* window = root->AddComponent<UIWindowAttack>();
  auto* panel = UIBuilder::CreateImage("Window", root, {1700, 900}, "UI/Dialog/box");
  window->windowObject = panel->gameObject();
  const char* tabs[3] = {"Heroes", "Soldiers", "Mercenaries"};
  const char* tabLabels[3] = {"MAP/tab_heroes", "MAP/tab_soldiers", "MAP/tab_mercenaries"};
  for (int t = 0; t < 3; ++t) {
    auto* b = UIBuilder::CreateButton(std::string("ButtonTab") + tabs[t], panel->gameObject(), {200, 70}, L::Get(tabLabels[t]));
    Place(b, {-720.0f + 210.0f * static_cast<float>(t), 380});
    window->buttonUnitType[static_cast<size_t>(t)] = b;
  }
  // The handlers follow the order of the `tabs` array: index 0 is heroes, 1 soldiers, 2
  // mercenaries. Reordering the names means reordering these three lines too.
  window->buttonUnitType[0].get()->onClick.AddListener(root, [window] { window->ButtonUnitsHeroes(); });
  window->buttonUnitType[1].get()->onClick.AddListener(root, [window] { window->ButtonUnitsSoldiers(); });
  window->buttonUnitType[2].get()->onClick.AddListener(root, [window] { window->ButtonUnitsMercenaries(); });
  auto* scroll = UIBuilder::CreateScrollRect("UnitList", panel->gameObject(), {380, 700}, {380, 700});
  Place(scroll, {-600, -30});
  window->soldierScroll = scroll;
  // A list that moves is a swipe, not a card being taken.
  scroll->onValueChanged.AddListener(root, [window](Vec2) { window->ScrollingList(); });
  engine::ui::RectTransform* content = scroll->content.get();
  // Cards belong under the scroll's content, which is the part that moves. Without a content the
  // scroll object itself takes them, so the field is never left empty.
  window->contentUnitsTransform = content ? content->gameObject() : scroll->gameObject();
  for (int i = 0; i < UIWindowAttack::kSlots; ++i) {
    auto* b = UIBuilder::CreateButton("Slot_" + std::to_string(i), panel->gameObject(), {150, 150});
    b->gameObject()->SetTag(UISlotArmy::kTag);
    // Six slots to a row: i % 6 is the column and i / 6 the row. Slot 0 sits at (-150, 250), slot
    // 8 in column 2 of row 1 at (190, 60), and slot 17 at (700, -130).
    Place(b, {-150.0f + 170.0f * static_cast<float>(i % 6), 250.0f - 190.0f * static_cast<float>(i / 6)});
    auto* slot = b->gameObject()->AddComponent<UISlotArmy>();
    // One number serves three uses: the slot's own index, the argument of its click handler and
    // its place in slotArmyArray. They agree because slots are built and appended in rising order.
    slot->slotIndex = i;
    slot->imageSoldier = UIBuilder::CreateImage("Soldier", b->gameObject(), {120, 120});
    slot->imageSoldier.get()->raycastTarget = false;
    slot->textCostSoldier = UIBuilder::CreateText("Cost", b->gameObject(), {}, {150, 40});
    Place(slot->textCostSoldier.get(), {0, -60});
    slot->RemoveUnit();
    b->onClick.AddListener(root, [window, i] { window->ClickSlotRemove(i); });
    window->slotArmyArray.push_back(slot);
  }
  window->textTotalCost = UIBuilder::CreateText("TextTotalCost", panel->gameObject(), "0", {300, 60});
  Place(window->textTotalCost.get(), {300, -380});
  auto* start = UIBuilder::CreateButton("ButtonStartAttack", panel->gameObject(), {300, 90}, L::Get("MAP/invade"));
  Place(start, {650, -380});
  start->onClick.AddListener(root, [window] { window->ButtonStartAttack(); });
  window->buttonAttack = start;
  auto* close = UIBuilder::CreateButton("ButtonCloseAttack", panel->gameObject(), {80, 80}, L::Get("NORMAL/close_x"));
  Place(close, {800, 400});
  close->onClick.AddListener(root, [window] { window->CloseWindow(); });
  tutorial->buttonCancelAttackWindow = close->gameObject();  // hidden while the tour builds the first army
  // Only the inner panel is switched off. The canvas and the UIWindowAttack on it stay active, so
  // the component can still be called while its window is closed.
  panel->gameObject()->SetActive(false);
  return window;
}

// The colony window: a colony's level, income and the price of its next level.
UIWindowUpgradeColony* BuildColonyWindow(UIMapController* display, GameObject* parent) {
  auto* canvas = UIBuilder::CreateCanvas("CanvasUpgradeColony", 25, parent);
  GameObject* root = canvas->gameObject();
  auto* window = root->AddComponent<UIWindowUpgradeColony>();
  auto* panel = UIBuilder::CreateImage("Window", root, {900, 600}, "UI/Dialog/box");
  window->windowObject = panel->gameObject();
  GameObject* p = panel->gameObject();
  // Both helpers copy the panel pointer, give their elements one common size and return them for
  // the window's fields. The texts start empty.
  auto text = [p](const char* name, Vec2 at) {
    auto* t = UIBuilder::CreateText(name, p, {}, {260, 50});
    Place(t, at);
    return t;
  };
  auto image = [p](const char* name, Vec2 at) {
    auto* i = UIBuilder::CreateImage(name, p, {160, 160});
    Place(i, at);
    return i;
  };
  // The left column at x -220 holds the colony as it is, the right one at 220 as it would be after
  // the upgrade; picture, level and income share the same heights in both.
  window->imageCityOld = image("ImageCityOld", {-220, 100});
  window->imageCityNew = image("ImageCityNew", {220, 100});
  window->textLevelOld = text("TextLevelOld", {-220, -20});
  window->textLevelNew = text("TextLevelNew", {220, -20});
  window->textIncomeOld = text("TextIncomeOld", {-220, -80});
  window->textIncomeNew = text("TextIncomeNew", {220, -80});
  auto* upgrade = UIBuilder::CreateButton("ButtonUpgradeCity", p, {300, 90}, L::Get("NORMAL/upgrade"));
  Place(upgrade, {0, -190});
  window->buttonUpgrade = upgrade;
  // The price under the button, clear of its label.
  window->textCost = text("TextCost", {0, -262});
  // The display is refreshed after every press, whether or not the upgrade went through, because
  // no result is looked at. The order matters: the counters and achievements must be read after
  // the purchase.
  upgrade->onClick.AddListener(root, [window, display] {
    window->ButtonUpgradeCity();
    display->UpdateTopStats();
    display->CheckAchievements();
  });
  auto* close = UIBuilder::CreateButton("ButtonCloseColony", p, {80, 80}, L::Get("NORMAL/close_x"));
  Place(close, {400, 250});
  close->onClick.AddListener(root, [window] { window->CloseWindow(); });
  // The back key closes it too: the map's handling follows either way.
  window->onClosed = [display] { display->ColonyWindowClosed(); };
  panel->gameObject()->SetActive(false);
  return window;
}

// The colonies pay on the map too: the ticker under the money, redrawing what a payment
// changes here.
void BuildColonyIncome(UIMapController* display, UIWindowAttack* army, UIWindowUpgradeColony* colony) {
  // Hangs under the display's mainMenu, which BuildDisplay sets, so BuildDisplay has to run first.
  GameObject* holder = UIBuilder::CreateRect("ColonyIncome", display->mainMenu.get(), {200, 60}, {-700, 420})->gameObject();
  auto* income = holder->AddComponent<UIIncomeColonies>();
  income->isMapScene = true;
  income->textIncome = UIBuilder::CreateText("TextIncome", holder, {}, {140, 50});
  Place(income->textIncome.get(), {30, 0});
  auto* gauge = UIBuilder::CreateImage("ImageIncome", holder, {50, 50}, "UI/Icons/colony");
  Place(gauge, {-70, 0});
  // A filled image draws just a share of itself, and Radial360 sweeps that share around the
  // centre, which makes the icon a round gauge.
  gauge->type = engine::ui::ImageType::Filled;
  gauge->fillMethod = engine::ui::FillMethod::Radial360;
  // Shown only: a tap there is the map's (a city may lie under it).
  gauge->raycastTarget = false;
  income->imageIncome = gauge;
  // The ticker and the colony window point at each other, so both must exist before either link is
  // made.
  income->uiWindowUpgradeColony = colony;
  colony->uiIncomeColonies = income;
  // The callback holds Refs and checks them at each payment, so a display or army window that no
  // longer exists is skipped. The attack button is redrawn only while its window is open.
  engine::Ref<UIMapController> map = display;
  engine::Ref<UIWindowAttack> window = army;
  income->onMapIncome = [map, window] {
    if (UIMapController* d = map.get()) d->UpdateTopStats();
    if (UIWindowAttack* w = window.get(); w && w->windowOpen()) w->UpdateAttackButton();
  };
}

// The map's display: counters, empire bar, mode banner, buttons and the fade image.
void BuildDisplay(UIMapController* display, TutorialController* tutorial, GameObject* parent) {
  auto* canvas = UIBuilder::CreateCanvas("CanvasMap", 5, parent);
  GameObject* root = canvas->gameObject();
  // Set at once because other builders hang their parts under it: the colony income ticker looks
  // for its parent here.
  display->mainMenu = root;
  // The bars hold to the screen's top and bottom edges whatever the window's proportions.
  auto* top = UIBuilder::CreateRect("TopBar", root, {1920, 100});
  top->SetAnchors({0.5f, 1}, {0.5f, 1});
  // Half of the bar's height of 100, so with its pivot in the middle the bar's upper edge meets
  // the top of the screen.
  top->SetAnchoredPosition({0, -50});
  display->textMoney = UIBuilder::CreateText("TextMoney", top->gameObject(), "0", {300, 60});
  display->textMoney.get()->rectTransform()->SetAnchoredPosition({-700, 0});
  // Each count with its name, as at home.
  auto title = [top](const char* name, const char* key, float x) {
    auto* t = UIBuilder::CreateText(name, top->gameObject(), L::Get(key), {140, 50});
    t->fontSize = 24;
    t->rectTransform()->SetAnchoredPosition({x, 0});
  };
  title("MoneyTitle", "HUD/money", -850);
  title("GemsTitle", "HUD/gems", -560);
  // The victory track hangs from the middle of the top edge: the counters keep left of
  // it, the empire bar right of it and left of the mode banner.
  auto* gems = UIBuilder::CreateRect("Gems", top->gameObject(), {300, 60}, {-420, 0});
  display->transformGems = gems->gameObject();
  display->textGems = UIBuilder::CreateText("TextGems", gems->gameObject(), "0", {300, 60});
  auto* more = UIBuilder::CreateButton("ButtonMoreGems", top->gameObject(), {60, 60}, "+");
  Place(more, {-240, 0});
  display->buttonMoreGems = more;
  more->onClick.AddListener(root, [display] { display->ButtonPressStore(0); });
  // The bar is 380 wide around x 345 and so runs from 155 to 535. The six-slot victory track ends
  // at 142, and a 420 wide banner flush with the right edge of a 1920 layout begins at 540. Little
  // room is left on either side, so a wider bar would overlap one of them.
  auto* bar = UIBuilder::CreateImage("BarEmpire", top->gameObject(), {380, 40}, "UI/Map/bar_empire");
  bar->type = engine::ui::ImageType::Filled;
  Place(bar, {345, 0});
  display->imageBarEmpire = bar;
  display->textBarEmpire = UIBuilder::CreateText("TextBarEmpire", bar->gameObject(), {}, {380, 40});
  display->textBarEmpire.get()->fontSize = 18;  // one line between the track and the banner
  // The banner slides in from the right edge, under the top bar.
  auto* banner = UIBuilder::CreateImage("BannerMode", root, {420, 90}, display->spriteBannerMode[0]);
  banner->rectTransform()->SetAnchors({1, 1}, {1, 1});
  banner->rectTransform()->SetPivot({1, 1});
  banner->rectTransform()->SetSizeDelta({420, 90});
  // The pivot is the banner's right edge, so x 280 puts 280 of its 420 units beyond the screen and
  // leaves 140 showing. At x 0 it would be fully in view.
  Place(banner, {280, 0});
  display->transformBannerMode = banner->gameObject();
  display->imageBannerMode = banner;
  display->textBannerMode = UIBuilder::CreateText("TextBannerMode", banner->gameObject(), {}, {400, 80});

  auto* home = UIBuilder::CreateButton("ButtonMainMenu", root, {180, 80}, L::Get("MAP/home"));
  home->GetComponent<engine::ui::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
  Place(home, {-850, 70});
  home->onClick.AddListener(root, [display] { display->ButtonMainMenu(); });
  tutorial->buttonBackMap = home->gameObject();  // the tour keeps the player on the map

  // These buttons share one parent, so switching that object off hides them together. The home
  // button is a child of the canvas root and is not affected.
  auto* buttons = UIBuilder::CreateRect("MapMenuButtons", root, {1920, 120});
  buttons->SetAnchors({0.5f, 0}, {0.5f, 0});
  buttons->SetAnchoredPosition({0, 70});
  display->mapMenuButtons = buttons->gameObject();
  auto* store = UIBuilder::CreateButton("ButtonStore", buttons->gameObject(), {180, 80}, L::Get("MAP/store"));
  Place(store, {850, 0});
  store->onClick.AddListener(root, [display] { display->ButtonPressStore(0); });
  auto* inventory = UIBuilder::CreateButton("ButtonInventory", buttons->gameObject(), {180, 80}, L::Get("MAP/cards"));
  Place(inventory, {650, 0});
  inventory->onClick.AddListener(root, [display] { display->ButtonPressInventory(); });
  auto* defend = UIBuilder::CreateButton("ButtonDefendColony", buttons->gameObject(), {220, 80}, L::Get("MAP/defend"));
  Place(defend, {400, 0});
  defend->onClick.AddListener(root, [display] { display->ButtonDefendColonyMode(); });
  display->buttonDefendColony = defend;
  auto* glow = UIBuilder::CreateImage("Glow", defend->gameObject(), {240, 100}, "UI/Map/glow");
  glow->raycastTarget = false;
  display->imageGlowDefendColony = glow;
  auto* attack = UIBuilder::CreateButton("ButtonAttackColony", buttons->gameObject(), {220, 80}, L::Get("MAP/invade"));
  // Takes the same place, size and handler as the defend button. The map has just two modes, so
  // one toggle serves both directions, and the display keeps both buttons in order to show the one
  // that fits.
  Place(attack, {400, 0});
  attack->onClick.AddListener(root, [display] { display->ButtonDefendColonyMode(); });
  display->buttonAttackColony = attack;
  auto* hero = UIBuilder::CreateButton("ButtonHeroNotification", buttons->gameObject(), {80, 80}, L::Get("MAP/hero_notification"));
  Place(hero, {-400, 0});
  hero->onClick.AddListener(root, [display] { display->ButtonHeroNotification(); });
  display->heroNotificationButton = hero;
  display->heroNotificationText = UIBuilder::CreateText("Count", hero->gameObject(), "0", {40, 40});
  auto* merc = UIBuilder::CreateButton("ButtonMercenaryNotification", buttons->gameObject(), {80, 80}, L::Get("MAP/mercenary_notification"));
  Place(merc, {-300, 0});
  merc->onClick.AddListener(root, [display] { display->ButtonMercenaryNotification(); });
  display->mercenaryNotificationButton = merc;
  display->mercenaryNotificationText = UIBuilder::CreateText("Count", merc->gameObject(), "0", {40, 40});

  auto* fade = UIBuilder::CreateImage("ImageTransition", root, {1920, 1080});
  // Anchors at opposite corners stretch the image over the whole canvas. The size delta is then
  // added to the parent's size, so it must be zero; the 1920 by 1080 from creation would make the
  // image far too large.
  fade->rectTransform()->SetAnchors({0, 0}, {1, 1});
  fade->rectTransform()->SetSizeDelta({0, 0});
  // Starts fully transparent and lets taps through, so the map can be used until a transition
  // darkens it.
  fade->color = {0, 0, 0, 0};
  fade->raycastTarget = false;
  display->imageTransition = fade;

  // The elements a notched phone moves clear of its notch; the map wakes it once all are set.
  auto* adapter = root->AddComponent<UIAdapter>();
  adapter->type = UIAdapter::Type::Map;
  // Turns a missing component into a null rect, and buttons, texts and images alike into the
  // RectTransform the adapter stores.
  auto rect = [](engine::Component* c) { return c ? c->GetComponent<engine::ui::RectTransform>() : nullptr; };
  adapter->panelMoney = rect(display->textMoney.get());
  adapter->defendButton = rect(defend);
  adapter->invadeButton = rect(attack);
  adapter->empireBar = rect(bar);
  adapter->heroNotification = rect(hero);
  adapter->mercNotification = rect(merc);
  adapter->backButton = rect(home);
}

// Builds one city with its sprite, collider, power label, plus sign and stars. The index goes into
// the object's name only; the icon learns its number from MapController::Awake, which counts
// positions in citiesArray.
CityIcon* BuildCity(int index, const WorldMapData::City& data, GameObject* parent) {
  GameObject* go = GameObject::Create("City_" + std::to_string(index), parent);
  go->transform().SetPosition({data.x, data.y, 0});
  go->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::string("UI/Map/city_") + FactionName(data.faction);
  sprite->sortingOrder = 1;
  // The size is in the city's local units and shrinks with its 0.2 scale: 2 by 3 by 3 becomes 0.4
  // by 0.6 by 0.6 in the world. A pulsing city's touch area grows with it.
  go->AddComponent<engine::BoxCollider>()->SetSize({2, 3, 3});
  auto* icon = go->AddComponent<CityIcon>();
  icon->cityFaction = data.faction;
  icon->cityStrength = data.strength;
  // The array index is also the picture's suffix, here 0 to 4 and for the stars below 0 to 3, so
  // pictures and array sizes have to change together.
  for (int l = 0; l < 5; ++l) icon->cityIcon[static_cast<size_t>(l)] = "UI/Map/colony_" + std::to_string(l);
  icon->cityIconDefenceColony = "UI/Map/colony_defence";
  for (int s = 0; s < 4; ++s) icon->cityIconStars[static_cast<size_t>(s)] = "UI/Map/stars_" + std::to_string(s);
  GameObject* power = GameObject::Create("Power", go);
  icon->transformPowerContainer = power;
  // The label is a child of Power, so hiding or scaling that container takes it along, while the
  // plus sign and the stars hang on the city itself.
  GameObject* label = GameObject::Create("Label", power);
  label->AddComponent<engine::SpriteRenderer>()->sprite = "UI/Map/label";
  icon->labelObject = label;
  icon->labelText = label->AddComponent<engine::ui::Text>();
  GameObject* plus = GameObject::Create("Plus", go);
  plus->AddComponent<engine::SpriteRenderer>()->sprite = "UI/Map/plus";
  icon->objectPlus = plus;
  GameObject* stars = GameObject::Create("Stars", go);
  icon->rendererStars = stars->AddComponent<engine::SpriteRenderer>();
  return icon;
}

}  // namespace

// The factories capture nothing, so they do not depend on a living scene, and each call builds a
// fresh object under the parent it is given.
void RegisterMapResources() {
  using engine::Resources;
  Resources::RegisterFactory("UI/DefendColony", [](GameObject* p) { return DefendColonyWindow(false, p); });
  Resources::RegisterFactory("UI/DefendColonyDone", [](GameObject* p) { return DefendColonyWindow(true, p); });
  Resources::RegisterFactory(VictoriesUI::kMapPath, [](GameObject* p) { return VictoryTrack("CanvasVictoriesMap", 6, p); });
  Resources::RegisterFactory(UIWindowAttack::kCardPath, [](GameObject* p) { return UnitCard(p); });
  Resources::RegisterFactory(UIWindowAttack::kCardMovePath, [](GameObject* p) { return UnitCardMove(p); });
  // The home screen's track comes from the same builder, with 10 slots instead of the map's 6.
  Resources::RegisterFactory(VictoriesUI::kHomePath, [](GameObject* p) { return VictoryTrack("CanvasVictories", 10, p); });
}

MapController* BuildMapScene() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // The orthographic size is half the visible height, so the camera shows 12 world units from top
  // to bottom.
  camera->orthographicSize = 6.0f;
  // Cities are world objects with box colliders, not interface elements, so pointer hits on them
  // need a physics raycaster on the camera.
  cameraObject->AddComponent<engine::PhysicsRaycaster>();
  cameraObject->AddComponent<Touch_Map>()->myCamera = camera;

  GameObject* ui = GameObject::Create("UI");
  ui->AddComponent<UILayersController>();
  // Has to exist before the map wakes: MapController::Awake asks the injector for a TimeController
  // to restore normal speed, and skips that step when it finds none.
  ui->AddComponent<TimeController>();
  ui->AddComponent<UIManager>();
  MusicController::CreateGameAudio();

  // The store, the inventory and the offer popup open on the map as they do at home.
  GameObject* cards = GameObject::Create("Cards");
  cards->AddComponent<CardsController>();
  cards->AddComponent<OfferPacksManager>();
  cards->AddComponent<LanternEngineIAP>();
  cards->AddComponent<AchievementsController>();

  const WorldMapData& data = WorldMapData::Get();
  GameObject* citiesRoot = GameObject::Create("Cities");
  std::vector<CityIcon*> icons;
  for (size_t i = 0; i < data.cities.size(); ++i) icons.push_back(BuildCity(static_cast<int>(i), data.cities[i], citiesRoot));
  // A second pass, because a city may connect to one with a higher number whose icon is not yet
  // built during the first. Each neighbour number must be a valid index into data.cities.
  for (size_t i = 0; i < icons.size(); ++i)
    for (int to : data.cities[i].neighbours) icons[i]->citiesConnected.push_back(icons[static_cast<size_t>(to)]);

  // Created inactive so that every field is set before the three wake up, in this order.
  GameObject* mapObject = GameObject::Create("Map");
  mapObject->SetActive(false);
  auto* map = mapObject->AddComponent<MapController>();
  auto* display = mapObject->AddComponent<UIMapController>();
  auto* tutorial = mapObject->AddComponent<TutorialController>();
  // The order must stay that of data.cities: the position here becomes the city's number and is
  // also the index used to read its conquest from the save.
  for (CityIcon* icon : icons) map->citiesArray.push_back(icon);
  BuildDisplay(display, tutorial, mapObject);
  UIWindowAttack* army = BuildArmyWindow(mapObject, tutorial);
  army->onClosed = [display] { display->ShowOffer(); };
  // The colony window is built as an argument, so it is complete before the income ticker links to
  // it. The display and the army window from the lines above are needed here too.
  BuildColonyIncome(display, army, BuildColonyWindow(display, mapObject));
  // The three components wake here, and the controller then numbers the cities and draws the mode.
  // Any field they need while waking must be set above this line.
  mapObject->SetActive(true);
  return map;
}

}  // namespace castra
