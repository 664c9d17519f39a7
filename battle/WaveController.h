#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/BarType.h"
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"
#include "battle/WaveSchedule.h"
#include "engine/Component.h"

namespace castra {

class UpgradesController;
class TutorialController;

// Decides which enemies a home wave brings and when each cohort enters, and counts every
// battle's schedule down in scaled time, handing each entry that comes due to the
// battlefield builder's spawning. The same countdown carries the legions of an invasion
// and the rebels of a colony defence.
// It never spawns anything itself and never changes the world screen; a pandemonium wave
// is composed like any other (only the enemies' strength differs, elsewhere).
class WaveController : public engine::Component {
 public:
  // Kind of a home wave; also the wave type of the soldier-count formula.
  enum class WaveKind : int { Horde = 0, Army = 1, Elephants = 2 };

  // Soldier total of the current home wave; enemy statistics and rewards divide by it.
  static inline int amountSoldiers = 0;

  static constexpr std::array<float, 3> kTimeMiniWaves{48.0f, 28.0f, 8.0f};
  static constexpr float kTimeSeparationLines = 3.0f;
  static constexpr float kTimeSpawnBoss = 1.0f;
  static constexpr float kTimeComplement = 5.0f;
  static constexpr float kTimeWaveDurationPerCohort = 3.4f;

  const std::array<float, 3>& timeMiniWaves() const { return kTimeMiniWaves; }
  // Factions of the entries not yet spawned (one per entry).
  const std::vector<Faction>& WaveCohortFaction() const { return schedule_.factions(); }
  const WaveSchedule& schedule() const { return schedule_; }
  bool isWavePlaying() const { return isWavePlaying_; }
  float waveTime() const { return waveTime_; }
  float waveTimeActual() const { return waveTimeActual_; }

  // The kind of home wave `wave` is, and whether an army closes with a siege boss.
  static WaveKind KindOfWave(int wave, bool* spawnBoss = nullptr);

  // Composes and starts the next home wave for the player's current wave.
  void StartWave();
  // The same for an explicit wave and tutorial step (what StartWave reads from the store).
  void StartHomeWave(int wave, int tutorialIndex);
  void CreateWaveArmy(bool isHorde, bool spawnBoss);
  void CreateWaveElephants();
  static int GetAdvancedSoldiersCount(int wave, int soldiers, Faction faction);
  // The same values in random order; empties the list it is given.
  std::vector<int> Shuffle(std::vector<int>& arrayToShuffle);
  std::array<UnitType, 2> GetWaveUnitTypes() const;
  std::vector<UnitType> GetArmyUnitsTypes() const;
  void RemoveUnitAtIndex(int index);
  // Ends the wave and clears both sides of the field.
  void FinishWave();

  // Invasion and colony-defence schedules.
  void SetWaveRoman();
  void SetWaveBarbarian();
  void StartWaveRoman();
  void StartWaveDefend();

  // The last composed schedule as text, for the log.
  std::string DescribeSchedule() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ComposeArmy(int wave, int tutorialIndex, bool isHorde, bool spawnBoss);
  void ComposeElephants(int wave);
  void SpawnEntry(const WaveEntry& e, bool isInitialArmy);
  void SpawnInitialArmy();
  // Tells the wave bar what the composed home wave brings.
  void ShowWaveOnBar(WaveKind kind, bool boss);
  int TutorialIndex() const;
  UpgradesController* builder() const;

  WaveSchedule schedule_;
  bool isWavePlaying_ = false;
  float waveTime_ = 1.0f;
  float waveTimeActual_ = 1.0f;
  int composedWave_ = 0;    // wave number of the composition being composed
  int composedTutorial_ = 28;
  WaveKind lastKind_ = WaveKind::Horde;
};

// The hero list index of a hero card index, and back (the army window keeps card indexes).
int HeroIndexFromCardIndex(int cardIndex);
int CardIndexFromHeroIndex(int heroIndex);

}  // namespace castra
