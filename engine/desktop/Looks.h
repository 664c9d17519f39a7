#pragma once
// The desktop's looks of pictures: data/Desktop/Sprites.json gives sprite id prefixes a
// colour and a glyph (the longest matching prefix wins), and a control's picture a colour
// per state. The desktop has no art: a look stands for a picture's main colour, so a
// window's face is dark, a control's face shows whether it can be pressed, and the light
// texts the game writes on them can be read. An id the table does not know gets a dark
// neutral face (logged once per id).
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/Math.h"

namespace engine {

namespace ui {
class Image;
}

// What a control shows: ready to press, held down, filling up again (a power's reload),
// off, or the chosen one of a group (a toggle that is on).
enum class LookState { Ready, Pressed, Charging, Disabled, Selected };

struct Look {
  Color color{1, 1, 1, 1};  // the face, and a control's face when ready
  std::string glyph;
  bool listed = true;  // false: the table does not know the id
  // A control's face in a state; a state the table leaves out is made from `color`.
  std::array<std::optional<Color>, 5> states;

  Color Face(LookState state) const;
};

// The face of a picture that knows nothing of its id, and of a control without a picture.
inline constexpr Color kNeutralFace{0.2f, 0.2f, 0.22f, 1};

// A glyph's colour on a face: black on a light face, white on a dark one.
Color GlyphOn(Color face);

// The state of the control `image` is the face of (the selectable on its object): Charging
// while its filled face is not full. Nothing for a picture that is no control's face.
std::optional<LookState> StateOf(const ui::Image& image);

// How a picture is drawn: a look, the game's colour as a tint on it, and its state.
struct ImageLook {
  Look look;
  Color tint{1, 1, 1, 1};
  std::optional<LookState> state;  // nothing for a picture that is no control's face

  // The face in `s`, tinted, with the picture's alpha.
  Color Face(LookState s) const;
  Color Face() const { return Face(state.value_or(LookState::Ready)); }
};

class SpriteTable {
 public:
  // The look of `sprite`; an id the table does not know gets the neutral face.
  const Look& Find(const std::string& sprite);
  // The look of a picture: its sprite's, tinted by its colour. A picture without an id
  // in the game's plain white has no art of its own named: it gets the desktop's face of
  // its kind ("Desktop/Button" for a control, "Desktop/Fill" for a filling bar,
  // "Desktop/Picture" else); in another colour the game chose, it is that colour. A
  // control's face shows its state by the look, in place of the engine's state tint.
  ImageLook LookOf(const ui::Image& image);
  // Reads a table from its text (`where` names it in log lines); what it cannot read is
  // logged and left out.
  void Load(const std::string& text, const std::string& where);
  // The table's entries by id prefix (read on the first look-up).
  const std::map<std::string, Look>& entries() {
    if (!loaded_) LoadResource();
    return byPrefix_;
  }
  // The ids looked up that the table does not know.
  const std::set<std::string>& unknown() const { return unknown_; }

 private:
  void LoadResource();
  bool loaded_ = false;
  std::map<std::string, Look> byPrefix_;
  std::map<std::string, Look> cache_;
  std::set<std::string> unknown_;
};

}  // namespace engine
