// The display's battle widgets, built in code: the defence canvas (tower, two catapults,
// three powers), the attack canvas (three powers), the war-cry bar and the aiming zone.
#include <string>

#include "battle/WarfareZone.h"
#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "ui/UIController.h"

namespace castra {

using namespace engine::ui;
using engine::GameObject;
using engine::Vec2;
using L = engine::Localization;

namespace {

// A button whose own image fills with its reload.
Button* BattleButton(GameObject* parent, const char* name, const std::string& label, Vec2 at, Image** image) {
  Button* b = UIBuilder::CreateButton(name, parent, {220, 64}, label);
  b->GetComponent<RectTransform>()->SetAnchoredPosition(at);
  Image* img = b->GetComponent<Image>();
  if (img) {
    img->sprite = "UI/Battle/button";  // its red when not ready tints the picture
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
  }
  if (auto* t = b->gameObject()->FindChild("Text"))
    if (auto* tx = t->GetComponent<Text>()) {
      tx->fontSize = 24;
      tx->color = {1, 0.92f, 0.75f, 1};
    }
  // Live only once the display finds it ready.
  b->SetInteractable(false);
  if (img) img->color = {1, 0.25f, 0.2f, 1};
  *image = img;
  return b;
}

}  // namespace

void UIController::BuildBattleCanvases() {
  const char* powerLabels[3] = {"HUD/war_cry", "HUD/boulders", "HUD/arrows"};
  // Defence: above the desktop's spawn row.
  Canvas* defence = UIBuilder::CreateCanvas("CanvasDefence", 10, gameObject());
  canvasDefence = defence->gameObject();
  Image* img = nullptr;
  buttonDefenceTower = BattleButton(defence->gameObject(), "ButtonTower", L::Get("HUD/towers"), {-390, -350}, &img);
  buttonTowerImage = img;
  buttonDefenceTower->onClick.AddListener(this, [this] { ButtonPressShootTower(); });
  for (int i = 0; i < 2; ++i) {
    const std::string name = "ButtonCatapult_" + std::to_string(i);
    Button* b = BattleButton(defence->gameObject(), name.c_str(), L::Get("HUD/catapult", {std::to_string(i + 1)}),
                             {-130.0f + 260.0f * static_cast<float>(i), -350}, &img);
    buttonCatapult[static_cast<size_t>(i)] = b;
    imageCatapult[static_cast<size_t>(i)] = img;
    b->onClick.AddListener(this, [this, i] { ButtonPressShootCatapult(i); });
  }
  Canvas* attack = UIBuilder::CreateCanvas("CanvasAttack", 10, gameObject());
  canvasAttack = attack->gameObject();
  // One panel holds the defence's powers, so that a notched phone moves them together.
  GameObject* powers = UIBuilder::CreateRect("PowerButtons", defence->gameObject(), {10, 10}, {0, 0})->gameObject();
  for (int k = 0; k < 3; ++k) {
    const Vec2 at{-390.0f + 260.0f * static_cast<float>(k), -260};
    const std::string name = "ButtonPower_" + std::to_string(k);
    Button* d = BattleButton(powers, name.c_str(), L::Get(powerLabels[k]), at, &img);
    buttonDefencePower[static_cast<size_t>(k)] = d;
    imageDefencePower[static_cast<size_t>(k)] = img;
    d->onClick.AddListener(this, [this, k] { ButtonPressPower(k); });
    Button* a = BattleButton(attack->gameObject(), name.c_str(), L::Get(powerLabels[k]), at, &img);
    buttonAttackPower[static_cast<size_t>(k)] = a;
    imageAttackPower[static_cast<size_t>(k)] = img;
    a->onClick.AddListener(this, [this, k] { ButtonPressPower(k); });
  }
  // The war-cry bar, near the top, hidden until a war cry.
  Canvas* bars = UIBuilder::CreateCanvas("CanvasWarcry", 11, gameObject());
  Image* back = UIBuilder::CreateImage("WarcryBar", bars->gameObject(), {420, 40});
  back->color = {0.2f, 0.1f, 0.05f, 0.8f};
  RectTransform* warcry = back->GetComponent<RectTransform>();
  warcry->SetAnchors({0.5f, 1}, {0.5f, 1});
  warcry->SetPivot({0.5f, 1});
  warcry->SetAnchoredPosition({0, -150});
  transformWarcry = back->gameObject();
  Image* fill = UIBuilder::CreateImage("Fill", back->gameObject(), {420, 40});
  fill->color = {0.85f, 0.25f, 0.15f, 1};
  fill->type = ImageType::Filled;
  Text* text = UIBuilder::CreateText("Text", back->gameObject(), "", {420, 40});
  text->fontSize = 24;
  playerWarcryBar = back->gameObject();
  imageWarcryBar = fill;
  textWarcryBar = text;
  back->gameObject()->SetActive(false);
  // The aiming zone: active only while the player aims.
  GameObject* zone = GameObject::Create("WarfareZone", gameObject());
  zone->SetActive(false);
  zone->AddComponent<WarfareZone>()->uiController = this;
  warfareZoneObject = zone;
}

}  // namespace castra
