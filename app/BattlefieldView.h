#pragma once
// How the desktop shows the battlefield: it gives every figure of the battle a marker
// (engine::Marker) whose sprite id says what it is and on which side, which the desktop
// backend draws through the current battle camera with the sprite table's colour and
// glyph: the wall and its gate by the wall's tier and the gate's life, towers, catapults,
// wall archers and the general, the bank, the tavern's house, building and icon, soldiers
// by kind and side with their health, heroes, and what flies (arrows, javelins). It reads
// the battle and never changes it; the one thing it hands on is the mouse: a press on the
// field's background (not on the interface, not while a shower or catapult is aimed)
// drags the battle camera.
#include <string>

#include "engine/Component.h"

namespace castra {

class CohortSoldier;

class BattlefieldView : public engine::Component {
 public:
  void Update() override;

  // The sprite id of a soldier, e.g. "Soldier/Roman/Spear" or "Soldier/Enemy/Hero".
  static std::string SoldierSprite(const CohortSoldier& soldier);
  // Brings every marker up to date now (the desktop does it each frame).
  void Refresh();

 private:
  void MarkSoldiers();
  void MarkScenery();
  void MarkDefences();
  void MarkProjectiles();
  void ChooseCamera();
  void DragCamera();
};

}  // namespace castra
