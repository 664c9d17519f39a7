/*
 * Builds animation sets from JSON data or from a table in code and hands them out as shared
 * pointers to const. Load consults a cache keyed by path, while Parse builds a new set on each
 * call; both pass readable data to FromFile. FromFile reports each bad entry, drops it or gives it
 * a default, and finally has Link turn state names into indexes. Data without a single usable
 * state ends in Fallback, a renamed copy of the built-in set, so callers need no null check.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/data/DataFile.h"

namespace engine {

namespace {

// The map owns a reference to each set, so a loaded set stays in memory after its last animator is
// gone, until ClearCache.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> c;
  return c;
}

// Shortest clip length accepted from data, in seconds; it keeps zero and negative lengths out of
// the states.
constexpr float kMinLength = 0.001f;

// Field("states", 2, "next") gives "states/2/next". An empty leaf gives "states/2" without a
// trailing slash, so callers can append "/name" themselves.
std::string Field(const std::string& base, size_t i, const char* leaf) {
  return base + "/" + std::to_string(i) + (leaf[0] ? "/" : "") + leaf;
}

// Resolves state names and drops what points nowhere.
void Link(AnimatorController& c, const DataFile* file) {
  for (size_t i = 0; i < c.states.size(); ++i) {
    AnimatorState& s = c.states[i];
    if (!s.next.empty() && c.StateIndex(s.next) < 0) {
      if (file) file->Problem(Field("states", i, "next"), "no state \"" + s.next + "\"; the clip holds at its end");
      s.next.clear();
    }
  }
  // The survivors keep their order, because the first transition that holds wins. The indexes are
  // positions in c.states, so states must not be added, removed or reordered after this.
  std::vector<AnimatorTransition> kept;
  for (size_t i = 0; i < c.transitions.size(); ++i) {
    AnimatorTransition t = c.transitions[i];
    t.toIndex = c.StateIndex(t.to);
    // -1 stands both for any state and for an unknown name; the test of t.from below tells the two
    // apart.
    t.fromIndex = t.from.empty() ? -1 : c.StateIndex(t.from);
    if (t.toIndex < 0) {
      if (file) file->Problem(Field("transitions", i, "to"), "no state \"" + t.to + "\"; transition left out");
      continue;
    }
    if (!t.from.empty() && t.fromIndex < 0) {
      if (file) file->Problem(Field("transitions", i, "from"), "no state \"" + t.from + "\"; transition left out");
      continue;
    }
    kept.push_back(std::move(t));
  }
  c.transitions = std::move(kept);
  // Needs at least one state, since front() is undefined on an empty vector; both callers see to
  // that. A set that names no default starts in its first state without a report.
  if (c.StateIndex(c.defaultState) < 0) {
    if (file && !c.defaultState.empty())
      file->Problem("defaultState", "no state \"" + c.defaultState + "\"; using \"" + c.states.front().name + "\"");
    c.defaultState = c.states.front().name;
  }
}

std::shared_ptr<AnimatorController> MakeDefault() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "<default>";
  c->defaultState = "Idle";
  // Events are stored as given, without sorting, so each list below must be in order of time: the
  // animator's scan stops at the first event beyond the play head and would miss an earlier one
  // listed after it.
  auto state = [&](const char* n, float len, bool loop, std::vector<AnimationEventSpec> ev = {}, const char* next = "") {
    AnimatorState s;
    s.name = n;
    s.length = len;
    s.loop = loop;
    s.events = std::move(ev);
    s.next = next;
    if (loop) s.cycleOffsetParameter = "RandomFrame";
    c->states.push_back(std::move(s));
  };
  auto ev = [](float t, const char* n) {
    AnimationEventSpec e;
    e.time = t;
    e.name = n;
    return e;
  };
  state("Idle", 1.0f, true);
  state("Walk", 0.8f, true);
  state("Run", 0.8f, true);
  state("Attack", 1.0f, true, {ev(0.45f, "HitEnemyMeelee"), ev(0.5f, "SpawnArrow"), ev(1.0f, "AttackEnd")});
  state("AttackB", 1.0f, true, {ev(0.5f, "HitEnemyMeelee"), ev(1.0f, "AttackEnd")});
  state("Javaline", 1.0f, false, {ev(0.5f, "SpawnJavaline")}, "Idle");
  state("Throw", 1.0f, false, {ev(0.5f, "Throw")}, "Idle");
  state("Order", 1.0f, false, {}, "Idle");
  // With no next state and no loop, these two hold their last frame until a transition leads out.
  state("Die", 1.2f, false);
  state("Death", 1.2f, false);
  // Gives each state a trigger of its own name that works from any state: setting "Attack" leads
  // to Attack. Self-transitions stay off, so the trigger does not restart a state already playing.
  for (const AnimatorState& s : std::vector<AnimatorState>(c->states)) {
    AnimatorTransition t;
    t.trigger = s.name;
    t.to = s.name;
    c->transitions.push_back(t);
  }
  c->parameters.push_back({"RandomFrame", ParameterType::Float, 0});
  c->isFallback = true;
  Link(*c, nullptr);
  return c;
}

// Copies the built-in set because that object is shared and its name must not change. The copy
// keeps isFallback set.
std::shared_ptr<const AnimatorController> Fallback(const std::string& name) {
  auto c = std::make_shared<AnimatorController>(*AnimatorController::BuiltInDefault());
  c->name = name;
  return c;
}

// The position in this list picks the entry of the ops table in FromFile, and the first four take
// a number to compare with. Keep both in step.
const std::vector<std::string> kOps = {">", "<", "==", "!=", "true", "false"};

}  // namespace

const AnimatorState* AnimatorController::FindState(std::string_view n) const {
  int i = StateIndex(n);
  return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

int AnimatorController::StateIndex(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Built on the first call and shared from then on; ClearCache does not touch it.
std::shared_ptr<const AnimatorController> AnimatorController::BuiltInDefault() {
  static std::shared_ptr<const AnimatorController> d = MakeDefault();
  return d;
}

// Animators that hold a set keep it alive; only the next Load of a path reads the data again.
void AnimatorController::ClearCache() { Cache().clear(); }

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  DataFile file = DataFile::Load(path);
  std::shared_ptr<const AnimatorController> c;
  if (!file.ok()) {
    Log::Error("ANIM - " + path + ": no usable animation set; using the built-in one");
    c = Fallback(path);
  } else {
    c = FromFile(file);
    if (!c->isFallback) {
      // The set is const by now, so giving it the path as its name takes a copy, made before the
      // cache shares it.
      auto named = std::make_shared<AnimatorController>(*c);
      named->name = path;
      c = named;
    }
  }
  cache[path] = c;  // one log per bad set, not one per figure
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& source) {
  DataFile file = DataFile::FromText(text, source);
  if (!file.ok()) {
    Log::Error("ANIM - " + source + ": no usable animation set; using the built-in one");
    return Fallback(source);
  }
  return FromFile(file);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromFile(const DataFile& file) {
  const std::string& source = file.name();
  auto c = std::make_shared<AnimatorController>();
  c->name = source;

  const JsonValue* states = file.Find("states");
  if (!states || !states->IsArray() || states->size() == 0) {
    file.Problem("states", "expected a list of states; using the built-in animation set");
    return Fallback(source);
  }
  for (size_t i = 0; i < states->size(); ++i) {
    // Uses the position in the file, not in c->states, so reports point at the right entry even
    // after earlier ones were left out.
    const std::string f = Field("states", i, "");
    if (!(*states)[i].IsObject()) {
      file.Problem(f, "expected an object; state left out");
      continue;
    }
    AnimatorState s;
    s.name = file.String(f + "/name", "");
    if (s.name.empty()) {
      file.Problem(f + "/name", "a state needs a name; state left out");
      continue;
    }
    if (c->StateIndex(s.name) >= 0) {
      file.Problem(f + "/name", "state \"" + s.name + "\" given twice; the first one counts");
      continue;
    }
    s.length = file.Float(f + "/length", 1.0f);
    // Written as a negation so that NaN, which fails every ordered comparison, is also replaced by
    // 1.
    if (!(s.length >= kMinLength)) {
      file.Problem(f + "/length", "expected a positive number of seconds; using 1");
      s.length = 1.0f;
    }
    s.loop = file.Bool(f + "/loop", false, false);
    s.speed = file.Float(f + "/speed", 1.0f, false);
    if (!(s.speed >= 0)) {
      file.Problem(f + "/speed", "expected a number of 0 or more; using 1");
      s.speed = 1.0f;
    }
    // Not checked yet, because it may name a state further down the list; Link does so once all
    // are read.
    s.next = file.String(f + "/next", "", false);
    s.cycleOffsetParameter = file.String(f + "/cycleOffset", "", false);
    if (const JsonValue* ev = file.Find(f + "/events")) {
      if (!ev->IsArray()) file.Problem(f + "/events", "expected a list of events; none used");
      for (size_t k = 0; ev->IsArray() && k < ev->size(); ++k) {
        const std::string g = f + "/events/" + std::to_string(k);
        AnimationEventSpec e;
        e.name = file.String(g + "/name", "");
        if (e.name.empty()) {
          file.Problem(g + "/name", "an event needs a name; event left out");
          continue;
        }
        e.time = file.Float(g + "/time", 0.0f);
        if (!(e.time >= 0 && e.time <= s.length)) {
          // With a length of 1, a time of 1.5 becomes 1 and -0.2 becomes 0; NaN also becomes 0.
          // This relies on s.length being settled above.
          float clamped = e.time > s.length ? s.length : 0.0f;
          file.Problem(g + "/time", "outside the clip (0.." + std::to_string(s.length) + " s); using " +
                                        std::to_string(clamped));
          e.time = clamped;
        }
        e.stringParameter = file.String(g + "/string", "", false);
        e.floatParameter = file.Float(g + "/float", 0.0f, false);
        e.intParameter = file.Int(g + "/int", 0, false);
        s.events.push_back(std::move(e));
      }
      // The stable sort keeps events with equal times in file order, which is then the order they
      // fire in.
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](const AnimationEventSpec& a, const AnimationEventSpec& b) { return a.time < b.time; });
    }
    c->states.push_back(std::move(s));
  }
  // Reached when every entry was dropped; Link could not pick a default state from an empty list.
  if (c->states.empty()) {
    file.Problem("states", "no usable state; using the built-in animation set");
    return Fallback(source);
  }
  c->defaultState = file.String("defaultState", "", false);

  if (const JsonValue* params = file.Find("parameters")) {
    for (size_t i = 0; params->IsArray() && i < params->size(); ++i) {
      const std::string f = Field("parameters", i, "");
      AnimatorParameter p;
      p.name = file.String(f + "/name", "");
      if (p.name.empty()) {
        file.Problem(f + "/name", "a parameter needs a name; left out");
        continue;
      }
      int type = file.Enum(f + "/type", {"float", "int", "bool", "trigger"}, 0);
      // The index is cast directly, so the names above must stay in the order of the ParameterType
      // enum.
      p.type = static_cast<ParameterType>(type);
      p.defaultValue = file.Float(f + "/default", 0.0f, false);
      c->parameters.push_back(std::move(p));
    }
    if (!params->IsArray()) file.Problem("parameters", "expected a list of parameters; none declared");
  }

  if (const JsonValue* trans = file.Find("transitions")) {
    if (!trans->IsArray()) file.Problem("transitions", "expected a list of transitions; none used");
    for (size_t i = 0; trans->IsArray() && i < trans->size(); ++i) {
      const std::string f = Field("transitions", i, "");
      AnimatorTransition t;
      t.from = file.String(f + "/from", "", false);
      // Both spellings become the empty name that Link reads as any state, so a state called "Any"
      // cannot be named as a source.
      if (t.from == "Any" || t.from == "*") t.from.clear();
      t.to = file.String(f + "/to", "");
      t.trigger = file.String(f + "/trigger", "", false);
      t.canTransitionToSelf = file.Bool(f + "/canTransitionToSelf", false, false);
      // One unreadable condition drops the whole transition: all conditions must hold, so leaving
      // out just that one would let the transition happen too easily.
      bool bad = false;
      if (const JsonValue* conds = file.Find(f + "/conditions")) {
        for (size_t k = 0; conds->IsArray() && k < conds->size(); ++k) {
          const std::string g = f + "/conditions/" + std::to_string(k);
          AnimatorCondition cond;
          cond.parameter = file.String(g + "/parameter", "");
          int op = file.Enum(g + "/op", kOps, -1);
          if (cond.parameter.empty() || op < 0) {
            bad = true;
            continue;
          }
          // Follows the order of kOps, not of the enum: ">" has index 0, which a plain cast would
          // turn into If.
          static const AnimatorCondition::Op ops[] = {AnimatorCondition::Op::Greater, AnimatorCondition::Op::Less,
                                                      AnimatorCondition::Op::Equals,  AnimatorCondition::Op::NotEquals,
                                                      AnimatorCondition::Op::If,      AnimatorCondition::Op::IfNot};
          cond.op = ops[op];
          cond.threshold = file.Float(g + "/value", 0.0f, op < 4);
          t.conditions.push_back(std::move(cond));
        }
        if (!conds->IsArray()) {
          file.Problem(f + "/conditions", "expected a list of conditions");
          bad = true;
        }
      }
      if (bad) {
        file.Problem(f, "a condition could not be read; transition left out");
        continue;
      }
      // With nothing to wait for, such a transition would hold at every check.
      if (t.trigger.empty() && t.conditions.empty()) {
        file.Problem(f, "needs a trigger or a condition; transition left out");
        continue;
      }
      c->transitions.push_back(std::move(t));
    }
  }
  Link(*c, &file);
  return c;
}

}  // namespace engine
