/*
 * Drives the offer packs for testing, partly through stored values and partly through the scene's
 * OfferPacksManager. Commands that need the manager get it from Offers, which logs an error when
 * the scene has none. The time command changes only the stored date, using MinutesEarlier for the
 * arithmetic.
 */
#include "devtools/DebugOfferCommand.h"

#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "map/OfferPacksManager.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
// The low 62 bits of a serial hold the ticks and the top two its kind.
constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;
constexpr int64_t kMaxTicks = 3155378975999999999;  // the last tick of the year 9999
constexpr int64_t kTicksPerMinute = 600000000;

OfferPacksManager* Offers(const char* command) {
  auto* offers = LanternInjector::the().InjectInstance<OfferPacksManager>();
  if (!offers) AbstractCommanderHolder::Error(std::string("DEVTOOLS - ") + command + ": no offer packs in this scene");
  return offers;
}
}  // namespace

DebugOfferCommand::DebugOfferCommand() {
  tabName = "Offers";
  Command("CMD_CleanLastPurchase", [this] { CMD_CleanLastPurchase(); });
  Command("CMD_ChangeVariableOffer", [this] { CMD_ChangeVariableOffer(); });
  Command("CMD_ForceOfferPackPopup", [this] { CMD_ForceOfferPackPopup(); });
  Command<int>("CMD_ChangeVariableOfferTimeInMinutes", [this](int v) { CMD_ChangeVariableOfferTimeInMinutes(v); });
}

void DebugOfferCommand::CMD_CleanLastPurchase() { P::FixedOfferToShow(0); }

void DebugOfferCommand::CMD_ChangeVariableOffer() {
  if (auto* offers = Offers("CMD_ChangeVariableOffer")) offers->UpdateSecondOffer();
}

void DebugOfferCommand::CMD_ForceOfferPackPopup() {
  auto* offers = Offers("CMD_ForceOfferPackPopup");
  if (!offers) return;
  // The counter is set before the attempt, so TryShowOffer runs with it at 0.
  offers->WavesBetweenOffersCounter(0);
  offers->TryShowOffer();
}

// Splits off the kind bits, moves the ticks and joins the two again. Ten minutes take away
// 6000000000 ticks, and a negative count moves the date later. The product and the difference fit
// in 64 bits for any int, and the range check keeps the result below the kind bits.
std::optional<int64_t> DebugOfferCommand::MinutesEarlier(int64_t serial, int minutes) {
  const int64_t kind = serial & ~kTicksMask;
  const int64_t ticks = serial & kTicksMask;
  const int64_t moved = ticks - static_cast<int64_t>(minutes) * kTicksPerMinute;
  if (moved < 0 || moved > kMaxTicks) return std::nullopt;
  return kind | moved;
}

void DebugOfferCommand::CMD_ChangeVariableOfferTimeInMinutes(int value) {
  auto moved = MinutesEarlier(P::NextTimeSecondOfferChanges(), value);
  if (!moved) {
    Error("DEVTOOLS - CMD_ChangeVariableOfferTimeInMinutes: " + std::to_string(value) +
          " minutes earlier leaves the dates a time can hold; nothing changed");
    return;
  }
  P::NextTimeSecondOfferChanges(*moved);
}

}  // namespace castra
