#pragma once
// A picture a camera draws into instead of the screen, and that a raw image shows. Headless
// it is only state (size, formats, whether it is created); the desktop backend may draw
// it. Shared between the camera that targets it and the images that show it; releasing it
// leaves them holding an empty texture.
#include <memory>

namespace engine {

enum class RenderTextureFormat { ARGB32, RGB24 };
enum class FilterMode { Point, Bilinear, Trilinear };

class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32)
      : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), depth_(depth), format_(format) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  FilterMode filterMode = FilterMode::Bilinear;

  bool Create() { return created_ = true; }
  void Release() { created_ = false; }
  bool IsCreated() const { return created_; }

 private:
  int width_, height_, depth_;
  RenderTextureFormat format_;
  bool created_ = false;
};

}  // namespace engine
