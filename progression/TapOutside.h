#pragma once
// The touch rule of the windows that close on a tap beside them: a touch whose first
// finger moved is a drag and never closes; a touch that ends without moving closes when
// nothing of the interface lies under it, or when the top-most thing there is the
// window's background named "UIBackgroundCheck".
namespace castra {

class TapOutside {
 public:
  // Once per frame; true the frame a still tap ended outside.
  bool Update();
  // Whether the pointer at the screen point is over an interface element other than the
  // background check.
  static bool IsPointerOverUIObject(float x, float y);

 private:
  bool wasTouchMoved_ = false;
};

}  // namespace castra
