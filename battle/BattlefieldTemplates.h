#pragma once
// The battlefield's pieces as resources: walls with their gates, broken doors, towers,
// catapults, wall archers, generals, the ditch, torches, banners, buildings and
// sceneries, each registered under the path the battlefield builder asks for.
namespace castra {

// Registers every piece and every cohort template. Safe to call again (re-registers).
void RegisterBattleResources();

}  // namespace castra
