#include "engine/SceneManager.h"

#include "engine/Log.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder build) { builders_[name] = std::move(build); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  pending_ = name;
  pendingOrder_ = nextOrder_++;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  async_.push_back({op, nextOrder_++});
  return op;
}

void SceneManager::Advance() {
  // Loading work: each frame brings an asynchronous load closer to 0.9.
  const float step = 0.9f / static_cast<float>(asyncFrames_);
  for (auto& queued : async_) {
    AsyncOperation& op = *queued.op;
    if (op.progress < 0.9f) {
      op.progress += step;
      if (op.progress > 0.9f - 1e-4f) op.progress = 0.9f;
    }
  }
}

std::string SceneManager::TakeSwitch() {
  // In the order asked for: the oldest asynchronous load goes once it may activate, and
  // until then holds back every load asked for after it; a plain load asked for before it
  // goes first.
  if (!async_.empty() && (pending_.empty() || pendingOrder_ > async_.front().order)) {
    std::shared_ptr<AsyncOperation> op = async_.front().op;
    if (op->progress < 0.9f || !op->allowSceneActivation) return {};
    async_.erase(async_.begin());
    op->progress = 1.0f;
    op->isDone = true;
    return op->sceneName;
  }
  std::string name;
  name.swap(pending_);
  return name;
}

void SceneManager::Build(const std::string& name) {
  active_ = name;
  auto it = builders_.find(name);
  if (it != builders_.end() && it->second) it->second();
  for (auto& fn : loaded_) fn(name);
}

}  // namespace engine
