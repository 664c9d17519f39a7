#pragma once

namespace castra {

// What a scene's display offers to the windows opened over it: the main display and the
// map's display implement it and register themselves under this type as well as their
// own, so that the progression and store windows reach whichever display the scene has.
// While none is registered the windows skip these calls.
class UIMenuHost {
 public:
  virtual ~UIMenuHost() = default;
  // Opens the store at a panel (0 gems, 1 chests, 2 heroes, 3 mercenaries, 4 offer packs);
  // `unlockingTutorial` keeps the heroes panel on the hero-unlock tour.
  virtual void OpenStore(int panel, bool unlockingTutorial) = 0;
  // An upgrade window closed: the prompts may show again and the display refreshes.
  virtual void BackFromUpgradeWindow() = 0;
  // Money or levels changed: the upgrade buttons and the unit exclamation marks redraw.
  virtual void RefreshUpgradeButtons() = 0;
};

}  // namespace castra
