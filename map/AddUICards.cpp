/*
 * Puts a card view into each place, pairing places with definitions by index; the shorter of the
 * two lists ends the loop.
 */
#include "map/AddUICards.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "map/CardUI.h"
#include "map/CardsController.h"

namespace castra {

void AddUICards::Fill() {
  for (size_t i = 0; i < transforms.size() && i < cardDefinitions.size(); ++i) {
    engine::GameObject* place = transforms[i].get();
    engine::GameObject* go = engine::Resources::Instantiate(CardsController::DEFAULT_CARD_PATH, place);
    CardUI* v = go ? go->GetComponent<CardUI>() : nullptr;
    if (!v) continue;
    const CardAddDefinition& d = cardDefinitions[i];
    // With both flags off there is no upgrade mark, and an effect of None leaves the place without
    // a grade image.
    v->SetData(d.effect, d.grade, d.type, d.count, false, false);
    if (d.disableShadow)
      if (auto* s = v->imageShadow.get()) s->gameObject()->SetActive(false);
  }
}

}  // namespace castra
