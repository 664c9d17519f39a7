#pragma once
// What a shown ad does to the game above this layer: the player's ad pacing and the
// impression reports. The game sets the hooks at start
// (game/StartupHooks). Unset hooks do nothing, and the model reads as Unsetted.
#include <functional>
#include <string>

namespace castra {

class AdHooks {
 public:
  // The values of the player state's AdModel.
  enum class Model : int { Unsetted = 0, NoAds = 1, Android = 2, IOS = 3 };

  static inline std::function<Model()> model;
  // Adds to the waves still to go before the next interstitial (iOS model).
  static inline std::function<void(int)> addShowInterstitial;
  // The Android model's pacing counter back to 0.
  static inline std::function<void()> resetInterstitialCounter;
  // One more rewarded video watched to its reward ("videosSeen").
  static inline std::function<void()> countVideoSeen;
  // A rewarded video starts: "\tAds_Video_Impression" with the current source.
  static inline std::function<void()> videoImpression;
  // An event of the named analytics back end ("Banner_Impression").
  static inline std::function<void(const std::string&)> namedEvent;

  // An interstitial was shown: the Android model starts counting again, the iOS model
  // waits `iOSCredit` more waves.
  static void AfterInterstitial(int iOSCredit);
  // A rewarded video was watched to its reward (iOS model only).
  static void AfterCompletedVideo(int iOSCredit);
  static void SendNamed(const std::string& event);
  static void Reset();

 private:
  static Model CurrentModel() { return model ? model() : Model::Unsetted; }
};

}  // namespace castra
