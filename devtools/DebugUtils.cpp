/*
 * Turns a place in the source into a class name and a line number, either by parsing stack-trace
 * text or from a std::source_location. The text form goes through Split and can fail; the
 * source-location form always yields a result.
 */
#include "devtools/DebugUtils.h"

#include <charconv>
#include <vector>

namespace castra {

bool DebugUtils::GetParentClassAndLine(const std::string& stackTrace, std::string& className, int& classLine) {
  className.clear();
  classLine = 0;
  const std::vector<std::string> lines = Split(stackTrace, '\n');
  if (lines.size() < 2) return false;
  // A trace that ends in a newline splits into a last empty part, so this is then its last written
  // line.
  const std::string& line = lines[lines.size() - 2];
  const size_t separator = line.find_last_of("\\/");
  const size_t dot = line.rfind('.');
  const size_t colon = line.rfind(':');
  const size_t paren = line.rfind(')');
  if (separator == std::string::npos || dot == std::string::npos || dot <= separator || colon == std::string::npos ||
      paren == std::string::npos || paren <= colon)
    return false;
  int number = 0;
  const char* first = line.data() + colon + 1;
  const char* last = line.data() + paren;
  auto [end, ec] = std::from_chars(first, last, number);
  // The whole text between ':' and ')' must be a number that fits an int: "42" passes, "42 " and
  // "" fail.
  if (ec != std::errc() || end != last) return false;
  // For "(at ui/Shop.cs:42)" this gives "Shop" and 42.
  className = line.substr(separator + 1, dot - separator - 1);
  classLine = number;
  return true;
}

std::vector<std::string> DebugUtils::Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

void DebugUtils::GetParentClassAndLine(std::string& className, int& classLine, std::source_location where) {
  std::string file = where.file_name();
  const size_t separator = file.find_last_of("\\/");
  if (separator != std::string::npos) file = file.substr(separator + 1);
  const size_t dot = file.rfind('.');
  className = dot == std::string::npos ? file : file.substr(0, dot);
  classLine = static_cast<int>(where.line());
}

}  // namespace castra
