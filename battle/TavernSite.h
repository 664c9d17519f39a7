#pragma once

namespace castra {

// What the home field's builder asks of the tavern, whose house stands on the field while
// the tavern itself is a system of its own: whether it is open, that its house now stands,
// and whether its icon over the house shows. The tavern registers itself in LanternInjector
// under this type; without one the field builds no tavern.
class TavernSite {
 public:
  virtual ~TavernSite() = default;
  virtual bool TavernOpen() const = 0;
  virtual void OnTavernHouseBuilt() = 0;
  virtual void ShowTavernIcon(bool shown) = 0;
};

}  // namespace castra
