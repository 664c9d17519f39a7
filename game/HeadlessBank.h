#pragma once
// The bank's offline income checked headless: "MainScene" is loaded on the store as it is,
// with the server time fixed at a given moment, the bank runs its status check (and pays
// out when asked), the store is saved, and one JSON line reports the bank. The castra
// executable's --bank runs it; tests call it on their own store.
#include <string>

namespace castra {

struct BankReport {
  int bankLevel = -1;
  float minutesCounted = 0;
  int pendingReward = 0;
  int maxReward = 0;
  int paid = 0;
  bool loaded = false;  // the main scene and its bank were there

  // {"bank_level":N,"minutes_counted":M,"pending_reward":P,"max_reward":X,"paid":Y}
  std::string ToJson() const;
};

class HeadlessBank {
 public:
  // Runs on a fresh world with the store already open; `serverTime` in seconds since 1970.
  static BankReport Run(double serverTime, bool collect);
};

}  // namespace castra
