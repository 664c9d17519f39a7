// The card windows built in code: the slot bar and its card faces, the picker, the merge
// dialog and animation, the inventory and its help, and the older offer's window.
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "map/AddUICards.h"
#include "map/CardMixConfirmDialog.h"
#include "map/CardPanelsUI.h"
#include "map/CardSelectedUI.h"
#include "map/CardsMixAnimation.h"
#include "map/MapResources.h"
#include "map/UICardSelectionMenu.h"
#include "map/UIInventoryMenu.h"
#include "map/UIOfferMenuController.h"
#include "interface/UIWindowStackeable.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UIBuilder;

void At(GameObject* go, Vec2 p) {
  if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition(p);
}
Image* Pic(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& sprite = {}) {
  Image* i = UIBuilder::CreateImage(name, parent, size, sprite);
  i->raycastTarget = false;
  At(i->gameObject(), at);
  return i;
}
Text* Label(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  Text* t = UIBuilder::CreateText(name, parent, {}, size);
  At(t->gameObject(), at);
  return t;
}
Button* Btn(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& label = {}) {
  Button* b = UIBuilder::CreateButton(name, parent, size, label);
  At(b->gameObject(), at);
  return b;
}
GameObject* Canvas(const std::string& name, int order, GameObject* parent) {
  return UIBuilder::CreateCanvas(name, order, parent)->gameObject();
}
// A full-screen image that takes the taps that reach the window.
Image* Catcher(GameObject* root, float alpha) {
  Image* img = UIBuilder::CreateImage("Background", root);
  img->rectTransform()->SetAnchors({0, 0}, {1, 1});
  img->rectTransform()->SetSizeDelta({0, 0});
  img->color = {0, 0, 0, alpha};
  return img;
}
std::vector<std::string> Sprites(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

GameObject* Face(const char* name, GameObject* parent, bool background) {
  GameObject* root = UIBuilder::CreateRect(name, parent, {110, 150})->gameObject();
  auto* f = root->AddComponent<CardSelectedUI>();
  if (background) f->cardBackground = Pic("Background", root, {0, 0}, {110, 150});
  f->cardImage = Pic("Card", root, {0, 10}, {100, 100});
  f->gradeBorder = Pic("Grade", root, {0, 0}, {110, 150});
  f->textEffectAmount = Label("Amount", root, {0, -55}, {100, 30});
  return root;
}

GameObject* CardsBar(GameObject* parent) {
  GameObject* root = Canvas("CanvasCards", 20, parent);
  auto* bar = root->AddComponent<CardPanelsUI>();
  bar->cardSprite = Sprites("UI/Cards/effect_", 10);
  bar->cardIcon = Sprites("UI/Cards/icon_", 10);
  bar->gradeSprites = Sprites("UI/Cards/grade_border_", 3);
  bar->backgroundGradeSprites = Sprites("UI/Cards/grade_background_", 3);
  GameObject* column = UIBuilder::CreateRect("ResumeContainer", root, {130, 520}, {-880, 0})->gameObject();
  bar->resumeContainer = column->GetComponent<RectTransform>();
  for (int i = 0; i < 3; ++i) {
    const size_t s = static_cast<size_t>(i);
    Button* slot = Btn("Slot" + std::to_string(i), root, {-160.0f + 160.0f * static_cast<float>(i), -700}, {130, 170});
    slot->onClick.AddListener(bar, [bar, i] { bar->ShowCardActivationPanel(i); });
    bar->buttonCardSelector[s] = slot;
    bar->transformCardSelector[s] = slot->GetComponent<RectTransform>();
    bar->selectorsEmptyImage[s] = slot->GetComponent<Image>();
    bar->transformCardSelectContainer[s] = UIBuilder::CreateRect("Face", slot->gameObject(), {110, 150});
    Button* remove = Btn("Remove", slot->gameObject(), {55, 75}, {40, 40});
    remove->onClick.AddListener(bar, [bar, i] { bar->RemoveCard(i); });
    bar->removeButtons[s] = remove;
    bar->transformCardResume[s] = UIBuilder::CreateRect("Resume" + std::to_string(i), column, {110, 150}, {-200, 0});
  }
  return root;
}

GameObject* Picker(GameObject* parent) {
  GameObject* root = Canvas("CanvasCardsApply", MapResources::kStoreSortingOrder, parent);
  Catcher(root, 0.6f);
  auto* picker = root->AddComponent<UICardSelectionMenu>();
  picker->cardsContainer = UIBuilder::CreateRect("Cards", root, {1200, 700})->gameObject();
  picker->textNoCards = Label("TextNoCards", root, {0, 0}, {800, 60});
  return root;
}

GameObject* MixDialog(GameObject* parent) {
  GameObject* root = Canvas("CardsMixConfirmDialog", MapResources::kStoreSortingOrder + 5, parent);
  Catcher(root, 0.5f);
  GameObject* box = Pic("Window", root, {0, 0}, {900, 600}, "UI/Dialog/box")->gameObject();
  auto* d = root->AddComponent<CardMixConfirmDialog>();
  for (int i = 0; i < 3; ++i)
    d->cardsToUpgradeTransform[static_cast<size_t>(i)] =
        UIBuilder::CreateRect("Place" + std::to_string(i), box, {140, 200}, {-320.0f + 150.0f * static_cast<float>(i), 60})->gameObject();
  d->newCardTransform = UIBuilder::CreateRect("NewCard", box, {200, 280}, {280, 60})->gameObject();
  d->dialogText = Label("DialogText", box, {0, -140}, {800, 50});
  Button* ok = Btn("ButtonConfirm", box, {-140, -230}, {220, 70});
  ok->onClick.AddListener(d, [d] { d->ButtonConfirm(); });
  d->buttonConfirm = ok;
  Btn("ButtonCancel", box, {140, -230}, {220, 70})->onClick.AddListener(d, [d] { d->ButtonCancel(); });
  return root;
}

GameObject* MixAnimation(GameObject* parent) {
  GameObject* root = Canvas("CardMixAnimation", MapResources::kCeremonySortingOrder, parent);
  auto* a = root->AddComponent<CardsMixAnimation>();
  a->imageBackground = Catcher(root, 0.7f);
  for (int i = 0; i < 3; ++i)
    a->transformCards[static_cast<size_t>(i)] =
        UIBuilder::CreateRect("Place" + std::to_string(i), root, {200, 280}, {-250.0f + 250.0f * static_cast<float>(i), 0})->gameObject();
  a->imageMixEffect = Pic("Flash", root, {-250, 0}, {500, 500}, "UI/Cards/flash");
  return root;
}

GameObject* Inventory(GameObject* parent) {
  GameObject* root = Canvas("Inventory", MapResources::kStoreSortingOrder, parent);
  Catcher(root, 0.6f);
  GameObject* box = Pic("Window", root, {0, 0}, {1000, 600}, "UI/Dialog/box")->gameObject();
  auto* inv = root->AddComponent<UIInventoryMenu>();
  inv->cardContainerTransform = UIBuilder::CreateRect("Cards", box, {900, 300}, {0, 20})->gameObject();
  inv->titleText = Label("TitleText", box, {0, 260}, {600, 50});
  inv->textNoCards = Label("TextNoCards", box, {0, 20}, {700, 50});
  Button* merge = Btn("ButtonUpgrade", box, {300, -240}, {220, 70});
  merge->onClick.AddListener(inv, [inv] { inv->ButtonUpgradeSelectedCard(); });
  inv->upgradeButton = merge;
  inv->upgradeText = engine::ui::UI::FindByName<Text>(merge->gameObject(), "Text");
  Button* toggle = Btn("Toggle", box, {-300, -240}, {160, 60});
  toggle->onClick.AddListener(inv, [inv] { inv->ToggleTypeFilter(); });
  inv->toggleTransform = Pic("Knob", toggle->gameObject(), {40, 0}, {60, 60})->rectTransform();
  Btn("ButtonChest", box, {0, -240}, {200, 70})->onClick.AddListener(inv, [inv] { inv->ButtonChest(); });
  Button* info = Btn("ButtonInfo", box, {440, 260}, {60, 60});
  info->onClick.AddListener(inv, [inv] { inv->ButtonInfo(); });
  inv->helpGlowImage = Pic("HelpGlow", info->gameObject(), {0, 0}, {80, 80}, "UI/Store/glow");
  Btn("ButtonClose", box, {480, 280}, {60, 60})->onClick.AddListener(inv, [inv] { inv->ButtonClose(); });
  return root;
}

GameObject* InfoCards(GameObject* parent) {
  GameObject* root = Canvas("CanvasInfoCards", MapResources::kStoreSortingOrder + 5, parent);
  Catcher(root, 0.6f);
  GameObject* box = Pic("Window", root, {0, 0}, {1000, 600}, "UI/Dialog/box")->gameObject();
  auto* window = root->AddComponent<UIWindowStackeable>();
  Btn("ButtonClose", box, {480, 280}, {60, 60})->onClick.AddListener(window, [window] {
    window->ButtonClose();
    engine::Destroy(window->gameObject());
  });
  auto* cards = root->AddComponent<AddUICards>();
  const CardEffect shown[] = {CardEffect::MeleeDamage, CardEffect::TowerDamage, CardEffect::ExtraWallLife};
  for (int i = 0; i < 3; ++i) {
    cards->transforms.push_back(
        UIBuilder::CreateRect("Place" + std::to_string(i), box, {200, 280}, {-300.0f + 300.0f * static_cast<float>(i), 0})->gameObject());
    CardBase c(shown[i], static_cast<CardGrade>(i));
    cards->cardDefinitions.push_back({c.effect, c.grade, c.type, 0, true});
  }
  cards->Fill();
  return root;
}

GameObject* OfferMenu(GameObject* parent) {
  GameObject* root = Canvas("CanvasOfferMenu", MapResources::kStoreSortingOrder, parent);
  Catcher(root, 0.5f);
  GameObject* box = Pic("Window", root, {0, 0}, {700, 500}, "UI/Dialog/box")->gameObject();
  auto* w = root->AddComponent<UIOfferMenuController>();
  w->timerText = Label("Timer", box, {0, 200}, {300, 40});
  w->gemText = Label("Gems", box, {-150, 60}, {200, 40});
  w->goldXPText = Label("GoldXP", box, {150, 60}, {200, 40});
  w->offerGoldXPIcon = Pic("GoldXPIcon", box, {150, 130}, {80, 80});
  w->discountText = Label("Discount", box, {250, 200}, {120, 40});
  Button* buy = Btn("ButtonPurchase", box, {0, -160}, {260, 80});
  buy->onClick.AddListener(w, [w] { w->PurchaseButton(); });
  w->purchaseButton = buy;
  w->newPrice = engine::ui::UI::FindByName<Text>(buy->gameObject(), "Text");
  Btn("ButtonClose", box, {330, 230}, {60, 60})->onClick.AddListener(w, [w] { w->CloseButton(); });
  return root;
}

}  // namespace

void RegisterCardWindowTemplates() {
  using R = engine::Resources;
  R::RegisterFactory(CardPanelsUI::PATH, CardsBar);
  R::RegisterFactory(CardPanelsUI::SLOT_FACE_PATH, [](GameObject* p) { return Face("CardSelected", p, false); });
  R::RegisterFactory(CardPanelsUI::RESUME_FACE_PATH, [](GameObject* p) { return Face("CardResume", p, true); });
  R::RegisterFactory(UICardSelectionMenu::PATH, Picker);
  R::RegisterFactory(CardMixConfirmDialog::PATH, MixDialog);
  R::RegisterFactory(CardsMixAnimation::PATH, MixAnimation);
  R::RegisterFactory(UIInventoryMenu::PATH, Inventory);
  R::RegisterFactory(UIInventoryMenu::HELP_PATH, InfoCards);
  R::RegisterFactory(UIOfferMenuController::PATH, OfferMenu);
}

}  // namespace castra
