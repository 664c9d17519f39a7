#pragma once
// A data asset read from data/ (JSON), with typed field reads that never fail: a missing
// or malformed value logs one line naming the file and the field, and the caller's
// default is used.
//   data/Soldiers/Roman_Spear.json /moveSpeed: expected a number; using 1.5
// Field names may be nested with '/' ("anchors/wall/x"); array elements by index.
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class DataFile {
 public:
  DataFile() = default;
  // Loads the data file of a resource path ("Soldiers/CohortData/Roman/Cohort_Spear_0").
  // A missing or malformed file logs one error and gives a file that is not ok().
  static DataFile Load(const std::string& resourcePath);
  // From a text already at hand; `name` is used in messages.
  static DataFile FromText(const std::string& text, const std::string& name);

  bool ok() const { return ok_; }
  // The name used in messages: the file's path under data/, or the resource path.
  const std::string& name() const { return name_; }
  const JsonValue& root() const { return root_; }
  // Number of problems logged by this file so far (load included).
  int problems() const { return problems_; }

  // The value at a field, null when absent.
  const JsonValue* Find(const std::string& field) const;
  bool Has(const std::string& field) const { return Find(field) != nullptr; }

  // Typed reads. With `required` false an absent field gives the default silently; a
  // value of the wrong type always logs.
  float Float(const std::string& field, float def, bool required = true) const;
  int Int(const std::string& field, int def, bool required = true) const;
  bool Bool(const std::string& field, bool def, bool required = true) const;
  std::string String(const std::string& field, const std::string& def, bool required = true) const;
  // A text that must be one of `names`; gives its index.
  int Enum(const std::string& field, const std::vector<std::string>& names, int def, bool required = true) const;
  // An array of exactly `def.size()` numbers.
  std::vector<float> Floats(const std::string& field, const std::vector<float>& def, bool required = true) const;
  // An array of texts (any length).
  std::vector<std::string> Strings(const std::string& field, const std::vector<std::string>& def,
                                   bool required = true) const;

  // Logs a problem of this file in the same form ("<name> /<field>: <what>").
  void Problem(const std::string& field, const std::string& what) const;

 private:
  std::string name_;
  JsonValue root_;
  bool ok_ = false;
  mutable int problems_ = 0;
};

}  // namespace engine
