#pragma once
// Where a call came from, for developer lines: the class (file name without its extension)
// and line of a stack-trace line, or of the caller's own source location.
#include <source_location>
#include <string>
#include <vector>

namespace castra {

class DebugUtils {
 public:
  // Reads the second-to-last line of `stackTrace`: the class is the text between its last
  // path separator ('\' or '/') and its last '.', the line the number between its last
  // ':' and its last ')'. False, with an empty class and line 0, when the line has neither.
  static bool GetParentClassAndLine(const std::string& stackTrace, std::string& className, int& classLine);
  // The same from the caller's source location.
  static void GetParentClassAndLine(std::string& className, int& classLine,
                                    std::source_location where = std::source_location::current());
  // The text's parts between separators, empty ones kept ("a..b" gives "a", "", "b").
  static std::vector<std::string> Split(const std::string& text, char separator);
};

}  // namespace castra
