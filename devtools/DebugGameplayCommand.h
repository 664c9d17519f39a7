#pragma once
// Commands on the player's progress: experience and level, waves, money and gems, heroes,
// mercenaries, the video and rating prompts, the generals' technologies, cards and the
// bank. Controllers are fetched when a command runs; without them a command does only the
// part that needs none.
#include <string>

#include "devtools/AbstractCommanderHolder.h"

namespace castra {

class DebugGameplayCommand : public AbstractCommanderHolder {
 public:
  // Cards one command may add at most: a typo of a few zeros must not fill the memory.
  static constexpr int kMaxCardsPerCommand = 1000;

  DebugGameplayCommand();
  std::string typeName() const override { return "DebugGameplayCommand"; }

  void CMD_IncrementExperience();
  void CMD_SetExperience(float value);
  void CMD_IncrementLevel();
  void CMD_SetLevel(int level);
  void CMD_IncrementWave();
  void CMD_SetWave(int wave);
  void CMD_IncrementGold();
  void CMD_SetGold(float gold);
  void CMD_IncrementCurrency();
  void CMD_SetCurrency(int currency);
  void CMD_SetHeroLevel(int heroIndex, int level);
  void CMD_SetAllHeroLevels(int level);
  void CMD_UnlockMercenaries(int mercenaryIndex);
  void CMD_ForceMoneyForVideo();
  void CMD_ForceVideoRewardDamage();
  void CMD_ForceRatePopup();
  void CMD_AllGeneralHabilities(int level);
  void CMD_ClearCards();
  void CMD_AddBronzeCards(int count);
  void CMD_AddSilverCards(int count);
  void CMD_AddGoldCards(int count);
  void CMD_SetBankPendingReward(int value);
  void CMD_SetBankMaxPendingReward(int minus);
  void CMD_AddCard(int effect, int grade, int count);
  void CMD_SetWallLevel(int level);

 private:
  static void DrawCards(int count, int chestGrade);
};

}  // namespace castra
