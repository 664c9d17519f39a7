/*
 * Builds the text of the registry's type-mismatch log line from runtime type information.
 */
#include "framework/InjectorEntry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace castra {

std::string TypeName(const std::type_info& t) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter; on failure the raw
  // mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

std::string InjectorWhere::Describe() const {
  if (key) return "key \"" + *key + "\"";
  if (type) return "type " + TypeName(*type);
  return "entry";
}

void ReportTypeMismatch(const InjectorWhere& where, const InjectorEntry& entry, const std::type_info& wanted) {
  // Prefers the scene object's dynamic type to the registered one. InjectorEntry::As checks
  // IsAlive before it reports a mismatch.
  std::string held = entry.object ? TypeName(typeid(*entry.object)) : entry.type ? TypeName(*entry.type) : "?";
  engine::Log::Error("INJECTOR - type mismatch: " + where.Describe() + " holds a " + held + ", not a " +
                     TypeName(wanted));
}

}  // namespace castra
