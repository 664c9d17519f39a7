#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) {
  InputSystem& s = world.System<InputSystem>();
  s.world_ = &world;
  return s;
}

void InputSystem::InjectTouchDown(int fingerId, Vec2 position) { queue_.push_back({Event::Kind::Down, fingerId, position}); }
void InputSystem::InjectTouchMove(int fingerId, Vec2 position) { queue_.push_back({Event::Kind::Move, fingerId, position}); }
void InputSystem::InjectTouchUp(int fingerId, Vec2 position) { queue_.push_back({Event::Kind::Up, fingerId, position}); }
void InputSystem::InjectBackKey() { queue_.push_back({Event::Kind::Back, 0, {}}); }

void InputSystem::InjectKey(Key key) { pendingKeys_.push_back(key); }

bool InputSystem::keyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void InputSystem::Clear() {
  queue_.clear();
  pendingKeys_.clear();
  keysDown_.clear();
  touches_.clear();
  lastChange_.clear();
  backKeyDown_ = false;
}

const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void InputSystem::OnInput() {
  // Last frame's state ages: lifted fingers go, the others stand still until told.
  const double now = world_ ? world_->time().unscaledTime : 0.0;
  lastChange_.resize(touches_.size(), now);
  for (size_t i = touches_.size(); i-- > 0;)
    if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + static_cast<long>(i));
      lastChange_.erase(lastChange_.begin() + static_cast<long>(i));
    }
  const size_t before = touches_.size();
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  backKeyDown_ = false;
  keysDown_.swap(pendingKeys_);
  pendingKeys_.clear();

  // Events apply in order; the first one that would be a second change this frame (of a
  // finger, or of the back key) waits, with all after it, for the next frame.
  std::vector<int> changed;   // fingers that began or ended this frame
  std::vector<int> moved;     // fingers that moved this frame
  auto has = [](const std::vector<int>& v, int f) { return std::find(v.begin(), v.end(), f) != v.end(); };
  size_t used = 0;
  for (; used < queue_.size(); ++used) {
    const Event& e = queue_[used];
    if (e.kind == Event::Kind::Back) {
      if (backKeyDown_) break;
      backKeyDown_ = true;
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    if (has(changed, e.finger)) break;
    if (e.kind == Event::Kind::Down) {
      if (has(moved, e.finger)) break;
      if (it != touches_.end()) {
        // A finger already down that goes down again: it moved there.
        it->deltaPosition = it->deltaPosition + (e.position - it->position);
        it->position = e.position;
        it->phase = TouchPhase::Moved;
        moved.push_back(e.finger);
        continue;
      }
      touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
      changed.push_back(e.finger);
    } else if (e.kind == Event::Kind::Move) {
      if (it == touches_.end()) continue;  // not down: nothing to move
      it->deltaPosition = it->deltaPosition + (e.position - it->position);
      it->position = e.position;
      it->phase = TouchPhase::Moved;
      if (!has(moved, e.finger)) moved.push_back(e.finger);
    } else {
      if (it == touches_.end()) continue;
      if (has(moved, e.finger)) break;  // the move is seen first
      it->deltaPosition = e.position - it->position;
      it->position = e.position;
      it->phase = TouchPhase::Ended;
      changed.push_back(e.finger);
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));
  // Time since each touch was last seen, the frame before; a new touch starts its clock now.
  lastChange_.resize(touches_.size(), now);
  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (i >= before) {
      t.deltaTime = 0;
      lastChange_[i] = now;
    } else {
      t.deltaTime = static_cast<float>(now - lastChange_[i]);
      lastChange_[i] = now;
    }
  }
}

}  // namespace engine
