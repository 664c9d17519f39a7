#pragma once
// One tavern mission: a game event counted in ordinary play until a target is met. The
// counter lives under one of two shared preference keys, which hold the progress of the
// selected mission only, so progress survives a restart.
// A condition listens to its game event only between Init and its completion; it never
// counts an event twice and never completes twice.
#include <string>

#include "framework/LanternSignal.h"

namespace castra {

class TavernController;

class AbstractChallengeCondition {
 public:
  static constexpr const char* SAVED_VALUE_KEY = "ChallengeConditionSavedValue";         // float
  static constexpr const char* SAVED_VALUE_KEY_INT = "ChallengeConditionSavedValueInt";  // int

  virtual ~AbstractChallengeCondition() = default;

  LanternSignal onCompleted;
  std::string conditionDescriptionKey;
  std::string singularDescriptionKey;

  // Starts counting (from 0 with `restartValue`, else from the stored progress); a counter
  // that already meets the target completes at once.
  virtual void Init(bool restartValue) = 0;
  virtual bool CheckCondition() const = 0;
  virtual float GetProgress() const = 0;
  virtual int GetValueNeeded() const = 0;
  virtual std::string GetDescriptionText() const = 0;
  virtual bool CheckCanBeSet() const = 0;
  // Leaves the game event; later events count nothing.
  virtual void ConditionCompleted() = 0;
  // Whether this condition listens to its game event now.
  virtual bool listening() const = 0;

  bool running() const { return !CheckCondition(); }
  void TryCompleteCondition();

 protected:
  // The description with `left` in place of "{0}": the singular key at exactly 1.
  std::string DescribeLeft(float left, bool allowSingular) const;
  TavernController* tavernController = nullptr;
};

}  // namespace castra
