/*
 * Registers the factories that build battlefield pieces, and holds the helpers that assemble them.
 * RegisterBattleResources loops over the path patterns and hands a lambda to Resources for each
 * path; the lambda creates the object under the parent it is given when it runs. Many pieces are
 * bare named objects, while walls, broken doors, sceneries, torches, flags and hero particles also
 * get components or children. The paths must agree letter for letter with those returned by the
 * castra::field functions. Cohort and defence resources come last, through their own functions.
 */
#include "battle/BattlefieldTemplates.h"

#include <string>
#include <vector>

#include "battle/BattleSprite.h"
#include "battle/BattleTags.h"
#include "battle/BrokenDoorController.h"
#include "battle/CohortTemplate.h"
#include "battle/DefenceTemplates.h"
#include "battle/FakeFadeBehaviour.h"
#include "battle/FlagRotation.h"
#include "battle/GateController.h"
#include "battle/ParticleEffect.h"
#include "battle/RotateBehaviour.h"
#include "battle/Water.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "interface/ScenarioAnimationSfx.h"
#include "interface/ScenariosSfx.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec3;

// Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is returned.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A plain piece: an object named after its resource.
void Plain(const std::string& path) {
  // The lambda holds its own copy of path, because callers pass temporaries that are gone when the
  // factory runs.
  engine::Resources::RegisterFactory(path, [path](GameObject* parent) { return GameObject::Create(LastPart(path), parent); });
}

// What moves on a scenery: its water flows, its windmill turns (creaking as it goes).
void DressScenery(const std::string& name, GameObject* scenery) {
  // Names are compared whole, so a scenery missing from both lists stays bare, while
  // Scenario_Roman gets water and windmill.
  if (name == "Scenario_Roman" || name == "Scenario_4" || name == "Scenario_6" || name == "Scenario_8") {
    GameObject* water = GameObject::Create("Water", scenery);
    water->AddComponent<BattleSprite>()->sprite = "Scenarios/Water";
    water->AddComponent<Water>(0, engine::Vec2{0.1f, 0});
  }
  if (name == "Scenario_Roman" || name == "Scenario_7") {
    GameObject* mill = GameObject::Create("Windmill", scenery);
    mill->transform().SetLocalPosition({-30, 6, 18});
    mill->AddComponent<BattleSprite>()->sprite = "Scenarios/Windmill";
    mill->AddComponent<RotateBehaviour>(Vec3{0, 0, 45});
    auto* creak = mill->AddComponent<engine::AudioSource>();
    creak->clip = engine::AudioClip::Load("Sounds/Ambience/Windmill");
    creak->loop = true;
    mill->AddComponent<ScenarioAnimationSfx>();
  }
}

// A scenery carries its ambient sound, switched with the sound-effects setting.
void Scenery(const std::string& path) {
  engine::Resources::RegisterFactory(path, [path](GameObject* parent) {
    GameObject* g = GameObject::Create(LastPart(path), parent);
    GameObject* ambience = GameObject::Create("Ambience", g);
    auto* source = ambience->AddComponent<engine::AudioSource>();
    // The clip is found by the scenery's own name, so Scenario_4 plays Sounds/Ambience/Scenario_4;
    // renaming a scenery means renaming its clip.
    source->clip = engine::AudioClip::Load("Sounds/Ambience/" + LastPart(path));
    source->loop = true;
    g->AddComponent<ScenariosSfx>()->audioSource.push_back(source);
    DressScenery(LastPart(path), g);
    return g;
  });
}

// Decorations a home gate of each tier carries (they appear with the wall level).
constexpr int kHomeDecorations[4] = {3, 5, 4, 4};
constexpr int kEnemyDecorations = 4;
constexpr int kEnemyBanners = 2;

// Home and enemy walls share this assembly and differ in their counts. The GateController receives
// the leaves, the collider and the inactive extras by reference, so each part has to exist before
// it is handed over.
GameObject* BuildWall(const std::string& path, GameObject* parent, int gateLevel, int decorations, int banners) {
  GameObject* wall = GameObject::Create(LastPart(path), parent);
  // The wall's side walls stop soldiers' probes; the gate is the one way through.
  // The opening is 7 wide: a squad of four files, 1.2 apart, passes it from either hero's
  // place without touching the wall.
  for (float z : {-9.5f, 9.5f}) {
    // Each side is 12 long and centred 9.5 from the middle, so it reaches from 3.5 to 15.5. The
    // inner ends leave the opening; if a length or centre changes, the gate box must change with
    // it.
    GameObject* side = GameObject::Create(tags::kWallBoundarie, wall);
    side->SetTag(tags::kWallBoundarie);
    side->transform().SetLocalPosition({0, 2.5f, z});
    side->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 5.0f, 12.0f});
  }
  GameObject* gateObject = GameObject::Create("Gate", wall);
  gateObject->SetTag(tags::kGate);
  auto* box = gateObject->AddComponent<engine::BoxCollider>();
  // Fills the opening from -3.5 to 3.5 in z. The centre at half the height puts the foot of the
  // box at 0.
  box->SetSize({1.0f, 4.0f, 7.0f});
  box->SetCenter({0, 2.0f, 0});
  // Attackers stop where they touch it and hit it; defenders walk out through it.
  box->SetIsTrigger(true);
  gateObject->AddComponent<engine::AudioSource>();
  GameObject* left = GameObject::Create("GateLeft", gateObject);
  // A quarter of the opening's width from the middle, which centres each leaf on its half.
  left->transform().SetLocalPosition({0, 0, -1.75f});
  GameObject* right = GameObject::Create("GateRight", gateObject);
  right->transform().SetLocalPosition({0, 0, 1.75f});
  auto* gate = gateObject->AddComponent<GateController>();
  gate->gateLevel = gateLevel;
  gate->gateLeftTransform = left;
  gate->gateRightTransform = right;
  gate->gateCollider = box;
  for (int i = 0; i < decorations; ++i) {
    GameObject* d = GameObject::Create("Decoration_" + std::to_string(i), wall);
    // Extras start hidden, and their place in the array matches the number in their name.
    d->SetActive(false);
    gate->upgradesArray.push_back(d);
  }
  for (int i = 0; i < banners; ++i) {
    GameObject* b = GameObject::Create("Banner_" + std::to_string(i), wall);
    b->SetActive(false);
    gate->bannersArray.push_back(b);
  }
  return wall;
}

// Two halves, each 2 wide and centred 1 from the middle, meet at z = 0 with their feet at 0.
// BrokenDoorController pushes the bodies in its list once it starts, so a new piece must be added
// there too.
GameObject* BuildBrokenDoor(const std::string& path, GameObject* parent) {
  GameObject* door = GameObject::Create(LastPart(path), parent);
  auto* c = door->AddComponent<BrokenDoorController>();
  for (int i = 0; i < 2; ++i) {
    GameObject* piece = GameObject::Create("Piece_" + std::to_string(i), door);
    piece->transform().SetLocalPosition({0, 1.5f, i == 0 ? -1.0f : 1.0f});
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->SetMass(40);
    piece->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 3.0f, 2.0f});
    c->rigidBodiesArray.push_back(body);
  }
  return door;
}

// These must match the prefixes in EnemyWallPath. Tower and bridge paths spell the factions
// differently, with Gaul for Ga.
const std::vector<std::string> kEnemyWallCodes{"It", "Ga", "Ib", "Ca"};

}  // namespace

void RegisterBattleResources() {
  using engine::Resources;
  for (int l = 0; l <= 3; ++l) {
    const std::string lvl = std::to_string(l);
    const std::string home = "Walls/WallLvl" + lvl;
    // The lambda copies home and l, since the loop's own are gone when it runs. l also indexes
    // kHomeDecorations, so look 1 gets five decorations.
    Resources::RegisterFactory(home, [home, l](GameObject* p) { return BuildWall(home, p, l, kHomeDecorations[l], 0); });
    const std::string broken = "Walls/BrokenDoorLvl" + lvl;
    Resources::RegisterFactory(broken, [broken](GameObject* p) { return BuildBrokenDoor(broken, p); });
    for (const std::string& code : kEnemyWallCodes) {
      const std::string wall = "WallsEnemy/Wall" + code + "Lvl" + lvl;
      Resources::RegisterFactory(wall, [wall, l](GameObject* p) {
        return BuildWall(wall, p, l, kEnemyDecorations, kEnemyBanners);
      });
      const std::string door = "WallsEnemy/BrokenDoor" + code + "Lvl" + lvl;
      Resources::RegisterFactory(door, [door](GameObject* p) { return BuildBrokenDoor(door, p); });
    }
  }

  Plain("Tavern/Tavern");
  for (int i = 0; i <= 5; ++i) Plain("Scenarios/Tavern_" + std::to_string(i));
  for (int i = 0; i <= 20; ++i) Plain("Bank/bank_" + std::to_string(i));
  // Torches stand at fixed places on the wall; they keep that placement when attached.
  const Vec3 torchAt[2] = {{-0.5f, 4.5f, -3.0f}, {-0.5f, 4.5f, 3.0f}};
  for (int i = 0; i < 2; ++i) {
    const std::string path = "Pitch/Torch_" + std::to_string(i);
    const Vec3 at = torchAt[i];
    Resources::RegisterFactory(path, [path, at](GameObject* p) {
      GameObject* g = GameObject::Create(LastPart(path), p);
      // Set as a world position, unlike the local ones of the wall's parts, so the parent's place
      // does not shift it.
      g->transform().SetPosition(at);
      // Its glow flickers.
      g->AddComponent<BattleSprite>()->sprite = "Pitch/TorchGlow";
      g->AddComponent<FakeFadeBehaviour>(3.0f);
      return g;
    });
  }
  // The home city's flags lean with the wind of the screen they are seen from.
  for (int i = 0; i <= 2; ++i) {
    const std::string path = "Banners/Roman/Flag_" + std::to_string(i);
    Resources::RegisterFactory(path, [path](GameObject* p) {
      GameObject* g = GameObject::Create(LastPart(path), p);
      g->AddComponent<FlagRotation>();
      return g;
    });
  }
  // Stages 0 to 2 and terrain numbers 0 to 3 cover what TrenchPath can return: three plain
  // trenches and twelve inverted ones.
  for (int s = 0; s <= 2; ++s) {
    const std::string stage = std::to_string(s);
    Plain("Pitch/Trench_" + stage);
    for (int t = 0; t <= 3; ++t) Plain("Pitch/Trench_" + stage + "_Inverted_" + std::to_string(t));
    Plain("Pitch/Bridge_" + stage);
    Plain("Pitch/Bridge_" + stage + "_Complement");
    Plain("Pitch/Stake_" + stage);
  }
  // Gaul has just number 0 and Iberian just number 1, as in Bridges. Carthaginian is not listed
  // because it uses Pitch/Bridge_2, registered above.
  for (const char* b : {"Pitch/Italian_Bridge_0", "Pitch/Italian_Bridge_1", "Pitch/Gaul_Bridge_0", "Pitch/Iberian_Bridge_1"}) {
    Plain(b);
    Plain(std::string(b) + "_Complement");
  }
  Scenery("Scenarios/Scenario_Roman");
  // ScenarioPath returns numbers 2 to 8, so there is no Scenario_0 or Scenario_1 here.
  for (int i = 2; i <= 8; ++i) Scenery("Scenarios/Scenario_" + std::to_string(i));
  for (int i = 0; i < 7; ++i) {
    const std::string path = "Particles/ParticlesHero_" + std::to_string(i);
    Resources::RegisterFactory(path, [path](GameObject* p) {
      GameObject* g = GameObject::Create(LastPart(path), p);
      g->AddComponent<ParticleEffect>();
      return g;
    });
  }
  RegisterCohortTemplates();
  RegisterDefenceResources();
}

}  // namespace castra
