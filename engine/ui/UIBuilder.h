#pragma once
// Builds interface elements in code (window templates are factories that call these).
// Each returns the new element's main component; the object is a child of `parent` when
// one is given and carries a RectTransform of the given size, centred on its parent.
// Including this header brings in every widget header.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

class UIBuilder {
 public:
  static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
  static RectTransform* CreateRect(const std::string& name, GameObject* parent, Vec2 size = {100, 100},
                                   Vec2 anchoredPosition = {});
  // A rect that fills its parent (anchors at the corners, no size delta).
  static RectTransform* CreateStretched(const std::string& name, GameObject* parent);
  static Image* CreateImage(const std::string& name, GameObject* parent, Vec2 size = {100, 100},
                            const std::string& sprite = {});
  static Text* CreateText(const std::string& name, GameObject* parent, const std::string& text = {},
                          Vec2 size = {200, 50});
  // An image with a button on it and a child text "Text".
  static Button* CreateButton(const std::string& name, GameObject* parent, Vec2 size = {160, 60},
                              const std::string& label = {});
  // A background image, and a child "Checkmark" image as its graphic.
  static Toggle* CreateToggle(const std::string& name, GameObject* parent, Vec2 size = {60, 60});
  // A background image with a child "Fill" rect as its fill.
  static Slider* CreateSlider(const std::string& name, GameObject* parent, Vec2 size = {300, 40});
  // A viewport image (masking) with a child "Content" rect of `contentSize`, anchored at
  // its top.
  static ScrollRect* CreateScrollRect(const std::string& name, GameObject* parent, Vec2 size, Vec2 contentSize);
  // An image with the field and a child "Text".
  static InputField* CreateInputField(const std::string& name, GameObject* parent, Vec2 size = {300, 60});
};

}  // namespace engine::ui
