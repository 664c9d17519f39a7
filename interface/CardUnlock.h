#pragma once

namespace castra {

// What an unlock banner shows.
enum class CardUnlock : int { Hero = 0, Mercenary = 1 };

}  // namespace castra
