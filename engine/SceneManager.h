#pragma once
// Scenes registered by name with a function that builds their objects in code.
// A load takes effect at the end of the frame: every object that does not survive scene
// loads is destroyed, then the new scene is built.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An asynchronous load. `progress` climbs to 0.9 and stays there while
// `allowSceneActivation` is false; it is 1 and `isDone` true once the scene is in. Loads
// take effect in the order they were asked for, so one that may not activate yet holds
// back every later load, plain ones included.
struct AsyncOperation {
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  std::string sceneName;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  void Register(const std::string& name, Builder build);
  bool IsRegistered(const std::string& name) const;
  // False (with a log line) for an unknown scene.
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return active_; }
  // Frames an asynchronous load needs to reach 0.9.
  void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }
  // Called after each scene is built, with its name.
  void AddSceneLoadedListener(std::function<void(const std::string&)> fn) { loaded_.push_back(std::move(fn)); }

 private:
  friend class World;
  // End-of-frame work; returns the scene to switch to, or empty.
  std::string TakeSwitch();
  void Advance();
  void Build(const std::string& name);

  std::map<std::string, Builder> builders_;
  std::string active_;
  struct Queued {
    std::shared_ptr<AsyncOperation> op;
    unsigned long long order;
  };
  std::string pending_;
  unsigned long long pendingOrder_ = 0;
  std::vector<Queued> async_;
  unsigned long long nextOrder_ = 0;
  std::vector<std::function<void(const std::string&)>> loaded_;
  int asyncFrames_ = 3;
};

}  // namespace engine
