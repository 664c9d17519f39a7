#pragma once
// A sound by resource name ("Sounds/UI/click"), with its length in seconds. Lengths come
// from data/Audio/ClipLengths.json ({"Sounds/UI/click": 0.35, ...}) when it lists the
// clip, else 1 s; the desktop backend may set the real length when it loads the file.
// An empty name is no clip. A clip is a plain value: copying it is cheap and safe.
#include <string>

namespace engine {

class AudioClip {
 public:
  static constexpr float kDefaultLength = 1.0f;

  AudioClip() = default;
  AudioClip(std::string name, float length) : name_(std::move(name)), length_(length > 0 ? length : 0) {}

  // The clip of that name with its length from the table.
  static AudioClip Load(const std::string& name);
  // Overrides a clip's length for later Loads (backends and tests).
  static void SetLength(const std::string& name, float seconds);
  // Forgets the table and the overrides (tests).
  static void ResetLengths();

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const AudioClip& o) const { return name_ == o.name_; }

 private:
  std::string name_;
  float length_ = 0;
};

}  // namespace engine
