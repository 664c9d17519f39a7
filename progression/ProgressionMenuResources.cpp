// The templates of the upgrade menus: the technology tree "UI/GeneralTree" with its
// selection markers, the unit technologies "UI/UnitsTree" with its information panel, the
// ammunition windows "UI/Ballista" and "UI/Catapult", and the colony income element.
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/World.h"
#include "interface/TutorialGlow.h"
#include "progression/ProgressionResources.h"
#include "progression/UIBallistaMenu.h"
#include "progression/UICatapultMenu.h"
#include "progression/UIGeneralTechnology.h"
#include "progression/UIIncomeColonies.h"
#include "progression/UIUnitsUpgrade.h"
#include "progression/WindowBuilder.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec2;
using W = WindowBuilder;
namespace ui = engine::ui;

std::string N(const char* base, int i) { return base + std::to_string(i); }

// A technology button with its level badge; returns the button.
ui::Button* TechButton(UIGeneralTechnology* w, GameObject* panel, const std::string& name, Vec2 at,
                       engine::Ref<ui::RectTransform>& rect, engine::Ref<ui::Image>& badge,
                       engine::Ref<ui::Text>& badgeText, std::function<void()> onClick) {
  auto* b = W::Press(name, panel, at, {110, 110}, std::move(onClick));
  // The rect, badge and badge text are handed back through the caller's references, which here are
  // the menu's own fields.
  rect = b->GetComponent<ui::RectTransform>();
  // Badge and number share an offset of 40, 40 from the centre of the 110 wide button, so the
  // number lies on the badge in its upper right corner.
  badge = W::Picture("Badge", b->gameObject(), {40, 40}, {36, 36}, "UI/Techs/badge");
  badgeText = W::Label("TextLevel", b->gameObject(), {40, 40}, {36, 36});
  (void)w;
  return b;
}

// Makes a row for an old and a new value with an arrow between them. In the 500 wide row the left
// cell covers x -245 to -95 and the right one 95 to 245, which leaves room for the 40 wide arrow.
// The outer cells stay empty for the caller's labels, and all three come back through the
// references.
GameObject* InfoRow(const std::string& name, GameObject* parent, float y, engine::Ref<GameObject>& left,
                    engine::Ref<GameObject>& center, engine::Ref<GameObject>& right) {
  auto* row = ui::UIBuilder::CreateRect(name, parent, {500, 40}, {0, y});
  left = ui::UIBuilder::CreateRect("Left", row->gameObject(), {150, 40}, {-170, 0})->gameObject();
  center = W::Picture("Center", row->gameObject(), {0, 0}, {40, 40}, "UI/Icons/arrow")->gameObject();
  right = ui::UIBuilder::CreateRect("Right", row->gameObject(), {150, 40}, {170, 0})->gameObject();
  return row->gameObject();
}

// The tour's glow around a window's control: the tour lights it by switching its object on.
GameObject* TutorialGlow(ui::Button* control) { return CreateTutorialGlow(control->gameObject())->gameObject(); }

// Builds the tabs with their pages first, then the description panel on the right, and last the
// references for the tour, which need the finished buttons.
GameObject* CreateGeneralTree(GameObject* parent) {
  GameObject* root = W::Root("GeneralTree", parent, true);
  GameObject* p = W::Panel("Window", root, {1500, 900})->gameObject();
  auto* w = root->AddComponent<UIGeneralTechnology>();
  // The number given to OpenWindow stands for the page: 0 powers, 1 base, 2 army.
  w->buttonPowers = W::Press("ButtonPowers", p, {-500, 400}, {200, 70}, [w] { w->OpenWindow(0); }, engine::Localization::Get("GENERAL/tab_powers"));
  w->buttonBase = W::Press("ButtonBase", p, {-290, 400}, {200, 70}, [w] { w->OpenWindow(1); }, engine::Localization::Get("GENERAL/tab_base"));
  w->buttonArmy = W::Press("ButtonArmy", p, {-80, 400}, {200, 70}, [w] { w->OpenWindow(2); }, engine::Localization::Get("GENERAL/tab_army"));
  // All three pages cover the same rectangle, so showing more than one at a time would overlay
  // their buttons.
  w->windowPowers = ui::UIBuilder::CreateRect("WindowPowers", p, {800, 700}, {-300, -50})->gameObject();
  w->windowBase = ui::UIBuilder::CreateRect("WindowBase", p, {800, 700}, {-300, -50})->gameObject();
  w->windowArmy = ui::UIBuilder::CreateRect("WindowArmy", p, {800, 700}, {-300, -50})->gameObject();
  // The click handlers copy i, because they run long after the loop has ended. The buttons stand
  // at x -250, 0 and 250.
  for (int i = 0; i < 3; ++i) {
    const auto u = static_cast<size_t>(i);
    TechButton(w, w->windowPowers.get(), N("ButtonPower", i), {-250.0f + 250 * i, 0}, w->powerTransform[u],
               w->imagePowerIndex[u], w->textUpgradeLevelPower[u], [w, i] { w->SelectPower(i); });
  }
  // Base and army share one loop because both have eight technologies in the same grid of two rows
  // of four. For i = 6 the column is 2 and the row is the lower one, so both buttons stand at x
  // 100, y -120 on their own pages.
  for (int i = 0; i < 8; ++i) {
    const auto u = static_cast<size_t>(i);
    const Vec2 at{-300.0f + 200 * static_cast<float>(i % 4), i < 4 ? 120.0f : -120.0f};
    w->upgradeButtonsBase[u] = TechButton(w, w->windowBase.get(), N("ButtonBase", i), at, w->baseTransform[u],
                                          w->imageBaseIndex[u], w->textUpgradeLevelBase[u], [w, i] { w->SelectBase(i); });
    w->upgradeButtonsArmy[u] = TechButton(w, w->windowArmy.get(), N("ButtonArmy", i), at, w->armyTransform[u],
                                          w->imageArmyIndex[u], w->textUpgradeLevelArmy[u], [w, i] { w->SelectArmy(i); });
  }
  GameObject* info = ui::UIBuilder::CreateRect("Description", p, {560, 800}, {450, -20})->gameObject();
  w->textLevel = W::Label("TextLevel", p, {300, 400}, {200, 50});
  w->textExperiencePoints = W::Label("TextExperiencePoints", p, {550, 400}, {200, 50});
  w->textDescriptionTitle = W::Label("TextDescriptionTitle", info, {0, 340}, {520, 50});
  w->textDescriptionCost = W::Label("TextDescriptionCost", info, {0, -270}, {200, 40});
  w->textEffectPowerDescription = W::Label("TextEffectPowerDescription", info, {0, 250}, {520, 90});
  // The stats of a power take two rows, each with a title above it and an old and a new value.
  w->statsPowers = ui::UIBuilder::CreateRect("StatsPowers", info, {520, 300}, {0, 40})->gameObject();
  GameObject* sp = w->statsPowers.get();
  w->textEffectPowerA = W::Label("TextEffectPowerA", sp, {0, 120}, {300, 40});
  // InfoRow has to run before the next two lines, because it fills primaryLeft and primaryRight,
  // the parents of those labels. The same order holds for the rows below.
  InfoRow("PrimaryRow", sp, 70, w->primaryLeft, w->primaryCenter, w->primaryRight);
  w->textEffectPowerDataAOld = W::Label("TextOld", w->primaryLeft.get(), {0, 0}, {150, 40});
  w->textEffectPowerDataANew = W::Label("TextNew", w->primaryRight.get(), {0, 0}, {150, 40});
  w->textEffectPowerB = W::Label("TextEffectPowerB", sp, {0, 10}, {300, 40});
  InfoRow("SecondaryRow", sp, -40, w->secondaryLeft, w->secondaryCenter, w->secondaryRight);
  w->textEffectPowerDataBOld = W::Label("TextOld", w->secondaryLeft.get(), {0, 0}, {150, 40});
  w->textEffectPowerDataBNew = W::Label("TextNew", w->secondaryRight.get(), {0, 0}, {150, 40});
  // The centre cell is the arrow picture itself, so the menu gets it twice: as an object to switch
  // and as an image to draw.
  w->arrowsPower[0] = w->primaryCenter->GetComponent<ui::Image>();
  w->arrowsPower[1] = w->secondaryCenter->GetComponent<ui::Image>();
  // Placed at the same position as the power stats, with a single row for one old and one new
  // value.
  w->statsSkills = ui::UIBuilder::CreateRect("StatsSkills", info, {520, 100}, {0, 40})->gameObject();
  InfoRow("StatsRow", w->statsSkills.get(), 0, w->statsLeft, w->statsCenter, w->statsRight);
  w->textEffectBonusDataOld = W::Label("TextOld", w->statsLeft.get(), {0, 0}, {150, 40});
  w->textEffectBonusDataNew = W::Label("TextNew", w->statsRight.get(), {0, 0}, {150, 40});
  w->arrowBonus = w->statsCenter->GetComponent<ui::Image>();
  // The text sits in a holder of its own, so the whole requirement line can be switched by one
  // object.
  w->objectLvlRequired = ui::UIBuilder::CreateRect("LvlRequired", info, {520, 40}, {0, -200})->gameObject();
  w->textPowerLvlRequired = W::Label("TextPowerLvlRequired", w->objectLvlRequired.get(), {0, 0}, {520, 40});
  w->buttonUpgrade = W::Press("ButtonUpgrade", info, {0, -340}, {260, 80}, [w] { w->ButtonUpgrade(); });
  w->textButtonUpgrade = W::ButtonText(w->buttonUpgrade.get());
  w->buttonReset = W::Press("ButtonReset", p, {-650, -400}, {160, 60}, [w] { w->ButtonReset(); }, engine::Localization::Get("RESET/reset"));
  auto* close = W::Press("ButtonClose", p, {720, 420}, {60, 60}, [w] { w->ButtonClose(); }, engine::Localization::Get("NORMAL/close_x"));
  // The tour needs the close button as an object and the glow needs it as a control, so the local
  // pointer serves both.
  w->tutorialButtonClose = close->gameObject();
  w->tutorialGlowUpgrade = TutorialGlow(w->buttonUpgrade.get());
  w->tutorialGlowClose = TutorialGlow(close);
  // The first purchase is a power: the other tabs and the reset wait for it.
  for (const auto& b : {w->buttonBase, w->buttonArmy, w->buttonReset}) {
    w->tutorialButtonsArray.push_back(b);
    // A button without an image adds nothing here, so an index in one list need not fit the other.
    if (auto* image = b->GetComponent<ui::Image>()) w->tutorialImagesArray.push_back(image);
  }
  return root;
}

GameObject* Selector(const char* name, GameObject* parent) {
  auto* img = ui::UIBuilder::CreateImage(name, parent, {110, 110}, "UI/Techs/selector");
  // Keeps the marker from taking the clicks meant for the technology button it lies on, which has
  // the same 110 by 110 size.
  img->raycastTarget = false;
  return img->gameObject();
}

// Builds one column for each unit family. The family number f ties everything together: it picks
// the entry in families, the names and sprites below, the column's place and the argument of
// ButtonPressUpgrade.
GameObject* CreateUnitsTree(GameObject* parent) {
  GameObject* root = W::Root("UnitsTree", parent, true);
  GameObject* p = W::Panel("Window", root, {1600, 900})->gameObject();
  // The window is complete before it wakes, so its first activation draws everything.
  root->SetActive(false);
  auto* w = root->AddComponent<UIUnitsUpgrade>();
  // This array and the next two are read by family number, so they must keep one order and have an
  // entry for each of the kFamilies families.
  const char* names[] = {"Melee", "Spear", "Ranged", "Mounted", "Siege"};
  const int tierCounts[] = {10, 7, 5, 4, 4};
  const char* sprites[] = {"UI/Units/melee_", "UI/Units/spear_", "UI/Units/ranged_", "UI/Units/mounted_",
                           "UI/Units/siege_"};
  for (int f = 0; f < UIUnitsUpgrade::kFamilies; ++f) {
    auto& v = w->families[static_cast<size_t>(f)];
    const std::string n = names[f];
    // Columns are 300 wide and 320 apart, which leaves a gap of 20: family 0 is centred at x -640
    // and family 4 at 640.
    GameObject* col = ui::UIBuilder::CreateRect("Family" + n, p, {300, 800}, {-640.0f + 320 * f, -20})->gameObject();
    v.imagePortrait = W::Picture("ImagePortrait" + n, col, {0, 260}, {160, 160});
    // Sprite names are the family's base plus the tier, counted from 0: the 7 spear tiers use
    // spear_0 to spear_6. The history icons below build the same names.
    for (int t = 0; t < tierCounts[f]; ++t) v.spritePortrait.push_back(sprites[f] + std::to_string(t));
    v.textName = W::Label("TextName" + n, col, {0, 150}, {280, 40});
    v.textNumber = W::Label("TextNumber" + n, col, {110, 320}, {60, 40});
    const char* stats[] = {"Health", "Attack", "Defence"};
    // One index serves the old value, the new value and the pip. The stat rows go down through y
    // 90, 45 and 0, while the pips run across at x -40, 0 and 40 on one line beneath them.
    for (size_t k = 0; k < 3; ++k) {
      v.textStatsOld[k] = W::Label(std::string("TextStatsOld") + stats[k] + n, col, {-60, 90 - 45.0f * k}, {120, 40});
      v.textStatsNew[k] = W::Label(std::string("TextStatsNew") + stats[k] + n, col, {70, 90 - 45.0f * k}, {120, 40});
      v.imageUpgradeLvl[k] = W::Picture("Pip" + std::to_string(k), col, {-40 + 40.0f * k, -60}, {30, 30}, "UI/Units/pip");
    }
    // The handler copies f, so each column's button keeps upgrading its own family after the loop
    // has moved on.
    v.buttonUpgrade = W::Press("ButtonUpgrade" + n, col, {0, -130}, {220, 70}, [w, f] { w->ButtonPressUpgrade(f); });
    v.textButtonPrice = W::ButtonText(v.buttonUpgrade.get());
    // The ten melee icons, 50 apart, span more than 450 units, wider than this 225 wide view, so
    // the row scrolls sideways and vertical scrolling is turned off.
    auto* scroll = ui::UIBuilder::CreateScrollRect("History" + n, col, {225, 70}, {70, 70});
    scroll->vertical = false;
    // Below the upgrade button, clear of the stats.
    scroll->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -230});
    v.transformContentScroll = scroll->content;
    for (int t = 0; t < tierCounts[f]; ++t) {
      auto* img = W::Picture("History" + std::to_string(t), scroll->content->gameObject(), {35 + 50.0f * t, 0}, {40, 40},
                             sprites[f] + std::to_string(t));
      // The three lists grow together, so index t means the same tier in each. The lock is a child
      // of its icon and scrolls along with it.
      v.transformHistory.push_back(img->rectTransform());
      v.imageHistory.push_back(img);
      v.objectHistoryLock.push_back(W::Picture("Lock", img->gameObject(), {0, 0}, {30, 30}, "UI/Icons/lock")->gameObject());
    }
    // Family 0 has no locked and unlocked areas, so these arrays are shifted by one: spear (f = 1)
    // uses index 0 and siege (f = 4) uses index 3. Indexing them with f itself would run past the
    // last entry.
    if (f > 0) {
      const auto k = static_cast<size_t>(f - 1);
      w->objectAreaLocked[k] = W::Picture("AreaLocked" + n, col, {0, 0}, {300, 800}, "UI/Units/locked")->gameObject();
      w->objectAreaUnlocked[k] = ui::UIBuilder::CreateRect("AreaUnlocked" + n, col, {300, 800})->gameObject();
    }
  }
  w->goldText = W::Label("GoldText", p, {600, 420}, {240, 50});
  W::Press("ButtonInfo", p, {-720, 420}, {60, 60}, [w] { w->ButtonInfo(); }, engine::Localization::Get("NORMAL/info"));
  auto* close = W::Press("ButtonClose", p, {770, 420}, {60, 60}, [w] { w->ButtonPressClose(); }, engine::Localization::Get("NORMAL/close_x"));
  w->tutorialButtonClose = close->gameObject();
  // The tour points at family 0, which has no locked area. This must follow the loop, which
  // creates the button.
  w->tutorialGlowUpgrade = TutorialGlow(w->families[0].buttonUpgrade.get());
  w->tutorialGlowClose = TutorialGlow(close);
  root->SetActive(true);
  return root;
}

GameObject* CreateInfoBonusWeapon(GameObject* parent) {
  GameObject* root = W::Root("CanvasInfoBonusWeapon", parent, true);
  GameObject* p = W::Panel("Window", root, {700, 500})->gameObject();
  W::Label("TextInfo", p, {0, 40}, {640, 360});
  // This window has no component of its own, so the close handler keeps the root pointer and
  // destroys the whole window.
  W::Press("ButtonClose", p, {320, 220}, {60, 60}, [root] { engine::Destroy(root); }, engine::Localization::Get("NORMAL/close_x"));
  return root;
}

// One ammunition kind's panel: level, damage now and next, price and buy button.
template <class Menu>
ui::RectTransform* AmmoKind(Menu* menu, AmmoPanel& panel, GameObject* p, const std::string& kind, float x,
                            std::function<void()> buy, std::function<void()> select, engine::Ref<ui::Button>& selectButton,
                            engine::Ref<ui::Image>& banner) {
  // Everything belonging to one kind hangs from this rect, so the caller moves it all with x. The
  // kind is part of the names, which keeps the two panels of a window apart.
  auto* rt = ui::UIBuilder::CreateRect("Panel" + kind + "Ammo", p, {320, 420}, {x, -20});
  GameObject* g = rt->gameObject();
  panel.textLvl = W::Label("TextLvl" + kind, g, {0, 160}, {200, 40});
  panel.textDamageOld = W::Label("TextDamageOld" + kind, g, {-70, 80}, {120, 40});
  panel.textDamageNew = W::Label("TextDamageNew" + kind, g, {70, 80}, {120, 40});
  // The handlers arrive by value and are moved into their buttons, so buy and select must not be
  // used after these calls.
  panel.buttonLvl = W::Press("ButtonLvl" + kind, g, {0, -20}, {220, 70}, std::move(buy));
  // The price is shown as the caption of the buy button, so the text is taken from the button just
  // made.
  panel.textPrice = W::ButtonText(panel.buttonLvl.get());
  // The select button and the banner belong to the ammunition choice and not to AmmoPanel, so they
  // are handed back through separate references.
  selectButton = W::Press("ButtonSelect" + kind, g, {0, -130}, {220, 60}, std::move(select));
  banner = W::Picture("BannerSelected" + kind, g, {0, 200}, {120, 40}, "UI/Ammo/selected");
  (void)menu;
  return rt;
}

GameObject* CreateBallista(GameObject* parent) {
  GameObject* root = W::Root("Ballista", parent, true);
  auto* panel = W::Panel("Window", root, {760, 520});
  GameObject* p = panel->gameObject();
  auto* m = root->AddComponent<UIBallistaMenu>();
  m->transformMainWindow = panel->rectTransform();
  // The big kind is choice 0 and the small kind choice 1, both in the select handler and in the
  // banners array; the two must stay in step. At x -180 and 180 the 320 wide panels leave 40 units
  // between them.
  m->transformPanelBigAmmo = AmmoKind(m, m->big, p, "Big", -180, [m] { m->ButtonPressUpgradeBallistaAmmoBig(); },
                                      [m] { m->ButtonPressUpgradeTowerAmmoSelect(0); }, m->choice.selectBig,
                                      m->choice.banners[0]);
  m->transformPanelSmallAmmo = AmmoKind(m, m->small, p, "Small", 180, [m] { m->ButtonPressUpgradeBallistaAmmoSmall(); },
                                        [m] { m->ButtonPressUpgradeTowerAmmoSelect(1); },
                                        m->choice.selectSmall, m->choice.banners[1]);
  W::Press("ButtonClose", p, {350, 230}, {60, 60}, [m] { m->ButtonClose(); }, engine::Localization::Get("NORMAL/close_x"));
  return root;
}

GameObject* CreateCatapult(GameObject* parent) {
  GameObject* root = W::Root("Catapult", parent, true);
  auto* panel = W::Panel("Window", root, {760, 520});
  GameObject* p = panel->gameObject();
  auto* m = root->AddComponent<UICatapultMenu>();
  m->transformMainWindow = panel->rectTransform();
  // Has the same layout and the same numbering, 0 for big and 1 for small, as the ballista window,
  // but with the catapult's own handlers. A change of spacing has to be made in both functions.
  m->transformPanelBigAmmo = AmmoKind(m, m->big, p, "Big", -180, [m] { m->ButtonPressUpgradeCatapultAmmoBig(); },
                                      [m] { m->ButtonPressUpgradeCatapultAmmoSelect(0); },
                                      m->choice.selectBig, m->choice.banners[0]);
  m->transformPanelSmallAmmo = AmmoKind(m, m->small, p, "Small", 180, [m] { m->ButtonPressUpgradeCatapultAmmoSmall(); },
                                        [m] { m->ButtonPressUpgradeCatapultAmmoSelect(1); },
                                        m->choice.selectSmall, m->choice.banners[1]);
  W::Press("ButtonClose", p, {350, 230}, {60, 60}, [m] { m->ButtonClose(); }, engine::Localization::Get("NORMAL/close_x"));
  return root;
}

}  // namespace

void ProgressionResources::RegisterMenus() {
  using R = engine::Resources;
  R::RegisterFactory("UI/GeneralTree", CreateGeneralTree);
  // A factory receives just the parent, while Selector also needs a name, so a small lambda
  // supplies it for each marker.
  R::RegisterFactory("UI/WindowTechs/SelectorPower", [](GameObject* p) { return Selector("SelectorPower", p); });
  R::RegisterFactory("UI/WindowTechs/SelectorUpgrade", [](GameObject* p) { return Selector("SelectorUpgrade", p); });
  R::RegisterFactory("UI/UnitsTree", CreateUnitsTree);
  R::RegisterFactory("Canvas/CanvasInfoBonusWeapon", CreateInfoBonusWeapon);
  R::RegisterFactory("UI/Ballista", CreateBallista);
  R::RegisterFactory("UI/Catapult", CreateCatapult);
}

// Builds the element directly under the given parent instead of registering a template for it.
void ProgressionResources::BuildColonyIncome(GameObject* parent) {
  GameObject* root = W::Root("ColonyIncome", parent, false);
  // Makes two displays at the same position, the defence one first; isDefence is what tells them
  // apart.
  for (bool defence : {true, false}) {
    auto* holder = ui::UIBuilder::CreateRect(defence ? "IncomeDefence" : "IncomeAttack", root, {200, 60}, {-820, 480});
    // Set up before it wakes, so it knows which display it belongs to.
    holder->gameObject()->SetActive(false);
    auto* income = holder->gameObject()->AddComponent<UIIncomeColonies>();
    income->isDefence = defence;
    income->textIncome = W::Label("TextIncome", holder->gameObject(), {30, 0}, {140, 50});
    income->imageIncome = W::Picture("ImageIncome", holder->gameObject(), {-70, 0}, {50, 50}, "UI/Icons/colony");
    // With a radial fill the icon can be drawn as a part of a full circle, set by its fill amount.
    income->imageIncome->type = ui::ImageType::Filled;
    income->imageIncome->fillMethod = ui::FillMethod::Radial360;
    // Switched on last, when the flag, the text and the image are all in place.
    holder->gameObject()->SetActive(true);
  }
}

}  // namespace castra
