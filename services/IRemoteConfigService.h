#pragma once
// The remote-configuration service the retriever runs on: it holds the defaults, fetches
// remote values (reusing a fetch younger than the cache period), activates them, and
// answers each key with the fetched value once activated, else the default.
//
// A fetch may end on any thread: `done` is called exactly once, from wherever the answer
// came. Made with make_shared: an answer keeps its service alive. Everything else is called on the game thread. The values live here, under a lock,
// so an answer arriving off-thread never races the game's reads.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/data/Json.h"

namespace castra {

class IRemoteConfigService : public std::enable_shared_from_this<IRemoteConfigService> {
 public:
  enum class FetchStatus { Completed, Failed, Cancelled };
  using Values = std::map<std::string, engine::JsonValue>;
  using Done = std::function<void(FetchStatus)>;

  virtual ~IRemoteConfigService() = default;
  virtual void Fetch(double cacheSeconds, Done done) = 0;

  void SetDefaults(Values defaults);
  // The fetched values take over from the defaults, key by key.
  void Activate();
  // Every key: the activated value, else the default.
  Values GetValues() const;
  // The value of one key (null when neither activated nor default).
  engine::JsonValue GetValue(const std::string& key) const;
  std::string LastFetchFailureReason() const;

 protected:
  // For implementations, from any thread.
  void StoreFetched(Values fetched);
  void StoreFailure(std::string reason);

 private:
  mutable std::mutex mutex_;
  Values defaults_, fetched_, active_;
  bool hasFetched_ = false;
  std::string failure_;
};

}  // namespace castra
