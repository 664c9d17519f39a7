// Perlin noise: within [0, 1], the same for the same point, smooth between near points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Noise.h"

namespace {

TEST(NoiseTest, StaysInRangeRepeatsAndVariesSmoothly) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    const float x = i * 0.137f - 50, y = i * 0.071f + 3;
    const float n = engine::Noise::PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    EXPECT_EQ(n, engine::Noise::PerlinNoise(x, y));
    EXPECT_LT(std::fabs(engine::Noise::PerlinNoise(x + 0.001f, y) - n), 0.01f);
    lo = std::fmin(lo, n);
    hi = std::fmax(hi, n);
  }
  EXPECT_LT(lo, 0.3f);  // it does vary
  EXPECT_GT(hi, 0.7f);
  EXPECT_FLOAT_EQ(engine::Noise::PerlinNoise(3, 7), 0.5f);  // lattice points sit in the middle
  EXPECT_FLOAT_EQ(engine::Noise::PerlinNoise(std::numeric_limits<float>::infinity(), 0), 0.5f);
}

}  // namespace
