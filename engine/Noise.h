#pragma once
// Smooth pseudo-random noise for shakes and wobbles: 2D Perlin noise in [0, 1], the same
// value for the same point on every run and platform.
namespace engine {

class Noise {
 public:
  static float PerlinNoise(float x, float y);
};

}  // namespace engine
