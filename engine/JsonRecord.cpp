/*
 * Builds a JSON object as text, member by member, and appends it to a file as one line. Each
 * adding method puts a comma before its member unless the body is empty. The braces are added only
 * in Dump, so a record can be dumped and then extended. Keys from separate calls are not compared,
 * so a repeated one is written twice.
 */
#include "engine/JsonRecord.h"

#include <fstream>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

// An indent of -1 gives compact output, and line breaks inside a text are escaped, so a record
// stays on one line.
std::string Dumped(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// One lock serves every record and file, so lines from different threads don't mix.
std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

JsonRecord& JsonRecord::Text(const std::string& key, const std::string& value) {
  if (!body_.empty()) body_ += ',';
  body_ += Dumped(key) + ':' + Dumped(value);
  return *this;
}

JsonRecord& JsonRecord::Number(const std::string& key, double value) {
  if (!body_.empty()) body_ += ',';
  body_ += Dumped(key) + ':' + Dumped(value);  // a non-finite number is written as null
  return *this;
}

JsonRecord& JsonRecord::Bool(const std::string& key, bool value) {
  if (!body_.empty()) body_ += ',';
  body_ += Dumped(key) + ':' + (value ? "true" : "false");
  return *this;
}

JsonRecord& JsonRecord::Texts(const std::string& key, const std::vector<std::string>& values) {
  if (!body_.empty()) body_ += ',';
  body_ += Dumped(key) + ':' + Dumped(nlohmann::json(values));
  return *this;
}

JsonRecord& JsonRecord::Object(const std::string& key, const Members& members) {
  // The ordered kind keeps the members as given; plain json would sort them by name.
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  // A repeated name keeps its first value, as an object can hold a name once.
  for (const auto& [name, value] : members)
    if (!o.contains(name)) o[name] = value;
  if (!body_.empty()) body_ += ',';
  body_ += Dumped(key) + ':' + o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return *this;
}

std::string JsonRecord::Dump() const { return '{' + body_ + '}'; }

bool JsonRecord::AppendToDataFile(const std::string& fileName) const {
  const std::string path = Paths::DataFolder() + "/" + fileName;
  const std::string line = Dump() + '\n';
  {
    std::lock_guard lock(FileMutex());
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line;
    // Flushing brings out a failure such as a full disk while the stream can still be tested;
    // otherwise it would surface only in the destructor, unseen.
    if (out) out.flush();
    if (out) return true;
    static std::set<std::string> told;
    // Once per file, and outside the lock: the crash reporter hears this line and writes too.
    if (!told.insert(path).second) return false;
  }
  Log::Warning("SINK - " + path + ": cannot be written; its records are lost");
  return false;
}

}  // namespace engine
