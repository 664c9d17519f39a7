#pragma once
// A text element: the string shown, its font (a resource name), size, colour and alignment.
// It only holds the string; translating is the caller's (see Localization).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  std::string font;  // empty: the default font
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool bestFit = false;
};

}  // namespace engine::ui
