/*
 * Hashes a whole text in one call: a padded copy is cut into 64-byte chunks, each is mixed into
 * four 32-bit state words, and those words are written out as text. Chunks must run in order,
 * since each starts from the state the one before left. No call leaves anything behind for the
 * next.
 */
#include "devtools/MD5Utils.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace castra {

namespace {
constexpr std::array<uint32_t, 64> kK = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr std::array<int, 64> kShift = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                        5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// c must stay within 1 to 31, because a shift by 32 is undefined; kShift holds 4 to 23.
uint32_t Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
}  // namespace

std::string MD5Utils::GetMD5StringHash(const std::string& input) {
  std::vector<uint8_t> msg(input.begin(), input.end());
  const uint64_t bits = static_cast<uint64_t>(msg.size()) * 8;
  // Added even when the length already fits: 55 bytes end as one chunk, but 56 become 57, are
  // filled to 120 and end at 128, two chunks.
  msg.push_back(0x80);
  while (msg.size() % 64 != 56) msg.push_back(0);
  for (int i = 0; i < 8; ++i) msg.push_back(static_cast<uint8_t>(bits >> (8 * i)));

  uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
  for (size_t chunk = 0; chunk < msg.size(); chunk += 64) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
      const uint8_t* p = &msg[chunk + static_cast<size_t>(i) * 4];
      // Built byte by byte, low byte first, so the host's byte order doesn't matter.
      m[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
             static_cast<uint32_t>(p[3]) << 24;
    }
    uint32_t a = a0, b = b0, c = c0, d = d0;
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        // An odd multiplier visits each of the 16 words once per round: i = 16, 17, 18 read words
        // 1, 6, 11.
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      f = f + a + kK[static_cast<size_t>(i)] + m[g];
      // The order matters: f already holds the old a, and c must take b before b changes.
      a = d;
      d = c;
      c = b;
      b = b + Rotl(f, kShift[static_cast<size_t>(i)]);
    }
    a0 += a;
    b0 += b;
    c0 += c;
    d0 += d;
  }
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (uint32_t v : {a0, b0, c0, d0})
    for (int i = 0; i < 4; ++i) {
      // Low byte first: 0x67452301 prints as 01234567.
      const auto byte = static_cast<uint8_t>(v >> (8 * i));
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  return out;
}

}  // namespace castra
