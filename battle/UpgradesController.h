#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/BattlefieldAnchors.h"
#include "battle/BattlefieldRules.h"
#include "battle/CohortEnums.h"
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"

namespace castra {

class CatapultController;
class Cohort;
class ConfigHeroesData;
class GateController;
class HeroUnitData;
class MainController;
class ParticleEffect;
class TowerController;
class WallArcher;
class WallGeneral;

// The battle's hub. It builds the visible battlefield of "MainScene" from levels (the
// player's at home, the enemy city's on the invasion and colony screens), spawns every
// cohort and holds both sides' cohort lists and the troop-spawn budget.
// A rebuild re-creates only the pieces whose resource path changed, so building twice
// never duplicates anything; it never runs while a battle is under way.
class UpgradesController : public engine::Component {
 public:
  // Battle-wide flags.
  static inline float extraDamageAmount = 0;
  static inline bool isExtraDamageActive = false;
  static inline bool isWarcryActive = false;
  static inline bool isExtraMoneyActive = false;

  // One created piece and the path it came from.
  struct Piece {
    engine::Ref<engine::GameObject> object;
    std::string lastPath;
  };

  explicit UpgradesController(BattlefieldAnchors anchors = {}, std::shared_ptr<ConfigHeroesData> heroes = nullptr);
  ~UpgradesController() override;

  BattlefieldAnchors anchors;
  std::shared_ptr<ConfigHeroesData> configHeroesData;

  std::vector<engine::Ref<Cohort>> cohortsEnemyArray;
  std::vector<engine::Ref<Cohort>> cohortsFriendArray;
  std::vector<engine::Ref<engine::GameObject>> heroesObject;
  float towerTimeReload = 5.0f;
  float towerTimeReloadCounter = 0;
  float timeSpawn = 0;
  float timeWarcryActual = 0;
  int wallLvlToCheck = 0;
  int wallLvl = 0;
  float wallAltitude = 0;
  float cameraAltitude = 18.5f;
  LanternSignal onHeroesSetted;

  GateController* gateController() const;
  std::array<TowerController*, field::kTowerSlots> towersController() const;
  std::array<CatapultController*, field::kCatapultSlots> catapultsController() const;
  WallGeneral* wallGeneral() const;
  float timeWarcry() const { return timeWarcry_; }

  // Builds or refreshes the whole field; only on the set-up screens.
  void SetInitialStructure(bool setHeroes);
  // Recomputes the gate's life and gives the friendly cohorts the card multipliers.
  void UpdateBonusValues();

  // Piece builders, in the order the rebuild runs them.
  void TrySetTavern();
  void SetWall();
  void SetBackground();
  void TrySetBank();
  void SetCameraHeight();
  void SetArchers();
  void SetTowers();
  void SetTorchs();
  void SetBanners();
  void SetCatapults();
  void SetDitch();
  void SetGeneral();

  // The general and his powers (UpgradesControllerPowers.cpp).
  std::vector<engine::Ref<ParticleEffect>> warCryEffects;
  std::string sfxPowerWarCry = "Sounds/Battle/PowerWarCry";
  // The general plays his order.
  void OrderGeneral();
  // The war cry starts (again): its duration from the power's level, an effect on every
  // friendly soldier, the display's bar.
  void OrderGeneralWarcry();
  void FinishWarCry();
  // Launches the shower the display is aiming (UIController::PowerIndex) at a point.
  void ShootPower(engine::Vec3 positionTarget);
  static float WarCryDuration(int level);
  engine::GameObject* lastShower() const { return lastShower_.get(); }

  // Spawning.
  Cohort* SpawnUnitRoman(bool isInitialArmy, int positionAttack, CohortStance unitStance, Faction unitFaction,
                         UnitType unitType, int unitLevel, const HeroUnitData* heroData);
  Cohort* SpawnUnitBarbarian(bool isInitialArmy, CohortStance unitStance, Faction faction, UnitType unitType,
                             int levelIndex, int amountSoldier, int positionAttack, bool isHero);
  Cohort* SpawnHeroAndUnits(bool isInitialArmy, int heroIndex, int heroPositionIndex, CohortStance cohortStance);
  void SetHeroes();
  void SetPreSpawnedEnemies();
  HeroeType GetHeroInSlot(int slotIndex) const;
  // Resets the spawn budget when a battle starts.
  void StartWave();

  static std::string GetUnitDataPath(Faction faction, UnitType type, int unitIndex, bool isHero,
                                     const std::string& heroName);
  // The base template of a unit kind, hero flag and level.
  static std::string GetUnitTemplatePath(UnitType type, bool isHero, int level, bool elephant);
  static void GetUnitTypeAndSubType(UnitType unitType, CohortType& type, CohortSubType& subType, bool isHero);
  // The player's technology array of a unit family (empty for none).
  static std::span<const int> GetUnitTechTree(UnitType unitType);
  static int GetUnitTechIndex(std::span<const int> techTree);

  // Destroys every cohort of both sides that still exists and clears the lists.
  void DestroyAllCohorts();

  // The pieces, for inspection.
  const Piece& wallPiece() const { return wall_; }
  const Piece& tavernPiece() const { return tavern_; }
  const Piece& backgroundPiece() const { return background_; }
  const Piece& bankPiece() const { return bank_; }
  const std::vector<Piece>& archerPieces() const { return archers_; }
  const std::array<Piece, field::kTowerSlots>& towerPieces() const { return towers_; }
  const std::array<Piece, 2>& torchPieces() const { return torches_; }
  const std::array<Piece, 2>& bannerPieces() const { return banners_; }
  const std::array<Piece, field::kCatapultSlots>& catapultPieces() const { return catapults_; }
  const Piece& trenchPiece() const { return trench_; }
  const Piece& bridgePiece() const { return bridge_; }
  const Piece& complementPiece() const { return complement_; }
  const std::array<Piece, 3>& stakePieces() const { return stakes_; }
  const Piece& generalPiece() const { return general_; }
  // Pieces created and destroyed by rebuilds so far.
  int piecesCreated() const { return piecesCreated_; }
  int piecesDestroyed() const { return piecesDestroyed_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Placement { UnderAnchor, KeepWorldPlacement };
  // The re-creation rule: destroys a piece whose path changed, creates one where none is.
  // Returns the piece's object when it was created by this call.
  engine::GameObject* UpdatePiece(Piece& piece, const std::string& path, engine::GameObject* anchor,
                                  Placement placement = Placement::UnderAnchor, bool destroyNow = false);
  void DestroyPiece(Piece& piece, bool now);
  Cohort* CreateCohort(const std::string& templatePath, const std::string& dataPath, engine::Vec3 position,
                       bool turned);
  engine::Vec3 AttackPosition(int position, bool playerTroops, bool isInitialArmy) const;
  MainController* main() const;

  Piece wall_, tavern_, background_, bank_, trench_, bridge_, complement_, general_;
  std::vector<Piece> archers_;
  std::array<Piece, field::kTowerSlots> towers_;
  std::array<engine::Ref<TowerController>, field::kTowerSlots> towerControllers_;
  std::array<Piece, 2> torches_;
  std::array<Piece, 2> banners_;
  std::array<Piece, field::kCatapultSlots> catapults_;
  std::array<Piece, 3> stakes_;
  engine::Ref<GateController> gate_;
  engine::Ref<WallGeneral> wallGeneral_;
  float timeWarcry_ = 0;
  engine::Ref<engine::GameObject> lastShower_;
  int piecesCreated_ = 0;
  int piecesDestroyed_ = 0;
};

}  // namespace castra
