#pragma once
// The seeded random source. Integer ranges exclude the upper bound; float ranges include
// both ends. A world holds one; the static functions use the current world's.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 0x1234567u) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextU32();
  int Range(int minInclusive, int maxExclusive);  // min when the range is empty
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]

  // On the current world's source.
  static void InitState(uint32_t seed);
  static int RangeInt(int minInclusive, int maxExclusive);
  static float RangeFloat(float minInclusive, float maxInclusive);
  static float value();

 private:
  uint32_t s_[4];
};

}  // namespace engine
