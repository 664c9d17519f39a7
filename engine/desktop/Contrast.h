#pragma once
// Whether the texts of a drawn frame can be read. While the desktop draws, it keeps every
// filled box with its colour and every text (and picture glyph) with the box its letters
// cover and its colour; afterwards each text is measured against every colour that lies
// under its box when it is drawn: boxes drawn before it, blended as they were drawn
// (see-through boxes mix with what is under them). The measure is the contrast ratio of
// relative luminances, 1 (the same colour) to 21 (black on white); 4.5 is the least for a
// text to be read comfortably.
// Boxes drawn after a text lie over it. One that hides it whole with half its opacity or
// more leaves it out: nobody reads it. So does, from another layer (the desktop gives
// each root canvas its own), a window's face (a box of half its opacity or more and a
// twelfth of the frame or more) that meets it, or a box that hides it whole (a blocker
// dimming the screen behind a window). The others are seen through, over the letters
// and the ground alike; so a small box of another canvas, or any of its own, over a part
// of it is a ratio of 1 there: a text covered, which is a fault of the layout.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Relative luminance of a colour (its r, g, b as sRGB, 0..1): 0 black, 1 white.
float RelativeLuminance(Color c);
// (lighter + 0.05) / (darker + 0.05) of the two colours' luminances; alpha is ignored.
float ContrastRatio(Color a, Color b);

// A box in pixels of the drawn frame.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

struct ContrastIssue {
  std::string text;
  std::string object;  // the drawing object's name, with its parent's ("Panel/Text")
  float ratio = 21;    // the lowest against anything under it
  Color color;         // the text's colour as drawn (its alpha mixed in)
  Color under;         // the colour under it that gives that ratio
  PixelBox box;
  bool covered = false;  // the lowest is where a box drawn after it lies over it
};

class ContrastRecorder {
 public:
  // A new frame: forgets the last one; the whole frame starts in `background`.
  void Begin(int width, int height, Color background);
  // The layer of what is recorded next (0 at the start of a frame).
  void SetLayer(uint32_t layer) { layer_ = layer; }
  void Fill(PixelBox box, Color color);
  void Text(const std::string& text, const std::string& object, PixelBox box, Color color);

  // Every text drawn with its lowest ratio, lowest first.
  std::vector<ContrastIssue> Measure() const;
  // The texts below `ratio`, lowest first.
  std::vector<ContrastIssue> Below(float ratio) const;
  // The lowest ratio of any text; 21 when none was drawn.
  float Lowest() const;

  size_t fills() const { return fills_.size(); }
  size_t texts() const { return texts_.size(); }

 private:
  struct Box {
    PixelBox box;
    Color color;
    uint32_t layer;
  };
  struct Words {
    std::string text, object;
    PixelBox box;
    Color color;
    size_t fillsBefore;
    uint32_t layer;
  };
  // Nothing for a text hidden whole under what was drawn after it.
  std::optional<ContrastIssue> MeasureOne(const Words& w) const;

  std::vector<Box> fills_;
  std::vector<Words> texts_;
  uint32_t layer_ = 0;
  float frameArea_ = 0;
};

}  // namespace engine
