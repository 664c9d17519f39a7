/*
 * Builds one table of number formats, keyed by lower-case culture name, and looks names up in it.
 * A lookup normalizes the name, tries it whole, then tries the part before the first dash, and at
 * last gives the invariant culture. The table and the invariant culture are function statics, so
 * the references handed out stay valid while the program runs.
 */
#include "framework/NumberCulture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/Device.h"
#include "engine/Log.h"

namespace castra {

namespace {

// Two bytes in UTF-8, so a separator has to be a string and not a char.
const char* const kNoBreakSpace = "\xC2\xA0";  // U+00A0

NumberCulture Make(const char* name, const char* group, const char* decimal, std::vector<int> sizes = {3}) {
  NumberCulture c;
  c.name = name;
  c.groupSeparator = group;
  c.decimalSeparator = decimal;
  c.groupSizes = std::move(sizes);
  return c;
}

// Lower case, '_' as '-': "pt_BR" and "pt-br" name the same culture.
std::string Normalize(const std::string& name) {
  std::string n = name;
  // The cast to unsigned char matters: tolower is undefined for the negative values that bytes
  // above 127 have where char is signed.
  for (char& ch : n) ch = ch == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return n;
}

const std::map<std::string, NumberCulture>& Table() {
  static const std::map<std::string, NumberCulture> table = [] {
    std::map<std::string, NumberCulture> t;
    // The key is computed before emplace moves the culture away. A name added twice would keep its
    // first entry.
    auto add = [&t](NumberCulture c) { t.emplace(Normalize(c.name), std::move(c)); };
    // Comma groups, point decimals.
    for (const char* n : {"en", "en-US", "en-GB", "en-AU", "en-CA", "en-NZ", "en-IE", "es-MX", "es-US", "ja", "ja-JP",
                          "zh", "zh-CN", "zh-TW", "zh-HK", "ko", "ko-KR", "th", "th-TH", "he", "he-IL", "ms", "ms-MY",
                          "fil", "fil-PH"})
      add(Make(n, ",", "."));
    // Sizes run from the right and the last one repeats: 12345678 shows as 1,23,45,678.
    for (const char* n : {"en-IN", "hi", "hi-IN"}) add(Make(n, ",", ".", {3, 2}));
    // Full-stop groups, comma decimals.
    for (const char* n : {"de", "de-DE", "de-AT", "es", "es-ES", "es-AR", "es-CO", "es-CL", "it", "it-IT", "pt-BR",
                          "nl", "nl-NL", "nl-BE", "tr", "tr-TR", "id", "id-ID", "da", "da-DK", "el", "el-GR", "ro",
                          "ro-RO", "vi", "vi-VN", "hr", "hr-HR", "sl", "sl-SI", "sr", "sr-RS"})
      add(Make(n, ".", ","));
    // No-break-space groups, comma decimals.
    for (const char* n : {"fr", "fr-FR", "fr-BE", "fr-CA", "fr-CH", "pt", "pt-PT", "ru", "ru-RU", "uk", "uk-UA", "pl",
                          "pl-PL", "cs", "cs-CZ", "sk", "sk-SK", "sv", "sv-SE", "nb", "nb-NO", "no", "fi", "fi-FI",
                          "hu", "hu-HU", "bg", "bg-BG"})
      add(Make(n, kNoBreakSpace, ","));
    // Apostrophe groups, point decimals.
    for (const char* n : {"de-CH", "it-CH"}) add(Make(n, "'", "."));
    return t;
  }();
  return table;
}

}  // namespace

const NumberCulture& NumberCulture::Invariant() {
  static const NumberCulture invariant;
  return invariant;
}

const NumberCulture& NumberCulture::Get(const std::string& name) {
  const std::string n = Normalize(name);
  if (n.empty() || n == "invariant" || n == "iv") return Invariant();
  const auto& table = Table();
  if (auto it = table.find(n); it != table.end()) return it->second;
  // "fr-LU" has no entry and takes that of "fr". A region that differs from its language needs its
  // own entry, as "de-CH" does, or it would get the full-stop groups of "de".
  if (auto dash = n.find('-'); dash != std::string::npos)
    if (auto it = table.find(n.substr(0, dash)); it != table.end()) return it->second;
  static std::set<std::string> reported;
  // The set holds normalized names, so "xx_YY" and "xx-yy" give one warning between them.
  if (reported.insert(n).second)
    engine::Log::Warning("FORMATTER - unknown number culture \"" + name + "\"; using the invariant culture");
  return Invariant();
}

const NumberCulture& NumberCulture::Current() { return Get(engine::Device::Info().culture); }

}  // namespace castra
