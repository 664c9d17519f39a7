/*
 * Keeps one process-wide table of layer names, where the index is the layer number and an empty
 * string marks an unnamed slot. Masks are built by looking names up in it, and naming a layer uses
 * the same lookup to keep names unique. A mask holds bits rather than names, so a layer must be
 * named before GetMask is asked for it.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/Log.h"

namespace engine {

namespace {
std::array<std::string, LayerMask::kMaxLayers>& Names() {
  static std::array<std::string, LayerMask::kMaxLayers> names = [] {
    std::array<std::string, LayerMask::kMaxLayers> n{};
    n[LayerMask::kDefault] = "Default";
    n[LayerMask::kTransparentFX] = "TransparentFX";
    n[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
    n[LayerMask::kWater] = "Water";
    n[LayerMask::kUI] = "UI";
    n[LayerMask::kWarfare] = "Warfare";
    n[LayerMask::kCameraColliders] = "CameraColliders";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int l = NameToLayer(n);
    if (l < 0) {
      Log::Warning("PHYSICS - no layer named \"" + std::string(n) + "\"; left out of the mask");
      continue;
    }
    // Unsigned, so that layer 31 sets the top bit without overflowing a signed int.
    mask |= 1u << l;
  }
  return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this an empty name would match the first of them,
  // layer 3 in the initial table.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kMaxLayers; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kMaxLayers) return {};
  return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer <= 0 || layer >= kMaxLayers) {
    Log::Error("PHYSICS - can't name layer " + std::to_string(layer));
    return false;
  }
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("PHYSICS - layer name \"" + name + "\" is already layer " + std::to_string(existing));
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
