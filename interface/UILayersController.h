#pragma once
#include <array>

#include "engine/Component.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTypedSignal.h"
#include "interface/UILayer.h"

namespace castra {

// Keeps the open windows of a scene in order (slot 0 is the screen's base canvas) and
// says which window is on top: only that one reacts to the back key. Opening a window can
// hide the one below; closing it shows that one again.
// The stack only refers to windows: it never destroys a window unless asked to, and it
// never reorders records' stored indexes (each window recognises itself by its record).
class UILayersController : public engine::Component {
 public:
  static constexpr int MAX_LAYER_COUNT = 16;

  std::array<UILayer, MAX_LAYER_COUNT> layers{};
  int currentLayerIndex = 0;
  bool layerClosedThisFrame = false;
  LanternTypedSignal<UILayer> layerOpened;  // a window was pushed or shown again
  LanternTypedSignal<UILayer> layerClosed;  // a window was closed
  LanternSignal onLayerOpen;                // after every push
  LanternSignal onLayerClose;               // before every close by slot number

  // Pushes `newLayer` on top; the empty record when all slots are taken.
  UILayer AddLayer(engine::GameObject* newLayer, bool disableLastLayer = false);
  bool CloseLayer(int layerIndex, bool destroyLayer = false);
  bool CloseLayer(const UILayer& layer, bool destroyLayer = false);
  // The flag is accepted and ignored: the top window is deactivated, never destroyed.
  bool CloseLastLayer(bool destroyLayer = false);
  void CloseAllLayers(bool destroyLayer = false);
  void SetBaseLayer(engine::GameObject* baseObject);

  // Closes the slot that holds `layer` (by slot number, like a close of the top slot),
  // whichever slot that is now. False, changing nothing, when the record is no longer on
  // the stack, so a late close never takes another window's slot.
  bool CloseOwnLayer(const UILayer& layer);
  // Step 2 of the window protocol: the back key went down this frame and `layer` is on top.
  bool BackKeyFor(const UILayer& layer) const;

  const UILayer& currentLayer() const { return layers[currentLayerIndex]; }
  bool onBaseLayer() const { return currentLayerIndex == 0; }

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace castra
