#pragma once
#include <map>
#include <string>

#include "engine/Math.h"

namespace castra {

// The shader values of one drawn material: float properties and texture offsets, keyed by
// property id. Scenery behaviours animate them; the desktop backend reads them.
struct SceneMaterial {
  std::map<int, float> floats;
  std::map<int, engine::Vec2> textureOffsets;

  void SetFloat(int id, float v) { floats[id] = v; }
  float GetFloat(int id) const {
    auto it = floats.find(id);
    return it == floats.end() ? 0.0f : it->second;
  }
  void SetTextureOffset(int id, engine::Vec2 v) { textureOffsets[id] = v; }
  engine::Vec2 GetTextureOffset(int id) const {
    auto it = textureOffsets.find(id);
    return it == textureOffsets.end() ? engine::Vec2{} : it->second;
  }

  // The id of a shader property name; the same name always gives the same id.
  static int PropertyToID(const std::string& name);
};

}  // namespace castra
