#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace castra {

// The first tour's glow on a control: a halo drawn just before the control, with the
// control's layout and 8 more on every side, so the label keeps the control's own face.
// It is named "TutorialGlow", lets presses through, and is hidden (its object off) until a
// step lights it. The control is a UI element with a parent.
engine::ui::Image* CreateTutorialGlow(engine::GameObject* control);

}  // namespace castra
