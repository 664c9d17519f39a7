#pragma once
// One animation set: the states an Animator can be in (each a clip with a length, looping
// or not, and events at set times), the state it starts in, and the transitions that
// parameters and triggers make. Immutable once built; animators share it.
//
// Sets are data: data/Animations/<Set>.json (see data/Animations/README.md). Load() never
// fails: a missing or malformed file logs the path and the field and yields the built-in
// default set; a bad field inside a good file logs and takes that field's default.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFile;

struct AnimationEventSpec {
  float time = 0;        // seconds into the clip, 0..length
  std::string name;      // the handler's name
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;   // multiplies the animator's speed
  // A clip that does not loop holds its last frame at the end, or goes on to `next`.
  std::string next;
  // A float parameter whose value (0..1) is where a loop starts when entered.
  std::string cycleOffsetParameter;
  std::vector<AnimationEventSpec> events;  // sorted by time
};

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
  enum class Op { If, IfNot, Greater, Less, Equals, NotEquals };
  std::string parameter;
  Op op = Op::If;
  float threshold = 0;
};

// From `from` ("" for any state) to `to` when the trigger (if any) is set and every
// condition holds. A trigger that leads to the state already playing restarts it only
// when `canTransitionToSelf`; either way the trigger is used up.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
  std::vector<AnimatorCondition> conditions;
  bool canTransitionToSelf = false;
  int fromIndex = -1;  // resolved states; -1 for any
  int toIndex = -1;
};

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // bools and ints as 0/1 and whole numbers
};

class AnimatorController {
 public:
  std::string name;          // the set's resource path, or "<default>"
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in order; the first that holds wins
  std::vector<AnimatorParameter> parameters;
  bool isFallback = false;   // built from the default set because the data was unusable

  const AnimatorState* FindState(std::string_view stateName) const;
  int StateIndex(std::string_view stateName) const;  // -1 when absent

  // "Animations/Soldier_Melee" → data/Animations/Soldier_Melee.json; cached by path.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
  // Parses a set from text; `source` names it in log lines. Falls back like Load.
  static std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& source);
  // Idle, Walk, Run, Attack, AttackB, Javaline, Throw, Order, Die, Death: enough for any figure.
  static std::shared_ptr<const AnimatorController> BuiltInDefault();
  static void ClearCache();

 private:
  static std::shared_ptr<const AnimatorController> FromFile(const DataFile& file);
};

}  // namespace engine
