/*
 * Builds the tavern's screens and props in code: each builder makes a tree of objects, adds the
 * controller component and fills that controller's references with the children it has just made.
 * Register binds the builders to resource paths, so a builder runs when its path is instantiated
 * and its localized texts are read then, not at registration. Buttons are wired to controller
 * methods here, while the texts, sprites and visibility that depend on progress are left for the
 * controllers to set. Object names and child order matter, since some code finds objects by name
 * and later siblings draw over earlier ones.
 */
#include "tavern/TavernResources.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "interface/InterfaceResources.h"
#include "tavern/TavernBartenderController.h"
#include "tavern/TavernCompletedUI.h"
#include "tavern/TavernUIController.h"
#include "tavern/TavernWorldIcon.h"
#include "tavern/TutorialScroll.h"
#include "tavern/UIWindowTutorial.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::UIBuilder;

// A component whose object has no RectTransform is left where it is, without an error.
void At(engine::Component* c, engine::Vec2 p) {
  if (auto* r = c->GetComponent<engine::ui::RectTransform>()) r->SetAnchoredPosition(p);
}

// The bar grows along its width and starts empty, so it shows nothing until a controller sets the
// fill amount. The position is relative to the parent, which is why a fill nested in its own
// background uses {0, 0}.
Image* Filled(const std::string& name, GameObject* parent, engine::Vec2 size, engine::Vec2 at) {
  Image* img = UIBuilder::CreateImage(name, parent, size);
  img->type = engine::ui::ImageType::Filled;
  img->fillMethod = engine::ui::FillMethod::Horizontal;
  img->SetFillAmount(0);
  At(img, at);
  return img;
}

// The icon component sits on the root, while the canvas it controls hangs under a separate holder.
// That lets the holder be moved or hidden as a whole without touching the bartender or the
// component itself.
GameObject* Building(GameObject* parent) {
  GameObject* root = GameObject::Create("Tavern", parent);
  GameObject* bartender = GameObject::Create("Bartender", root);
  bartender->AddComponent<engine::Animator>();
  bartender->AddComponent<TavernBartenderController>();
  GameObject* holder = GameObject::Create("TavernIcon", root);
  // Over the roof, clear of the building's face.
  holder->transform().SetLocalPosition({0, 2.2f, 0});
  // World space makes the icon part of the scene, so its size comes from the scale below: 140
  // units times 0.016 is 2.24 metres.
  auto* canvas = UIBuilder::CreateCanvas("IconCanvas", 0, holder);
  canvas->renderMode = engine::ui::RenderMode::WorldSpace;
  GameObject* c = canvas->gameObject();
  // About sixty canvas units to the metre: the icon is over two metres across, a sign a
  // player sees from the wall.
  c->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({140, 140});
  c->transform().SetLocalScale({0.016f, 0.016f, 0.016f});
  auto* icon = root->AddComponent<TavernWorldIcon>();
  icon->tavernIcon = holder;
  icon->bartender = bartender;
  icon->iconCanvas = c;
  icon->glowImage = UIBuilder::CreateImage("Glow", c, {140, 140}, "UI/Tavern/icon_glow");
  icon->glowImage->SetEnabled(false);
  auto* button = UIBuilder::CreateButton("IconButton", c, {110, 110});
  icon->tavernIconButton = button;
  icon->icon = UIBuilder::CreateImage("Icon", button->gameObject(), {100, 100});
  // The picture covers most of its button, so it must ignore raycasts or it would be hit in the
  // button's place.
  icon->icon->raycastTarget = false;
  icon->iconAnimator = icon->icon->gameObject()->AddComponent<engine::Animator>();
  // The bar is 16 high and centred at -60, so it spans -68 to -52 and stays inside the canvas,
  // whose lower edge is at -70.
  icon->iconProgressFillBackground = UIBuilder::CreateImage("FillBackground", c, {100, 16});
  At(icon->iconProgressFillBackground.get(), {0, -60});
  icon->iconProgressFill = Filled("Fill", icon->iconProgressFillBackground->gameObject(), {100, 16}, {0, 0});
  icon->selectedGlow = UIBuilder::CreateRect("SelectedGlow", c)->gameObject();
  icon->selectedGlow->SetActive(false);
  return root;
}

// Canvas order is ten below the dialogs, and the tour's canvases use five below, so a tutorial
// step draws over this window and a dialog over both. The name UIBackgroundCheck is compared in
// TavernUIController::IsPointerOverUIObject; renaming that image would stop taps outside the panel
// from closing the window.
GameObject* Window(GameObject* parent) {
  GameObject* root =
      UIBuilder::CreateCanvas("TavernChallenges", InterfaceResources::kDialogSortingOrder - 10, parent)->gameObject();
  // The background closes the window on a still tap; the panel does not.
  UIBuilder::CreateImage("UIBackgroundCheck", root, {1920, 1080})->color = {0, 0, 0, 0.6f};
  // The panel is an image so that it catches raycasts: a tap on its empty parts hits it before the
  // background and leaves the window open.
  GameObject* panel = UIBuilder::CreateImage("Panel", root, {1200, 800})->gameObject();
  auto* w = root->AddComponent<TavernUIController>();
  // The weekly bar's track, so that an empty week still shows where the days go.
  Image* track = UIBuilder::CreateImage("WeeklyBarTrack", panel, {1000, 30});
  track->color = {0, 0, 0, 0.4f};
  At(track, {0, 300});
  w->weeklyProgressBarFill = Filled("WeeklyBar", panel, {1000, 30}, {0, 300});
  w->dayMarker = UIBuilder::CreateRect("DayMarker", w->weeklyProgressBarFill->gameObject(), {40, 40});
  // Half the bar's width of 1000, because the marker is placed from the bar's centre. A fill of
  // 0.4 gives 0.4 * 1000 - 500 = -100. Change this together with the bar's size.
  w->dayMarkerOffset = 500;
  for (int i = 0; i < TavernUIController::kDays; ++i) {
    // Slot centres run -400, -200, 0, 200, 400; at 150 wide they leave gaps of 50 and stay centred
    // on the panel.
    const engine::Vec2 at{-400.0f + 200.0f * i, 160};
    w->challengeSlotsFill[i] = UIBuilder::CreateImage("Slot" + std::to_string(i), panel, {150, 150});
    At(w->challengeSlotsFill[i].get(), at);
    GameObject* slot = w->challengeSlotsFill[i]->gameObject();
    w->rewardGlow[i] = UIBuilder::CreateRect("RewardGlow", slot)->gameObject();
    w->rewardGlowSilver[i] = UIBuilder::CreateRect("RewardGlowSilver", slot)->gameObject();
    w->rewardGlowGold[i] = UIBuilder::CreateRect("RewardGlowGold", slot)->gameObject();
    w->currentChallengeGlow[i] = UIBuilder::CreateRect("CurrentGlow", slot)->gameObject();
    // The first four days pay gems and get a chest; the fifth pays a hero, so its slot holds the
    // silhouette instead. The controller's chest loops use the same limit of 4.
    if (i < 4) {
      w->rewardChestsImage[i] = UIBuilder::CreateImage("Chest", slot, {100, 100});
      // The day's gems under its chest.
      w->rewardObject[i] = UIBuilder::CreateRect("Reward", slot, {150, 40}, {0, -95})->gameObject();
      w->gemRewardText[i] = UIBuilder::CreateText("Gems", w->rewardObject[i].get(), "0");
    }
  }
  w->heroSilhoutteImage = UIBuilder::CreateImage("HeroSilhouette", w->challengeSlotsFill[4]->gameObject(), {120, 120});
  w->factionFlagImage = UIBuilder::CreateImage("FactionFlag", panel, {90, 60});
  At(w->factionFlagImage.get(), {420, 340});  // clear of the close button
  GameObject* description = UIBuilder::CreateRect("Description", panel, {900, 200})->gameObject();
  w->descriptionSection = description;
  w->challengeText = UIBuilder::CreateText("ChallengeText", description, "", {900, 60});
  w->descriptionText = UIBuilder::CreateText("DescriptionText", description, "", {900, 50});
  // The fill is a child of this bar, so the controller shows or hides both by switching this one
  // object.
  w->challengeProgressBar = UIBuilder::CreateImage("MissionBar", panel, {700, 30})->gameObject();
  At(w->challengeProgressBar->GetComponent<Image>(), {0, -150});
  w->challengeProgressFill = Filled("MissionFill", w->challengeProgressBar.get(), {700, 30}, {0, 0});
  auto* play = UIBuilder::CreateButton("PlayButton", panel, {260, 90}, engine::Localization::Get("TAVERN/ui_play"));
  At(play, {0, -280});
  play->onClick.AddListener([w] { w->PlayButton(); });
  w->playButton = play->gameObject();
  // It takes the same place as the play button. SetWindow hides both and then shows at most one,
  // so they do not overlap.
  w->claimButtonParentObject = UIBuilder::CreateRect("ClaimHolder", panel, {260, 90}, {0, -280})->gameObject();
  auto* claim = UIBuilder::CreateButton("ClaimButton", w->claimButtonParentObject.get(), {260, 90},
                                        engine::Localization::Get("TAVERN/ui_claim"));
  claim->onClick.AddListener([w] { w->ClaimRewardButton(); });
  w->claimRewardButton = claim;
  w->notificationObject = UIBuilder::CreateRect("Notification", panel, {400, 60}, {0, -360})->gameObject();
  auto* tick = UIBuilder::CreateButton("NotificationTick", w->notificationObject.get(), {60, 60});
  tick->onClick.AddListener([w] { w->TickNotification(); });
  w->notificationTick = UIBuilder::CreateImage("Tick", tick->gameObject(), {50, 50}, "UI/Icons/tick");
  // The tick lies on top of its button and lets the tap through, so the button works whether or
  // not the tick is shown.
  w->notificationTick->raycastTarget = false;
  auto* close = UIBuilder::CreateButton("CloseButton", panel, {80, 80});
  At(close, {560, 360});
  if (auto* img = close->GetComponent<Image>()) img->sprite = "UI/Icons/close";
  close->onClick.AddListener([w] { w->CloseButton(); });
  return root;
}

// The close button is only handed to the component here; no click listener is attached, unlike the
// buttons of the tavern window.
GameObject* Completed(GameObject* parent) {
  GameObject* root =
      UIBuilder::CreateCanvas("CanvasTavernCompleted", InterfaceResources::kDialogSortingOrder - 10, parent)->gameObject();
  UIBuilder::CreateText("Text", root, engine::Localization::Get("TAVERN/ui_completed"), {800, 100});
  auto* ui = root->AddComponent<TavernCompletedUI>();
  ui->closeButton = UIBuilder::CreateButton("CloseButton", root, {200, 80}, engine::Localization::Get("TAVERN/ui_close"));
  At(ui->closeButton.get(), {0, -200});
  return root;
}

// A step window of the first-time tour: its text and, for the steps the flow moves on by
// closing a message, that message window (the final window sits in step window 27). Such a
// step's text lives inside its message window: closing the message is what ends the step,
// and steps 0, 4 and 10 keep no window the controller could take away later.
GameObject* TutorialStep(int step, GameObject* parent) {
  const std::string name = "CanvasTutorial_" + std::to_string(step);
  GameObject* root = UIBuilder::CreateCanvas(name, InterfaceResources::kDialogSortingOrder - 5, parent)->gameObject();
  // The value -2 marks a step without a message window. Steps 0, 4, 10 and 24 use their own
  // number, and step 27 reports 26: its window gets _tutorialIndex 26, although its canvas and
  // text key still say 27.
  const int message = step == 27 ? 26 : (step == 0 || step == 4 || step == 10 || step == 24 ? step : -2);
  Image* box = nullptr;
  if (message != -2) {
    box = UIBuilder::CreateImage("MessageWindow", root, {700, 300}, "UI/Dialog/box");
    auto* w = box->gameObject()->AddComponent<UIWindowTutorial>();
    w->_tutorialIndex = message;
    auto* ok = UIBuilder::CreateButton("CloseButton", box->gameObject(), {200, 80}, engine::Localization::Get("TUTORIAL/ok"));
    At(ok, {0, -100});
    if (auto* img = ok->GetComponent<Image>()) img->color = {0.55f, 0.2f, 0.15f, 1};
    ok->onClick.AddListener([w] { w->ButtonPressCloseWindow(); });
  } else {
    // A strip behind the instruction keeps it readable over the battlefield.
    // Step 13's strip keeps to the general's window's empty corner, clear of its texts.
    const bool generalWindow = step == 13;
    box = UIBuilder::CreateImage("TextStrip", root, generalWindow ? engine::Vec2{480, 130} : engine::Vec2{940, 130});
    // The strip only carries text, so touches pass through it to whatever the step asks the player
    // to use.
    box->raycastTarget = false;
    At(box, generalWindow ? engine::Vec2{-390, 200} : engine::Vec2{0, 220});
  }
  box->color = {0.12f, 0.09f, 0.06f, 0.92f};
  auto* text = UIBuilder::CreateText("Text", box->gameObject(), engine::Localization::Get("TUTORIAL/step_" + std::to_string(step)),
                                     message != -2 ? engine::Vec2{660, 160}
                                                   : engine::Vec2{step == 13 ? 460.0f : 900.0f, 120});
  text->color = {1, 0.9f, 0.65f, 1};
  text->fontSize = 30;
  // Raised to make room for the button: the text box spans -40 to 120, the button -140 to -60,
  // leaving 20 units between them.
  if (message != -2) At(text, {0, 40});
  return root;
}

GameObject* ScrollHint(GameObject* parent) {
  GameObject* root = UIBuilder::CreateCanvas("CanvasTutorial_Scroll", InterfaceResources::kDialogSortingOrder - 5, parent)->gameObject();
  auto* scroll = root->AddComponent<TutorialScroll>();
  scroll->imageHand = UIBuilder::CreateImage("Hand", root, {120, 120}, "UI/Icons/hand");
  scroll->imageCircle = UIBuilder::CreateImage("Circle", root, {160, 160}, "UI/Icons/circle");
  // The hint lies over the area to be scrolled, so neither image may catch the gesture it
  // demonstrates.
  scroll->imageHand->raycastTarget = scroll->imageCircle->raycastTarget = false;
  return root;
}

}  // namespace

// Each listed step gets its own path, and the lambda copies the step number because the loop
// variable is gone by the time the factory runs. A number absent from the list gets no factory
// here, so adding a step means adding it to this list as well as providing its text key.
void TavernResources::Register() {
  for (int step : {0, 1, 2, 4, 5, 7, 8, 10, 12, 13, 15, 16, 19, 20, 21, 24, 25, 27})
    engine::Resources::RegisterFactory("Canvas/Tutorial/CanvasTutorial_" + std::to_string(step),
                                       [step](GameObject* p) { return TutorialStep(step, p); });
  engine::Resources::RegisterFactory("Canvas/Tutorial/CanvasTutorial_Scroll", [](GameObject* p) { return ScrollHint(p); });
  using R = engine::Resources;
  R::RegisterFactory("Tavern/Tavern", [](GameObject* p) { return Building(p); });
  R::RegisterFactory(TavernWorldIcon::kWindowPath, [](GameObject* p) { return Window(p); });
  R::RegisterFactory(TavernWorldIcon::kCompletedPath, [](GameObject* p) { return Completed(p); });
  // A separator factory that is already registered is kept. This one is a plain mark 4 wide and 30
  // high, the height of the weekly and mission bars.
  if (!R::HasFactory(TavernUIController::progressBarSeparatorPath))
    R::RegisterFactory(TavernUIController::progressBarSeparatorPath, [](GameObject* p) {
      return UIBuilder::CreateImage("Separator", p, {4, 30})->gameObject();
    });
}

}  // namespace castra
