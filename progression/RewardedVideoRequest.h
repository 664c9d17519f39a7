#pragma once
// The one way an offer runs a rewarded video: it asks the engine facade to show one, keeps
// waiting while the video plays and, once it stops, says whether it was watched to the
// end. The reward reaches the game only through this polling. It never pays anything
// itself, and a video that was not shown leaves it idle (the offer stays open).
#include <string>

#include "state/CurrentVideoSource.h"

namespace castra {

class ILanternEngine;

class RewardedVideoRequest {
 public:
  enum class Poll { Idle, Playing, Completed, Stopped };

  // Records the source, broadcasts "\tAds_Video_Request" and, unless already waiting or
  // told not to `show`, asks for the video; true when it is now waiting.
  bool Request(CurrentVideoSource source, bool show = true);
  // Once per frame: Playing while it waits and the video plays; Completed or Stopped the
  // frame the video ends (the wait is over then); Idle when not waiting.
  Poll Update();
  bool waiting() const { return waiting_; }

  // The offer's own events: "displayVideoAds" with the display source, then the broadcast
  // "\tAds_Video_Offered" with the source's name.
  static void SendOffered(const std::string& displaySource, CurrentVideoSource source);
  // The broadcast "\tAds_Video_Rewarded", the source back to Default, and "watchVideoAds".
  static void SendRewarded(CurrentVideoSource source, const std::string& watchSource);

 private:
  static ILanternEngine* Engine();
  bool waiting_ = false;
};

}  // namespace castra
