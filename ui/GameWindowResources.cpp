/*
 * Builds the pause, exit, experience reset and cloud windows and the tutorial hints as object
 * trees in code, and registers a factory for each under its resource path. Register() stores the
 * factories and builds nothing; a factory takes the parent it is given and returns the root
 * object. A window comes together in a fixed order: MakeFrame lays down canvas and box, the parts
 * go into the box, the component is added to the root, and Bind joins the buttons to it, since a
 * click needs an existing component to call. Labels go through Localization while the window is
 * being built, so it starts in the language in force at that moment.
 */
#include "ui/GameWindowResources.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "ui/UIWindowCloud.h"
#include "ui/UIWindowExit.h"
#include "ui/UIWindowPause.h"
#include "ui/UIWindowResetXP.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UIBuilder;
using L = engine::Localization;

// A window: a canvas over the screen, a dim blocker so nothing below takes touches, and
// a box with a title. Its component is added after the parts exist.
struct Frame {
  // The canvas object. The window's component goes on it and the factory returns it, so whoever
  // opens a window can call GetComponent on the result.
  GameObject* root;
  // Parent of the visible parts, so their offsets are relative to the box; Pause also limits its
  // lookups by name to this subtree.
  GameObject* box;
};

// The order argument stacks the families: pause is built at 90, exit and reset at 92, cloud at 94,
// so a confirmation opened from the pause window lies above it. The title is 40 units narrower
// than the box, 600 for a box of 640. An empty titleKey makes no title object.
Frame MakeFrame(const std::string& name, GameObject* parent, Vec2 size, const std::string& titleKey, int order) {
  GameObject* root = UIBuilder::CreateCanvas(name, order, parent)->gameObject();
  auto* blocker = UIBuilder::CreateStretched("Blocker", root);
  blocker->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.55f};
  auto* box = UIBuilder::CreateImage("Window", root, size, "UI/Dialog/box");
  if (!titleKey.empty()) {
    Text* title = UIBuilder::CreateText("Title", box->gameObject(), L::Get(titleKey), {size.x - 40, 60});
    title->fontSize = 34;
    title->color = {1, 0.9f, 0.7f, 1};
    auto* rt = title->rectTransform();
    // Both anchors sit on the middle of the top edge, so the 45 units are measured down from there
    // whatever the height of the box.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition({0, -45});
  }
  return {root, box->gameObject()};
}

// The text is returned so that a caller can restyle it or hand it to the window's component, as
// ResetXP does with the price.
Text* Body(GameObject* box, const std::string& key, Vec2 at, Vec2 size = {520, 120}) {
  Text* t = UIBuilder::CreateText("Body", box, L::Get(key), size);
  t->fontSize = 26;
  t->rectTransform()->SetAnchoredPosition(at);
  return t;
}

// The name is more than a label for debugging: Pause finds its buttons again by it.
Button* MakeButton(GameObject* box, const std::string& name, const std::string& labelKey, Vec2 at,
                   Vec2 size = {220, 64}) {
  Button* b = UIBuilder::CreateButton(name, box, size, L::Get(labelKey));
  if (auto* img = b->GetComponent<Image>()) img->color = {0.55f, 0.2f, 0.15f, 1};
  // The label is looked up by the object name "Text". If there is none, the button keeps its
  // default text style and nothing else fails.
  if (auto* text = engine::ui::UI::FindByName<Text>(b->gameObject(), "Text")) {
    text->color = {1, 0.92f, 0.75f, 1};
    text->fontSize = 24;
  }
  b->GetComponent<RectTransform>()->SetAnchoredPosition(at);
  return b;
}

// Lets the tables below hold click handlers as data. W is deduced from both w and op, so op must
// be a method declared in the component's own class; one inherited from a base would not compile.
// The lambda keeps the plain pointer w, which fits here because button and component live in the
// same window.
template <class W>
void Bind(Button* b, W* w, void (W::*op)()) {
  b->onClick.AddListener(w, [w, op] { (w->*op)(); });
}

// --- Pause -------------------------------------------------------------------------------

GameObject* Pause(GameObject* parent) {
  // Buttons are made from a table first, their handlers are kept aside, and both meet again in the
  // last loop, once the component exists.
  Frame f = MakeFrame("CanvasPauseGoogle", parent, {980, 720}, "PAUSE/title", GameWindowResources::kWindowSortingOrder);
  struct Row {
    const char* name;
    const char* key;
    Vec2 at;
    void (UIWindowPause::*op)();
  };
  // A grid of three columns 240 apart; buttons are 220 wide, which leaves 20 between them. Rows
  // are 100 apart, except the last, at -260, which is 80 below the one before. The three exit
  // buttons share the spot {240, 220}, so they overlap if more than one is active; the component
  // receives all three objects.
  const Row rows[] = {
      {"ButtonResume", "PAUSE/resume", {-240, 220}, &UIWindowPause::ButtonPressResume},
      {"ButtonExitGame", "PAUSE/exit_game", {240, 220}, &UIWindowPause::ButtonPressExitGame},
      {"ButtonExitWave", "PAUSE/exit_wave", {240, 220}, &UIWindowPause::ButtonPressExitWave},
      {"ButtonExitBattle", "PAUSE/exit_battle", {240, 220}, &UIWindowPause::ButtonPressExitBattle},
      {"ButtonSfx", "PAUSE/sfx", {-240, 120}, &UIWindowPause::ButtonPressSfx},
      {"ButtonMusic", "PAUSE/music", {0, 120}, &UIWindowPause::ButtonPressMusic},
      {"ButtonLanguage", "PAUSE/language", {240, 120}, &UIWindowPause::ButtonPressLanguage},
      {"ButtonGameServices", "PAUSE/sign_in", {-240, 20}, &UIWindowPause::ButtonPressLogInOut},
      {"ButtonLeaderboard", "PAUSE/leaderboard", {0, 20}, &UIWindowPause::ButtonPressLeaderboard},
      {"ButtonAchievements", "PAUSE/achievements", {240, 20}, &UIWindowPause::ButtonPressAchievements},
      {"ButtonCloud", "PAUSE/cloud", {-240, -80}, &UIWindowPause::ButtonPressCloud},
      {"ButtonReset", "PAUSE/reset", {0, -80}, &UIWindowPause::ButtonPressResetStats},
      {"ButtonPrivacy", "PAUSE/privacy", {240, -80}, &UIWindowPause::ButtonPressPrivacyPolicy},
      {"ButtonShare", "PAUSE/share", {-240, -180}, &UIWindowPause::ButtonPressShare},
      {"ButtonMoreGames", "PAUSE/more_games", {0, -180}, &UIWindowPause::ButtonPressMoreGames},
      {"ButtonInstagram", "PAUSE/photos", {240, -180}, &UIWindowPause::ButtonPressInstagram},
      {"ButtonFacebook", "PAUSE/social", {240, -260}, &UIWindowPause::ButtonPressFacebook},
  };
  // Pairs each button with its handler until there is a component to bind to.
  std::vector<std::pair<Button*, void (UIWindowPause::*)()>> buttons;
  for (const Row& r : rows) buttons.push_back({MakeButton(f.box, r.name, r.key, r.at), r.op});
  // The names passed to find must match the table exactly, because the results are used without a
  // null test. Rename a row and its lookups together.
  auto find = [&](const char* name) { return engine::ui::UI::FindByName<Button>(f.box, name); };
  Text* autosave = Body(f.box, "PAUSE/autosaveoff", {-200, -262}, {520, 40});
  autosave->fontSize = 20;
  Text* version = Body(f.box, "", {-420, -320}, {120, 30});
  version->fontSize = 18;
  // A child of the language button, so it moves and hides with it.
  Text* language = UIBuilder::CreateText("TextLanguage", find("ButtonLanguage")->gameObject(), "", {60, 30});
  language->fontSize = 16;
  language->rectTransform()->SetAnchoredPosition({80, 20});
  // The window's component last: its creation reads the parts above.
  GameObject* go = f.root;
  // The references are set in the callback given to AddComponent and not after it returns, so code
  // that runs during the component's creation finds them filled.
  auto* w = go->AddComponent<UIWindowPause>([&](UIWindowPause& p) {
    UIWindowPause* w = &p;
  w->buttonObjectExitGame = find("ButtonExitGame")->gameObject();
  w->buttonObjectExitWave = find("ButtonExitWave")->gameObject();
  w->buttonObjectExitBattle = find("ButtonExitBattle")->gameObject();
  w->buttonObjectLanguage = find("ButtonLanguage")->gameObject();
  w->buttonAchievements = find("ButtonAchievements");
  w->buttonLeaderboard = find("ButtonLeaderboard");
  w->buttonGameServices = find("ButtonGameServices");
  w->buttonReset = find("ButtonReset");
  w->buttonImageGPG = find("ButtonGameServices")->GetComponent<Image>();
  w->imageSfx = find("ButtonSfx")->GetComponent<Image>();
  w->imageMusic = find("ButtonMusic")->GetComponent<Image>();
  w->textAutosave = autosave;
  w->textVersion = version;
  w->textLanguage = language;
  });
  for (auto& [b, op] : buttons) Bind(b, w, op);
  return go;
}

// --- Exit and reset ----------------------------------------------------------------------

GameObject* Exit(GameObject* parent, const char* name, const char* bodyKey, void (UIWindowExit::*yes)()) {
  // The three exit confirmations differ in canvas name, body text and the handler behind Yes; the
  // component class and the No handler are shared.
  Frame f = MakeFrame(name, parent, {640, 360}, "", GameWindowResources::kWindowSortingOrder + 2);
  Body(f.box, bodyKey, {0, 50});
  Button* yesButton = MakeButton(f.box, "ButtonYes", "NORMAL/yes", {-140, -110});
  Button* no = MakeButton(f.box, "ButtonNo", "NORMAL/no", {140, -110});
  auto* w = f.root->AddComponent<UIWindowExit>();
  Bind(yesButton, w, yes);
  Bind(no, w, &UIWindowExit::ButtonPressNo);
  return f.root;
}

// The reset button and the price text are handed to the component. Cancel is not, since its click
// is the one thing needed from it.
GameObject* ResetXP(GameObject* parent) {
  Frame f = MakeFrame("CanvasResetXP", parent, {640, 400}, "RESET/title", GameWindowResources::kWindowSortingOrder + 2);
  Body(f.box, "RESET/body", {0, 40});
  Text* price = Body(f.box, "", {0, -30}, {300, 50});
  price->fontSize = 30;
  Button* reset = MakeButton(f.box, "ButtonReset", "RESET/reset", {-140, -130});
  Button* cancel = MakeButton(f.box, "ButtonCancel", "NORMAL/cancel", {140, -130});
  auto* w = f.root->AddComponent<UIWindowResetXP>([&](UIWindowResetXP& p) {
    p.buttonReset = reset;
    p.textPrice = price;
  });
  Bind(reset, w, &UIWindowResetXP::ButtonPressReset);
  Bind(cancel, w, &UIWindowResetXP::ButtonPressCancel);
  return f.root;
}

// --- Cloud -------------------------------------------------------------------------------

struct CloudButton {
  // Plain pointers to text, here string literals. Copying a CloudButton copies the pointers, so
  // text built at run time would have to outlive the registered factory.
  const char* name;
  const char* key;
  void (UIWindowCloud::*op)();
};

// One builder for the whole cloud family; the table in Register() supplies the differences. isBar
// adds the progress bar and also sets shouldReset on the component.
GameObject* Cloud(GameObject* parent, const char* name, const char* bodyKey, std::vector<CloudButton> buttons,
                  bool isBar, bool secondText) {
  Frame f = MakeFrame(name, parent, {680, 380}, "CLOUD/title", GameWindowResources::kWindowSortingOrder + 4);
  Body(f.box, bodyKey, {0, 40});
  // Null when the window has no second line, and passed on as null, so code that writes
  // secondResetText has to allow for that.
  Text* second = secondText ? Body(f.box, "", {0, -30}, {560, 40}) : nullptr;
  if (isBar) {
    auto* back = UIBuilder::CreateImage("Bar", f.box, {480, 28});
    back->color = {0.1f, 0.08f, 0.06f, 1};
    back->rectTransform()->SetAnchoredPosition({0, -70});
    auto* fill = UIBuilder::CreateImage("Fill", back->gameObject(), {480, 28});
    fill->color = {0.35f, 0.75f, 0.3f, 1};
    // Filled makes the fill amount cut the image: 0.6 of 480 shows 288 units, with the dark back
    // visible behind the rest.
    fill->type = engine::ui::ImageType::Filled;
    fill->SetFillAmount(0.6f);
  }
  std::vector<Button*> made;
  // One button is centred; two land at -140 and 140. A third would be centred at 420, outside a
  // box that reaches 340 to each side, so more buttons need another layout.
  float x = buttons.size() == 1 ? 0.0f : -140.0f;
  for (const CloudButton& b : buttons) {
    made.push_back(MakeButton(f.box, b.name, b.key, {x, -125}));
    x += 280;
  }
  auto* w = f.root->AddComponent<UIWindowCloud>([&](UIWindowCloud& p) {
    p.shouldReset = isBar;
    p.secondResetText = second;
  });
  // made follows the order of buttons, so index i is the same button in both.
  for (size_t i = 0; i < buttons.size(); ++i) Bind(made[i], w, buttons[i].op);
  return f.root;
}

// A tutorial hint: a line of text over the battle that goes by itself.
GameObject* Hint(GameObject* parent, const char* name, const char* key, Vec2 at, float seconds) {
  // Order 85, so the windows of this file cover a hint. It has no blocker, button or component.
  GameObject* root = UIBuilder::CreateCanvas(name, GameWindowResources::kWindowSortingOrder - 5, parent)->gameObject();
  auto* box = UIBuilder::CreateImage("Box", root, {760, 80});
  box->color = {0.1f, 0.08f, 0.05f, 0.85f};
  // The backdrop itself takes no touches.
  box->raycastTarget = false;
  box->rectTransform()->SetAnchoredPosition(at);
  Text* t = UIBuilder::CreateText("Text", box->gameObject(), L::Get(key), {740, 70});
  t->fontSize = 26;
  t->color = {1, 0.9f, 0.6f, 1};
  // The countdown starts when the hint is built and takes the whole tree with it, so the returned
  // pointer must not be kept beyond that time.
  engine::Destroy(root, seconds);
  return root;
}

}  // namespace

// Must run before the first of these paths is requested.
void GameWindowResources::Register() {
  using R = engine::Resources;
  using W = UIWindowCloud;
  R::RegisterFactory(UIWindowPause::PATH, Pause);
  // Exit needs more than a parent, so a lambda supplies the rest; Pause and ResetXP already have
  // the factory's shape and are passed as they are.
  R::RegisterFactory(UIWindowExit::PATH_GAME, [](GameObject* p) {
                       return Exit(p, "CanvasExitGame", "EXIT/game", &UIWindowExit::ButtonPressYesGame);
                     });
  R::RegisterFactory(UIWindowExit::PATH_WAVE, [](GameObject* p) {
                       return Exit(p, "CanvasExitWave", "EXIT/wave", &UIWindowExit::ButtonPressYesWave);
                     });
  R::RegisterFactory(UIWindowExit::PATH_BATTLE, [](GameObject* p) {
                       return Exit(p, "CanvasExitBattle", "EXIT/battle", &UIWindowExit::ButtonPressYesBattle);
                     });
  R::RegisterFactory(UIWindowResetXP::PATH, ResetXP);
  R::RegisterFactory("Canvas/Tutorial/CanvasTutorial_SpeedButton", [](GameObject* p) {
    return Hint(p, "CanvasTutorial_SpeedButton", "TUTORIAL/hint_speed", {560, -340}, 8);
  });
  // This hint and the elephant hint share the place {0, 250}, so they would overlap if shown
  // together.
  R::RegisterFactory("Canvas/Tutorial/CanvasTutorial_FirstWaveArmy", [](GameObject* p) {
    return Hint(p, "CanvasTutorial_FirstWaveArmy", "TUTORIAL/hint_army", {0, 250}, 6);
  });
  R::RegisterFactory("Canvas/Tutorial/CanvasTutorial_FirstWaveElephants", [](GameObject* p) {
    return Hint(p, "CanvasTutorial_FirstWaveElephants", "TUTORIAL/hint_elephants", {0, 250}, 6);
  });
  struct Cw {
    const char* path;
    const char* name;
    const char* body;
    std::vector<CloudButton> buttons;
    // Passed on as isBar and secondText. Two neighbouring flags set by position: swapped values
    // would still compile.
    bool bar, second;
  };
  // close and cancel run the same handler and differ in object name and label.
  const CloudButton close{"ButtonClose", "NORMAL/close", &W::ButtonPressClose};
  const CloudButton cancel{"ButtonCancel", "NORMAL/cancel", &W::ButtonPressClose};
  const CloudButton restart{"ButtonRestart", "CLOUD/restart", &W::ButtonPressRestartGame};
  // Reset asks twice, with ButtonPressReset behind the first Yes and ConfirmReset behind the
  // second; load and save have one prompt each. The two bar windows have no buttons, so the player
  // cannot dismiss them from inside and code has to close them. After a load or a reset the one
  // button offered is restart.
  const std::vector<Cw> cloud = {
      {W::PATH_MENU, "CanvasCloudSave", "", {{"ButtonLoad", "CLOUD/load", &W::ButtonPressLoadCloud},
                                              {"ButtonSave", "CLOUD/save", &W::ButtonPressSaveCloud}}, false, false},
      {W::PATH_PROMPT_LOAD, "CanvasCloudSave_PromptLoad", "CLOUD/prompt_load",
       {{"ButtonYes", "NORMAL/yes", &W::ConfirmCloudLoad}, cancel}, false, false},
      {W::PATH_PROMPT_SAVE, "CanvasCloudSave_PromptSave", "CLOUD/prompt_save",
       {{"ButtonYes", "NORMAL/yes", &W::ConfirmCloudSave}, cancel}, false, false},
      {W::PATH_PROMPT_RESET, "CanvasCloudSave_PromptReset", "CLOUD/prompt_reset",
       {{"ButtonYes", "NORMAL/yes", &W::ButtonPressReset}, cancel}, false, false},
      {W::PATH_CONFIRM_RESET, "CanvasCloudSave_ConfirmReset", "CLOUD/confirm_reset",
       {{"ButtonYes", "NORMAL/yes", &W::ConfirmReset}, cancel}, false, false},
      {W::PATH_BAR_LOADING, "CanvasCloudSave_BarLoading", "CLOUD/loading", {}, true, false},
      {W::PATH_BAR_SAVING, "CanvasCloudSave_BarSaving", "CLOUD/saving", {}, true, false},
      {W::PATH_RESULT_LOAD_OK, "CanvasCloudSave_ResultLoadOK", "CLOUD/result_load", {restart}, false, true},
      {W::PATH_RESULT_SAVE_OK, "CanvasCloudSave_ResultSaveOK", "CLOUD/result_save", {close}, false, false},
      {W::PATH_RESULT_RESET, "CanvasCloudSave_ResultReset", "CLOUD/result_reset", {restart}, false, true},
      {W::PATH_RESULT_ERROR, "CanvasCloudSave_ResultError", "CLOUD/result_error", {close}, false, false},
      {W::PATH_RESULT_ERROR_EXIST, "CanvasCloudSave_ResultErrorExist", "CLOUD/result_error_exist", {close}, false,
       false},
  };
  // c is captured by value: the table is gone when Register() returns, while the factories live
  // on.
  for (const Cw& c : cloud)
    R::RegisterFactory(c.path, [c](GameObject* p) { return Cloud(p, c.name, c.body, c.buttons, c.bar, c.second); });
}

}  // namespace castra
