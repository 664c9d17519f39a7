/*
 * Maps a faction to a fixed opaque colour through a switch, with white for a value outside the
 * five listed ones.
 */
#include "devtools/GizmoUtils.h"

namespace castra {

engine::Color GizmoUtils::GetFactionColor(Faction faction) {
  switch (faction) {
    case Faction::Roman: return {0.7f, 0.027f, 0.039f, 1};
    case Faction::Italian: return {0.078f, 0.341f, 0.62f, 1};
    case Faction::Gallic: return {0.141f, 0.643f, 0.239f, 1};
    case Faction::Iberian: return {0.776f, 0.757f, 0.757f, 1};
    case Faction::Carthaginian: return {0.89f, 0.565f, 0.071f, 1};
  }
  return engine::Color::White();
}

}  // namespace castra
