// The card windows built in code: the slot bar and its card faces, the picker, the merge
// dialog and animation, the inventory and its help, and the older offer's window.
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "map/AddUICards.h"
#include "map/CardMixConfirmDialog.h"
#include "map/CardPanelsUI.h"
#include "map/CardSelectedUI.h"
#include "map/CardsMixAnimation.h"
#include "map/MapResources.h"
#include "map/TemplateParts.h"
#include "map/UICardSelectionMenu.h"
#include "map/UIInventoryMenu.h"
#include "map/UIOfferMenuController.h"
#include "interface/UIWindowStackeable.h"
#include "state/ConfigPrefsController.h"
#include "state/SliderSetPrefsFloat.h"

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

// The key is looked up while the window is being built, and the button receives the finished text,
// not the key. With an empty key nothing is looked up and the label starts empty, which suits
// buttons whose text is written later.
Button* Btn(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& labelKey = {}) {
  return TemplateParts::Btn(name, parent, at, size, labelKey.empty() ? std::string() : engine::Localization::Get(labelKey));
}
// A full-screen image that takes the taps that reach the window.
Image* Catcher(GameObject* root, float alpha) {
  // The builders call this right after making the canvas and before adding other parts, so the
  // image lies behind them and gets only the taps that miss them.
  Image* img = TemplateParts::Blocker(root, alpha);
  img->gameObject()->SetName("Background");
  return img;
}

// Both card faces come from here and differ only in cardBackground, which stays unset unless
// background is true. Children are created from back to front. The picture is 100 high around y
// 10, so it ends at -40, just where the amount label, 30 high around -55, begins.
GameObject* Face(const char* name, GameObject* parent, bool background) {
  GameObject* root = UIBuilder::CreateRect(name, parent, {110, 150})->gameObject();
  auto* f = root->AddComponent<CardSelectedUI>();
  if (background) f->cardBackground = TP::Pic("Background", root, {0, 0}, {110, 150});
  f->cardImage = TP::Pic("Card", root, {0, 10}, {100, 100});
  f->gradeBorder = TP::Pic("Grade", root, {0, 0}, {110, 150});
  f->textEffectAmount = TP::Label("Amount", root, {0, -55}, {100, 30});
  return root;
}

// Each pass of the loop fills entry i of the bar's parallel arrays, so the button, face holder,
// remove button and resume place under one index belong to one slot. The holders start empty; no
// card face is made here.
GameObject* CardsBar(GameObject* parent) {
  GameObject* root = TP::Canvas("CanvasCards", 20, parent);
  auto* bar = root->AddComponent<CardPanelsUI>();
  // Ten pictures for the ten effects that CardsController::DrawCandidates can return, and three
  // for the grades. A new effect needs a picture in both of the first two lists.
  bar->cardSprite = TP::Sprites("UI/Cards/effect_", 10);
  bar->cardIcon = TP::Sprites("UI/Cards/icon_", 10);
  bar->gradeSprites = TP::Sprites("UI/Cards/grade_border_", 3);
  bar->backgroundGradeSprites = TP::Sprites("UI/Cards/grade_background_", 3);
  GameObject* column = UIBuilder::CreateRect("ResumeContainer", root, {130, 520}, {-880, 0})->gameObject();
  bar->resumeContainer = column->GetComponent<RectTransform>();
  for (int i = 0; i < 3; ++i) {
    const size_t s = static_cast<size_t>(i);
    // The centres fall at x -160, 0 and 160, which leaves 30 units between slots that are 130
    // wide.
    Button* slot = Btn("Slot" + std::to_string(i), root, {-160.0f + 160.0f * static_cast<float>(i), -700}, {130, 170});
    // The index is captured by value, so each listener keeps the number of its own slot after the
    // loop has moved on. The bar and its buttons hang under the same root, so the captured pointer
    // lasts as long as they do.
    slot->onClick.AddListener(bar, [bar, i] { bar->ShowCardActivationPanel(i); });
    bar->buttonCardSelector[s] = slot;
    bar->transformCardSelector[s] = slot->GetComponent<RectTransform>();
    bar->selectorsEmptyImage[s] = slot->GetComponent<Image>();
    // As large as the root that Face builds, so a face put here fills it exactly.
    bar->transformCardSelectContainer[s] = UIBuilder::CreateRect("Face", slot->gameObject(), {110, 150});
    // The offset is half of the face's 110 by 150, which centres this button on the top right
    // corner. It is created after the face holder and so lies above it.
    Button* remove = Btn("Remove", slot->gameObject(), {55, 75}, {40, 40});
    remove->onClick.AddListener(bar, [bar, i] { bar->RemoveCard(i); });
    bar->removeButtons[s] = remove;
    bar->transformCardResume[s] = UIBuilder::CreateRect("Resume" + std::to_string(i), column, {110, 150}, {-200, 0});
  }
  return root;
}

GameObject* Picker(GameObject* parent) {
  GameObject* root = TP::Canvas("CanvasCardsApply", MapResources::kStoreSortingOrder, parent);
  Catcher(root, 0.6f);
  auto* picker = root->AddComponent<UICardSelectionMenu>();
  picker->cardsContainer = UIBuilder::CreateRect("Cards", root, {1200, 700})->gameObject();
  picker->textNoCards = TP::Label("TextNoCards", root, {0, 0}, {800, 60});
  return root;
}

GameObject* MixDialog(GameObject* parent) {
  // Five above the order the inventory uses, so the dialog covers the inventory instead of opening
  // behind it.
  GameObject* root = TP::Canvas("CardsMixConfirmDialog", MapResources::kStoreSortingOrder + 5, parent);
  Catcher(root, 0.5f);
  GameObject* box = TP::Pic("Window", root, {0, 0}, {900, 600}, "UI/Dialog/box")->gameObject();
  auto* d = root->AddComponent<CardMixConfirmDialog>();
  // The places stand at x -320, -170 and -20, 10 units apart at a width of 140. The last one ends
  // at 50 and the new card's place begins at 180, so the gap sets the result apart from the cards
  // given up.
  for (int i = 0; i < 3; ++i)
    d->cardsToUpgradeTransform[static_cast<size_t>(i)] =
        UIBuilder::CreateRect("Place" + std::to_string(i), box, {140, 200}, {-320.0f + 150.0f * static_cast<float>(i), 60})->gameObject();
  d->newCardTransform = UIBuilder::CreateRect("NewCard", box, {200, 280}, {280, 60})->gameObject();
  d->dialogText = TP::Label("DialogText", box, {0, -140}, {800, 50});
  Button* ok = Btn("ButtonConfirm", box, {-140, -230}, {220, 70}, "NORMAL/yes");
  ok->onClick.AddListener(d, [d] { d->ButtonConfirm(); });
  d->buttonConfirm = ok;
  Btn("ButtonCancel", box, {140, -230}, {220, 70}, "NORMAL/cancel")->onClick.AddListener(d, [d] { d->ButtonCancel(); });
  return root;
}

// No button is added, because the sequence in CardsMixAnimation runs to its end by itself and then
// destroys this root.
GameObject* MixAnimation(GameObject* parent) {
  GameObject* root = TP::Canvas("CardMixAnimation", MapResources::kCeremonySortingOrder, parent);
  auto* a = root->AddComponent<CardsMixAnimation>();
  // Kept because the animation fades it. The 0.7 given here does not last: Initialize sets the
  // alpha to 0, and ShowCards brings it up to colorBackground.
  a->imageBackground = Catcher(root, 0.7f);
  for (int i = 0; i < 3; ++i)
    a->transformCards[static_cast<size_t>(i)] =
        UIBuilder::CreateRect("Place" + std::to_string(i), root, {200, 280}, {-250.0f + 250.0f * static_cast<float>(i), 0})->gameObject();
  // Centred on place 0 at x -250, where MergeCards gathers the cards. Moving one means moving the
  // other.
  a->imageMixEffect = TP::Pic("Flash", root, {-250, 0}, {500, 500}, "UI/Cards/flash");
  return root;
}

GameObject* Inventory(GameObject* parent) {
  GameObject* root = TP::Canvas("Inventory", MapResources::kStoreSortingOrder, parent);
  Catcher(root, 0.6f);
  GameObject* box = TP::Pic("Window", root, {0, 0}, {1000, 600}, "UI/Dialog/box")->gameObject();
  auto* inv = root->AddComponent<UIInventoryMenu>();
  inv->cardContainerTransform = UIBuilder::CreateRect("Cards", box, {900, 300}, {0, 20})->gameObject();
  inv->titleText = TP::Label("TitleText", box, {0, 260}, {600, 50});
  inv->textNoCards = TP::Label("TextNoCards", box, {0, 20}, {700, 50});
  Button* merge = Btn("ButtonUpgrade", box, {300, -240}, {220, 70});
  merge->onClick.AddListener(inv, [inv] { inv->ButtonUpgradeSelectedCard(); });
  inv->upgradeButton = merge;
  // The label is found by its child name, so this relies on the name that TemplateParts::Btn gives
  // it.
  inv->upgradeText = engine::ui::UI::FindByName<Text>(merge->gameObject(), "Text");
  Button* toggle = Btn("Toggle", box, {-300, -240}, {160, 60});
  toggle->onClick.AddListener(inv, [inv] { inv->ToggleTypeFilter(); });
  inv->toggleTransform = TP::Pic("Knob", toggle->gameObject(), {40, 0}, {60, 60})->rectTransform();
  Btn("ButtonChest", box, {0, -240}, {200, 70}, "STORE/title_chest")->onClick.AddListener(inv, [inv] { inv->ButtonChest(); });
  // Left of the close button, not under it; its glow is a halo under the "?".
  Button* info = Btn("ButtonInfo", box, {390, 260}, {60, 60}, "NORMAL/info");
  info->onClick.AddListener(inv, [inv] { inv->ButtonInfo(); });
  inv->helpGlowImage = TP::Pic("HelpGlow", info->gameObject(), {0, 0}, {80, 80}, "UI/Store/glow");
  // At 80 units the glow reaches 10 past each edge of the 60 unit button, and it must not catch
  // taps itself.
  inv->helpGlowImage->raycastTarget = false;
  inv->helpGlowImage->gameObject()->SetAsFirstSibling();
  Btn("ButtonClose", box, {480, 280}, {60, 60}, "NORMAL/close_x")->onClick.AddListener(inv, [inv] { inv->ButtonClose(); });
  return root;
}

// A window with fixed sample cards and no controller class of its own: UIWindowStackeable does the
// closing and AddUICards shows the cards.
GameObject* InfoCards(GameObject* parent) {
  GameObject* root = TP::Canvas("CanvasInfoCards", MapResources::kStoreSortingOrder + 5, parent);
  Catcher(root, 0.6f);
  GameObject* box = TP::Pic("Window", root, {0, 0}, {1000, 600}, "UI/Dialog/box")->gameObject();
  auto* window = root->AddComponent<UIWindowStackeable>();
  // The window's own close has to run first, while the object still exists; the root is destroyed
  // after it.
  Btn("ButtonClose", box, {480, 280}, {60, 60}, "NORMAL/close_x")->onClick.AddListener(window, [window] {
    window->ButtonClose();
    engine::Destroy(window->gameObject());
  });
  auto* cards = root->AddComponent<AddUICards>();
  const CardEffect shown[] = {CardEffect::MeleeDamage, CardEffect::TowerDamage, CardEffect::ExtraWallLife};
  for (int i = 0; i < 3; ++i) {
    // Place i and definition i are added in the same pass, which keeps the two lists in step.
    cards->transforms.push_back(
        UIBuilder::CreateRect("Place" + std::to_string(i), box, {200, 280}, {-300.0f + 300.0f * static_cast<float>(i), 0})->gameObject());
    // Built only to get the type that belongs to the effect, so it is not written out here a
    // second time. The index doubles as the grade: MeleeDamage is Bronze, TowerDamage Silver and
    // ExtraWallLife Gold.
    CardBase c(shown[i], static_cast<CardGrade>(i));
    cards->cardDefinitions.push_back({c.effect, c.grade, c.type, 0, true});
  }
  // Comes last, when both lists are complete.
  cards->Fill();
  return root;
}

GameObject* OfferMenu(GameObject* parent) {
  GameObject* root = TP::Canvas("CanvasOfferMenu", MapResources::kStoreSortingOrder, parent);
  Catcher(root, 0.5f);
  GameObject* box = TP::Pic("Window", root, {0, 0}, {700, 500}, "UI/Dialog/box")->gameObject();
  auto* w = root->AddComponent<UIOfferMenuController>();
  w->timerText = TP::Label("Timer", box, {0, 200}, {300, 40});
  // How much of the offer's time was left when it opened (all of it before it first ran).
  engine::ui::Slider* timeLeft = UIBuilder::CreateSlider("TimeLeft", box, {300, 16});
  timeLeft->GetComponent<RectTransform>()->SetAnchoredPosition({0, 170});
  // The upper end has to equal the default passed to SliderSetPrefsFloat, or an offer with no
  // stored time would not show a full bar.
  timeLeft->SetRange(0, ConfigPrefsController::offerDuration);
  // The bar only displays a value, so the player must not be able to drag it.
  timeLeft->SetInteractable(false);
  timeLeft->gameObject()->AddComponent<SliderSetPrefsFloat>("offerTimeLeft", ConfigPrefsController::offerDuration);
  w->gemText = TP::Label("Gems", box, {-150, 60}, {200, 40});
  w->goldXPText = TP::Label("GoldXP", box, {150, 60}, {200, 40});
  w->offerGoldXPIcon = TP::Pic("GoldXPIcon", box, {150, 130}, {80, 80});
  w->discountText = TP::Label("Discount", box, {250, 200}, {120, 40});
  Button* buy = Btn("ButtonPurchase", box, {0, -160}, {260, 80});
  buy->onClick.AddListener(w, [w] { w->PurchaseButton(); });
  w->purchaseButton = buy;
  w->newPrice = engine::ui::UI::FindByName<Text>(buy->gameObject(), "Text");
  Btn("ButtonClose", box, {330, 230}, {60, 60}, "NORMAL/close_x")->onClick.AddListener(w, [w] { w->CloseButton(); });
  return root;
}

}  // namespace

// Has to run before any of these paths is instantiated. Each builder makes its root under the
// parent it is given and returns it with the components attached and the buttons wired.
void RegisterCardWindowTemplates() {
  using R = engine::Resources;
  R::RegisterFactory(CardPanelsUI::PATH, CardsBar);
  // A factory receives only the parent, so the lambdas supply the name and the background flag
  // that Face also needs.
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
