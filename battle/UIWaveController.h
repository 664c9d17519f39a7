#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/BarType.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "state/PlayerPrefsTypes.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace castra {

class WaveController;

// The top bar of the display: at home the wave number; during a home wave the icons of
// the coming enemies (for an army, which of its three parts comes next); an elephant for
// an elephant wave; one banner per legion in an invasion or a colony's defence, rising
// as its legion is sent. The wave controller says what starts; the bar then follows the
// countdown by itself, at most one step a frame. A horde's bar never steps.
class UIWaveController : public engine::Component {
 public:
  std::array<engine::Ref<engine::ui::Image>, 3> objectsSpawn;  // the army's part markers
  std::array<std::string, 2> spriteSpawn{"UI/Wave/PartNext", "UI/Wave/PartLater"};
  std::array<std::string, 4> spriteBanner{"UI/Wave/Banner_Default", "UI/Wave/Banner_Gallic", "UI/Wave/Banner_Iberian",
                                          "UI/Wave/Banner_Carthaginian"};
  std::array<engine::Ref<engine::ui::Image>, 3> objectsBanner;
  std::array<engine::Ref<engine::ui::RectTransform>, 3> transformBanner;
  engine::Ref<engine::ui::Text> textBar;
  engine::Ref<engine::ui::RectTransform> transformParent;
  engine::Ref<engine::ui::Image> imageParent;
  std::vector<engine::Ref<engine::GameObject>> iconsArray;
  int miniWaveIndex = 0;
  Faction barFaction = Faction::Roman;
  BarType barType = BarType::Horde;
  std::vector<UnitType> unitTypeA, unitTypeB, unitTypeC;
  bool isSecondLegionPresent = false, isThirdLegionPresent = false;
  std::vector<float> timeRomanInvasion;
  std::string waveString, reinforcementsString, rebelReinforcementsString;
  engine::Ref<WaveController> waveController;

  void UpdateTopBar();
  void UpdateTopBar(BarType type, Faction faction, const std::vector<UnitType>& a, const std::vector<UnitType>& b,
                    const std::vector<UnitType>& c);
  void SetTextWave();
  void ResetBar();
  void CleanOldIcons();
  void ShowMiniWave(bool changeMiniWave);

  // "Canvas/WaveIcons/WaveIcon_" + faction part + type part.
  static std::string IconPath(Faction faction, UnitType type);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildBar();
  void AddIcon(const std::string& path, engine::Vec2 at);
};

}  // namespace castra
