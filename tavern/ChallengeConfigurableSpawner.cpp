/*
 * Turns the configured wave into enemies over time. Start loads the wave and gives its unit count
 * to the game manager; Update then runs a clock and calls SpawnEnemy for the next index once that
 * entry's moment has passed. lastSpawnIndex and waveSpawnCounter hold the progress, and ResetWave
 * rewinds both. Without a configuration, or once the manager reports the wave finished, the clock
 * stands still.
 */
#include "tavern/ChallengeConfigurableSpawner.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "tavern/ChallengeEnemyBehaviour.h"
#include "tavern/ChallengeEnemyData.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/TavernController.h"

namespace castra {

void ChallengeConfigurableSpawner::Awake() { LanternInjector::the().SetObject<ChallengeConfigurableSpawner>(this); }

void ChallengeConfigurableSpawner::OnDestroy() {
  // Removes the registration only while it is its own; a spawner registered since then stays.
  if (LanternInjector::the().InjectInstance<ChallengeConfigurableSpawner>() == this)
    LanternInjector::the().RemoveObject<ChallengeConfigurableSpawner>();
}

void ChallengeConfigurableSpawner::Start() {
  manager_ = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  waveConfiguration = ChallengeWaveConfig::Load(TavernController::challengeWaveIndex());
  lastSpawnIndex = 0;
  waveSpawnCounter = 0;
  if (!waveConfiguration) return;
  factionPrefix = ChallengeEnemyData::FactionFolder(waveConfiguration->faction);
  if (manager_) {
    // The wave's count replaces the tutorial's; no decision is taken here.
    manager_->SetExpiredDirect(0);
    manager_->waveTotalUnits = waveConfiguration->unitCount();
  }
}

void ChallengeConfigurableSpawner::Update() {
  if (!waveConfiguration || (manager_ && manager_->waveFinished)) return;
  waveSpawnCounter += engine::Time::deltaTime();
  const ChallengeWaveConfig& w = *waveConfiguration;
  // Positions are percentages of the duration: 25 in a wave of 60 seconds is due once the clock
  // passes 15. Entries are taken strictly in index order, so an early position behind a later one
  // waits for it.
  if (lastSpawnIndex < w.unitCount() &&
      waveSpawnCounter > w.positions[static_cast<size_t>(lastSpawnIndex)] / 100.0f * w.duration) {
    SpawnEnemy(lastSpawnIndex);
    ++lastSpawnIndex;
  }
}

engine::GameObject* ChallengeConfigurableSpawner::SpawnEnemy(int i) {
  const ChallengeWaveConfig& w = *waveConfiguration;
  const ChallengeEnemyType type = w.enemyType[static_cast<size_t>(i)];
  const ChallengeEnemyLevel level = w.enemyLevel[static_cast<size_t>(i)];
  auto data = ChallengeEnemyData::Load(ChallengeEnemyData::DataPath(w.faction, level, type));
  engine::GameObject* go = engine::Resources::Instantiate(ChallengeEnemyData::TemplatePath(type, w.faction), gameObject());
  if (!go) return nullptr;
  go->transform().SetPosition(transform().position());
  if (auto* enemy = go->GetComponent<ChallengeEnemyBehaviour>()) {
    // Needed before the enemy's Start, which works out health and shield from the data and the
    // difficulty.
    enemy->enemyData = data;
    enemy->faction = w.faction;
    enemy->enemyLevel = level;
    enemy->dificulty = w.dificulty;
    enemy->deathDelay = type == ChallengeEnemyType::Siege ? 0 : 0.4f;
  }
  go->transform().Translate(go->transform().forward() * engine::Random::RangeFloat(-zOffset, zOffset));
  ++spawned;
  return go;
}

void ChallengeConfigurableSpawner::ResetWave() {
  lastSpawnIndex = 0;
  waveSpawnCounter = 0;
  // Walks a copy of the child list, so destroying children cannot disturb the loop.
  for (engine::GameObject* child : std::vector<engine::GameObject*>(gameObject()->children())) engine::Destroy(child);
}

}  // namespace castra
