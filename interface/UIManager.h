#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/Window.h"

namespace castra {

// The registry of the main menus: each menu window is created from its template on first
// use, as a child of the registry's object, and afterwards only reactivated, so it keeps
// its state between openings. Opening neither pushes a layer nor initialises the window:
// the window's own component does both.
// It never destroys a menu window.
class UIManager : public engine::Component {
 public:
  static constexpr const char* windowsPath = "UI/";

  // Loaded templates by window name (the template's resource path).
  std::map<std::string, std::string> windows;
  // The one live instance of each window.
  std::map<Window, engine::Ref<engine::GameObject>> instantiatedWindows;

  void LoadAll();
  // False (logged) when no template is registered under the name.
  bool LoadWindow(const std::string& name);
  // The window's object, activated; null (logged) when it has no template.
  engine::GameObject* OpenWindow(Window window);
  engine::GameObject* Instantiate(Window window);

  void Awake() override;
};

}  // namespace castra
