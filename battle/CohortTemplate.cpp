/*
 * Turns a template path into a shared, read-once description of a cohort, and that description
 * into a tree of game objects. A registered factory calls Load, which reads the data file,
 * replaces broken values with built-in ones and keeps the result by path; Build then creates the
 * root, soldiers, riders and auras from it without changing it. Build works from the parts
 * upwards: a soldier's children exist before the soldier component that looks for them, and the
 * soldiers and riders exist before the cohort that lists them. RegisterCohortTemplates has to run
 * before its paths can be built through Resources.
 */
#include "battle/CohortTemplate.h"

#include <algorithm>
#include <map>

#include "battle/BattleLayers.h"
#include "battle/BattleSprite.h"
#include "battle/Cohort.h"
#include "battle/CohortConfigurator.h"
#include "battle/CohortSoldier.h"
#include "battle/CohortSoldierAnimationActions.h"
#include "battle/CohortSoldierArrowReceiver.h"
#include "battle/HeroHealth.h"
#include "battle/ParticleEffect.h"
#include "battle/WallArcher.h"
#include "battle/WallArcherArrowSpawn.h"
#include "battle/SoldierResources.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/DataFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace castra {

namespace {

// Keyed by the exact path string. The function-local static is made on first use, so it is ready
// even if a caller runs during static initialisation.
std::map<std::string, std::shared_ptr<const CohortTemplate>>& Cache() {
  static std::map<std::string, std::shared_ptr<const CohortTemplate>> c;
  return c;
}

// Ranks of up to four, 1.2 apart and centred on the cohort's place, when the file gives no
// formation (a one-slot hero or siege engine stands on its spawn point).
std::vector<engine::Vec3> DefaultFormation(int slots) {
  std::vector<engine::Vec3> f;
  // Half the width of the front rank, in steps of 1.2. Eight slots give (4 - 1) * 0.5 = 1.5, so
  // the columns stand at z = -1.8, -0.6, 0.6 and 1.8 and slots 4 to 7 repeat them at x = 1.2. One
  // slot gives 0 and stands at the origin.
  const float middle = (static_cast<float>(std::min(slots, 4)) - 1.0f) * 0.5f;
  for (int i = 0; i < slots; ++i)
    f.push_back({static_cast<float>(i / 4) * 1.2f, 0, (static_cast<float>(i % 4) - middle) * 1.2f});
  return f;
}

// Reads three elements without checking the size, so v must hold at least three.
engine::Vec3 ToVec3(const std::vector<float>& v) { return {v[0], v[1], v[2]}; }

}  // namespace

// The first call for a path reads the file; later calls return the same object, which is const
// because all cohorts of that kind share it. Callers get a shared_ptr, so a template they hold
// outlives ClearCache.
std::shared_ptr<const CohortTemplate> CohortTemplate::Load(const std::string& path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto t = std::make_shared<CohortTemplate>();
  // With no slash in the path, rfind gives npos and npos + 1 wraps to 0, so the whole path becomes
  // the name. "Soldiers/Templates/BaseGroundHero" gives "BaseGroundHero".
  t->name = path.substr(path.rfind('/') + 1);
  engine::DataFile f = engine::DataFile::Load(path);
  if (f.ok()) {
    t->slots = f.Int("slots", 8);
    // Settled before the formation is read, because the formation is accepted only if its length
    // equals the final slot count. A file with 12 slots and 12 places falls back to 8 slots, and
    // its formation is then refused as well.
    if (t->slots < 1 || t->slots > Cohort::kMaxSoldiers) {
      f.Problem("slots", "must be 1 to 8; using 8");
      t->slots = 8;
    }
    // The member's present value is passed as the fallback, so the defaults in the header remain
    // the only place where these numbers are written.
    t->safeDistance = f.Float("safeDistance", t->safeDistance);
    t->findTargetDistance = f.Float("findTargetDistance", t->findTargetDistance);
    t->javalineRange = f.Float("javalineRange", t->javalineRange);
    t->precisionRadiusError = f.Float("precisionRadiusError", t->precisionRadiusError);
    t->destroyTime = f.Float("destroyTime", t->destroyTime);
    t->mounted = f.Bool("mounted", false);
    t->riders = f.Int("riders", 0, false);
    t->auras = f.Int("auras", 0, false);
    t->kinematic = f.Bool("kinematic", false, false);
    t->heroHealthBar = f.Bool("heroHealthBar", false, false);
    t->bodySize = ToVec3(f.Floats("bodySize", {t->bodySize.x, t->bodySize.y, t->bodySize.z}));
    t->capsuleRadius = f.Float("capsuleRadius", t->capsuleRadius);
    t->capsuleHeight = f.Float("capsuleHeight", t->capsuleHeight);
    t->arrowReceiverSize =
        ToVec3(f.Floats("arrowReceiverSize", {t->arrowReceiverSize.x, t->arrowReceiverSize.y, t->arrowReceiverSize.z}));
    t->sfxAttackMelee = f.Strings("sfxAttackMelee", {}, false);
    t->sfxAttackRanged = f.Strings("sfxAttackRanged", {}, false);
    t->sfxDie = f.Strings("sfxDie", {}, false);
    // A file without a formation is not a problem: the list stays empty and is filled after the
    // file has been read.
    if (const engine::JsonValue* form = f.Find("formation")) {
      bool good = form->IsArray() && static_cast<int>(form->size()) == t->slots;
      for (size_t i = 0; good && i < form->size(); ++i) {
        const engine::JsonValue& p = (*form)[i];
        // The tests run from left to right, so an element is looked at only once p is known to be
        // an array of three.
        good = p.IsArray() && p.size() == 3 && p[0].IsNumber() && p[1].IsNumber() && p[2].IsNumber();
        if (good) t->formation.push_back({p[0].AsFloat(), p[1].AsFloat(), p[2].AsFloat()});
      }
      if (!good) {
        f.Problem("formation", "expected one [x, y, z] per slot; using two ranks of four");
        // Places before the first bad one have already been added. They must go, or the list would
        // be neither empty nor one per slot.
        t->formation.clear();
      }
    }
  }
  // Covers an unreadable file, an absent formation and a refused one. From here on there is one
  // place per slot, which Build relies on when it indexes by slot.
  if (t->formation.empty()) t->formation = DefaultFormation(t->slots);
  // A template made from built-in values after a failed read is kept too, so the file is not tried
  // again until ClearCache.
  cache[path] = t;
  return t;
}

void CohortTemplate::ClearCache() { Cache().clear(); }

// Can be called any number of times on one template; each call makes a new, independent tree under
// parent and returns its root.
engine::GameObject* CohortTemplate::Build(engine::GameObject* parent) const {
  using engine::GameObject;
  GameObject* root = GameObject::Create(name, parent);
  root->AddComponent<engine::AudioSource>();
  std::vector<engine::Ref<CohortSoldier>> soldiers;
  for (int i = 0; i < slots; ++i) {
    GameObject* s = GameObject::Create("Soldier_" + std::to_string(i), root);
    s->transform().SetLocalPosition(formation[static_cast<size_t>(i)]);
    s->SetLayer(layers::kSoldiers);
    // Walkers are moved by their velocity and pushed by their neighbours; they never turn
    // over or leave the ground.
    auto* body = s->AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by forces or contacts, which suits siege engines that make
    // their own steps.
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(false);
    body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
    auto* box = s->AddComponent<engine::BoxCollider>();
    box->SetSize(bodySize);
    // The origin is at the feet, so the box is raised by half its height: a height of 1.7 gives a
    // centre at 0.85 and a box from 0 to 1.7.
    box->SetCenter({0, bodySize.y * 0.5f, 0});
    // Only its bounds matter (boulders test them); switched off, it reports no contacts.
    auto* capsule = s->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(capsuleRadius);
    capsule->SetHeight(capsuleHeight);
    capsule->SetCenter({0, capsuleHeight * 0.5f, 0});
    capsule->SetIsTrigger(true);
    capsule->SetEnabled(false);
    s->AddComponent<engine::AudioSource>();

    GameObject* figure = GameObject::Create("Figure", s);
    figure->AddComponent<engine::Animator>();
    figure->AddComponent<BattleSprite>();
    auto* actions = figure->AddComponent<CohortSoldierAnimationActions>();
    // The horse has to exist before the soldier component is added, since the soldier takes its
    // parts from its children at creation.
    if (mounted) {
      GameObject* horse = GameObject::Create("Horse", s);
      horse->AddComponent<engine::Animator>();
      horse->AddComponent<BattleSprite>();
    }
    GameObject* receiver = GameObject::Create("ArrowReceiver", s);
    // Arrows are tested against a box of their own on its own layer, so its size can differ from
    // the body's: by default 0.8 by 1.9 against 0.6 by 1.7.
    receiver->SetLayer(layers::kArrowReceivers);
    auto* rbox = receiver->AddComponent<engine::BoxCollider>();
    rbox->SetSize(arrowReceiverSize);
    rbox->SetCenter({0, arrowReceiverSize.y * 0.5f, 0});
    rbox->SetIsTrigger(true);
    auto* relay = receiver->AddComponent<CohortSoldierArrowReceiver>();
    GameObject* hand = GameObject::Create("Hand", s);
    // The point missiles leave from, at three quarters of the body's height: 1.275 for a height of
    // 1.7.
    hand->transform().SetLocalPosition({0.25f, bodySize.y * 0.75f, 0});

    // The soldier comes last: at its creation it takes its parts from its object and children.
    auto* soldier = s->AddComponent<CohortSoldier>();
    // These two components were made before the soldier existed, so their links to it can only be
    // set now.
    actions->cohortSoldierScript = soldier;
    relay->soldierScript = soldier;
    soldier->arrowReceiverColider = rbox;
    soldier->rangedPositionTransform = hand;
    if (heroHealthBar) {
      GameObject* bar = GameObject::Create("HeroHealth", s);
      bar->AddComponent<BattleSprite>();
      GameObject* fill = GameObject::Create("Fill", bar);
      fill->AddComponent<BattleSprite>();
      auto* heroBar = bar->AddComponent<HeroHealth>();
      for (int e = 0; e < 2; ++e) {
        // Two marker places for the bar, indexed by side: home at x = 0 and away at x = 0.3, both
        // 0.5 above the body.
        GameObject* example = GameObject::Create(e == 0 ? "ExampleHome" : "ExampleAway", s);
        example->transform().SetLocalPosition({e == 0 ? 0.0f : 0.3f, bodySize.y + 0.5f, 0});
        heroBar->transformHealthExample[static_cast<size_t>(e)] = example;
      }
      heroBar->healthBarFrontTransform = fill;
      heroBar->heroTransform = figure;
      heroBar->mySoldier = soldier;
      // Called after the links above are set, so that it can use them.
      heroBar->Initialize();
    } else {
      GameObject* bar = GameObject::Create("HealthBar", s);
      bar->transform().SetLocalPosition({0, bodySize.y + 0.4f, 0});
      GameObject* back = GameObject::Create("Back", bar);
      GameObject* fill = GameObject::Create("Fill", bar);
      soldier->transformMainHealth = bar;
      soldier->transformHealth = fill;
      soldier->rendererHealthBack = back->AddComponent<BattleSprite>();
      soldier->healthFill = fill->AddComponent<BattleSprite>();
    }
    // The index in this list equals the slot index and the number in the object's name.
    soldiers.push_back(soldier);
  }
  // This local list hides the member of the same name, which is a count; the loop below needs
  // this-> to reach it.
  std::vector<engine::Ref<GameObject>> riders;
  for (int r = 0; r < this->riders; ++r) {
    GameObject* rider = GameObject::Create("Rider_" + std::to_string(r), root);
    // Riders sit 0.8 apart along z, starting at -0.4, so the second is at 0.4.
    rider->transform().SetLocalPosition({0, 2.6f, (static_cast<float>(r) - 0.5f) * 0.8f});
    // An elephant's riders are siege archers, shooting at the defenders.
    auto* anim = rider->AddComponent<engine::Animator>();
    anim->SetController("Animations/WallArcher");
    auto* archer = rider->AddComponent<WallArcher>();
    archer->isSiegeArcher = true;
    archer->isElephantTrio = true;
    archer->faction = Faction::Carthaginian;
    archer->myAnimator = anim;
    // The rider has no hand object, so its own transform serves as the launch point.
    archer->rangedPositionTransform = rider;
    rider->AddComponent<WallArcherArrowSpawn>()->wallArcherScript = archer;
    riders.push_back(rider);
  }
  for (int a = 0; a < auras; ++a) {
    GameObject* aura = GameObject::Create(a == 0 ? "AuraRing" : "Aura", root);
    aura->AddComponent<ParticleEffect>();
  }
  auto* cohort = root->AddComponent<Cohort>();
  cohort->soldiersArray = soldiers;
  cohort->elephantArchers = riders;
  cohort->safeDistance = safeDistance;
  cohort->findTargetDistance = findTargetDistance;
  cohort->javalineRange = javalineRange;
  cohort->precisionRadiusError = precisionRadiusError;
  cohort->destroyTime = destroyTime;
  cohort->sfxAttackMelee = sfxAttackMelee;
  cohort->sfxAttackRanged = sfxAttackRanged;
  cohort->sfxDie = sfxDie;
  cohort->isMounted = mounted;
  // Has to follow the assignments above, so that the cohort binds with its soldiers and values in
  // place.
  cohort->BindTemplate();
  auto* conf = root->AddComponent<CohortConfigurator>();
  conf->cohortScript = cohort;
  return root;
}

void RegisterCohortTemplates() {
  resources::RegisterSoldierResources();
  std::vector<std::string> names{"BaseGroundCohort", "BaseMountedCohort", "BaseGroundHero", "BaseMountedHero"};
  // The upper bound is included: two elephants, _0 and _1, and below them four rams, _0 to _3.
  for (int l = 0; l <= 1; ++l) names.push_back("WarElephant_" + std::to_string(l));
  for (int l = 0; l <= 3; ++l) names.push_back("BatteringRam_" + std::to_string(l));
  for (const std::string& n : names) {
    const std::string path = "Soldiers/Templates/" + n;
    // The path is captured by value because the factory outlives this loop. No template file is
    // read here; that waits until the first build.
    engine::Resources::RegisterFactory(path, [path](engine::GameObject* parent) {
      // The temporary shared_ptr lives to the end of the full expression, so the template stays
      // alive throughout Build.
      return CohortTemplate::Load(path)->Build(parent);
    });
  }
}

}  // namespace castra
