#pragma once
// Named physics layers (0..31) and masks of them. A game object's layer is its int
// layer(); a mask has bit (1 << layer) set for every layer a query tests.
// The table holds the built-in names; the game may name further layers at start-up.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int kAll = ~0;
  static constexpr int kNone = 0;
  static constexpr int kMaxLayers = 32;
  // Built-in layers.
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;  // left out of kDefaultRaycastLayers
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int kWarfare = 8;
  static constexpr int kCameraColliders = 9;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

  // Mask of the named layers; an unknown name is logged and adds nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Empty text for an unnamed layer.
  static std::string LayerToName(int layer);
  // Names a layer (1..31; 0 stays "Default"). Returns false for a bad index or a name
  // already used by another layer.
  static bool SetLayerName(int layer, std::string name);
  static bool Contains(int mask, int layer) { return layer >= 0 && layer < kMaxLayers && (mask & (1 << layer)) != 0; }
};

}  // namespace engine
