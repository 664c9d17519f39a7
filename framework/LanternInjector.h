#pragma once
// The process-wide registry through which long-lived objects find each other: by exact
// type (an object registered as a derived type is not found as its base, nor the reverse)
// and, in a separate namespace, by case-sensitive text key. Others fetch an object
// (null when absent), or ask to be called once it is registered (one-shot) or at every
// registration (live).
//
// The registry only refers to objects and never destroys or frees one. An entry of a scene
// object keeps its handle, so a destroyed object reads as an empty reference. Callbacks run
// synchronously inside SetObject/RemoveObject, in queuing order; a callback whose owner is
// destroyed is skipped. Lookup by type is an index into a table, not a hash lookup.
//
//   auto& inj = LanternInjector::the();
//   inj.SetObject(this);                                        // under this's own type
//   auto* main = inj.InjectInstance<MainController>();          // null when absent
//   inj.TryOrDelegateInjection<MainController>(this, &UIController::OnMainController);
#include <cstdint>
#include <deque>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "framework/Callback.h"
#include "framework/DelegatedInjection.h"
#include "framework/InjectorEntry.h"

namespace castra {

class LanternInjector {
 public:
  // The single instance, created on first use and never destroyed or replaced.
  static LanternInjector& the() {
    if (!instance_) Initialize();
    return *instance_;
  }
  static void Initialize();

  // --- By type -------------------------------------------------------------------------
  // Stores `obj` under T (null too), replacing any entry, then runs T's callbacks.
  template <class T>
  void SetObject(T* obj) {
    InjectorEntry e = InjectorEntry::Of(obj);
    e.exact = true;
    Register(Table<T>(), e, InjectorWhere{&typeid(T), nullptr});
  }
  // Stores a scene object (a data asset, say) under a type known only at run time.
  void SetObject(std::type_index type, engine::Object* obj);
  // Drops T's entry; never touches T's callbacks.
  template <class T>
  void RemoveObject() {
    Table<T>().entry = {};
  }
  // Drops the entry; with `clearLiveDelegations`, calls T's one-shot and live callbacks with
  // an empty reference and then drops the live callbacks of every type.
  void RemoveObject(std::type_index type, bool clearLiveDelegations);

  template <class T>
  T* InjectInstance() const {
    const InjectorEntry& e = Table<T>().entry;
    if (!e.present) return nullptr;
    if (e.tracked && !engine::IsAlive(e.owner)) return nullptr;
    if (e.exact) return static_cast<T*>(e.ptr);
    return Resolve<T>(e, InjectorWhere{&typeid(T), nullptr});
  }
  // False (and null) when there is no entry; otherwise true and the entry's object.
  template <class T>
  bool TryInjectInstance(T*& out) const {
    out = InjectInstance<T>();
    return Table<T>().entry.present;
  }
  template <class T>
  bool HasInstance() const {
    return Table<T>().entry.present;
  }
  // Calls `cb` at once when T has an entry (even an empty one), else queues it once.
  template <class T>
  void TryOrDelegateInjection(Callback<T*> cb) {
    TableData& t = Table<T>();
    if (t.entry.present) {
      cb(InjectInstance<T>());
      return;
    }
    Enqueue(t.oneShot, DelegatedInjection::Of<T>(std::move(cb)));
  }
  // Queues `cb` for every later registration of T (not called now).
  template <class T>
  void LiveReferenceDelegation(Callback<T*> cb) {
    Enqueue(Table<T>().live, DelegatedInjection::Of<T>(std::move(cb)));
  }
  template <class T>
  void RemoveDelegatedInjection(const Callback<T*>& cb) {
    RemoveEqual(Table<T>().oneShot, DelegatedInjection::Of<T>(cb));
  }
  template <class T>
  void RemoveLiveDelegation(const Callback<T*>& cb) {
    RemoveEqual(Table<T>().live, DelegatedInjection::Of<T>(cb));
  }
  template <class T>
  void RemoveAllDelegatedInjection() {
    Table<T>().oneShot.clear();
  }
  template <class T>
  void RemoveAllLiveDelegation() {
    Table<T>().live.clear();
  }

  // Member-function forms: inj.TryOrDelegateInjection<MainController>(this, &X::OnMain).
  template <class T, class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void TryOrDelegateInjection(C* target, MF fn) {
    TryOrDelegateInjection<T>(Callback<T*>(target, fn));
  }
  template <class T, class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void LiveReferenceDelegation(C* target, MF fn) {
    LiveReferenceDelegation<T>(Callback<T*>(target, fn));
  }
  template <class T, class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void RemoveDelegatedInjection(C* target, MF fn) {
    RemoveDelegatedInjection<T>(Callback<T*>(target, fn));
  }
  template <class T, class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void RemoveLiveDelegation(C* target, MF fn) {
    RemoveLiveDelegation<T>(Callback<T*>(target, fn));
  }

  // --- By key --------------------------------------------------------------------------
  template <class T>
  void SetObject(const std::string& key, T* obj) {
    Register(KeyTable(key), InjectorEntry::Of(obj), InjectorWhere{nullptr, &key});
  }
  void SetObject(const std::string& key, std::nullptr_t);
  void RemoveObject(const std::string& key, bool clearLiveDelegations = false);
  // The object under `key` as a T. An object that is not a T is a programming error: it is
  // logged as a type mismatch and gives null.
  template <class T>
  T* InjectInstance(const std::string& key) const {
    const TableData* t = FindKey(key);
    return t ? Resolve<T>(t->entry, InjectorWhere{nullptr, &key}) : nullptr;
  }
  template <class T>
  bool TryInjectInstance(const std::string& key, T*& out) const {
    out = InjectInstance<T>(key);
    return HasInstance(key);
  }
  bool HasInstance(const std::string& key) const;
  template <class T>
  void TryOrDelegateInjection(const std::string& key, Callback<T*> cb) {
    TableData& t = KeyTable(key);
    if (t.entry.present) {
      cb(Resolve<T>(t.entry, InjectorWhere{nullptr, &key}));
      return;
    }
    Enqueue(t.oneShot, DelegatedInjection::Of<T>(std::move(cb)));
  }
  template <class T>
  void LiveReferenceDelegation(const std::string& key, Callback<T*> cb) {
    Enqueue(KeyTable(key).live, DelegatedInjection::Of<T>(std::move(cb)));
  }
  template <class T>
  void RemoveDelegatedInjection(const std::string& key, const Callback<T*>& cb) {
    if (TableData* t = FindKey(key)) RemoveEqual(t->oneShot, DelegatedInjection::Of<T>(cb));
  }
  template <class T>
  void RemoveLiveDelegation(const std::string& key, const Callback<T*>& cb) {
    if (TableData* t = FindKey(key)) RemoveEqual(t->live, DelegatedInjection::Of<T>(cb));
  }
  void RemoveAllDelegatedInjection(const std::string& key);
  void RemoveAllLiveDelegation(const std::string& key);

  template <class T, class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void TryOrDelegateInjection(const std::string& key, C* target, MF fn) {
    TryOrDelegateInjection<T>(key, Callback<T*>(target, fn));
  }
  template <class T, class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void LiveReferenceDelegation(const std::string& key, C* target, MF fn) {
    LiveReferenceDelegation<T>(key, Callback<T*>(target, fn));
  }

  // --- Both namespaces -----------------------------------------------------------------
  // Empties every callback queue; entries stay.
  void ClearAllDelegations();

  // Registers the T component of `go` (null when it has none) and returns it.
  template <class T>
  static T* GetAndSetObjectComponent(engine::GameObject* go) {
    T* c = go ? go->GetComponent<T>() : nullptr;
    the().SetObject<T>(c);
    return c;
  }
  template <class T>
  static T* GetAndSetObjectComponent(engine::GameObject* go, const std::string& key) {
    T* c = go ? go->GetComponent<T>() : nullptr;
    the().SetObject<T>(key, c);
    return c;
  }

  // Drops every entry and queue of both namespaces. For tests, which share the process.
  void Reset();

 private:
  struct TableData {
    InjectorEntry entry;
    std::vector<DelegatedInjection> oneShot;
    std::vector<DelegatedInjection> live;
  };

  LanternInjector() = default;

  // The table of T: its slot is looked up once per type, then it is an index.
  template <class T>
  static uint32_t SlotOf() {
    static const uint32_t slot = the().SlotFor(std::type_index(typeid(T)));
    return slot;
  }
  template <class T>
  TableData& Table() const {
    return const_cast<TableData&>(byType_[SlotOf<T>()]);
  }
  uint32_t SlotFor(std::type_index type);
  TableData& KeyTable(const std::string& key) { return byKey_[key]; }
  TableData* FindKey(const std::string& key) const;

  template <class T>
  static T* Resolve(const InjectorEntry& e, const InjectorWhere& where) {
    bool mismatch = false;
    T* t = e.As<T>(mismatch);
    if (mismatch) ReportTypeMismatch(where, e, typeid(T));
    return t;
  }

  void Register(TableData& t, const InjectorEntry& e, const InjectorWhere& where);
  // Runs the one-shot queue (then drops it) and the live queue of `t` with `e`.
  void RunCallbacks(TableData& t, const InjectorEntry* e, const InjectorWhere& where);
  void Remove(TableData& t, bool clearLive, bool byType, const InjectorWhere& where);
  static void Enqueue(std::vector<DelegatedInjection>& q, DelegatedInjection d);
  static void RemoveEqual(std::vector<DelegatedInjection>& q, const DelegatedInjection& d);

  static inline LanternInjector* instance_ = nullptr;

  // Tables by type; a deque so that a table stays put while callbacks add new types.
  std::deque<TableData> byType_;
  std::unordered_map<std::type_index, uint32_t> typeSlots_;
  // Tables by key; never erased, so references stay valid while callbacks run.
  std::unordered_map<std::string, TableData> byKey_;
};

}  // namespace castra
