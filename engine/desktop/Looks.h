#pragma once
// The desktop's looks of pictures: data/Desktop/Sprites.json maps sprite id prefixes to a
// colour and a glyph; the longest matching prefix wins.
#include <map>
#include <string>

#include "engine/Math.h"

namespace engine {

struct Look {
  Color color{1, 1, 1, 1};
  std::string glyph;
};

// A stable colour for a sprite the table does not list, so distinct pictures look distinct.
Color HashColor(const std::string& sprite);

// The sprite table: longest id prefix wins; looks are remembered per id.
class SpriteTable {
 public:
  const Look& Find(const std::string& sprite);

 private:
  void Load();
  bool loaded_ = false;
  std::map<std::string, Look> byPrefix_;
  std::map<std::string, Look> cache_;
};

}  // namespace engine
