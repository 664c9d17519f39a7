// The card view, the chests and their reward window, and the card windows, built in code.
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/UIBuilder.h"
#include "map/CardUI.h"
#include "map/CardsController.h"
#include "map/ChestController.h"
#include "map/ChestUI.h"
#include "map/MapResources.h"
#include "map/TemplateParts.h"

namespace castra {

namespace {

using TP = TemplateParts;

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UIBuilder;


// The frame image itself is the root, and its parts are children handed to CardUI by reference.
// Grade, effect and type get no sprite here because CardUI::Redraw picks one from the lists below.
GameObject* CardDefault(GameObject* parent) {
  Image* body = UIBuilder::CreateImage("Card_Default", parent, {200, 280}, "UI/Cards/card_frame");
  GameObject* root = body->gameObject();
  auto* card = root->AddComponent<CardUI>();
  card->cardContainerImage = body;
  // The list lengths must match how CardUI::Redraw indexes them: effects by value minus one,
  // grades and types by value. A shorter list would give empty sprite names, not a failure.
  card->spriteCardEffect = TP::Sprites("UI/Cards/effect_", 10);
  card->spriteCardGrade = TP::Sprites("UI/Cards/grade_", 3);
  card->spriteCardType = TP::Sprites("UI/Cards/type_", 2);
  card->imageShadow = TP::Pic("Shadow", root, {6, -6}, {200, 280}, "UI/Cards/shadow");
  card->imageGrade = TP::Pic("Grade", root, {0, 0}, {200, 280});
  card->imageEffect = TP::Pic("Effect", root, {0, 40}, {140, 140});
  card->imageType = TP::Pic("Type", root, {-70, 110}, {40, 40});
  for (int i = 0; i < 3; ++i)
    card->gradeStars[static_cast<size_t>(i)] = TP::Pic("Star" + std::to_string(i), root, {-40.0f + 40.0f * i, -100}, {36, 36}, "UI/Cards/star");
  card->flagUpgrade = TP::Pic("FlagUpgrade", root, {75, 115}, {40, 40}, "UI/Cards/upgrade")->gameObject();
  card->selectedHighlight = TP::Pic("Selected", root, {0, 0}, {220, 300}, "UI/Cards/selected")->gameObject();
  // CardUI::selected() reads this active state, so a new card has to start with the highlight off.
  card->selectedHighlight->SetActive(false);
  card->textCounter = TP::Label("Counter", root, {70, -120}, {60, 36});
  card->textEffect = TP::Label("TextEffect", root, {0, -50}, {180, 36});
  card->textEffectDescription = TP::Label("TextDescription", root, {0, -90}, {190, 40});
  card->clickEffect = TP::Pic("ClickEffect", root, {0, 0}, {200, 280});
  // CardUI::Awake hides this only if the reference is already set when it runs; hiding it here
  // covers the other case.
  card->clickEffect->gameObject()->SetActive(false);
  return root;
}

// The grades share this one layout and differ in name, chestGrade and the sprite, whose name ends
// in the numeric value of the grade.
GameObject* Chest(const std::string& name, ChestGrade grade, GameObject* parent) {
  GameObject* root = UIBuilder::CreateCanvas(name, MapResources::kCeremonySortingOrder, parent)->gameObject();
  auto* chest = root->AddComponent<ChestController>();
  chest->chestGrade = grade;
  chest->transformChest = TP::Pic("Chest", root, {0, 450}, {300, 260}, "UI/Store/chest_" + std::to_string(static_cast<int>(grade)))
                              ->rectTransform();
  return root;
}

GameObject* ChestReward(GameObject* parent) {
  // One sorting step above the canvas of the chest, so the reward window has its own place in the
  // order over it.
  GameObject* root = UIBuilder::CreateCanvas("CanvasChestReward", MapResources::kCeremonySortingOrder + 1, parent)->gameObject();
  auto* ui = root->AddComponent<ChestUI>();
  Image* bg = UIBuilder::CreateImage("Background", root);
  // Anchors at opposite corners with no extra size stretch the background over the whole canvas,
  // whatever its size.
  bg->rectTransform()->SetAnchors({0, 0}, {1, 1});
  bg->rectTransform()->SetSizeDelta({0, 0});
  // The colour and the card positions below are read from the new ChestUI, so the component has to
  // be added before the parts are built.
  bg->color = ui->colorBackground;
  ui->imageBackground = bg;
  for (int i = 0; i < 2; ++i) {
    const size_t s = static_cast<size_t>(i);
    Button* place = UIBuilder::CreateButton(i == 0 ? "CardLeft" : "CardRight", root, {200, 280});
    TP::At(place->gameObject(), ui->finalPositionCard[s]);
    // The index is captured by value, so each button keeps its own card number after the loop has
    // ended.
    place->onClick.AddListener(ui, [ui, i] { ui->PressCardFlip(i); });
    ui->transformCard[s] = place->GetComponent<RectTransform>();
    ui->imageBackgroundCard[s] = TP::Pic("Back", place->gameObject(), {0, 0}, {200, 280}, "UI/Cards/card_back");
    ui->imageGlowCard[s] = TP::Pic("Glow", place->gameObject(), {0, 0}, {240, 320}, "UI/Cards/glow");
  }
  return root;
}

}  // namespace

// Ties each template path to its builder. The card path is the constant that AddUICards and
// CardMixConfirmDialog instantiate from, so these registrations have to be made before such a
// window is filled.
void RegisterCardTemplates() {
  using R = engine::Resources;
  R::RegisterFactory(CardsController::DEFAULT_CARD_PATH, CardDefault);
  // A factory receives only the parent, so small lambdas supply the name and grade of each chest.
  R::RegisterFactory("Canvas/Chest/BronzeChest", [](GameObject* p) { return Chest("BronzeChest", ChestGrade::Bronze, p); });
  R::RegisterFactory("Canvas/Chest/SilverChest", [](GameObject* p) { return Chest("SilverChest", ChestGrade::Silver, p); });
  R::RegisterFactory("Canvas/Chest/GoldChest", [](GameObject* p) { return Chest("GoldChest", ChestGrade::Gold, p); });
  R::RegisterFactory(ChestController::REWARD_PATH, ChestReward);
}

}  // namespace castra
