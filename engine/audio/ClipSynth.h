#pragma once
// Makes the sound of a clip from its name, so the game needs no recorded files: a table
// (data/Audio/Synth.json: {"Sounds/UI/Click": {"kind": "click", "pitch": 880}, ...}) gives
// the longest matching name prefix a kind of sound (click, chime, fall, noise, swoosh,
// melody, tone) and a pitch; a name the table does not know is a short tone whose pitch
// comes from the name. The same name always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ClipSynth {
 public:
  struct Recipe {
    std::string kind = "tone";
    float pitch = 440;    // Hz
    float length = 0;     // seconds; 0: the clip's own length
    float volume = 0.6f;  // 0..1
  };
  // The recipe for a clip name (the table is read once).
  static Recipe RecipeFor(const std::string& clip);
  // Mono signed 16-bit samples at `rate`; never empty.
  static std::vector<int16_t> Render(const std::string& clip, int rate);
  // Forgets the table (tests).
  static void Reset();
};

}  // namespace engine
