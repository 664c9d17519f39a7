/*
 * Loads the offered languages, picks one and makes it current for the whole game. Awake fills two
 * lookup tables, by language key and by system language name, and must do so before choosing,
 * since both lookups and their English fallback read them. Every change then goes through
 * ChangeLanguageByKey, which updates the localization, the injector and the store together.
 */
#include "state/TranslationsController.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/data/DataFile.h"
#include "engine/i18n/Localization.h"
#include "framework/LanternInjector.h"

namespace castra {

std::vector<std::unique_ptr<GameLanguage>> TranslationsController::LoadLanguages() {
  std::vector<std::unique_ptr<GameLanguage>> out;
  engine::DataFile f = engine::DataFile::Load("Data/GameLanguages");
  const engine::JsonValue& list = f.root()["languages"];
  if (f.ok() && list.IsArray()) {
    for (size_t i = 0; i < list.size(); ++i) {
      const engine::JsonValue& e = list[i];
      auto l = std::make_unique<GameLanguage>();
      l->flagLabel = e["flagLabel"].AsString();
      l->languageKey = e["languageKey"].AsString();
      l->systemLanguage = e["systemLanguage"].AsString();
      l->languageWindowFont = e["languageWindowFont"].AsString();
      if (l->languageKey.empty()) {
        f.Problem("languages/" + std::to_string(i) + "/languageKey", "missing; the entry is skipped");
        continue;
      }
      out.push_back(std::move(l));
    }
  }
  // Covers a file that did not load, a list that is not an array, and a list whose entries were
  // all skipped for want of a key.
  if (out.empty()) {  // English is always offered
    auto l = std::make_unique<GameLanguage>();
    l->flagLabel = "English";
    l->languageKey = kEnglish;
    l->systemLanguage = "English";
    out.push_back(std::move(l));
  }
  return out;
}

void TranslationsController::Awake() {
  // Languages already given are used as they are; otherwise `owned_` keeps the loaded objects
  // alive while the lists and tables refer to them.
  if (languagesAndroid.empty()) {
    owned_ = LoadLanguages();
    for (auto& l : owned_) languagesAndroid.push_back(l.get());
  }
  languages = languagesAndroid;
  for (auto& l : languages) {
    if (!l) continue;
    // When two entries share a key or a system language, the later one wins in that table, though
    // both stay in `languages`.
    languageKeyTable[l->languageKey] = l;
    systemLanguageTable[l->systemLanguage] = l;
  }
  GameLanguage* chosen = engine::Prefs::HasKey(SELECTED_LANGUAGE)
                             ? GetLanguageFromKey(engine::Prefs::GetString(SELECTED_LANGUAGE, kEnglish))
                             : GetLanguageFromSystem(engine::Device::Info().systemLanguage);
  if (chosen) ChangeLanguageByKey(chosen->languageKey);
  gameObject()->SetDontDestroyOnLoad(true);
  LanternInjector::the().SetObject<TranslationsController>(this);
}

void TranslationsController::OnDestroy() {
  // Removes the registration only if it is this object's, so destroying a second instance does not
  // unregister the one in use.
  if (LanternInjector::the().InjectInstance<TranslationsController>() == this)
    LanternInjector::the().RemoveObject<TranslationsController>();
}

// Returns null only when neither the key nor English has an entry.
GameLanguage* TranslationsController::GetLanguageFromKey(const std::string& key) {
  if (auto it = languageKeyTable.find(key); it != languageKeyTable.end() && it->second) return it->second.get();
  auto en = languageKeyTable.find(kEnglish);
  return en != languageKeyTable.end() ? en->second.get() : nullptr;
}

GameLanguage* TranslationsController::GetLanguageFromSystem(const std::string& systemLanguage) {
  if (auto it = systemLanguageTable.find(systemLanguage); it != systemLanguageTable.end() && it->second)
    return it->second.get();
  systemLanguageNotFound = true;
  return GetLanguageFromKey(kEnglish);
}

// An unknown key selects English, and it is the key of the language found that is stored, not the
// one asked for. When nothing is found, the current language and the store stay as they were.
void TranslationsController::ChangeLanguageByKey(const std::string& languageKey) {
  GameLanguage* l = GetLanguageFromKey(languageKey);
  if (!l) return;
  currentLanguage = l;
  engine::Localization::SetLanguage(l->languageKey);
  LanternInjector::the().SetObject<GameLanguage>(l);
  engine::Prefs::SetString(SELECTED_LANGUAGE, l->languageKey);
  engine::Prefs::Save();
}

void TranslationsController::CreateLanguageSelectionInstance() { engine::Resources::Instantiate("Windows/CanvasLanguage"); }

}  // namespace castra
