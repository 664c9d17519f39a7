#pragma once
// Base of the command holders whose commands the command panel turns into buttons. A
// holder lists its commands in a table (name, parameter types, invoker) in the order it
// declares them; names begin with "CMD_". Commands change the game's state directly and
// write their results to the engine log. A command that cannot go on logs an error and
// stops: what it changed before stays changed.
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Object.h"

namespace castra {

enum class MethodInputType { INT = 0, FLOAT = 1, BOOL = 2, STRING = 3 };
using CommandArgument = std::variant<int, float, bool, std::string>;

struct DebugCommand {
  std::string name;
  std::vector<MethodInputType> parameters;
  std::function<void(const std::vector<CommandArgument>&)> invoke;
  // The button goes on the previous command's row, to its right.
  bool appendRight = false;
};

class AbstractCommanderHolder {
 public:
  virtual ~AbstractCommanderHolder() = default;
  std::string tabName = "AbstractCommandHolder";
  // Whether the tab button is shown; the panel rewrites it from the console's settings.
  bool enabled = true;
  // The holder's type name, as the console's settings store it.
  virtual std::string typeName() const = 0;
  // Called by the panel before it builds the tab. `owner` is the panel: delegations added
  // here are bound to it, so they leave with it, and a second call adds nothing.
  void Init(engine::Object* owner);
  const std::vector<DebugCommand>& commands() const { return commands_; }
  // Log lines of the holders.
  static void Info(const std::string& line);
  static void Error(const std::string& line);

 protected:
  virtual void OnInit(engine::Object* owner) {}
  template <class T>
  static constexpr MethodInputType TypeOf() {
    if constexpr (std::is_same_v<T, int>) return MethodInputType::INT;
    else if constexpr (std::is_same_v<T, float>) return MethodInputType::FLOAT;
    else if constexpr (std::is_same_v<T, bool>) return MethodInputType::BOOL;
    else return MethodInputType::STRING;
  }
  // Command("CMD_SetWave", [this](int wave) { ... }) with the parameter types spelt out:
  // Command<int>("CMD_SetWave", ...).
  template <class... P, class F>
  void Command(std::string name, F fn) {
    DebugCommand c;
    c.name = std::move(name);
    c.parameters = {TypeOf<P>()...};
    c.invoke = [fn = std::move(fn)](const std::vector<CommandArgument>& args) {
      if (args.size() != sizeof...(P)) return;
      Call<P...>(fn, args, std::index_sequence_for<P...>{});
    };
    commands_.push_back(std::move(c));
  }

 private:
  template <class... P, class F, size_t... I>
  static void Call(const F& fn, const std::vector<CommandArgument>& args, std::index_sequence<I...>) {
    fn(std::get<P>(args[I])...);
  }
  std::vector<DebugCommand> commands_;
  bool initialized_ = false;
};

}  // namespace castra
