#include "framework/LanternInjector.h"

#include <algorithm>

namespace castra {

void LanternInjector::Initialize() {
  // Never freed: the registry lives until the process ends.
  if (!instance_) instance_ = new LanternInjector();
}

uint32_t LanternInjector::SlotFor(std::type_index type) {
  auto it = typeSlots_.find(type);
  if (it != typeSlots_.end()) return it->second;
  const auto slot = static_cast<uint32_t>(byType_.size());
  byType_.emplace_back();
  typeSlots_.emplace(type, slot);
  return slot;
}

LanternInjector::TableData* LanternInjector::FindKey(const std::string& key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : const_cast<TableData*>(&it->second);
}

void LanternInjector::SetObject(std::type_index type, engine::Object* obj) {
  InjectorEntry e = InjectorEntry::Of(obj);
  // The object's own type: the pointer to the whole object is valid as that type.
  if (obj && std::type_index(typeid(*obj)) == type) {
    e.ptr = dynamic_cast<void*>(obj);
    e.type = &typeid(*obj);
    e.exact = true;
  } else if (!obj) {
    e.exact = true;  // an empty reference is one under any type
  }
  TableData& t = byType_[SlotFor(type)];
  // The type's name is only known as a type_info of the object, if any.
  Register(t, e, InjectorWhere{obj ? &typeid(*obj) : nullptr, nullptr});
}

void LanternInjector::RemoveObject(std::type_index type, bool clearLiveDelegations) {
  Remove(byType_[SlotFor(type)], clearLiveDelegations, true, InjectorWhere{});
}

void LanternInjector::SetObject(const std::string& key, std::nullptr_t) {
  InjectorEntry e;
  e.present = true;
  Register(KeyTable(key), e, InjectorWhere{nullptr, &key});
}

void LanternInjector::RemoveObject(const std::string& key, bool clearLiveDelegations) {
  Remove(KeyTable(key), clearLiveDelegations, false, InjectorWhere{nullptr, &key});
}

bool LanternInjector::HasInstance(const std::string& key) const {
  const TableData* t = FindKey(key);
  return t && t->entry.present;
}

void LanternInjector::RemoveAllDelegatedInjection(const std::string& key) {
  if (TableData* t = FindKey(key)) t->oneShot.clear();
}

void LanternInjector::RemoveAllLiveDelegation(const std::string& key) {
  if (TableData* t = FindKey(key)) t->live.clear();
}

void LanternInjector::ClearAllDelegations() {
  for (TableData& t : byType_) {
    t.oneShot.clear();
    t.live.clear();
  }
  for (auto& [key, t] : byKey_) {
    t.oneShot.clear();
    t.live.clear();
  }
}

void LanternInjector::Reset() {
  for (TableData& t : byType_) t = TableData{};
  for (auto& [key, t] : byKey_) t = TableData{};
}

void LanternInjector::Register(TableData& t, const InjectorEntry& e, const InjectorWhere& where) {
  t.entry = e;
  // Callbacks get the object registered now, even if one of them replaces the entry.
  const InjectorEntry registered = e;
  RunCallbacks(t, &registered, where);
}

void LanternInjector::RunCallbacks(TableData& t, const InjectorEntry* e, const InjectorWhere& where) {
  if (!t.oneShot.empty()) {
    // Taken out first: each runs once, even if a callback registers the same type again.
    std::vector<DelegatedInjection> queue;
    queue.swap(t.oneShot);
    for (const DelegatedInjection& d : queue) d.Run(e, where);
  }
  if (!t.live.empty()) {
    // A copy, since callbacks may queue or remove live callbacks; one removed during the
    // pass before its turn is not called. Ones queued during the pass wait for the next.
    const std::vector<DelegatedInjection> pass = t.live;
    for (const DelegatedInjection& d : pass) {
      if (std::find(t.live.begin(), t.live.end(), d) == t.live.end()) continue;
      d.Run(e, where);
    }
    // Callbacks of destroyed owners never run again: let them go.
    std::erase_if(t.live, [](const DelegatedInjection& d) { return !d.Alive(); });
  }
}

void LanternInjector::Remove(TableData& t, bool clearLive, bool byType, const InjectorWhere& where) {
  t.entry = {};
  if (!clearLive) return;
  RunCallbacks(t, nullptr, where);
  // The whole live table of the namespace goes, not only this key's.
  if (byType) {
    for (TableData& other : byType_) other.live.clear();
  } else {
    for (auto& [key, other] : byKey_) other.live.clear();
  }
}

void LanternInjector::Enqueue(std::vector<DelegatedInjection>& q, DelegatedInjection d) {
  std::erase_if(q, [](const DelegatedInjection& x) { return !x.Alive(); });
  q.push_back(std::move(d));
}

void LanternInjector::RemoveEqual(std::vector<DelegatedInjection>& q, const DelegatedInjection& d) {
  std::erase_if(q, [&](const DelegatedInjection& x) { return x == d; });
}

}  // namespace castra
