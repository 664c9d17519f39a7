#include "services/LanternEngineRemoteConfigRetriever.h"

#include "engine/World.h"
#include "engine/data/DataFile.h"

namespace castra {

LanternEngineRemoteConfigRetriever::Values LanternEngineRemoteConfigRetriever::ReadDefaults() {
  Values v;
  engine::DataFile f = engine::DataFile::Load("Data/RemoteConfigDefaults");
  if (!f.ok() || !f.root().IsObject()) return v;
  for (const auto& [key, value] : f.root().members()) v[key] = value.IsString() ? value.AsString() : value.Dump();
  return v;
}

void LanternEngineRemoteConfigRetriever::Initialize(LanternEngine* engine, bool isDebugEnabled,
                                                    std::function<void(bool)> onComplete) {
  SetStatus(ComponentStatus::INITIALIZING);
  (void)engine;
  debugEnabled = isDebugEnabled;
  defaultRemoteValues = ReadDefaults();
  if (copyValues) copyValues(defaultRemoteValues);
  // The end reaches the game in one step on the game thread, as a fetch's would.
  world().mainThread().Post([self = engine::Ref<LanternEngineRemoteConfigRetriever>(this), onComplete] {
    LanternEngineRemoteConfigRetriever* r = self.get();
    if (!r) return;
    r->SetStatus(ComponentStatus::INITIALIZED);
    if (onComplete) onComplete(true);
  });
}

}  // namespace castra
