#pragma once
// Commands on the offer packs: forget the greatest pack bought, draw a new variable pack,
// force the popup, and move the variable pack's change time.
#include <cstdint>
#include <optional>
#include <string>

#include "devtools/AbstractCommanderHolder.h"

namespace castra {

class DebugOfferCommand : public AbstractCommanderHolder {
 public:
  DebugOfferCommand();
  std::string typeName() const override { return "DebugOfferCommand"; }

  void CMD_CleanLastPurchase();
  void CMD_ChangeVariableOffer();
  void CMD_ForceOfferPackPopup();
  void CMD_ChangeVariableOfferTimeInMinutes(int value);
  // A date serial `minutes` earlier, keeping its kind; nothing when it would leave the
  // dates a serial can hold.
  static std::optional<int64_t> MinutesEarlier(int64_t serial, int minutes);
};

}  // namespace castra
