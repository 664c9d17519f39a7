#pragma once
// The purchase settings, beside the engine (scene data): the gem packs and offers sold.
// Pack i is (name[i], store id[i]); the names are how the game refers to a product (an
// offer's name is its pack's "iapName"), the store ids how the store does.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace castra {

struct StoreCatalogue {
  static constexpr const char* PATH = "Data/StoreCatalogue";
  std::vector<std::string> nameIAP, skuIAP, offerName, offerSku;
  // The catalogue in data. A list of the wrong shape, or names and ids of different
  // lengths, is logged and that family left empty.
  static StoreCatalogue Load();
};

class LanternEngineIAPConfiguration : public engine::Component {
 public:
  bool enableIAP = true;
  bool debugIAP = false;
  StoreCatalogue catalogue;
};

}  // namespace castra
