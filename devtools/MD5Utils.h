#pragma once
// MD5 digests (RFC 1321) of texts, as 32 lower-case hexadecimal digits.
#include <string>

namespace castra {

class MD5Utils {
 public:
  // The digest of the text's bytes (UTF-8 as stored).
  static std::string GetMD5StringHash(const std::string& input);
};

}  // namespace castra
