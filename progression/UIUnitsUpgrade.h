#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/UILayer.h"
#include "state/CohortTypes.h"

namespace castra {

class UILayersController;

// The unit technologies: five families (melee, spear, ranged, mounted, siege), each a chain
// of tiers bought in three steps for money (two improvements, then the next tier's unit).
// Families open as a tree and lie under a lock until then. The buy button's state is the
// only guard; the window redraws itself whenever the whole money changes.
class UIUnitsUpgrade : public engine::Component {
 public:
  static constexpr int kFamilies = 5;
  using TextRef = engine::Ref<engine::ui::Text>;
  using ImageRef = engine::Ref<engine::ui::Image>;

  // What one family's part of the window shows.
  struct FamilyView {
    ImageRef imagePortrait;
    std::vector<std::string> spritePortrait;  // one per tier
    TextRef textName, textNumber;
    std::array<TextRef, 3> textStatsOld, textStatsNew;  // health, attack, defence
    std::array<ImageRef, 3> imageUpgradeLvl;            // the sub-level pips
    TextRef textButtonPrice;
    engine::Ref<engine::ui::Button> buttonUpgrade;
    std::vector<engine::Ref<engine::ui::RectTransform>> transformHistory;  // one per tier
    std::vector<ImageRef> imageHistory;
    std::vector<engine::Ref<engine::GameObject>> objectHistoryLock;
    engine::Ref<engine::ui::RectTransform> transformContentScroll;
  };
  // One family's data: its tier array, unit kind, prices, texts and analytics source.
  struct Family {
    std::span<int> tiers;
    CohortType type;
    CohortSubType subType;
    const char* nameKey;
    const char* analytics;
  };
  static Family FamilyAt(int index);
  // The count of leading completed tiers (the current tier).
  static int CurrentTier(std::span<const int> tiers);
  // At the last tier with both improvements bought.
  static bool AtMaximum(std::span<const int> tiers);
  // Whether lock area k (0 spear, 1 ranged, 2 mounted, 3 siege) is open.
  static bool AreaOpen(int area);

  std::array<FamilyView, kFamilies> families;
  std::array<engine::Ref<engine::GameObject>, 4> objectAreaLocked, objectAreaUnlocked;
  engine::Color oldHistoryColor{0.55f, 0.55f, 0.55f, 1};  // the "past or next tier" look
  TextRef goldText;
  engine::Ref<engine::GameObject> tutorialButtonClose, tutorialGlowClose, tutorialGlowUpgrade;
  engine::Vec2 oldSizeHistoryPortrait{40, 40}, actualSizeHistoryPortrait{50, 50}, nextSizeHistoryPortrait{40, 40};
  float distanceBetweenCards = 50, distanceEdges = 70, visibleContentMaxWidth = 225, magicRestToFeet = 190;
  int lastPlayerMoney = -1;
  std::array<int, kFamilies> actualIndex{};
  UILayer layer;

  void UpdateWindowStatus();
  void ButtonPressUpgrade(int upgradeIndex);
  void ButtonPressClose();
  void ButtonInfo();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetPortraitHistory(FamilyView& view, int tier, int tierCount);
  engine::Ref<UILayersController> layers_;
};

}  // namespace castra
