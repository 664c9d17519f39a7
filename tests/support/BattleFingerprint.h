#pragma once
// Hashes that pin a fight down frame by frame: a speed-up must leave them as they are.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/UpgradesController.h"
#include "engine/Prefs.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"

namespace castra::test {

// Every soldier of both sides on the field.
template <class Fn>
void ForEachSoldier(MainController* main, Fn fn) {
  UpgradesController* field = main ? main->upgradesController() : nullptr;
  if (!field) return;
  for (auto* side : {&field->cohortsFriendArray, &field->cohortsEnemyArray})
    for (const auto& ref : *side)
      if (const Cohort* c = ref.get())
        for (const auto& s : c->soldiersArray)
          if (const CohortSoldier* soldier = s.get()) fn(*c, *soldier, side == &field->cohortsEnemyArray);
}

class Fnv {
 public:
  void Mix(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  void Mix(std::string_view s) { Mix(s.data(), s.size()); }
  template <class T>
  void MixValue(const T& v) {
    Mix(&v, sizeof v);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

// Every soldier's position, state and health, the gate, the spawn budget and the money.
inline uint64_t Fingerprint(MainController* main) {
  Fnv h;
  ForEachSoldier(main, [&](const Cohort&, const CohortSoldier& s, bool enemy) {
    h.MixValue(s.transform().position());
    h.MixValue(s.transform().rotation());
    h.MixValue(static_cast<int>(s.state));
    h.MixValue(s.statsHP);
    h.MixValue(enemy);
  });
  h.MixValue(main->gateLifeActual);
  h.MixValue(main->upgradesController()->timeSpawn);
  h.MixValue(PlayerPrefsController::playerMoney());
  return h.value();
}

// Every key of the store with its value, but `skip`.
inline uint64_t StoreFingerprint(std::string_view skip) {
  Fnv h;
  for (const std::string& key : engine::Prefs::Keys()) {
    if (key == skip) continue;
    h.Mix(key);
    switch (engine::Prefs::KindOf(key)) {
      case engine::PrefKind::Int: h.MixValue(engine::Prefs::GetInt(key)); break;
      case engine::PrefKind::Float: h.MixValue(engine::Prefs::GetFloat(key)); break;
      case engine::PrefKind::String: h.Mix(engine::Prefs::GetString(key)); break;
      case engine::PrefKind::None: break;
    }
  }
  return h.value();
}

}  // namespace castra::test
