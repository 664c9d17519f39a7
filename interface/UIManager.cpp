/*
 * Creates menu windows on demand and keeps one live object for each. Awake publishes the registry
 * and records the paths of the templates that exist. OpenWindow reactivates a live instance or
 * falls through to Instantiate, which turns the window into a name, the name into a path, and tags
 * the new object with its identity.
 */
#include "interface/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/LanternInjector.h"
#include "interface/UIMenu.h"

namespace castra {

void UIManager::Awake() {
  LanternInjector::the().SetObject<UIManager>(this);
  LoadAll();
}

void UIManager::LoadAll() {
  // A scene has only some of the menus; a missing one is reported when it is opened.
  for (int i = 0; i < kWindowCount; ++i) {
    const std::string name(WindowName(static_cast<Window>(i)));
    // Checked first because LoadWindow logs an error for a missing template.
    if (engine::Resources::HasFactory(windowsPath + name)) LoadWindow(name);
  }
}

bool UIManager::LoadWindow(const std::string& name) {
  const std::string path = windowsPath + name;
  if (!engine::Resources::HasFactory(path)) {
    engine::Log::Error("UI - no window template \"" + path + "\"");
    return false;
  }
  windows[name] = path;
  return true;
}

engine::GameObject* UIManager::OpenWindow(Window window) {
  auto it = instantiatedWindows.find(window);
  if (it != instantiatedWindows.end()) {
    // An object already being destroyed doesn't count as live; a new one then replaces its entry.
    if (engine::GameObject* go = it->second.get(); go && !go->destroying()) {
      go->SetActive(true);
      return go;
    }
  }
  return Instantiate(window);
}

engine::GameObject* UIManager::Instantiate(Window window) {
  auto it = instantiatedWindows.find(window);
  // Repeated for direct callers, who get the existing object without it being activated.
  if (it != instantiatedWindows.end())
    if (engine::GameObject* go = it->second.get(); go && !go->destroying()) return go;
  const std::string name(WindowName(window));
  if (name.empty()) {
    engine::Log::Error("UI - unknown window " + std::to_string(static_cast<int>(window)));
    return nullptr;
  }
  auto tpl = windows.find(name);
  if (tpl == windows.end()) {
    if (!LoadWindow(name)) return nullptr;
    // Looked up again because LoadWindow has just added the entry.
    tpl = windows.find(name);
  }
  engine::GameObject* go = engine::Resources::Instantiate(tpl->second, gameObject());
  if (!go) return nullptr;
  instantiatedWindows[window] = go;
  go->AddComponent<UIMenu>()->Initialize(window);
  return go;
}

}  // namespace castra
