/*
 * Drives the dialog windows and the layer stack through a simulated world and checks that a
 * dialog, however it ends, gives up its own slot and no other. The fixture puts the stack and the
 * time controller on one object and makes a plain object the base layer at index 0, so the first
 * window pushed gets index 1. Tests create dialogs through static factories, advance frames, then
 * look at the stack, the time scale and weak references to the dialog objects. Start needs a frame
 * to run and destruction shows only after a frame ends, so where a step stands among the checks
 * matters.
 */
#include <string>
#include <vector>

#include "interface/TimeController.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "interface/InterfaceResources.h"
#include "interface/SfxUIController.h"
#include "interface/UIGenericDialog.h"
#include "interface/UIInteractableDialog.h"
#include "interface/UILayersController.h"
#include "interface/UIWindowStackeable.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::GameObject;

class DialogsTest : public test::TestWorld {
 protected:
  // Templates are registered before a dialog is created, because the factories build their windows
  // from registered paths. The base layer comes last, since it needs both the stack and its
  // object.
  DialogsTest() {
    engine::Localization::Reset();
    InterfaceResources::Register();
    GameObject* root = world.CreateObject("Interface");
    stack = root->AddComponent<UILayersController>();
    time = root->AddComponent<TimeController>();
    base = world.CreateObject("Base");
    stack->SetBaseLayer(base);
  }
  // The injected key is seen in the next frame, so the helper runs that frame too. An object
  // destroyed at the end of it is already gone when the helper returns.
  void PressBack() {
    engine::Input::InjectBackKey();
    Step();
  }
  // Pushes a bare object that has no component to answer the back key, so it stays open when
  // PressBack runs.
  GameObject* Window(const std::string& name) {
    GameObject* w = world.CreateObject(name);
    stack->AddLayer(w);
    return w;
  }
  float scale() const { return engine::Time::timeScale(); }

  UILayersController* stack = nullptr;
  TimeController* time = nullptr;
  GameObject* base = nullptr;
  // Filled by callbacks in the order they run, which lets a test compare the order as well as the
  // number of calls.
  std::vector<std::string> events;
};

TEST_F(DialogsTest, CloseableDialogPushesTranslatesAndClosesOnTheBackKey) {
  UIGenericDialog* d = UIGenericDialog::CreateGenericDialogCloseable("INTERNET/required");
  ASSERT_NE(d, nullptr);
  // The weak reference turns false once the object is destroyed, so it can still be tested when
  // the raw pointer d no longer may be used.
  engine::Ref<GameObject> go = d->gameObject();
  EXPECT_EQ(stack->currentLayer(), d->layer);
  EXPECT_EQ(d->layer.index, 1);
  // A closeable dialog carries -1 here, where a timed one carries its lifetime in seconds.
  EXPECT_EQ(d->closeTime, -1.0f);
  EXPECT_EQ(d->middleText->text, engine::Localization::Get("INTERNET/required"));
  // Without this check a lookup that hands back its own key would pass the comparison above
  // untranslated.
  EXPECT_NE(d->middleText->text, "INTERNET/required");
  EXPECT_EQ(d->windowTransform->size(), (engine::Vec2{350, 200}));
  // Both callbacks note the layer index at the moment they run: 1 means the dialog still holds its
  // slot, 0 means the slot has been closed.
  d->OnGenericDialogClosedEvent.AddListener([this] { events.push_back("event " + std::to_string(stack->currentLayerIndex)); });
  d->onCloseDialog.AddCallback([this] { events.push_back("signal " + std::to_string(stack->currentLayerIndex)); });
  Run(5);
  EXPECT_TRUE(go) << "a closeable dialog waits for the player";
  PressBack();
  // The event runs before the slot closes, the signal after.
  EXPECT_EQ(events, (std::vector<std::string>{"event 1", "signal 0"}));
  EXPECT_FALSE(go) << "destroyed at the end of the frame";
  EXPECT_TRUE(stack->onBaseLayer());
}

TEST_F(DialogsTest, CloseButtonClosesOnce) {
  UIGenericDialog* d = UIGenericDialog::CreateGenericDialogCloseable("INTERNET/required");
  // Pushed second, so the dialog holds slot 1 and this window slot 2. One close brings the index
  // from 2 to 1; a second one would bring it to 0 and take this window too.
  GameObject* other = Window("Other");
  int closes = 0;
  d->onCloseDialog.AddCallback([&] { ++closes; });
  Step();
  auto* button = engine::ui::UI::FindByName<engine::ui::Button>(d->gameObject(), "ButtonClose");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->Press());
  // No frame has run since the press, so d still exists and the call is valid.
  d->ButtonClose();  // a second press in the same frame
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(stack->currentLayerIndex, 1) << "one slot closed, and it was the dialog's";
  EXPECT_TRUE(other->activeSelf());
}

TEST_F(DialogsTest, CloseableDialogUnderAnotherWindowIgnoresTheBackKey) {
  UIGenericDialog* d = UIGenericDialog::CreateGenericDialogCloseable("INTERNET/required");
  engine::Ref<GameObject> go = d->gameObject();
  GameObject* above = Window("Above");
  Step();
  PressBack();
  EXPECT_TRUE(go);
  EXPECT_TRUE(above->activeSelf());
  EXPECT_EQ(stack->currentLayerIndex, 2);
}

TEST_F(DialogsTest, TimedDialogClosesInUnscaledTimeAndIgnoresTheBackKey) {
  // The second pass runs at scale 0, where a timer on scaled time would never end.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    engine::Time::SetTimeScale(timeScale);
    UIGenericDialog* d = UIGenericDialog::CreateGenericDialogTimed("INTERNET/required");
    ASSERT_NE(d, nullptr);
    engine::Ref<GameObject> go = d->gameObject();
    EXPECT_EQ(d->closeTime, 1.0f);
    EXPECT_EQ(d->windowTransform->size(), (engine::Vec2{500, 100}));
    Step();  // Start
    PressBack();
    EXPECT_TRUE(go);
    // Nine steps of 0.1 s after the two frames above still fall short of the 1 s lifetime; the
    // next 0.2 s passes it.
    RunSeconds(0.9f, 0.1f);
    EXPECT_TRUE(go);
    RunSeconds(0.2f, 0.1f);
    EXPECT_FALSE(go) << "a little more than 1 s";
    EXPECT_TRUE(stack->onBaseLayer());
  }
}

// A timed dialog that ends while another window stands above it closes its own slot: the
// window above stays open and on top, and the back key still reaches it.
TEST_F(DialogsTest, TimedDialogClosesItsOwnSlotNotTheTopOne) {
  UIGenericDialog* d = UIGenericDialog::CreateGenericDialogTimed("INTERNET/required", 0.5f);
  engine::Ref<GameObject> go = d->gameObject();
  GameObject* pause = world.CreateObject("Pause");
  // Adding the component pushes the window by itself, with no AddLayer call: it takes slot 2 above
  // the dialog in slot 1.
  auto* win = pause->AddComponent<UIWindowStackeable>();
  RunSeconds(0.7f, 0.1f);
  EXPECT_FALSE(go);
  EXPECT_TRUE(pause->activeSelf());
  // Removing slot 1 moves the pause window down from 2 to 1. Its own record still says 2, so that
  // stored index does not tell where the window stands now.
  EXPECT_EQ(stack->currentLayerIndex, 1);
  EXPECT_EQ(stack->currentLayer().instance.get(), pause);
  PressBack();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(stack->onBaseLayer());
  EXPECT_EQ(win->layer.index, 2) << "its record keeps the slot it was pushed to";
}

TEST_F(DialogsTest, FreezingDialogFreezesAtStartAndRestoresOnClose) {
  // Fast speed gives scale 2, so a restored scale can be told from a plain reset to 1.
  time->SetFastSpeed();
  UIGenericDialog* d = UIGenericDialog::CreateGenericDialogCloseable("INTERNET/required", 350, 200, true);
  EXPECT_EQ(scale(), 2.0f) << "the flag is set after creation: freezing waits for Start";
  Step();
  EXPECT_EQ(scale(), 0.0f);
  d->ButtonClose();
  EXPECT_EQ(scale(), 2.0f);
}

TEST_F(DialogsTest, FreezingDialogOverAFrozenGameKeepsTheSavedScale) {
  time->SetFastSpeed();
  // This saves 2 and sets the scale to 0. If the dialog's own freeze saved the scale again, it
  // would store 0 and closing would leave the game frozen.
  time->FreezeGame();
  auto* d = UIInteractableDialog::CreateGenericDialogInteractable("TAVERN/ui_reset", "TAVERN/ui_reset_confirm",
                                                                   "TAVERN/ui_reset", "NORMAL/cancel", 350, 250, true);
  Step();
  EXPECT_EQ(time->freezedTimescale, 2.0f);
  d->ButtonAccept();
  EXPECT_EQ(scale(), 2.0f);
}

TEST_F(DialogsTest, ConfirmationAnswersOnceThroughItsButtonsOrTheBackKey) {
  enum How { Accept, Cancel, Back };
  // A new dialog is built in each pass, because an answer destroys it. The back key counts as a
  // cancel, so Back and Cancel expect the same counts: accepted 0, cancelled 1.
  for (How how : {Accept, Cancel, Back}) {
    SCOPED_TRACE(how);
    auto* d = UIInteractableDialog::CreateGenericDialogInteractable("TAVERN/ui_reset", "TAVERN/ui_reset_confirm",
                                                                     "TAVERN/ui_reset", "NORMAL/cancel");
    ASSERT_NE(d, nullptr);
    engine::Ref<GameObject> go = d->gameObject();
    EXPECT_EQ(d->windowTransform->size(), (engine::Vec2{350, 250}));
    EXPECT_EQ(d->acceptText->text, engine::Localization::Get("TAVERN/ui_reset"));
    EXPECT_EQ(d->cancelText->text, engine::Localization::Get("NORMAL/cancel"));
    EXPECT_EQ(d->middleText->text, engine::Localization::Get("TAVERN/ui_reset_confirm"));
    int accepted = 0, cancelled = 0;
    d->onAcceptDialog.AddSingleCallback([&] { ++accepted; });
    d->onCancelDialog.AddSingleCallback([&] { ++cancelled; });
    Step();
    if (how == Back) {
      PressBack();
    } else {
      const char* name = how == Accept ? "ButtonAccept" : "ButtonCancel";
      GameObject* button = engine::ui::UI::FindObjectByName(go.get(), name);
      EXPECT_TRUE(engine::ui::UI::Tap(button));
      // In the Cancel pass this tries to turn the answer round, in the Accept pass to give it
      // twice. It comes before the step, while d still exists.
      d->ButtonAccept();  // too late: it has answered
      Step();
    }
    EXPECT_EQ(accepted, how == Accept ? 1 : 0);
    EXPECT_EQ(cancelled, how == Accept ? 0 : 1);
    EXPECT_FALSE(go);
    EXPECT_TRUE(stack->onBaseLayer());
  }
}

TEST_F(DialogsTest, SubtitledConfirmation) {
  auto* d = UIInteractableDialog::CreateGenericSubtitledDialogInteractable(
      "TAVERN/ui_reset", "TAVERN/ui_reset_confirm", "EVENT/stv_retry", "TAVERN/ui_reset", "NORMAL/cancel");
  ASSERT_NE(d, nullptr);
  // Asserted rather than expected, because the next check dereferences it.
  ASSERT_TRUE(d->subtitleText);
  EXPECT_EQ(d->subtitleText->text, "Retry for free during the festival");
  EXPECT_EQ(d->windowTransform->size(), (engine::Vec2{350, 320}));
}

TEST_F(DialogsTest, StackableWindowPushesOnceAndClosesWithItsSound) {
  // The closing sound is looked up below, so effects must be on. The flag is static and outlives
  // the test, hence the reset at the end.
  PlayerPrefsController::isSfx = true;
  auto* sfx = world.CreateObject("Sfx")->AddComponent<SfxUIController>();
  time->SetFastSpeed();
  GameObject* go = world.CreateObject("Chest");
  // The true argument makes the window freeze the game. It acts at once, with no step needed,
  // whereas the freezing dialogs wait for Start.
  auto* win = go->AddComponent<UIWindowStackeable>(true);
  EXPECT_EQ(stack->currentLayer(), win->layer);
  EXPECT_EQ(scale(), 0.0f);
  PressBack();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(scale(), 2.0f);
  EXPECT_EQ(engine::AudioSystem::Of(world).LastPlayed()->clip, sfx->sfxClickClose.name());
  // Activating the object again brings back the window but not its slot: the push belongs to the
  // component's creation.
  go->SetActive(true);
  EXPECT_TRUE(stack->onBaseLayer()) << "reactivated, it does not push again";
  PlayerPrefsController::isSfx = false;
}

TEST_F(DialogsTest, EveryDialogTemplateBuilds) {
  for (const char* path : {UIGenericDialog::DIALOG_PATH_CLOSEABLE, UIGenericDialog::DIALOG_PATH_TIMED,
                           UIInteractableDialog::DIALOG_PATH_INTERACTEABLE,
                           UIInteractableDialog::DIALOG_SUBTITLED_PATH_INTERACTEABLE}) {
    SCOPED_TRACE(path);
    GameObject* go = engine::Resources::Instantiate(path);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->GetComponent<UIGenericDialog>() || go->GetComponent<UIInteractableDialog>());
  }
  // Each template pushes its own layer when it is built and none is closed here, so four templates
  // leave the index at 4.
  EXPECT_EQ(stack->currentLayerIndex, 4);
  EXPECT_EQ(log.Errors(), 0u);
}

}  // namespace
}  // namespace castra
