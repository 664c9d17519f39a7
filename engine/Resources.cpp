/*
 * Looks paths up in two independent places: a map of factories that build objects, and files under
 * the resource folder. Text loading runs Resolve to find the file, then ReadResolved to read it,
 * so both the path check and the choice of extension happen in Resolve.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

namespace {
// A function-local static is built on first use, so factories can be registered during the static
// initialization of other files.
std::map<std::string, Resources::Factory>& Factories() {
  static std::map<std::string, Resources::Factory> f;
  return f;
}

// Resource paths name files inside data/ only.
bool SafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::filesystem::path p(path);
  // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

void Resources::RegisterFactory(const std::string& path, Factory f) { Factories()[path] = std::move(f); }

bool Resources::HasFactory(const std::string& path) { return Factories().count(path) > 0; }

void Resources::ClearFactories() { Factories().clear(); }

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  auto it = Factories().find(path);
  if (it == Factories().end()) {
    Log::Error("RESOURCES - no resource at path \"" + path + "\"");
    return nullptr;
  }
  return it->second(parent);
}

std::string Resources::Resolve(const std::string& path) {
  if (!SafePath(path)) return {};
  const std::string base = Paths::ResourceFolder() + "/" + path;
  // The order decides which file wins: "items" tries items.json, then items.txt, then items
  // itself. The error code overload keeps a failed check from throwing.
  for (const char* ext : {".json", ".txt", ""}) {
    std::error_code ec;
    std::string candidate = base + ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

bool Resources::Exists(const std::string& path) { return !Resolve(path).empty(); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
  std::string file = Resolve(path);
  if (file.empty()) {
    Log::Error("RESOURCES - no data file for \"" + path + "\" under " + Paths::ResourceFolder());
    return std::nullopt;
  }
  return ReadResolved(file);
}

std::optional<std::string> Resources::ReadResolved(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("RESOURCES - can't read " + file);
    return std::nullopt;
  }
  // One read of the whole file when its size is known.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // Without a usable size the stream state must be cleared before reading again, and the text is
  // copied through a buffer.
  if (size < 0 || !in) {
    in.clear();
    in.seekg(0, std::ios::beg);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), size);
  // Trims the text to what was really read, in case the file became shorter after it was measured.
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

}  // namespace engine
