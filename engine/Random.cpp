/*
 * Keeps four words of xorshift state and turns each step into an integer or a float. Every draw
 * goes through NextU32 and moves the same state, so one extra or missing call shifts all later
 * results of a seed. The static functions forward to the current world's source.
 */
#include "engine/Random.h"

#include "engine/World.h"

namespace engine {

void Random::Seed(uint32_t seed) {
  // xorshift128 state from the seed, as a linear congruential spread.
  s_[0] = seed;
  s_[1] = s_[0] * 1812433253u + 1u;
  s_[2] = s_[1] * 1812433253u + 1u;
  s_[3] = s_[2] * 1812433253u + 1u;
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[3] = 1;
}

uint32_t Random::NextU32() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ (t ^ (t >> 8));
  return s_[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns before drawing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // With Range(5, 8) the span is 3, and a draw of 10 gives 5 + 10 % 3 = 6.
  return static_cast<int>(static_cast<int64_t>(minInclusive) + NextU32() % span);
}

float Random::Value() {
  // 23 bits of mantissa give exact steps over [0, 1].
  return static_cast<float>(NextU32() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = Value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::InitState(uint32_t seed) { World::Current().random().Seed(seed); }
int Random::RangeInt(int a, int b) { return World::Current().random().Range(a, b); }
float Random::RangeFloat(float a, float b) { return World::Current().random().Range(a, b); }
float Random::value() { return World::Current().random().Value(); }

}  // namespace engine
