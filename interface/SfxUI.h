/*
 * Names the sounds that SfxUIController::PlaySound can be asked for; ids may share clips, as
 * WinWave and WinInvasion do.
 */
#pragma once

namespace castra {

// The interface sounds, by id.
enum class SfxUI : int {
  ClickDefault = 0,
  ClickBuy = 1,
  ClickClose = 2,
  WinWave = 3,
  LoseWave = 4,
  WinInvasion = 5,
  LoseInvasion = 6,
  StartInvasion = 7,
  LevelUp = 8,
  CharacterUnlock = 9,
  WindowOpen = 10,
  CrystalsWon = 11,
  Congratulations = 12,
  CollectEgg = 13,
  OpenChest = 14,
  Crystals = 15,
  ClaimOfferPack = 16,
};

}  // namespace castra
