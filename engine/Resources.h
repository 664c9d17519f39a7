#pragma once
// Resources by path. Templates and windows are built in code by factories registered
// under their path ("Windows/CanvasPause"); data assets and texts are files under data/
// found by the same path (with ".json" or ".txt" added). An unknown path logs an error
// and yields null.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class GameObject;

class Resources {
 public:
  // Builds a new object (a root, or under `parent`) and returns it.
  using Factory = std::function<GameObject*(GameObject* parent)>;
  static void RegisterFactory(const std::string& path, Factory f);
  static bool HasFactory(const std::string& path);
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  // The text of data/<path>.json, data/<path>.txt or data/<path>; nullopt (logged) when absent.
  static std::optional<std::string> LoadText(const std::string& path);
  static bool Exists(const std::string& path);
  // The file a path resolves to, empty when none.
  static std::string Resolve(const std::string& path);
  // The text of a file Resolve gave; nullopt (logged) when it cannot be read.
  static std::optional<std::string> ReadResolved(const std::string& file);
  static void ClearFactories();
};

}  // namespace engine
