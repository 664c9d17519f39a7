#pragma once
// How a battle of the main scene ended; named after the flow controller's outcome methods.
namespace castra {

enum class BattleOutcome : int {
  None = 0,  // no outcome yet (or no battle)
  WinWave,
  LoseWave,
  WinInvasion,
  LoseInvasion,
  WinWaveDefend,
  LoseWaveDefend,
};

inline const char* ToString(BattleOutcome o) {
  switch (o) {
    case BattleOutcome::None: return "None";
    case BattleOutcome::WinWave: return "WinWave";
    case BattleOutcome::LoseWave: return "LoseWave";
    case BattleOutcome::WinInvasion: return "WinInvasion";
    case BattleOutcome::LoseInvasion: return "LoseInvasion";
    case BattleOutcome::WinWaveDefend: return "WinWaveDefend";
    case BattleOutcome::LoseWaveDefend: return "LoseWaveDefend";
  }
  return "?";
}

// The player won: a home wave or a colony defence held, or an enemy city taken.
inline bool IsVictory(BattleOutcome o) {
  return o == BattleOutcome::WinWave || o == BattleOutcome::WinInvasion || o == BattleOutcome::WinWaveDefend;
}

}  // namespace castra
