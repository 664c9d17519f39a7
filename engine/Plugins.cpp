/*
 * Keeps registrations in one list that is never emptied, so SetUpAll() can run them again for
 * another world.
 */
#include "engine/Plugins.h"

#include <utility>

namespace engine {

namespace {
struct Entry {
  std::string name;
  Plugins::SetUp setUp;
};
// Function-local: registrations run from other translation units' static initialisers.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

bool Plugins::Register(const std::string& name, SetUp setUp) {
  // Names are not checked for duplicates; a second registration is kept and runs too.
  Entries().push_back({name, std::move(setUp)});
  return true;
}

void Plugins::SetUpAll(World& world) {
  for (const Entry& e : Entries())
    if (e.setUp) e.setUp(world);
}

std::vector<std::string> Plugins::Names() {
  std::vector<std::string> names;
  for (const Entry& e : Entries()) names.push_back(e.name);
  return names;
}

}  // namespace engine
