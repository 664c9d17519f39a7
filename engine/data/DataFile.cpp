/*
 * Loads a JSON object and hands out typed values by slash-separated path. Load resolves and reads
 * the file, FromText parses it, and each getter calls Find, checks the type and falls back to the
 * caller's default. Bad values are logged and counted, so a caller can go on with its defaults and
 * still learn that something was wrong. When loading fails, ok_ stays false: Find then returns
 * null and the getters give defaults without a message, even for required fields.
 */
#include "engine/data/DataFile.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// %g drops trailing zeros: 0.5 shows as 0.5, where std::to_string would give 0.500000.
std::string Short(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

DataFile DataFile::Load(const std::string& resourcePath) {
  DataFile f;
  std::string file = Resources::Resolve(resourcePath);
  // Messages name the file as it lies under data/, extension included.
  std::string ext;
  // For "Audio/Synth" resolved to a path ending in "Audio/Synth.json", ext is ".json" and the name
  // "data/Audio/Synth.json". rfind takes the last match, in case a parent folder holds the same
  // text.
  if (size_t at = file.rfind(resourcePath); !file.empty() && at != std::string::npos)
    ext = file.substr(at + resourcePath.size());
  f.name_ = "data/" + resourcePath + ext;
  if (file.empty()) {
    Log::Error("DATA - " + resourcePath + ": no data file");
    f.problems_ = 1;
    return f;
  }
  auto text = Resources::ReadResolved(file);  // resolved once, above
  if (!text) {
    f.problems_ = 1;
    return f;
  }
  DataFile parsed = FromText(*text, f.name_);
  return parsed;
}

DataFile DataFile::FromText(const std::string& text, const std::string& name) {
  DataFile f;
  f.name_ = name;
  std::string error;
  auto v = JsonValue::Parse(text, &error);
  if (!v) {
    Log::Error("DATA - " + name + ": " + error);
    f.problems_ = 1;
    return f;
  }
  if (!v->IsObject()) {
    Log::Error("DATA - " + name + ": expected an object at the top");
    f.problems_ = 1;
    return f;
  }
  // root_ is filled and ok_ set only past both checks, so ok_ means that root_ is an object.
  f.root_ = std::move(*v);
  f.ok_ = true;
  return f;
}

// Const so that the getters, const themselves, can report and count.
void DataFile::Problem(const std::string& field, const std::string& what) const {
  ++problems_;
  Log::Error("DATA - " + name_ + " /" + field + ": " + what);
}

// Walks one path part per level: "units/2/name" takes member units, its element at index 2, then
// that one's name. A plain value with parts still to go gives null. The pointer leads into root_,
// so it is valid only as long as this object is.
const JsonValue* DataFile::Find(const std::string& field) const {
  if (!ok_) return nullptr;
  const JsonValue* v = &root_;
  size_t start = 0;
  while (v && start <= field.size()) {
    size_t slash = field.find('/', start);
    std::string part = field.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (v->IsObject()) {
      v = v->Find(part);
    } else if (v->IsArray()) {
      char* end = nullptr;
      unsigned long i = std::strtoul(part.c_str(), &end, 10);
      // The end check refuses "2x", and an empty part would otherwise read as 0. "-1" wraps to a
      // huge index, which the size check refuses.
      if (part.empty() || *end != '\0' || i >= v->size()) return nullptr;
      v = &(*v)[i];
    } else {
      return nullptr;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return v;
}

float DataFile::Float(const std::string& field, float def, bool required) const {
  const JsonValue* v = Find(field);
  if (!v) {
    // An absent optional field is normal and stays silent; one that is present with the wrong type
    // is reported either way.
    if (required && ok_) Problem(field, "missing; using " + Short(def));
    return def;
  }
  if (!v->IsNumber()) {
    Problem(field, std::string("expected a number, found ") + ToString(v->type()) + "; using " + Short(def));
    return def;
  }
  return v->AsFloat(def);
}

int DataFile::Int(const std::string& field, int def, bool required) const {
  const JsonValue* v = Find(field);
  if (!v) {
    if (required && ok_) Problem(field, "missing; using " + std::to_string(def));
    return def;
  }
  // The int reading must equal the number exactly: 2.5 equals no int, so it is refused, not
  // rounded.
  if (!v->IsNumber() || v->AsInt(def) != v->AsDouble()) {
    Problem(field, "expected a whole number; using " + std::to_string(def));
    return def;
  }
  return v->AsInt(def);
}

bool DataFile::Bool(const std::string& field, bool def, bool required) const {
  const JsonValue* v = Find(field);
  if (!v) {
    if (required && ok_) Problem(field, std::string("missing; using ") + (def ? "true" : "false"));
    return def;
  }
  if (!v->IsBool()) {
    Problem(field, std::string("expected true or false; using ") + (def ? "true" : "false"));
    return def;
  }
  return v->AsBool(def);
}

std::string DataFile::String(const std::string& field, const std::string& def, bool required) const {
  const JsonValue* v = Find(field);
  if (!v) {
    if (required && ok_) Problem(field, "missing; using " + Quoted(def));
    return def;
  }
  if (!v->IsString()) {
    Problem(field, "expected a text; using " + Quoted(def));
    return def;
  }
  return v->AsString();
}

int DataFile::Enum(const std::string& field, const std::vector<std::string>& names, int def, bool required) const {
  // def may lie outside names, such as -1 for no choice; the message then shows the number.
  std::string defName = def >= 0 && static_cast<size_t>(def) < names.size() ? names[def] : std::to_string(def);
  const JsonValue* v = Find(field);
  if (!v) {
    if (required && ok_) Problem(field, "missing; using " + defName);
    return def;
  }
  // Matching is exact, case included, and the first of two equal names wins. A value that isn't a
  // text falls through to the same message as an unknown name.
  if (v->IsString())
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == v->AsString()) return static_cast<int>(i);
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
  Problem(field, "expected one of " + list + "; using " + defName);
  return def;
}

// def sets both the fallback and the count required. With three defaults, [1, 2] is refused whole
// and all three defaults are returned, never a mix.
std::vector<float> DataFile::Floats(const std::string& field, const std::vector<float>& def, bool required) const {
  const JsonValue* v = Find(field);
  std::string shown = "[";
  for (size_t i = 0; i < def.size(); ++i) shown += (i ? ", " : "") + Short(def[i]);
  shown += "]";
  if (!v) {
    if (required && ok_) Problem(field, "missing; using " + shown);
    return def;
  }
  bool good = v->IsArray() && v->size() == def.size();
  // Testing good first ends the loop at the first bad element and skips it altogether for a value
  // that isn't an array of the right size.
  for (size_t i = 0; good && i < v->size(); ++i) good = (*v)[i].IsNumber();
  if (!good) {
    Problem(field, "expected " + std::to_string(def.size()) + " numbers; using " + shown);
    return def;
  }
  std::vector<float> out;
  for (size_t i = 0; i < v->size(); ++i) out.push_back((*v)[i].AsFloat());
  return out;
}

// Unlike Floats, any count is accepted: an empty array in the file gives an empty list, not the
// defaults. One element that isn't a text rejects the whole array.
std::vector<std::string> DataFile::Strings(const std::string& field, const std::vector<std::string>& def,
                                           bool required) const {
  const JsonValue* v = Find(field);
  if (!v) {
    if (required && ok_) Problem(field, "missing; using " + std::to_string(def.size()) + " default entries");
    return def;
  }
  bool good = v->IsArray();
  for (size_t i = 0; good && i < v->size(); ++i) good = (*v)[i].IsString();
  if (!good) {
    Problem(field, "expected an array of texts; using " + std::to_string(def.size()) + " default entries");
    return def;
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < v->size(); ++i) out.push_back((*v)[i].AsString());
  return out;
}

}  // namespace engine
