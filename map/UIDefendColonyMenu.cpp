/*
 * Fills and drives the window that starts a colony's defence. Initialize keeps the sound and map
 * references, picks artwork, reward and difficulty from the city, and pushes the window as a UI
 * layer; the two buttons and the back key then work from that state. Starting the defence leads to
 * the main scene, while closing brings the map's main menu back and closes the layer.
 */
#include "map/UIDefendColonyMenu.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/CityIcon.h"
#include "map/UIMapController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void UIDefendColonyMenu::Initialize(CityIcon* cityIcon, UIMapController* uiMapController, SfxUIController* sfx) {
  sfx_ = sfx;
  map_ = uiMapController;
  // The fully defended variant skips this block and only gets its layer, which Update still needs
  // for the back key.
  if (!isConquered && cityIcon) {
    const size_t city = static_cast<size_t>(std::clamp(cityIcon->cityIndex, 0, PlayerPrefsController::kCityCount - 1));
    // The tables below run from 0 to 2, so a colony with 3 stars is held at 2. One star picks the
    // second star sprite and level_medium.
    const int s = std::clamp(PlayerPrefsController::CitiesStars[city], 0, 2);
    // Shifted down by one to index spriteFaction: value 1 picks entry 0, while value 0 gives -1,
    // fails the range test and leaves the image as it was.
    const int faction = static_cast<int>(cityIcon->cityFaction) - 1;
    if (engine::ui::Image* f = imageFaction.get(); f && faction >= 0 && faction < 4)
      f->sprite = spriteFaction[static_cast<size_t>(faction)];
    if (engine::ui::Image* st = imageStars.get()) st->sprite = spriteStar[static_cast<size_t>(s)];
    if (engine::ui::Text* r = textReward.get())
      r->text = LanternFormatter::FormatNumber(
          static_cast<float>(ConfigPrefsController::colonyCrystalsReward[static_cast<size_t>(s)]), LanternFormatter::kWhole);
    static const char* const kLevels[3] = {"DEFEND/level_easy", "DEFEND/level_medium", "DEFEND/level_hard"};
    if (engine::ui::Text* d = textDifficulty.get()) d->text = engine::Localization::Get(kLevels[s]);
  }
  if (UILayersController* layers = LanternInjector::the().InjectInstance<UILayersController>())
    layer = layers->AddLayer(gameObject(), false);
}

void UIDefendColonyMenu::ButtonDefend() {
  if (SfxUIController* sfx = sfx_.get()) sfx->PlaySound(SfxUI::ClickDefault);
  // Written before either load path starts, so the choice is in place when the main scene comes
  // up.
  MainController::worldScreen = WorldScreen::Defend;
  if (MusicController* music = LanternInjector::the().InjectInstance<MusicController>()) music->ChangeTrack(5);
  // The loading screen loads the main scene; without it the scene loads at once.
  if (!engine::Resources::HasFactory(kLoadingPath) || !engine::Resources::Instantiate(kLoadingPath))
    world().scenes().LoadScene("MainScene");
  gameObject()->SetActive(false);
}

void UIDefendColonyMenu::ButtonClose() {
  if (SfxUIController* sfx = sfx_.get()) sfx->PlaySound(SfxUI::ClickClose);
  if (UIMapController* map = map_.get())
    if (engine::GameObject* menu = map->mainMenu.get()) menu->SetActive(true);
  if (UILayersController* layers = LanternInjector::the().InjectInstance<UILayersController>())
    layers->CloseLayer(layers->currentLayerIndex, false);
  gameObject()->SetActive(false);
}

void UIDefendColonyMenu::Update() {
  if (!engine::Input::GetBackKeyDown()) return;
  UILayersController* layers = LanternInjector::the().InjectInstance<UILayersController>();
  // With another window on top the indices differ, and the key is left to that window.
  if (layers && layers->currentLayerIndex == layer.index) ButtonClose();
}

}  // namespace castra
