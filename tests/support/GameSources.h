#pragma once
// The game's own sources as the tests that scan them read them: every .cpp and .h under the
// named folders, line by line, with the line comments taken out.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace castra::test {

// The line without its "//" comment; a "//" inside a string literal stays.
inline std::string StripLineComment(const std::string& line) {
  bool inString = false;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == '\\' && inString) {
      ++i;
      continue;
    }
    if (line[i] == '"') inString = !inString;
    if (!inString && line[i] == '/' && line[i + 1] == '/') return line.substr(0, i);
  }
  return line;
}

struct SourceFile {
  std::string path;                // relative to the root
  std::vector<std::string> lines;  // comments taken out, in order (line n is lines[n - 1])

  std::string Code() const {
    std::string out;
    for (const std::string& l : lines) out.append(l).push_back('\n');
    return out;
  }
};

inline std::vector<SourceFile> ReadSources(const std::filesystem::path& root, std::initializer_list<const char*> folders) {
  namespace fs = std::filesystem;
  std::vector<SourceFile> out;
  for (const char* folder : folders) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      SourceFile f{fs::relative(e.path(), root).string(), {}};
      std::ifstream in(e.path());
      for (std::string line; std::getline(in, line);) f.lines.push_back(StripLineComment(line));
      out.push_back(std::move(f));
    }
  }
  return out;
}

}  // namespace castra::test
