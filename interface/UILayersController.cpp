#include "interface/UILayersController.h"

#include "engine/World.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"

namespace castra {

void UILayersController::Awake() {
  // Never removed: the next scene's stack replaces the entry.
  LanternInjector::the().SetObject<UILayersController>(this);
}

void UILayersController::LateUpdate() { layerClosedThisFrame = false; }

UILayer UILayersController::AddLayer(engine::GameObject* newLayer, bool disableLastLayer) {
  // A push without a window would leave a slot that nothing can close.
  if (currentLayerIndex >= MAX_LAYER_COUNT - 1 || !newLayer || newLayer->destroying()) return UILayer{};
  if (disableLastLayer) {
    if (engine::GameObject* below = layers[currentLayerIndex].instance.get()) below->SetActive(false);
  }
  ++currentLayerIndex;
  newLayer->SetActive(true);
  UILayer record(currentLayerIndex, newLayer, disableLastLayer);
  layers[currentLayerIndex] = record;
  layerOpened.Dispatch(record);
  onLayerOpen.Dispatch();
  return record;
}

bool UILayersController::CloseLayer(int layerIndex, bool destroyLayer) {
  if (layerIndex <= 0 || layerIndex > currentLayerIndex) return false;
  onLayerClose.Dispatch();
  // A copy: the slot is rewritten while the record is still in use.
  const UILayer record = layers[layerIndex];
  return CloseLayer(record, destroyLayer);
}

bool UILayersController::CloseLayer(const UILayer& layerRef, bool destroyLayer) {
  const UILayer layer = layerRef;  // the caller's record may live in a slot we rewrite
  engine::GameObject* go = layer.instance.get();
  if (layer.index < 1 || !go || go->destroying()) return false;
  // With only the base left nothing can be closed; a stale record must not empty the base
  // or lower the top below it.
  if (layer.index >= MAX_LAYER_COUNT || currentLayerIndex < 1) return false;
  layerClosedThisFrame = true;
  layers[layer.index] = UILayer{};
  if (destroyLayer)
    engine::Destroy(go);
  else
    go->SetActive(false);
  if (layer.index != currentLayerIndex) {
    // Records move down keeping their stored index, so each moved window still knows itself.
    for (int i = layer.index + 1; i <= currentLayerIndex; ++i) layers[i - 1] = layers[i];
    layers[currentLayerIndex] = UILayer{};
  }
  --currentLayerIndex;
  layerClosed.Dispatch(layer);
  if (layer.disableLastLayer) {
    const UILayer top = layers[currentLayerIndex];
    if (engine::GameObject* below = top.instance.get()) {
      below->SetActive(true);
      layerOpened.Dispatch(top);
    }
  }
  return true;
}

bool UILayersController::CloseLastLayer(bool) { return CloseLayer(currentLayerIndex, false); }

void UILayersController::CloseAllLayers(bool) {
  while (currentLayerIndex > 0)
    if (!CloseLayer(currentLayerIndex, false)) break;
}

void UILayersController::SetBaseLayer(engine::GameObject* baseObject) {
  layers.fill(UILayer{});
  if (baseObject) baseObject->SetActive(true);
  layers[0] = UILayer(0, baseObject, false);
  currentLayerIndex = 0;
}

bool UILayersController::CloseOwnLayer(const UILayer& layer) {
  if (layer.instance == nullptr) return false;
  for (int i = currentLayerIndex; i >= 1; --i)
    if (layers[i] == layer) return CloseLayer(i, false);
  return false;
}

bool UILayersController::BackKeyFor(const UILayer& layer) const {
  return engine::Input::GetBackKeyDown() && currentLayer() == layer;
}

}  // namespace castra
