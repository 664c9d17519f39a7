#pragma once
#include <array>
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

namespace castra {

class UILayersController;

// The generals' technology tree: 19 permanent technologies in three tabs (powers, base,
// army) bought with the skill points of level-ups, with a level badge on each button, locks
// on technologies whose subject is not owned yet, and a panel with the selected
// technology's effect now and after the next level. The buy button's interactable state is
// the only guard of a purchase; a lock only disables the technology's own button.
class UIGeneralTechnology : public engine::Component {
 public:
  enum class Window { Powers = 0, Base = 1, Army = 2 };
  enum class UpgradeSelected { None = 0, Power = 1, Base = 2, Army = 3 };
  enum class SkillInfoState { Left = 0, Right = 1, Default = 2 };
  enum class SkillInfoLabel { PrimaryTop = 0, PrimaryBottom = 1, Seconday = 2 };
  enum class BaseUpgrades { TowerDamage, CatapultDamage, ArchersRange, ArchersDamage, WallHp, IncomeColony, IncomeKill, ExperienceKill };
  enum class ArmyUpgrades { MeleeDamage, RangedDamage, SiegeDamage, SiegeHealth, SpawnCooldown, HeroHealth, HeroDamage, MercenaryCost };

  using TextRef = engine::Ref<engine::ui::Text>;
  using ImageRef = engine::Ref<engine::ui::Image>;
  using ButtonRef = engine::Ref<engine::ui::Button>;
  using ObjectRef = engine::Ref<engine::GameObject>;

  Window windowOpened = Window::Powers;
  UpgradeSelected upgradeGroupSelected = UpgradeSelected::None;
  int upgradeIndexSelected = 0;
  ObjectRef selectedObject;
  bool anySettlementColonized = false, anyHeroUnlocked = false, anyMercenaryUnlocked = false;
  UILayer layer;
  ObjectRef leftObject, centerObject, rightObject;
  std::array<std::string, 3> titleUpgradePower, descriptionUpgradePower;
  std::array<std::string, 8> titleUpgradeBase, titleUpgradeArmy;

  // Template objects.
  ObjectRef windowPowers, windowBase, windowArmy;
  ButtonRef buttonPowers, buttonBase, buttonArmy, buttonUpgrade, buttonReset;
  TextRef textButtonUpgrade;
  std::array<ButtonRef, 8> upgradeButtonsBase, upgradeButtonsArmy;
  std::array<engine::Ref<engine::ui::RectTransform>, 3> powerTransform;
  std::array<engine::Ref<engine::ui::RectTransform>, 8> baseTransform, armyTransform;
  std::array<ImageRef, 3> imagePowerIndex;
  std::array<TextRef, 3> textUpgradeLevelPower;
  std::array<ImageRef, 8> imageBaseIndex, imageArmyIndex;
  std::array<TextRef, 8> textUpgradeLevelBase, textUpgradeLevelArmy;
  TextRef textLevel, textExperiencePoints, textDescriptionTitle, textDescriptionCost, textEffectPowerDescription,
      textEffectPowerA, textEffectPowerDataAOld, textEffectPowerDataANew, textEffectPowerB, textEffectPowerDataBOld,
      textEffectPowerDataBNew, textPowerLvlRequired, textEffectBonusDataOld, textEffectBonusDataNew;
  ObjectRef objectLvlRequired;
  std::array<ImageRef, 2> arrowsPower;
  ImageRef arrowBonus;
  ObjectRef statsPowers, statsSkills;
  ObjectRef primaryLeft, primaryCenter, primaryRight, secondaryLeft, secondaryCenter, secondaryRight, statsLeft,
      statsCenter, statsRight;
  engine::Color normalColor{1, 1, 1, 1}, eventModifiedColor{0.3f, 1, 0.3f, 1};
  ObjectRef tutorialButtonClose, tutorialGlowClose, tutorialGlowUpgrade;
  // Made inert and greyed by the tutorial while it forces the first power purchase.
  std::vector<ButtonRef> tutorialButtonsArray;
  std::vector<ImageRef> tutorialImagesArray;

  void Initialize();
  void UpdateWindow();
  void OpenWindow(int windowOpen);
  void SelectPower(int index);
  void SelectBase(int index);
  void SelectArmy(int index);
  void ButtonUpgrade();
  void ButtonReset();
  void ButtonClose();
  void ResetSkillInfoState();
  void UpdateDescription();
  void UpdateButton(engine::ui::Image* image, engine::ui::Text* text, int level, int eventBonus);
  void UpdateSkillInfoState(SkillInfoLabel label, SkillInfoState state);

  // The effect texts of one technology at a level (the stored or the effective one).
  static std::string PowerDamageText(int index, int level);
  static std::string PowerCooldownText(int index, int level);
  static std::string BonusText(UpgradeSelected group, int index, int level);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Select(UpgradeSelected group, int index);
  void SetLocks();
  engine::Ref<UILayersController> layers_;
};

}  // namespace castra
