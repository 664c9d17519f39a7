#pragma once
// The defences' target search: the nearest soldier carrying `tag` (its side) that has
// neither fallen nor fled, within `maxDistance` of a point. On equal distances the first
// created wins. Null when none qualifies.
#include <string_view>

#include "engine/Math.h"

namespace engine {
class World;
}

namespace castra {

class CohortSoldier;

CohortSoldier* NearestSoldier(engine::World& world, std::string_view tag, engine::Vec3 from, float maxDistance);

}  // namespace castra
