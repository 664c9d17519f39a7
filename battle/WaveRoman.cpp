/*
 * Keeps a single army holder registered across scene loads and copies the chosen army into its
 * fixed slots.
 */
#include "battle/WaveRoman.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"

namespace castra {

void WaveRoman::Awake() {
  gameObject()->SetDontDestroyOnLoad(true);
  // Looked up before SetObject puts this holder in the registry; after that, the older one could
  // no longer be found here to destroy.
  WaveRoman* older = LanternInjector::the().InjectInstance<WaveRoman>();
  LanternInjector::the().SetObject<WaveRoman>(this);
  if (older && older != this) engine::Destroy(older->gameObject());
}

void WaveRoman::SetData(const std::vector<Faction>& factions, const std::vector<ArmyType>& types,
                        const std::vector<int>& indexes, const std::vector<int>& levels) {
  // A short list leaves its missing slots empty rather than reading past its end.
  if (factions.size() != kSlots || types.size() != kSlots || indexes.size() != kSlots || levels.size() != kSlots)
    engine::Log::Error("WAVE - the attack army should have 18 slots of each kind; missing slots stay empty");
  // Each list is padded on its own: with 6 types and 18 levels, slots 6 to 17 get ArmyType::None
  // but keep their levels. Entries past slot 17 are ignored.
  for (size_t s = 0; s < kSlots; ++s) {
    faction_[s] = s < factions.size() ? factions[s] : Faction::Roman;
    type_[s] = s < types.size() ? types[s] : ArmyType::None;
    index_[s] = s < indexes.size() ? indexes[s] : -1;
    level_[s] = s < levels.size() ? levels[s] : 0;
  }
}

}  // namespace castra
