/*
 * Drives the pause window from freeze to resume. Awake freezes time, fits the buttons to the
 * current screen and sign-in state, takes a layer slot and registers the window in the injector.
 * While it is open, Update polls the back key and the sign-in state, and the button handlers flip
 * saved preferences, call services or open further windows on top. Resume undoes the freeze and
 * gives back the slot before the window is destroyed. References and services are tested before
 * use, so a missing one skips its own step.
 */
#include "ui/UIWindowPause.h"

#include <cctype>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/Settings.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "services/ILanternEngineSocial.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
// Looked up on each call rather than cached, and may be null; SignedIn then reports false, so the
// window shows its signed-out state.
ILanternEngine* Engine() { return LanternInjector::the().InjectInstance<ILanternEngine>(); }
bool SignedIn() {
  ILanternEngine* e = Engine();
  return e && e->GameServicesIsLogged();
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void Open(const char* path) { engine::Resources::Instantiate(path); }
}  // namespace

void UIWindowPause::Awake() {
  auto& inj = LanternInjector::the();
  sfxUIController = inj.InjectInstance<SfxUIController>();
  musicController = inj.InjectInstance<MusicController>();
  timeController = inj.InjectInstance<TimeController>();
  uiLayersController = inj.InjectInstance<UILayersController>();
  if (TimeController* t = timeController.get()) t->FreezeGame();
  SetExitButtons();
  UpdateGameServices();
  if (engine::ui::Text* t = textLanguage.get()) {
    std::string label = engine::Localization::CurrentLanguageCode();
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold. A code of "en" becomes "EN"; an empty code falls back
    // to the language name on the next line.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    t->text = label.empty() ? engine::Localization::CurrentLanguage() : label;
  }
  if (engine::ui::Text* t = textVersion.get()) t->text = "v" + engine::Device::Info().appVersion;
  UpdateSoundImages();
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), true);
  inj.SetObject<UIWindowPause>(this);
}

void UIWindowPause::Start() {}

// The registration is removed only if it still points to this window, so destroying an old
// instance can't drop the entry of a newer one.
void UIWindowPause::OnDestroy() {
  if (LanternInjector::the().InjectInstance<UIWindowPause>() == this) LanternInjector::the().RemoveObject<UIWindowPause>();
}

// Sets the shared defaults first, then lets the screen hide what doesn't apply, so the order
// matters. With the tutorial step done, Upgrade leaves the language button, UpgradeStarted leaves
// the wave exit, and other screens leave the battle exit. The exit-game button is only ever hidden
// here, so on Upgrade it keeps whatever state the scene gave it.
void UIWindowPause::SetExitButtons() {
  const bool tutorialDone = PlayerPrefsController::tutorialSteps[26];
  const WorldScreen screen = MainController::worldScreen;
  Show(buttonObjectExitBattle, tutorialDone);
  Show(buttonObjectExitWave, tutorialDone);
  Show(buttonObjectLanguage, tutorialDone && screen == WorldScreen::Upgrade);
  switch (screen) {
    case WorldScreen::Upgrade:
      Show(buttonObjectExitBattle, false);
      Show(buttonObjectExitWave, false);
      break;
    case WorldScreen::UpgradeStarted:
      Show(buttonObjectExitGame, false);
      Show(buttonObjectExitBattle, false);
      break;
    default:
      Show(buttonObjectExitGame, false);
      Show(buttonObjectExitWave, false);
      break;
  }
}

// Stores the sign-in state in `gpgEnabled`, which Update compares with the live state to decide
// when to redraw. Sprite index 0 is the "on" picture and 1 the "off" one, so a signed-out player
// gets `spritesGPG[1]`. Reset also needs the tutorial step and the Upgrade screen, because being
// signed in is not enough.
void UIWindowPause::UpdateGameServices() {
  gpgEnabled = SignedIn();
  if (auto* b = buttonAchievements.get()) b->SetInteractable(gpgEnabled);
  if (auto* b = buttonLeaderboard.get()) b->SetInteractable(gpgEnabled);
  if (auto* img = buttonImageGPG.get()) img->sprite = spritesGPG[gpgEnabled ? 0 : 1];
  if (auto* t = textAutosave.get()) {
    t->text = engine::Localization::Get(gpgEnabled ? autosaveOnKey : autosaveOffKey);
    t->color = gpgEnabled ? autosaveOnColorValue : autosaveOffColorValue;
  }
  if (auto* b = buttonReset.get())
    b->SetInteractable(PlayerPrefsController::tutorialSteps[26] && gpgEnabled &&
                       MainController::worldScreen == WorldScreen::Upgrade);
}

void UIWindowPause::UpdateSoundImages() {
  if (auto* img = imageMusic.get()) img->sprite = spriteMusic[PlayerPrefsController::isMusic ? 0 : 1];
  if (auto* img = imageSfx.get()) img->sprite = spriteSfx[PlayerPrefsController::isSfx ? 0 : 1];
}

void UIWindowPause::Update() {
  if (resumed_) return;
  // The stack is asked whether the back key belongs to this window's layer, so the key isn't read
  // directly here. After resuming, the method returns at once because the window is already marked
  // for destruction.
  if (UILayersController* stack = uiLayersController.get(); stack && stack->BackKeyFor(layer)) {
    ButtonPressResume();
    return;
  }
  if (SignedIn() != gpgEnabled) UpdateGameServices();
}

void UIWindowPause::Play(SfxUI sound) {
  if (SfxUIController* s = sfxUIController.get()) s->PlaySound(sound);
}

// The offer is requested only on the Upgrade screen, and before time is unfrozen. The slot is
// closed before the object is destroyed, so the stack isn't left holding a layer whose window is
// gone.
void UIWindowPause::ButtonPressResume() {
  if (resumed_) return;  // a second press in the same frame must not close another window
  resumed_ = true;
  Play(SfxUI::ClickClose);
  if (MainController::worldScreen == WorldScreen::Upgrade)
    if (auto* main = LanternInjector::the().InjectInstance<MainController>()) main->ShowOffer();
  if (TimeController* t = timeController.get()) t->UnfreezeGame();
  if (UILayersController* stack = uiLayersController.get()) stack->CloseOwnLayer(layer);
  engine::Destroy(gameObject());
}

// The pause window is neither closed nor unfrozen by the exit buttons; the confirmation decides
// its fate. The paths here and in the two handlers below repeat the `PATH_` constants of
// UIWindowExit, so a renamed asset must be changed in both places.
void UIWindowPause::ButtonPressExitGame() {
  Play(SfxUI::ClickDefault);
  Open("Windows/CanvasExitGame");
}

void UIWindowPause::ButtonPressExitWave() {
  Play(SfxUI::ClickDefault);
  Open("Windows/CanvasExitWave");
}

void UIWindowPause::ButtonPressExitBattle() {
  Play(SfxUI::ClickDefault);
  Open("Windows/CanvasExitBattle");
}

void UIWindowPause::ButtonPressResetStats() { Open("Windows/CanvasCloudSave_PromptReset"); }

// The flag flips first, and everything after it reads the new value. Starting from on, `isSfx`
// becomes false, analytics gets "OFF", the preference is saved, and the image takes
// `spriteSfx[1]`.
void UIWindowPause::ButtonPressSfx() {
  PlayerPrefsController::isSfx = !PlayerPrefsController::isSfx;
  if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>())
    a->SetUserProp("SFX_Enable", PlayerPrefsController::isSfx ? "ON" : "OFF");
  PlayerPrefsController::SaveSoundPrefs();
  UpdateSoundImages();
  if (SfxUIController* s = sfxUIController.get()) s->CheckScenarioSfx();
  Play(SfxUI::ClickDefault);
}

void UIWindowPause::ButtonPressMusic() {
  PlayerPrefsController::isMusic = !PlayerPrefsController::isMusic;
  if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>())
    a->SetUserProp("Music_Enable", PlayerPrefsController::isMusic ? "ON" : "OFF");
  PlayerPrefsController::SaveSoundPrefs();
  if (MusicController* m = musicController.get()) m->SetStatus(true, false, -1);
  UpdateSoundImages();
  Play(SfxUI::ClickDefault);
}

void UIWindowPause::ButtonPressLanguage() { Open("Windows/CanvasLanguage"); }

// The outcome isn't read here. When the sign-in state really changes, Update sees that it differs
// from `gpgEnabled` and redraws the dependent buttons.
void UIWindowPause::ButtonPressLogInOut() {
  if (ILanternEngine* e = Engine()) e->GameServicesLogInOut();
}

void UIWindowPause::ButtonPressLeaderboard() {
  Play(SfxUI::ClickDefault);
  if (ILanternEngine* e = Engine()) e->ShowLeaderboard(0, true);
}

void UIWindowPause::ButtonPressAchievements() {
  Play(SfxUI::ClickDefault);
  if (ILanternEngine* e = Engine()) e->ShowAchievement();
}

// A signed-out press only starts the sign-in and opens nothing, so the player has to press again
// once signed in to reach the cloud menu.
void UIWindowPause::ButtonPressCloud() {
  Play(SfxUI::ClickDefault);
  if (SignedIn()) Open("Windows/CanvasCloudSave");
  else if (ILanternEngine* e = Engine()) e->GameServicesLogIn();
}

void UIWindowPause::ButtonPressPrivacyPolicy() {
  Play(SfxUI::ClickDefault);
  Open("CanvasPrivacyPost");
}

// Analytics and sharing are looked up separately, so a missing analytics service doesn't stop the
// share.
void UIWindowPause::ButtonPressShare() {
  if (auto* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("shareWave", {{"currentWave", std::to_string(PlayerPrefsController::playerWave())}});
  Play(SfxUI::ClickDefault);
  if (auto* social = LanternInjector::the().InjectInstance<ILanternEngineSocial>()) social->ShareAllMedia();
}

void UIWindowPause::ButtonPressMoreGames() {
  Play(SfxUI::ClickDefault);
  if (auto* social = LanternInjector::the().InjectInstance<ILanternEngineSocial>()) social->MoreGames();
}

void UIWindowPause::ButtonPressInstagram() { engine::Links::Open(engine::Settings::GetOr("photos_page_url", kPhotosPage)); }

void UIWindowPause::ButtonPressFacebook() {
  // A desktop has no social-network app to hand the page to: the web address it is.
  engine::Links::Open(engine::Settings::GetOr("social_page_url", kSocialPage));
}

}  // namespace castra
