#pragma once
namespace castra {

// The language window, as far as the main scene's start-up needs it: a language change
// reloads "MainScene", and that one load must not restart the tutorial.
class UISelectLanguage {
 public:
  // Set by a language change just before the reload; the main controller clears it.
  static inline bool ChangedLanguage = false;
};

}  // namespace castra
