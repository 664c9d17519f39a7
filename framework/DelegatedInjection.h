#pragma once
// A callback waiting in one of LanternInjector's queues: a Callback<T*> with its T erased,
// so queues of every type share one table. Two are equal when their callbacks are (the
// same function on the same target), whatever T they were queued for.
#include <memory>
#include <string>

#include "framework/Callback.h"
#include "framework/InjectorEntry.h"

namespace castra {

class DelegatedInjection {
 public:
  template <class T>
  static DelegatedInjection Of(Callback<T*> cb) {
    DelegatedInjection d;
    d.holder_ = std::make_shared<const TypedHolder<T>>(std::move(cb));
    return d;
  }

  // Calls the callback with the entry's object as its T; a null entry is the empty
  // reference. `where` names the key or type for the type-mismatch line.
  void Run(const InjectorEntry* entry, InjectorWhere where) const { holder_->Run(entry, where); }
  bool Alive() const { return holder_->identity().Alive(); }
  bool operator==(const DelegatedInjection& o) const { return holder_->identity() == o.holder_->identity(); }

 private:
  struct Holder {
    virtual ~Holder() = default;
    virtual void Run(const InjectorEntry* entry, InjectorWhere where) const = 0;
    virtual const CallbackIdentity& identity() const = 0;
  };
  template <class T>
  struct TypedHolder final : Holder {
    explicit TypedHolder(Callback<T*> c) : cb(std::move(c)) {}
    void Run(const InjectorEntry* entry, InjectorWhere where) const override {
      T* obj = nullptr;
      if (entry) {
        bool mismatch = false;
        obj = entry->As<T>(mismatch);
        if (mismatch) ReportTypeMismatch(where, *entry, typeid(T));
      }
      cb(obj);
    }
    const CallbackIdentity& identity() const override { return cb.identity(); }
    Callback<T*> cb;
  };
  DelegatedInjection() = default;

  std::shared_ptr<const Holder> holder_;
};

}  // namespace castra
