/*
 * Builds four windows in code, so that loading a resource path can yield a finished object tree.
 * Each builder makes a root, lays out its visuals, attaches the component that runs the window and
 * hands it the parts it must drive; button callbacks hold a raw pointer to that component, which
 * sits on the root of the same tree. Register passes the builders to engine::Resources and then
 * runs the bank, menu and hero registrations.
 */
#include "progression/ProgressionResources.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "interface/TweenUITransforms.h"
#include "progression/DamageForVideo.h"
#include "progression/MoneyForRate.h"
#include "progression/MoneyForVideo.h"
#include "progression/UIUnlockCharacter.h"
#include "progression/WindowBuilder.h"

namespace castra {

namespace {

using engine::GameObject;
using W = WindowBuilder;

GameObject* CreateMoneyForVideo(GameObject* parent) {
  GameObject* root = W::Root("CanvasMoneyForVideo", parent, false);
  auto* panel = W::Panel("Banner", root, {320, 110}, {0, 0});
  // Both anchors at (0.5, 0) pin the banner to the middle of the root's bottom edge, so its 320 by
  // 110 size does not stretch with the screen.
  panel->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  auto* offer = root->AddComponent<MoneyForVideo>();
  offer->mainTransform = panel->rectTransform();
  offer->textMoneyReward = W::Label("TextMoneyReward", panel->gameObject(), {40, 0}, {180, 50});
  W::Picture("IconVideo", panel->gameObject(), {-110, 0}, {70, 70}, "UI/Icons/video");
  // The button has the panel's own size and centre, which makes the whole banner the tap target
  // and not just the icon.
  W::Press("ButtonPlayVideo", panel->gameObject(), {0, 0}, {320, 110}, [offer] { offer->ButtonPressPlayVideo(); });
  return root;
}

GameObject* CreateMoneyForRate(GameObject* parent) {
  GameObject* root = W::Root("CanvasMoneyForRate", parent, false);
  // From and To are empty markers for the ends of the slide: y goes from -620 to -460, a rise of
  // 160 units. The banner is created under From, so it starts in the lowered place before the
  // tween runs.
  auto* hidden = engine::ui::UIBuilder::CreateRect("From", root, {320, 110}, {0, -620});
  auto* shown = engine::ui::UIBuilder::CreateRect("To", root, {320, 110}, {0, -460});
  auto* panel = W::Panel("Banner", hidden->gameObject(), {320, 110});
  auto* tween = root->AddComponent<TweenUITransforms>();
  tween->target = panel->gameObject();
  tween->fromTransform = hidden;
  tween->toTransform = shown;
  tween->tweenFromToType = engine::Ease::OutBounce;
  tween->tweenScale = false;
  auto* offer = root->AddComponent<MoneyForRate>();
  offer->mainTransform = panel->rectTransform();
  offer->textMoneyReward = W::Label("TextMoneyReward", panel->gameObject(), {40, 0}, {180, 50});
  W::Picture("IconRate", panel->gameObject(), {-110, 0}, {70, 70}, "UI/Icons/star");
  W::Press("ButtonRate", panel->gameObject(), {0, 0}, {320, 110}, [offer] { offer->ButtonPressRateGame(); });
  return root;
}

GameObject* CreateDamageForVideo(GameObject* parent) {
  GameObject* root = W::Root("CanvasDamageForVideo", parent, false);
  auto* bg = engine::ui::UIBuilder::CreateImage("Background", root);
  // Anchors at opposite corners with a zero size delta stretch the image over the whole root,
  // whatever its size; black at 0.6 alpha then dims what lies behind.
  bg->rectTransform()->SetAnchors({0, 0}, {1, 1});
  bg->rectTransform()->SetSizeDelta({0, 0});
  bg->color = {0, 0, 0, 0.6f};
  auto* panel = W::Panel("Window", root, {480, 320});
  W::Label("TextTitle", panel->gameObject(), {0, 110}, {440, 50}, "");
  auto* text = W::Label("TextDamage", panel->gameObject(), {0, 30}, {440, 60});
  // This component takes its parts as construction arguments instead of fields set afterwards, so
  // the panel, text and background have to be created before it.
  auto* offer = root->AddComponent<DamageForVideo>(panel->rectTransform(), text, bg);
  W::Press("ButtonPlayVideo", panel->gameObject(), {0, -90}, {220, 70}, [offer] { offer->ButtonPressPlayVideo(); });
  W::Press("ButtonClose", panel->gameObject(), {210, 130}, {60, 60}, [offer] { offer->ButtonPressClose(); }, engine::Localization::Get("NORMAL/close_x"));
  return root;
}

// Numbers run from 0 to count - 1, so the prefix "UI/Heroes/hero_" with 7 gives hero_0 to hero_6
// and a list position equals the number in the path. A count of zero or less gives an empty list.
std::vector<std::string> Sprites(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

GameObject* CreateNewCharacter(GameObject* parent) {
  GameObject* root = W::Root("CanvasNewCharacter", parent, true);
  auto* panel = W::Panel("Window", root, {560, 480})->gameObject();
  auto* w = root->AddComponent<UIUnlockCharacter>();
  w->textTitle = W::Label("TextTitle", panel, {0, 200}, {500, 50});
  w->imageCharacter = W::Picture("ImageCharacter", panel, {0, 60}, {200, 200});
  w->textName = W::Label("TextName", panel, {0, -70}, {500, 40});
  w->textDescription = W::Label("TextDescription", panel, {0, -120}, {500, 60});
  w->buttonChest = W::Press("ButtonStore", panel, {0, -200}, {220, 70}, [w] { w->ButtonPressStore(); });
  // The image is the store button's own, fetched from the button just made, so this has to follow
  // the line above.
  w->imageButtonStore = w->buttonChest->GetComponent<engine::ui::Image>();
  w->buttonClose = W::Press("ButtonClose", panel, {250, 210}, {60, 60}, [w] { w->ButtonPressClose(); }, engine::Localization::Get("NORMAL/close_x"));
  // Asset choice: the store button leads on, the close button is the tavern hero's.
  w->buttonClose->gameObject()->SetActive(false);
  // At 540 by 460 the frame covers the 560 by 480 window except for a 10-unit margin. It starts
  // inactive and is handed over as an object, so that it can be switched on as a whole.
  auto* tavern = W::Picture("TavernHero", panel, {0, 0}, {540, 460}, "UI/Tavern/hero_frame");
  tavern->gameObject()->SetActive(false);
  w->tavernHeroObject = tavern->gameObject();
  w->spriteHeroes = Sprites("UI/Heroes/hero_", 7);
  w->spriteMercenaries = Sprites("UI/Mercenaries/mercenary_", 9);
  w->spriteButtonHeroes = "UI/Store/button_heroes";
  w->spriteButtonMercenaries = "UI/Store/button_mercenaries";
  return root;
}

}  // namespace

void ProgressionResources::Register() {
  using R = engine::Resources;
  // The functions are passed uncalled, so these four lines build nothing yet. The last part of
  // each path matches the name its builder gives the root; keep the two in step when renaming.
  R::RegisterFactory("Canvas/CanvasMoneyForVideo", CreateMoneyForVideo);
  R::RegisterFactory("Canvas/CanvasMoneyForRate", CreateMoneyForRate);
  R::RegisterFactory("Canvas/CanvasDamageForVideo", CreateDamageForVideo);
  R::RegisterFactory("Canvas/Character/CanvasNewCharacter", CreateNewCharacter);
  RegisterBank();
  RegisterMenus();
  RegisterHeroes();
}

}  // namespace castra
