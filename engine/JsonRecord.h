#pragma once
// One record of the local services' sinks: a JSON object written as one line and appended
// to a file in the data folder ("analytics_custom.jsonl"...). Members keep the order in
// which they were added. Texts that are not valid UTF-8 are written with replacement
// characters rather than refused, so a strange log line still leaves a readable record.
//
//   engine::JsonRecord().Text("event", name).Object("params", params).AppendToDataFile(file);
#include <string>
#include <utility>
#include <vector>

namespace engine {

class JsonRecord {
 public:
  using Members = std::vector<std::pair<std::string, std::string>>;

  JsonRecord& Text(const std::string& key, const std::string& value);
  JsonRecord& Number(const std::string& key, double value);
  JsonRecord& Bool(const std::string& key, bool value);
  JsonRecord& Texts(const std::string& key, const std::vector<std::string>& values);  // an array
  JsonRecord& Object(const std::string& key, const Members& members);                // text members

  // The record as one line, without the line end.
  std::string Dump() const;
  // Appends the line to `fileName` in the data folder; false (logged once per file) when it
  // cannot be written. Safe from any thread.
  bool AppendToDataFile(const std::string& fileName) const;

 private:
  std::string body_;
};

}  // namespace engine
