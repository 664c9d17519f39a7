#pragma once

namespace castra {

// Registers the window and template factories of the cards, chests, store and offers
// under their resource paths. Safe to call more than once.
class MapResources {
 public:
  static void Register();
  static constexpr int kStoreSortingOrder = 60;
  static constexpr int kPopupSortingOrder = 50;
  static constexpr int kCeremonySortingOrder = 105;
};

// The halves, one per file.
void RegisterStoreTemplates();
void RegisterCardTemplates();
void RegisterCardWindowTemplates();

}  // namespace castra
