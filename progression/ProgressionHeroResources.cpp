// The heroes window "UI/Heroes" with its stage and preview camera, and its list button.
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "progression/HeroPreviewManager.h"
#include "progression/ProgressionResources.h"
#include "progression/UIHeroSelectButton.h"
#include "progression/UIHeroesMenu.h"
#include "progression/WindowBuilder.h"

namespace castra {

namespace {

using engine::GameObject;
using W = WindowBuilder;
namespace ui = engine::ui;

GameObject* CreateHeroButton(GameObject* parent) {
  auto* rt = ui::UIBuilder::CreateRect("HeroSelectButton", parent, {300, 64});
  // Anchors and pivot are all at the top centre, so the anchored position is measured from the top
  // edge of the list: with this height of 64, a button at y 0 reaches down to -64, where the next
  // one can begin.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  GameObject* go = rt->gameObject();
  auto* b = go->AddComponent<UIHeroSelectButton>();
  // The frame sprite is read from the component's own normalFrame, so the component has to be
  // added before this line.
  b->portraitFrame = W::Picture("Frame", go, {-110, 0}, {64, 64}, b->normalFrame);
  b->heroPortrait = W::Picture("Portrait", go, {-110, 0}, {56, 56});
  b->heroLevel = W::Label("TextLevel", go, {60, 0}, {160, 50});
  // The button has the full 300 by 64 size of the entry, not just the portrait's.
  W::Press("Button", go, {0, 0}, {300, 64}, [b] { b->Select(); });
  return go;
}

// Builds the figures and the camera that look into the window's preview, fills the lists of
// HeroPreviewManager and stores the camera in the menu.
GameObject* CreateStage(GameObject* parent, UIHeroesMenu* menu) {
  GameObject* stage = engine::GameObject::Create("HeroPreview", parent);
  // Everything on the stage, the camera included, is placed relative to this point, so moving the
  // stage keeps the view unchanged.
  stage->transform().SetLocalPosition({0, -1000, 0});
  auto* preview = stage->AddComponent<HeroPreviewManager>();
  preview->heroAnimator = GameObject::Create("Hero", stage);
  preview->heroHorse = GameObject::Create("HeroHorse", stage);
  preview->heroShadow = GameObject::Create("Shadow", stage);
  preview->horseContainer = GameObject::Create("Horses", stage);
  // Figures and horses are pushed in pairs, so the same index in both lists means the same escort.
  // The figures stand in two rows of four by integer division: i = 5 gives column 1 and row 1, so
  // x 0.4 and z 2.
  for (int i = 0; i < 8; ++i) {
    GameObject* figure = GameObject::Create("Soldier" + std::to_string(i), stage);
    figure->transform().SetLocalPosition({0.4f * static_cast<float>(i % 4), -1.1f, 1.0f + static_cast<float>(i / 4)});
    preview->soldiers.push_back(figure);
    preview->horses.push_back(GameObject::Create("Horse" + std::to_string(i), preview->horseContainer.get()));
  }
  GameObject* cam = GameObject::Create("PreviewCamera", stage);
  // The figure rows at z 1 and 2 are therefore 7 and 8 units from the camera along z.
  cam->transform().SetLocalPosition({0, 0, -6});
  auto* camera = cam->AddComponent<engine::Camera>();
  // Only the render texture shows it; it never draws to the screen by itself.
  camera->SetEnabled(false);
  menu->cameraPreview = camera;
  return stage;
}

GameObject* CreateHeroes(GameObject* parent) {
  GameObject* root = W::Root("Heroes", parent, true);
  GameObject* p = W::Panel("Window", root, {1500, 900})->gameObject();
  auto* m = root->AddComponent<UIHeroesMenu>();
  auto* scroll = ui::UIBuilder::CreateScrollRect("HeroList", p, {320, 600}, {320, 10});
  scroll->horizontal = false;
  scroll->GetComponent<ui::RectTransform>()->SetAnchoredPosition({-560, -40});
  m->scrollRect = scroll;
  m->contentTransform = scroll->content;
  m->viewportContent = scroll->content;
  m->heroPreview = ui::UIBuilder::CreateRect("Preview", p, {512, 512}, {-120, 0})->gameObject()->AddComponent<ui::RawImage>();
  m->heroTitle = W::Label("TextTitle", p, {300, 380}, {500, 60});
  m->heroRibbon = W::Picture("Ribbon", p, {300, 380}, {520, 80});
  m->heroLevel = W::Label("TextLevel", p, {300, 310}, {200, 50});
  const char* stats[] = {"Hp", "Attack", "Defense"};
  for (int k = 0; k < 3; ++k) {
    // The rows step down by 60: y 220, 160 and 100.
    const float y = 220 - 60.0f * k;
    auto* t = W::Label(std::string(stats[k]) + "StatText", p, {240, y}, {160, 50});
    auto* u = W::Label(std::string(stats[k]) + "StatUpgrade", p, {400, y}, {160, 50});
    // The menu has a separate pair of fields for each stat, so a change in the order of the names
    // above must be repeated in these three lines.
    if (k == 0) { m->hpStatText = t; m->hPStatUpgrade = u; }
    if (k == 1) { m->attackStatText = t; m->attackStatUpgrade = u; }
    if (k == 2) { m->defenseStatText = t; m->defenseStatUpgrade = u; }
  }
  m->heroAbility = W::Label("TextAbility", p, {320, 20}, {500, 100});
  for (int k = 0; k < 8; ++k) {
    // Eight markers for the eight figures that CreateStage makes, from x 110 to 530. The level
    // label and the lock are pushed together, so one index serves both lists.
    GameObject* req = ui::UIBuilder::CreateRect("Escort" + std::to_string(k), p, {56, 80}, {110 + 60.0f * k, -110})->gameObject();
    m->soldierLvlReq.push_back(W::Label("TextLevel", req, {0, -30}, {56, 30}));
    m->soldierLocks.push_back(W::Picture("Lock", req, {0, 10}, {40, 40}, "UI/Icons/lock")->gameObject());
  }
  m->upgradeButton = W::Press("ButtonUpgrade", p, {320, -220}, {260, 80}, [m] { m->UpgradeCurrentHero(); });
  // The price is written into the button's own caption, so the button must exist first.
  m->heroUpgradePrice = W::ButtonText(m->upgradeButton.get());
  // The slot number passed to ButtonAssignHero matches the index in heroPortrait: 0 for this
  // button, 1 for the second.
  m->heroSlotButton = W::Press("ButtonSlot0", p, {120, -340}, {120, 120}, [m] { m->ButtonAssignHero(0); });
  m->secondHeroSlotButton = W::Press("ButtonSlot1", p, {300, -340}, {120, 120}, [m] { m->ButtonAssignHero(1); });
  m->heroPortrait[0] = W::Picture("Portrait0", m->heroSlotButton->gameObject(), {0, 0}, {100, 100});
  m->heroPortrait[1] = W::Picture("Portrait1", m->secondHeroSlotButton->gameObject(), {0, 0}, {100, 100});
  m->secondHeroSlotImage = W::Picture("AssignImage", p, {210, -340}, {50, 50});
  m->gemsCounter = W::Label("GemsCounter", p, {600, 420}, {200, 50});
  m->heroShortcutButton = W::Press("ButtonStore", p, {560, -340}, {200, 70}, [m] { m->ButtonOpenStore(); });
  W::Press("ButtonClose", p, {720, 420}, {60, 60}, [m] { m->ButtonClose(); }, engine::Localization::Get("NORMAL/close_x"));
  // The stage is a child of the root and not of the panel, so the panel's layout does not touch
  // it. This call also sets cameraPreview.
  CreateStage(root, m);
  return root;
}

}  // namespace

// CreateHeroes leaves the list's content empty, so the list entries have a template of their own.
void ProgressionResources::RegisterHeroes() {
  engine::Resources::RegisterFactory("UI/Heroes", CreateHeroes);
  engine::Resources::RegisterFactory("UI/Heroes/HeroSelectButton", CreateHeroButton);
}

}  // namespace castra
