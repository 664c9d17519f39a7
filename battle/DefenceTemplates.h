#pragma once
// The wall defences and the powers as resources: towers and their bolts, wall archers and
// their arrows, generals, the catapult and its boulders, the two showers, their effects
// and the aiming marker, each registered under the path the battle asks for. Their tuning
// comes from DefenceSettings.
namespace castra {

// Safe to call again (re-registers).
void RegisterDefenceResources();

}  // namespace castra
