#pragma once
// A world's input: the backend (or a test) injects touches and back-key presses between
// frames; at phase 2 of the next frame they become that frame's state. Each finger takes
// at most one phase change per frame (a press and release injected together show as Began
// in one frame and Ended in the next), and each back-key press is one frame with
// backKeyDown true (two presses injected together give two such frames in a row). Ended
// touches are dropped the frame after. It never reads a device itself.
#include <vector>

#include "engine/Math.h"
#include "engine/WorldSystem.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class World;

class InputSystem : public WorldSystem {
 public:
  static InputSystem& Of(World& world);

  void InjectTouchDown(int fingerId, Vec2 position);
  void InjectTouchMove(int fingerId, Vec2 position);
  void InjectTouchUp(int fingerId, Vec2 position);
  void InjectBackKey();
  // A key press other than back (function keys); down for the next frame only.
  void InjectKey(Key key);
  // Drops what was injected and not yet seen, and every touch (focus lost, scene change).
  void Clear();

  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  bool backKeyDown() const { return backKeyDown_; }
  bool keyDown(Key key) const;
  int pendingEvents() const { return static_cast<int>(queue_.size()); }

  void OnInput() override;

 private:
  struct Event {
    enum class Kind { Down, Move, Up, Back } kind;
    int finger;
    Vec2 position;
  };
  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  std::vector<double> lastChange_;  // unscaled time each touch was last seen, beside touches_
  World* world_ = nullptr;
  bool backKeyDown_ = false;
  std::vector<Key> pendingKeys_, keysDown_;
};

}  // namespace engine
