#pragma once
// Delayed and repeating calls by name, each bound to the component that made it.
// A call whose owner is gone never runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class DelayedCalls {
 public:
  void Add(ObjectId owner, const std::string& name, double due, float repeatRate, bool unscaled,
           std::function<void()> fn);
  void Cancel(ObjectId owner, const std::string& name);
  void CancelAll(ObjectId owner);
  bool IsPending(ObjectId owner, const std::string& name) const;
  bool IsPending(ObjectId owner) const;
  // Runs every call due by the given clocks, earliest first (ties in order of adding).
  void Run(double scaledNow, double unscaledNow);
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    ObjectId owner;
    std::string name;
    double due;
    float repeatRate;  // <= 0: once
    bool unscaled;
    bool cancelled;
    unsigned long long order;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  unsigned long long nextOrder_ = 0;
  int running_ = 0;
};

}  // namespace engine
