#pragma once
// Releases the enemies of the day's wave on the wave's clock: at most one per frame, each
// from its template with its data found by faction, level and type. Its object starts
// inactive; the mini-game tutorial switches it on at its end.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "tavern/ChallengeWaveConfig.h"

namespace castra {

class ChallengeGameManager;

class ChallengeConfigurableSpawner : public engine::Component {
 public:
  static constexpr const char* CHALLENGE_PREFIX = "Challenge/";

  std::optional<ChallengeWaveConfig> waveConfiguration;
  std::string factionPrefix;
  int lastSpawnIndex = 0;
  float waveSpawnCounter = 0;
  float zOffset = 0.5f;
  int spawned = 0;

  bool waveSpawnOver() const { return waveConfiguration && waveSpawnCounter > waveConfiguration->duration; }
  void ResetWave();
  // Spawns enemy `i` of the wave; returns its object.
  engine::GameObject* SpawnEnemy(int i);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<ChallengeGameManager> manager_;
};

}  // namespace castra
