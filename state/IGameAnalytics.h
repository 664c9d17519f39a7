#pragma once
// Older name of the analytics interface, kept for the game's call sites: it is one
// interface, so one registry entry serves both names.
#include "framework/IAnalytics.h"

namespace castra {

using IGameAnalytics = IAnalytics;

}  // namespace castra
