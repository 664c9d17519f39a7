#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "interface/SfxUI.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class MusicController;
class SfxUIController;
class TimeController;
class UILayersController;

// The pause window of the main scene: it freezes the game while it is open and gathers
// the settings and side services: resume, leaving the game, the wave or the battle, the
// sound and music switches, language, game-services sign-in with achievements,
// leaderboard and cloud saves, the reset of the saved game, privacy, sharing and links.
// Only resume ends the freeze; the exit windows end the pause their own way. It is
// registered while it exists, so the exit-wave confirmation can destroy it.
class UIWindowPause : public engine::Component {
 public:
  // `parts` fills the scene references before the window's creation reads them.
  explicit UIWindowPause(const std::function<void(UIWindowPause&)>& parts = {}) {
    if (parts) parts(*this);
  }
  static constexpr const char* PATH = "Windows/CanvasPauseGoogle";
  static constexpr const char* autosaveOnKey = "PAUSE/autosaveon";
  static constexpr const char* autosaveOffKey = "PAUSE/autosaveoff";
  // The social pages; installation settings override them.
  static constexpr const char* kPhotosPage = "https://example.com/castra/photos";
  static constexpr const char* kSocialPage = "https://example.com/castra/social";

  engine::Ref<engine::GameObject> buttonObjectExitGame, buttonObjectExitBattle, buttonObjectExitWave,
      buttonObjectLanguage;
  engine::Ref<engine::ui::Text> textLanguage;
  engine::Ref<engine::ui::Button> buttonAchievements, buttonLeaderboard, buttonGameServices, buttonReset;
  engine::Ref<engine::ui::Image> buttonImageGPG;
  std::array<std::string, 2> spritesGPG{"UI/Pause/gpg_on", "UI/Pause/gpg_off"};
  engine::Ref<engine::ui::Image> imageSfx, imageMusic;
  std::array<std::string, 2> spriteSfx{"UI/Pause/sfx_on", "UI/Pause/sfx_off"};
  std::array<std::string, 2> spriteMusic{"UI/Pause/music_on", "UI/Pause/music_off"};
  engine::Ref<engine::ui::Text> textAutosave, textVersion;
  engine::Color autosaveOnColorValue{0.298f, 0.925f, 0.011f, 1};
  engine::Color autosaveOffColorValue{0.984f, 0.87f, 0.07f, 1};
  bool gpgEnabled = false;
  UILayer layer;
  engine::Ref<SfxUIController> sfxUIController;
  engine::Ref<MusicController> musicController;
  engine::Ref<TimeController> timeController;
  engine::Ref<UILayersController> uiLayersController;

  void ButtonPressResume();
  void ButtonPressExitGame();
  void ButtonPressExitWave();
  void ButtonPressExitBattle();
  void ButtonPressResetStats();
  void ButtonPressSfx();
  void ButtonPressMusic();
  void ButtonPressLanguage();
  void ButtonPressLogInOut();
  void ButtonPressLeaderboard();
  void ButtonPressAchievements();
  void ButtonPressCloud();
  void ButtonPressPrivacyPolicy();
  void ButtonPressShare();
  void ButtonPressMoreGames();
  void ButtonPressInstagram();
  void ButtonPressFacebook();

  // Redraws the sign-in state and what depends on it.
  void UpdateGameServices();
  void UpdateSoundImages();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Play(SfxUI sound);
  void SetExitButtons();
  bool resumed_ = false;
};

}  // namespace castra
