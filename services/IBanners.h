/*
 * Interface for a banner source that is set up with an id, asked for a banner at a position, and
 * then told to show, hide or destroy it.
 */
#pragma once
// A provider of banners in the older ad layer.
#include <string>

namespace castra {

// Null is 0, so a zero-initialised position selects neither edge.
enum class AdsBannerPosition : int { Null = 0, Top = 1, Bottom = 2 };

class IBanners {
 public:
  virtual ~IBanners() = default;
  virtual void InitializeBanner(const std::string& id) = 0;
  virtual void RequestBanner(AdsBannerPosition position) = 0;
  virtual void ShowBanner(AdsBannerPosition position) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsShowingBanner() const = 0;
  virtual bool CheckReadyBanner() const = 0;
  virtual void CheckRoutineBanner() = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace castra
