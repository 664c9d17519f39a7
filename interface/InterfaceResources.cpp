/*
 * Builds the interface's dialogs and effects in code and makes them loadable by path. Register
 * ties a path to a factory that receives the parent and returns the root of a new canvas. The
 * helpers before it share one pattern: create the root, add images, texts and buttons below it,
 * then attach the component that drives them and hand it pointers to those parts. Dialogs put a
 * blocker behind their box, while effects use the higher sorting order and have none.
 */
#include "interface/InterfaceResources.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "interface/AnimationCrystalIAP.h"
#include "interface/AnimationLevelUp.h"
#include "interface/AnimationOfferPackIAP.h"
#include "interface/AnimationUnlockCharacter.h"
#include "interface/AnimationVictoryMap.h"
#include "interface/RewardAnimation.h"
#include "interface/SizeSimpleAnimation.h"
#include "interface/TweenRotateLoop.h"
#include "interface/TweenUITransforms.h"
#include "interface/UIGenericDialog.h"
#include "interface/UIInteractableDialog.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::UIBuilder;

// Anchors on opposite corners with no size delta tie the element to its parent's full size,
// replacing a size given at creation.
void Stretch(engine::ui::RectTransform* rt) {
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
}

GameObject* Root(const std::string& name, int order, GameObject* parent) {
  return UIBuilder::CreateCanvas(name, order, parent)->gameObject();
}

// A dimmed layer over the whole screen, so the window below takes no touches.
void Blocker(GameObject* root) {
  // Callers add this before the box, so that the box is drawn over the dimming. Unlike the
  // effects' pictures, it keeps its raycast setting, because it has to catch touches.
  auto* img = UIBuilder::CreateImage("Blocker", root);
  Stretch(img->rectTransform());
  img->color = {0, 0, 0, 0.5f};
}

engine::ui::Image* Box(GameObject* root, Vec2 size) {
  auto* box = UIBuilder::CreateImage("Window", root, size, "UI/Dialog/box");
  return box;
}

engine::ui::Text* BoxText(const std::string& name, GameObject* box, Vec2 size, Vec2 at) {
  auto* t = UIBuilder::CreateText(name, box, {}, size);
  t->rectTransform()->SetAnchoredPosition(at);
  return t;
}

// closeable decides whether there is a corner button. Without it the dialog offers the player no
// control, so its closing has to come from elsewhere.
GameObject* GenericDialog(const std::string& name, bool closeable, GameObject* parent) {
  GameObject* root = Root(name, InterfaceResources::kDialogSortingOrder, parent);
  Blocker(root);
  auto* box = Box(root, {350, 200});
  auto* text = BoxText("MiddleText", box->gameObject(), {300, 120}, {0, 10});
  // The 300 by 120 given above no longer counts: with a zero size delta the text spans the whole
  // 350 by 200 box.
  Stretch(text->rectTransform());
  engine::ui::Button* close = nullptr;
  if (closeable) {
    close = UIBuilder::CreateButton("ButtonClose", box->gameObject(), {60, 60});
    auto* rt = close->GetComponent<engine::ui::RectTransform>();
    // Both anchors sit on the box's top right corner, so the button follows that corner if the box
    // changes size; the offset then pulls it 10 units inwards on both axes.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-10, -10});
    if (auto* img = close->GetComponent<engine::ui::Image>()) img->sprite = "UI/Icons/close";
  }
  auto* dialog = root->AddComponent<UIGenericDialog>();
  dialog->middleText = text;
  dialog->windowTransform = box->rectTransform();
  // The lambda holds a bare pointer, which works because button and dialog live under the same
  // root. In the timed variant close is null and nothing is connected.
  if (close) close->onClick.AddListener(dialog, [dialog] { dialog->ButtonClose(); });
  return root;
}

GameObject* InteractableDialog(const std::string& name, bool subtitled, GameObject* parent) {
  GameObject* root = Root(name, InterfaceResources::kDialogSortingOrder, parent);
  Blocker(root);
  // The subtitle needs 70 more units of height: 320 against 250.
  auto* box = Box(root, {350, subtitled ? 320.0f : 250.0f});
  GameObject* b = box->gameObject();
  auto* title = BoxText("TitleText", b, {320, 40}, {0, 0});
  // Anchoring to the top edge keeps the title 30 units below it at both box heights. The position
  // is set again because it now counts from that edge.
  title->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  title->rectTransform()->SetAnchoredPosition({0, -30});
  auto* body = BoxText("MiddleText", b, {320, 100}, {0, 10});
  // Stays null in the plain variant, so code that uses the dialog's subtitleText has to allow for
  // that.
  engine::ui::Text* subtitle = nullptr;
  if (subtitled) subtitle = BoxText("SubtitleText", b, {320, 60}, {0, -60});
  // Both buttons hang from the bottom edge. With centred pivots and a width of 140, x at -80 and
  // 80 covers -150 to -10 and 10 to 150: a gap of 20 between them, inside the box's half width of
  // 175.
  auto button = [&](const char* n, float x) {
    auto* btn = UIBuilder::CreateButton(n, b, {140, 60});
    auto* rt = btn->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({x, 45});
    return btn;
  };
  auto* accept = button("ButtonAccept", -80);
  auto* cancel = button("ButtonCancel", 80);
  auto* dialog = root->AddComponent<UIInteractableDialog>();
  dialog->titleText = title;
  dialog->middleText = body;
  dialog->subtitleText = subtitle;
  // Relies on CreateButton giving its label object the name "Text"; the two have to change
  // together.
  dialog->acceptText = engine::ui::UI::FindByName<engine::ui::Text>(accept->gameObject(), "Text");
  dialog->cancelText = engine::ui::UI::FindByName<engine::ui::Text>(cancel->gameObject(), "Text");
  dialog->windowTransform = box->rectTransform();
  accept->onClick.AddListener(dialog, [dialog] { dialog->ButtonAccept(); });
  cancel->onClick.AddListener(dialog, [dialog] { dialog->ButtonCancel(); });
  return root;
}

GameObject* Reward(const std::string& name, const std::string& icon, GameObject* parent) {
  GameObject* root = Root(name, InterfaceResources::kEffectSortingOrder, parent);
  auto* panel = UIBuilder::CreateImage("Reward", root, {300, 90}, icon);
  // The label sorts above the dialogs, so its panel must let touches through to what lies below.
  panel->raycastTarget = false;
  auto* text = UIBuilder::CreateText("TextReward", panel->gameObject(), {}, {260, 80});
  root->AddComponent<RewardAnimation>(text, panel->rectTransform());
  return root;
}

GameObject* LevelUp(GameObject* parent) {
  GameObject* root = Root("CanvasLevelUp", InterfaceResources::kEffectSortingOrder, parent);
  // From and To hold no picture; they mark the ends of the path. The banner starts under From at
  // 700 and comes down to 150, a drop of 550 units.
  auto* from = UIBuilder::CreateRect("From", root, {600, 200}, {0, 700});
  auto* to = UIBuilder::CreateRect("To", root, {600, 200}, {0, 150});
  auto* banner = UIBuilder::CreateImage("Banner", from->gameObject(), {600, 200}, "UI/Banners/LevelUp");
  banner->raycastTarget = false;
  // Kept on the root, where AnimationLevelUp would also find it by itself, and destroyed with the
  // root when the tween ends.
  auto* tween = root->AddComponent<TweenUITransforms>();
  tween->target = banner->gameObject();
  tween->fromTransform = from;
  tween->toTransform = to;
  tween->tweenFromToTime = 1;
  // OutBack runs slightly past the target and then settles back on it.
  tween->tweenFromToType = engine::Ease::OutBack;
  tween->tweenScale = false;
  root->AddComponent<AnimationLevelUp>()->uiTween = tween;
  return root;
}

// Numbering starts at 0, so a count of 7 ends at 6 and a count of 0 gives an empty list. The
// position in the list equals the number in the name.
std::vector<std::string> Sprites(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

GameObject* Unlock(const std::string& name, CardUnlock type, GameObject* parent) {
  GameObject* root = Root(name, InterfaceResources::kEffectSortingOrder, parent);
  auto* panel = UIBuilder::CreateImage("Panel", root, {500, 400}, "UI/Dialog/box");
  // Light turns behind the new character, whose portrait throbs.
  auto* rays = UIBuilder::CreateImage("Rays", panel->gameObject(), {320, 320}, "UI/Effects/rays");
  // Same offset as the portrait below, so the rays stay centred behind it.
  rays->rectTransform()->SetAnchoredPosition({0, 40});
  rays->raycastTarget = false;
  // The component sits on the panel but is given the rays as its image, whereas the portrait
  // carries its own animation.
  panel->gameObject()->AddComponent<TweenRotateLoop>()->image = rays;
  auto* portrait = UIBuilder::CreateImage("Portrait", panel->gameObject(), {200, 200});
  portrait->rectTransform()->SetAnchoredPosition({0, 40});
  portrait->gameObject()->AddComponent<SizeSimpleAnimation>();
  auto* text = UIBuilder::CreateText("TextName", panel->gameObject(), {}, {440, 60});
  text->rectTransform()->SetAnchoredPosition({0, -120});
  // Name and portrait have no content yet; Initialize must be called on this component to fill
  // them and to start the closing timer.
  auto* unlock = root->AddComponent<AnimationUnlockCharacter>();
  unlock->unlockType = type;
  unlock->textName = text;
  unlock->imagePortrait = portrait;
  // Both lists are filled whatever the type, since Initialize chooses between them. Valid indices
  // are 0 to 6 for heroes and 0 to 8 for mercenaries, so a new character needs its count raised
  // here.
  unlock->spriteHeroes = Sprites("UI/Heroes/hero_", 7);
  unlock->spriteMercenaries = Sprites("UI/Mercenaries/mercenary_", 9);
  return root;
}

// Returns the transform rather than the image because the falling and flying components take it in
// their constructors.
engine::ui::RectTransform* FallingImage(GameObject* root, const std::string& sprite) {
  auto* img = UIBuilder::CreateImage("Item", root, {80, 80}, sprite);
  img->raycastTarget = false;
  return img->rectTransform();
}

}  // namespace

// The lambdas capture nothing, so they can outlive this call, and building waits until a factory
// is run. The paths are the contract with the code that loads these windows.
void InterfaceResources::Register() {
  using R = engine::Resources;
  R::RegisterFactory(UIGenericDialog::DIALOG_PATH_CLOSEABLE,
                     [](GameObject* p) { return GenericDialog("CanvasGenericDialogCloseable", true, p); });
  R::RegisterFactory(UIGenericDialog::DIALOG_PATH_TIMED,
                     [](GameObject* p) { return GenericDialog("CanvasGenericDialogTimed", false, p); });
  R::RegisterFactory(UIInteractableDialog::DIALOG_PATH_INTERACTEABLE,
                     [](GameObject* p) { return InteractableDialog("CanvasGenericDialogInteracteable", false, p); });
  R::RegisterFactory(UIInteractableDialog::DIALOG_SUBTITLED_PATH_INTERACTEABLE, [](GameObject* p) {
    return InteractableDialog("CanvasGenericSubtitledDialogInteracteable", true, p);
  });
  R::RegisterFactory("Canvas/CanvasMoneyReward",
                     [](GameObject* p) { return Reward("CanvasMoneyReward", "UI/Icons/money", p); });
  R::RegisterFactory("Canvas/CanvasDamageReward",
                     [](GameObject* p) { return Reward("CanvasDamageReward", "UI/Icons/damage", p); });
  R::RegisterFactory("Canvas/CanvasCrystalReward",
                     [](GameObject* p) { return Reward("CanvasCrystalReward", "UI/Icons/gem", p); });
  R::RegisterFactory("Canvas/CanvasLevelUp", [](GameObject* p) { return LevelUp(p); });
  R::RegisterFactory("Canvas/Character/CanvasUnlockHero",
                     [](GameObject* p) { return Unlock("CanvasUnlockHero", CardUnlock::Hero, p); });
  R::RegisterFactory("Canvas/Character/CanvasUnlockMercenary",
                     [](GameObject* p) { return Unlock("CanvasUnlockMercenary", CardUnlock::Mercenary, p); });
  R::RegisterFactory("Canvas/CanvasCrystalIAP", [](GameObject* p) {
    GameObject* root = Root("CanvasCrystalIAP", kEffectSortingOrder, p);
    // The item is built first and passed to the constructor, so the component already has its
    // transform when Awake runs.
    root->AddComponent<AnimationCrystalIAP>(FallingImage(root, "UI/Icons/gem"));
    return root;
  });
  R::RegisterFactory("Canvas/CanvasOfferPackIAP", [](GameObject* p) {
    GameObject* root = Root("CanvasOfferPackIAP", kEffectSortingOrder, p);
    // The picture is drawn later, in OnCreated, from the four names passed here; a longer list
    // needs no other change.
    root->AddComponent<AnimationOfferPackIAP>(
        FallingImage(root, {}),
        std::vector<std::string>{"UI/Icons/gem", "UI/Icons/money", "UI/Icons/card", "UI/Icons/skillpoint"});
    return root;
  });
  R::RegisterFactory("Canvas/CanvasVictoryCrystals", [](GameObject* p) {
    GameObject* root = Root("CanvasVictoryCrystals", kEffectSortingOrder, p);
    // Uses the same gem picture as the purchase effect, but this component flies it to the counter
    // instead of dropping it.
    root->AddComponent<AnimationVictoryMap>(FallingImage(root, "UI/Icons/gem"));
    return root;
  });
}

}  // namespace castra
