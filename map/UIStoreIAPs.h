#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace castra {

class SfxUIController;

// The store's gem packs: the store's localised prices and the gems each pack gives.
class UIStoreIAPs : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Text>> textPriceIAP;
  std::vector<engine::Ref<engine::ui::Text>> textRewardIAP;

  void Initialize(SfxUIController* sfxUIController);
  void ButtonBuyIAP(int iapIndex);

 private:
  engine::Ref<SfxUIController> sfx_;
};

}  // namespace castra
