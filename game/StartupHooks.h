#pragma once
// Connects the framework and the services to the player state, which they cannot see:
// the checkpoint and the keyed timers, the play time and version the boot singleton
// records and counts, the addresses and legacy switch of server time, the defaults of
// remote configuration, and what game services need of the saved game.
namespace castra {

void WireStartupHooks();
// Every frame after start-up, paused or not: the autosave counter and the play time grow
// by the unscaled frame time, and a checkpoint owed by an earlier frame is paid.
void CountPlayTime(float unscaledDt);

}  // namespace castra
