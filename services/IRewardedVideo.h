#pragma once
// A provider of rewarded videos in the older ad layer.
#include <string>

namespace castra {

class IRewardedVideo {
 public:
  virtual ~IRewardedVideo() = default;
  virtual void InitializeRewardedVideo(const std::string& id) = 0;
  virtual void PreloadVideoReward() = 0;
  virtual void ShowVideoReward() = 0;
  virtual bool CheckReadyVideoReward() const = 0;
  virtual void CheckRoutineRewardedVideo() = 0;
  virtual void DestroyVideoReward() = 0;
};

}  // namespace castra
