#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace castra {

// A base template of cohorts ("Soldiers/Templates/BaseGroundCohort"): how many soldier
// slots it has, where they stand, the values nothing sets at run time (ranges, search
// radius, removal delay) and the soldiers' body sizes. Read from data/ once; a missing or
// bad file logs and falls back to built-in values, so a cohort can always be built.
class CohortTemplate {
 public:
  std::string name;
  int slots = 8;
  std::vector<engine::Vec3> formation;  // local offset of each slot
  float safeDistance = 4.0f;
  float findTargetDistance = 14.0f;
  float javalineRange = 12.0f;
  float precisionRadiusError = 0.5f;
  float destroyTime = 3.0f;
  bool mounted = false;   // soldiers ride: a second animator for the horse
  int riders = 0;         // archers riding an elephant
  int auras = 0;          // hero aura effects
  bool kinematic = false;     // moved by its own steps (siege engines), not by velocity
  bool heroHealthBar = false; // a hero's bar that follows the figure, in place of the squad bar
  engine::Vec3 bodySize{0.6f, 1.7f, 0.6f};
  float capsuleRadius = 0.3f;
  float capsuleHeight = 1.7f;
  engine::Vec3 arrowReceiverSize{0.8f, 1.9f, 0.8f};
  std::vector<std::string> sfxAttackMelee, sfxAttackRanged, sfxDie;

  static std::shared_ptr<const CohortTemplate> Load(const std::string& resourcePath);
  static void ClearCache();

  // Builds a cohort object from this template (root, soldiers, colliders, bars, riders).
  engine::GameObject* Build(engine::GameObject* parent) const;
};

// Registers the factories of every cohort template path the spawner uses.
void RegisterCohortTemplates();

}  // namespace castra
