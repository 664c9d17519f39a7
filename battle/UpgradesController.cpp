/*
 * Builds the battlefield piece by piece and brings it up to date after a change of level or
 * screen. SetInitialStructure is the way in: it settles the wall level and then runs the Set
 * methods in a fixed order, with SetWall early because later steps read the wall look it stores.
 * Nearly all of them hand a resource path to UpdatePiece, which leaves a piece alone while its
 * path is the same and replaces it otherwise. The gate, tower and general controllers found on the
 * pieces are kept for the accessors.
 */
#include "battle/UpgradesController.h"

#include "battle/BattleTags.h"
#include "battle/CardPowers.h"
#include "battle/CatapultController.h"
#include "battle/Cohort.h"
#include "battle/GateController.h"
#include "battle/HeroUnitData.h"
#include "battle/TavernSite.h"
#include "battle/TowerController.h"
#include "battle/WallArcher.h"
#include "battle/WallGeneral.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "ui/UIController.h"

namespace castra {

using engine::GameObject;

// heroes may be null; Awake then loads the data itself.
UpgradesController::UpgradesController(BattlefieldAnchors a, std::shared_ptr<ConfigHeroesData> heroes)
    : anchors(std::move(a)), configHeroesData(std::move(heroes)) {}

UpgradesController::~UpgradesController() = default;

void UpgradesController::Awake() {
  // Attackers enter from the invasion spawn point on the enemy's screens.
  if (IsHomeScreen(MainController::worldScreen)) {
    // Only one attackers' entry point survives. On the other screens attackTransform is pointed at
    // the invasion anchor, so code that reads it need not ask which screen is shown.
    if (GameObject* g = anchors.attackInvasionTransform.get()) engine::Destroy(g);
  } else {
    if (GameObject* g = anchors.attackTransform.get()) engine::Destroy(g);
    anchors.attackTransform = anchors.attackInvasionTransform;
  }
  if (!configHeroesData) configHeroesData = ConfigHeroesData::Load();
  LanternInjector::the().SetObject<UpgradesController>(this);
}

void UpgradesController::Start() {
  // The display's tower buttons follow the wall height once the display exists.
}

void UpgradesController::OnDestroy() {
  if (LanternInjector::the().InjectInstance<UpgradesController>() == this)
    LanternInjector::the().RemoveObject<UpgradesController>();
}

MainController* UpgradesController::main() const { return GetComponent<MainController>(); }

GateController* UpgradesController::gateController() const { return gate_.get(); }

WallGeneral* UpgradesController::wallGeneral() const { return wallGeneral_.get(); }

// The index is the tower slot, and a slot without a tower gives null, so callers must test each
// entry.
std::array<TowerController*, field::kTowerSlots> UpgradesController::towersController() const {
  std::array<TowerController*, field::kTowerSlots> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = towerControllers_[i].get();
  return out;
}

// Catapult controllers are looked up from the pieces on each call, not kept like the towers', so
// the result follows a catapult that was just replaced. Empty slots give null.
std::array<CatapultController*, field::kCatapultSlots> UpgradesController::catapultsController() const {
  std::array<CatapultController*, field::kCatapultSlots> out{};
  for (size_t i = 0; i < out.size(); ++i)
    if (GameObject* g = catapults_[i].object.get()) out[i] = g->GetComponentInChildren<CatapultController>(true);
  return out;
}

// --- The re-creation rule ------------------------------------------------------------------

void UpgradesController::DestroyPiece(Piece& piece, bool now) {
  GameObject* g = piece.object.get();
  if (!g) return;
  if (now)
    engine::DestroyImmediate(g);
  else
    engine::Destroy(g);
  // Cleared at once, whichever way the object is destroyed, so UpdatePiece finds the slot free and
  // can fill it in the same call.
  piece.object = nullptr;
  ++piecesDestroyed_;
}

// Returns an object only when it was created by this call; a kept piece, an empty path and a
// failure all give null, and callers use that to set up new pieces alone. With "A" standing, "A"
// changes nothing, "B" swaps the piece and an empty path removes it.
GameObject* UpgradesController::UpdatePiece(Piece& piece, const std::string& path, GameObject* anchor,
                                            Placement placement, bool destroyNow) {
  if (piece.object && path != piece.lastPath) DestroyPiece(piece, destroyNow);
  // Stored even when creation fails below. The slot is then still empty, so the next call with the
  // same path tries again.
  piece.lastPath = path;
  if (piece.object || path.empty()) return nullptr;
  GameObject* created = nullptr;
  if (placement == Placement::KeepWorldPlacement) {
    created = engine::Resources::Instantiate(path);
    // The piece is made without a parent and attached afterwards, keeping the world placement
    // stored in its template. A missing anchor is allowed here, unlike in the other branch.
    if (created && anchor) created->SetParent(anchor, true);
  } else {
    if (!anchor) {
      engine::Log::Error("MAIN - no anchor in the scene for \"" + path + "\"; the piece is left out");
      return nullptr;
    }
    created = engine::Resources::Instantiate(path, anchor);
  }
  if (!created) return nullptr;  // the resource system logged the unknown path
  piece.object = created;
  ++piecesCreated_;
  return created;
}

// --- Rebuild -------------------------------------------------------------------------------

void UpgradesController::SetInitialStructure(bool setHeroes) {
  const WorldScreen screen = MainController::worldScreen;
  if (IsBattleRunning(screen)) {
    engine::Log::Warning("MAIN - the battlefield is not rebuilt while a battle runs");
    return;
  }
  // On a screen that matches neither line, wallLvlToCheck keeps the level of the last rebuild.
  if (screen == WorldScreen::Upgrade) wallLvlToCheck = PlayerPrefsController::WallLvl;
  if (screen == WorldScreen::Attack || screen == WorldScreen::Defend) wallLvlToCheck = EnemyPrefsController::WallLvl;

  TrySetTavern();
  // Fills wallLvl, wallAltitude and cameraAltitude. The camera, the archers, the enemy city's
  // tower tiers, the bridges and the general's place are worked out from them below, so moving
  // this call down would give those steps the old wall's values.
  SetWall();
  SetBackground();
  TrySetBank();
  SetCameraHeight();
  SetArchers();
  SetTowers();
  SetTorchs();
  if (IsDefendingScreen(screen)) SetBanners();
  SetCatapults();
  SetDitch();
  SetGeneral();
  if (setHeroes && IsDefendingScreen(screen)) SetHeroes();
  if (IsInvasionScreen(screen)) SetPreSpawnedEnemies();

  // Done after the pieces stand, as is the button height, which needs the gate found by SetWall;
  // without a gate it counts as level 0.
  if (MainController* m = main()) m->SetWallLife();
  // The shortcuts over the towers stand as high as the wall.
  if (UIController* ui = LanternInjector::the().InjectInstance<UIController>())
    ui->SetUpgradeButtonsDependingWallHeight(gateController() ? gateController()->gateLevel : 0);
}

// Touches no piece: it refreshes the wall's life and the multipliers of friendly cohorts already
// on the field, passing over entries whose cohort is gone.
void UpgradesController::UpdateBonusValues() {
  if (MainController* m = main()) m->SetWallLife();
  // Card multipliers, by kind; all 1 until cards are slotted.
  for (auto& ref : cohortsFriendArray) {
    Cohort* c = ref.get();
    if (!c) continue;
    c->SetBonusData(CardPowers::CohortMultiplier(c->isHeroe, c->type, c->subType));
  }
}

void UpgradesController::TrySetTavern() {
  TavernSite* tavern = LanternInjector::the().InjectInstance<TavernSite>();
  if (MainController::worldScreen == WorldScreen::Upgrade && tavern && tavern->TavernOpen()) {
    // The house is made once and stays; after that, only its icon is shown on the upgrade screen
    // or hidden elsewhere. The first build calls OnTavernHouseBuilt instead of ShowTavernIcon.
    if (!tavern_.object) {
      tavern_.lastPath = "Tavern/Tavern";
      if (GameObject* t = engine::Resources::Instantiate(tavern_.lastPath, anchors.tavernTransform.get())) {
        tavern_.object = t;
        ++piecesCreated_;
      }
      tavern->OnTavernHouseBuilt();
    } else {
      tavern->ShowTavernIcon(true);
    }
  } else if (tavern_.object && tavern) {
    tavern->ShowTavernIcon(false);
  }
}

void UpgradesController::SetWall() {
  const WorldScreen screen = MainController::worldScreen;
  field::WallLook look;
  std::string path;
  if (IsHomeScreen(screen)) {
    look = field::HomeWallLook(wallLvlToCheck);
    path = field::HomeWallPath(look.wallLvl);
  } else {
    look = field::EnemyWallLook(EnemyPrefsController::FactionSelected, EnemyPrefsController::WallSkin);
    path = field::EnemyWallPath(EnemyPrefsController::FactionSelected, look.wallLvl);
    // An empty path still goes through UpdatePiece, which takes the old wall away and builds none,
    // so gate_ ends up null.
    if (path.empty())
      engine::Log::Error("MAIN - the enemy city has no faction of its own (" +
                         std::to_string(static_cast<int>(EnemyPrefsController::FactionSelected)) +
                         "); no wall is built");
  }
  wallLvl = look.wallLvl;
  wallAltitude = look.wallAltitude;
  cameraAltitude = look.cameraAltitude;
  // Must be read before UpdatePiece, which overwrites lastPath and would make the comparison true
  // for a new wall as well. A kept wall needs its gate restarted; a new one brings its own.
  const bool stays = wall_.object && path == wall_.lastPath;
  // The wall goes at once, so the new wall's gate is the only one registered.
  UpdatePiece(wall_, path, anchors.wallTransform.get(), Placement::UnderAnchor, true);
  GameObject* w = wall_.object.get();
  gate_ = w ? w->GetComponentInChildren<GateController>(true) : nullptr;
  if (GateController* g = gate_.get()) {
    if (stays) g->RestartGate();
    g->SetWallUpgrades();
  }
}

void UpgradesController::SetBackground() {
  if (!IsHomeScreen(MainController::worldScreen)) return;
  const auto& thresholds = ConfigPrefsController::tavernWallUnlockCondition;
  int i = field::TavernBackgroundIndex(PlayerPrefsController::WallLvl, ConfigPrefsController::tavernWaveUnlockCondition,
                                       thresholds.data(), static_cast<int>(thresholds.size()),
                                       PlayerPrefsController::isTavernUnlocked());
  UpdatePiece(background_, "Scenarios/Tavern_" + std::to_string(i), anchors.tavernTransform.get());
}

void UpgradesController::TrySetBank() {
  if (!IsHomeScreen(MainController::worldScreen)) return;
  // Below level 0 nothing is asked for, so a bank that already stands is not removed.
  if (PlayerPrefsController::BankLvl < 0) return;
  UpdatePiece(bank_, "Bank/bank_" + std::to_string(PlayerPrefsController::BankLvl), anchors.bankTransform.get());
}

void UpgradesController::SetCameraHeight() {
  const WorldScreen screen = MainController::worldScreen;
  const char* tag = screen == WorldScreen::Upgrade                                  ? tags::kCameraDefence
                    : (screen == WorldScreen::Attack || screen == WorldScreen::Defend) ? tags::kCameraAttack
                                                                                        : nullptr;
  // The running battle screens have no tag here, so the camera is left alone.
  if (!tag) return;
  GameObject* cam = world().FindWithTag(tag);
  if (!cam) return;
  engine::Vec3 p = cam->transform().position();
  // Only the height changes; x is kept, so a view the player has panned stays where it is.
  cam->transform().SetPosition({p.x, cameraAltitude, p.z});
}

void UpgradesController::SetArchers() {
  for (auto* parent : {anchors.wallArchersLeftParentTransform.get(), anchors.wallArchersRightParentTransform.get()})
    if (parent) parent->transform().SetLocalPosition({0, wallAltitude, 0});
  const WorldScreen screen = MainController::worldScreen;
  const int n = static_cast<int>(anchors.wallArchersTransform.size());
  // Resized only when the number of anchors differs, so archers already standing keep their slots.
  if (archers_.size() != static_cast<size_t>(n)) archers_.resize(static_cast<size_t>(n));
  auto place = [&](int i, const std::string& path) -> GameObject* {
    GameObject* anchor = anchors.wallArchersTransform[static_cast<size_t>(i)].get();
    GameObject* created = UpdatePiece(archers_[static_cast<size_t>(i)], path, anchor);
    // Only a new archer is turned; UpdatePiece gives null for a kept one.
    if (created) created->transform().SetRotation(engine::Quat::Identity());
    return created;
  };
  if (screen == WorldScreen::Attack) {
    const std::string name = field::GetFactionName(EnemyPrefsController::FactionSelected);
    // The smaller of the wanted amount and the anchors there are, so the index stays in range.
    // Slots past the amount are not touched.
    const int amount = std::min(EnemyPrefsController::ArchersAmount, n);
    for (int i = 0; i < amount; ++i)
      place(i, name.empty() ? std::string()
                            : "Soldiers/" + name + "/WallArcher/WallArcher_" +
                                  (EnemyPrefsController::AreArchersSecondLevel ? "1" : "0"));
    return;
  }
  int level;
  if (screen == WorldScreen::Upgrade)
    level = PlayerPrefsController::ArchersLvl;
  else if (screen == WorldScreen::Defend)
    level = EnemyPrefsController::ArchersLvl;
  else
    return;
  // One archer per level until the anchors run out: level 3 with 10 anchors fills slots 0 to 2.
  // Higher levels can also change an archer's tier, which changes its path and so replaces it. On
  // the defence screen the enemy data's amount is a further cap.
  for (int i = 0; i < n && i < level; ++i) {
    if (screen == WorldScreen::Defend && i >= EnemyPrefsController::ArchersAmount) break;
    const int tier = field::ArcherTier(level, i, n);
    const std::string path = tier < 0 ? std::string() : "Soldiers/Roman/WallArcher/WallArcher_" + std::to_string(tier);
    // Has to be worked out before place(), which stores the new path. Only an archer that stays is
    // told to update its stats.
    const bool existed = archers_[static_cast<size_t>(i)].object && archers_[static_cast<size_t>(i)].lastPath == path;
    place(i, path);
    if (existed)
      if (GameObject* g = archers_[static_cast<size_t>(i)].object.get())
        if (WallArcher* a = g->GetComponentInChildren<WallArcher>(true)) a->UpdateStats();
  }
}

void UpgradesController::SetTowers() {
  towerTimeReload = ConfigPrefsController::cooldownTower;
  const WorldScreen screen = MainController::worldScreen;
  const bool home = IsHomeScreen(screen);
  std::array<int, field::kTowerSlots> tiers;
  if (home) {
    tiers = field::HomeTowerTiers(wallLvlToCheck);
  } else {
    tiers.fill(-1);
    // In an enemy city each slot with an ammo entry gets a tower of the wall's own level: two
    // entries fill slots 0 and 1, and the rest keep -1.
    for (size_t i = 0; i < tiers.size() && i < EnemyPrefsController::TowerAmmo.size(); ++i)
      tiers[i] = wallLvl;
  }
  for (size_t i = 0; i < tiers.size(); ++i) {
    if (tiers[i] < 0) continue;  // slots without a tier stay as they are
    const std::string path = home ? field::HomeTowerPath(tiers[i])
                                  : field::EnemyTowerPath(EnemyPrefsController::FactionSelected, tiers[i]);
    GameObject* anchor = home ? anchors.towersTransform[i].get() : anchors.towersAttackTransform[i].get();
    // The controller is searched for only on a new tower; for a kept one the reference from its
    // creation still holds.
    if (GameObject* created = UpdatePiece(towers_[i], path, anchor)) {
      towerControllers_[i] = created->GetComponentInChildren<TowerController>(true);
      if (TowerController* t = towerControllers_[i].get()) t->tier = tiers[i];
    }
  }
  // Runs over every standing tower, also those the loop above skipped, so ammo and decorations
  // follow the present data even where no tower was replaced. A slot beyond the enemy's ammo list
  // falls back to Big.
  for (size_t i = 0; i < towers_.size(); ++i) {
    if (!towers_[i].object) continue;
    TowerController* t = towerControllers_[i].get();
    if (!t) continue;
    if (screen == WorldScreen::Upgrade)
      t->ballistaSelected = PlayerPrefsController::TowerAmmo[i];
    else if ((screen == WorldScreen::Attack || screen == WorldScreen::Defend) && i < EnemyPrefsController::TowerAmmo.size())
      t->ballistaSelected = EnemyPrefsController::TowerAmmo[i];
    else
      t->ballistaSelected = TowerAmmoType::Big;
    t->SetInitialStatus();
  }
}

void UpgradesController::SetTorchs() {
  // The torches carry their own world positions, so both can hang from the wall's anchor without
  // standing in the same place.
  for (int i = 0; i < 2; ++i)
    UpdatePiece(torches_[static_cast<size_t>(i)], field::TorchPath(i, wallLvlToCheck), anchors.wallTransform.get(),
                Placement::KeepWorldPlacement);
}

void UpgradesController::SetBanners() {
  const std::string path = field::BannerPath(wallLvlToCheck);
  // The two banners are handled as a pair and the first one decides for both: a new path removes
  // both, and both are made again only when the first is missing.
  if (banners_[0].object && banners_[0].lastPath != path) {
    DestroyPiece(banners_[0], false);
    DestroyPiece(banners_[1], false);
  }
  if (!banners_[0].object) {
    for (size_t i = 0; i < 2; ++i) {
      banners_[i].lastPath = path;
      if (GameObject* g = engine::Resources::Instantiate(path, anchors.bannersTransform[i].get())) {
        banners_[i].object = g;
        ++piecesCreated_;
      }
    }
  }
}

void UpgradesController::SetCatapults() {
  const WorldScreen screen = MainController::worldScreen;
  if (IsHomeScreen(screen)) {
    const int count = field::HomeCatapultCount(wallLvlToCheck);
    // Slots past the count are given an empty path, which clears them: with a count of 2, slots 0
    // and 1 hold a catapult and any higher slot is emptied.
    for (int i = 0; i < field::kCatapultSlots; ++i)
      UpdatePiece(catapults_[static_cast<size_t>(i)], i < count ? field::kCatapultPath : "",
                  anchors.catapultsTransform[static_cast<size_t>(i)].get());
    auto cats = catapultsController();
    for (size_t i = 0; i < cats.size(); ++i)
      if (CatapultController* c = cats[i]) {
        c->catapultSelected = PlayerPrefsController::CatapultAmmo[i];
        c->SetInitialStatus();
      }
    return;
  }
  const auto& ammo = EnemyPrefsController::CatapultAmmo;
  // Here slots beyond the ammo list are left as they are, not cleared as on the home screens.
  for (size_t i = 0; i < catapults_.size() && i < ammo.size(); ++i) {
    UpdatePiece(catapults_[i], field::kCatapultPath, anchors.catapultsTransform[i].get());
    if (GameObject* g = catapults_[i].object.get())
      if (CatapultController* c = g->GetComponentInChildren<CatapultController>(true)) {
        c->catapultSelected = ammo[i];
        c->SetInitialStatus();
      }
  }
}

void UpgradesController::SetDitch() {
  const bool enemy = !IsHomeScreen(MainController::worldScreen);
  GameObject* pitch = anchors.pitchTransform.get();
  UpdatePiece(trench_, field::TrenchPath(enemy, wallLvlToCheck, EnemyPrefsController::TerrainSelected), pitch);
  // Takes both the level checked and wallLvl, so SetWall must have run first.
  field::BridgePaths b = field::Bridges(enemy, wallLvlToCheck, EnemyPrefsController::FactionSelected, wallLvl);
  UpdatePiece(bridge_, b.bridge, pitch);
  UpdatePiece(complement_, b.complement, pitch);
  for (int i = 0; i < 3; ++i) UpdatePiece(stakes_[static_cast<size_t>(i)], field::StakePath(i, wallLvlToCheck), pitch);
}

void UpgradesController::SetGeneral() {
  const WorldScreen screen = MainController::worldScreen;
  GameObject* anchor = nullptr;
  if (IsHomeScreen(screen)) {
    // An index outside the list leaves the anchor null; a general already standing then stays
    // where he is.
    int a = field::HomeGeneralAnchor(wallLvl, wallLvlToCheck);
    if (a >= 0 && a < static_cast<int>(anchors.generalTransform.size())) anchor = anchors.generalTransform[static_cast<size_t>(a)].get();
  } else if (IsColonyScreen(screen)) {
    int a = field::ColonyGeneralAnchor(EnemyPrefsController::FactionSelected, wallLvl);
    if (a >= 0 && a < static_cast<int>(anchors.generalTransformDefend.size()))
      anchor = anchors.generalTransformDefend[static_cast<size_t>(a)].get();
  } else {
    anchor = anchors.generalAttackTransform.get();
  }
  const std::string path = field::GeneralPath(PlayerPrefsController::playerLevel);
  // The path follows the player's level and the anchor follows the wall, so the wall can change
  // while the general stays. He is then moved to the new anchor instead of being made again.
  const bool stays = general_.object && general_.lastPath == path;
  UpdatePiece(general_, path, anchor);
  if (stays && anchor)
    if (GameObject* g = general_.object.get()) g->transform().SetPosition(anchor->transform().position());
  GameObject* g = general_.object.get();
  // Looked up on each rebuild, so wallGeneral() gives null when no general stands.
  wallGeneral_ = g ? g->GetComponentInChildren<WallGeneral>(true) : nullptr;
}

// Empties both sides. Entries whose cohort has already gone are skipped, and clearing the lists
// keeps later loops from meeting cohorts on their way out.
void UpgradesController::DestroyAllCohorts() {
  for (auto* list : {&cohortsFriendArray, &cohortsEnemyArray}) {
    for (auto& ref : *list)
      if (Cohort* c = ref.get()) engine::Destroy(c->gameObject());
    list->clear();
  }
}

}  // namespace castra
