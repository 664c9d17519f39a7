#pragma once
// The window shown when the very first sign-in to game services fails: Retry signs in
// again, Continue goes on without the platform. The start-up waits until one is pressed.
#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class LanternEngineGameServices;

class UIGameServicesError : public engine::Component {
 public:
  void RetryConnection();
  void ContinueGame();
  void CloseWindow();
  void Start() override;

  // Builds the window under `parent` (the resource "Windows/CanvasGPGError").
  static engine::GameObject* Create(engine::GameObject* parent);

 private:
  engine::Ref<LanternEngineGameServices> services_;
};

}  // namespace castra
