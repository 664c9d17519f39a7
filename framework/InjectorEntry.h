#pragma once
// One entry of LanternInjector: the registered object as the registry refers to it. The
// registry owns nothing; when the object is a scene object (or an interface of one) the
// entry keeps its handle, so a destroyed object reads as an empty reference even when it
// never removed itself.
#include <string>
#include <typeinfo>

#include "engine/Object.h"
#include "framework/OwnerOf.h"

namespace castra {

struct InjectorEntry {
  bool present = false;  // an entry exists (it may still hold an empty reference)
  bool exact = false;    // `ptr` is valid as the by-type table's own type
  bool tracked = false;  // `owner` decides whether the object still exists
  engine::ObjectId owner{};
  void* ptr = nullptr;                    // the object as `type`
  engine::Object* object = nullptr;       // the same object as a scene object, for casts
  const std::type_info* type = nullptr;   // the type `ptr` points to as

  template <class T>
  static InjectorEntry Of(T* obj) {
    InjectorEntry e;
    e.present = true;
    e.ptr = const_cast<void*>(static_cast<const void*>(obj));
    e.type = &typeid(T);
    if (const engine::Object* o = detail::OwnerOf(obj)) {
      e.object = const_cast<engine::Object*>(o);
      e.tracked = true;
      e.owner = o->id();
    }
    return e;
  }

  // The object as a T, or null (empty entry, destroyed object). `mismatch` is set when the
  // entry holds an object that is not a T.
  template <class T>
  T* As(bool& mismatch) const {
    mismatch = false;
    if (!present) return nullptr;
    if (tracked && !engine::IsAlive(owner)) return nullptr;
    if (exact) return static_cast<T*>(ptr);
    if (!ptr && !object) return nullptr;
    if (type && *type == typeid(T)) return static_cast<T*>(ptr);
    if constexpr (std::is_polymorphic_v<T>) {
      if (object)
        if (T* t = dynamic_cast<T*>(object)) return t;
    }
    mismatch = true;
    return nullptr;
  }
};

// Names the table an entry belongs to (a type or a key), for log lines; built only when
// something is logged.
struct InjectorWhere {
  const std::type_info* type = nullptr;
  const std::string* key = nullptr;
  std::string Describe() const;
};

// Logs that `where` holds an object that is not a `wanted`.
void ReportTypeMismatch(const InjectorWhere& where, const InjectorEntry& entry, const std::type_info& wanted);
// A readable name of a type, for log lines.
std::string TypeName(const std::type_info& t);

}  // namespace castra
