#pragma once
// Chooses and stores the language of the game's texts. At creation it takes the stored
// choice, or the device's language, falling back to English when that is not offered;
// the choice is stored at once. One persistent object of the start-up scenes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "state/GameLanguage.h"

namespace castra {

class TranslationsController : public engine::Component {
 public:
  static constexpr const char* SELECTED_LANGUAGE = "selectedLanguage";
  static constexpr const char* kEnglish = "en";

  engine::Ref<GameLanguage> currentLanguage;
  std::vector<engine::Ref<GameLanguage>> languagesAndroid, languagesIOS, languages;
  bool systemLanguageNotFound = false;
  std::map<std::string, engine::Ref<GameLanguage>> languageKeyTable, systemLanguageTable;

  void ChangeLanguageByKey(const std::string& languageKey);
  GameLanguage* GetLanguageFromKey(const std::string& key);
  GameLanguage* GetLanguageFromSystem(const std::string& systemLanguage);
  static void CreateLanguageSelectionInstance();

  // The offered languages from data ("Data/GameLanguages"), owned by `owner`'s lifetime.
  static std::vector<std::unique_ptr<GameLanguage>> LoadLanguages();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::unique_ptr<GameLanguage>> owned_;
};

}  // namespace castra
