/*
 * Builds in code the objects the battle asks for by resource path: towers and bolts, wall archers
 * and arrows, generals, catapults and boulders, the two showers, impact effects, end banners and
 * wave icons. RegisterDefenceResources ties each path to a factory and must run before those paths
 * are requested; nothing is built until a factory is called. Each builder creates the children
 * first, then adds the controlling component and hands it references to them. Tuning numbers come
 * from DefenceSettings at build time, so an object keeps the values that held when it was made.
 */
#include "battle/DefenceTemplates.h"

#include <string>

#include "battle/ArrowBehaviour.h"
#include "battle/ArrowBoulderBehaviour.h"
#include "battle/ArrowVoltBehaviour.h"
#include "battle/ArrowsShower.h"
#include "battle/BattleLayers.h"
#include "battle/BattleSprite.h"
#include "battle/BattleTags.h"
#include "battle/BouldersShower.h"
#include "battle/CatapultController.h"
#include "battle/DefenceSettings.h"
#include "battle/DestroyByTime.h"
#include "battle/MessageLose.h"
#include "battle/MessageWin.h"
#include "battle/ParticleEffect.h"
#include "battle/PowerArrowBehaviour.h"
#include "battle/PowerBoulderBehaviour.h"
#include "battle/TowerController.h"
#include "battle/UIWaveController.h"
#include "battle/WallArcher.h"
#include "battle/WallArcherArrowSpawn.h"
#include "battle/WallGeneral.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec3;

// Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is returned.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The turret: a yaw joint whose model stands z-up (turned -90 about x), a pitch joint, and
// the launch point, whose right axis is the line of fire.
GameObject* BuildTower(const std::string& path, GameObject* parent, int tier) {
  // Home and enemy towers share this builder; only the path, which gives the name, and the tier
  // differ.
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->AddComponent<engine::AudioSource>();
  g->AddComponent<engine::Animator>()->SetController("Animations/Tower");
  GameObject* yaw = GameObject::Create("PivotY", g);
  yaw->transform().SetLocalPosition({0, 1.5f, 0});
  yaw->transform().SetRotation(engine::Quat::Euler(-90, 90, 0));
  // The pitch joint hangs under the yaw joint and the launch point under the pitch joint, so
  // turning either one carries the launch point with it.
  GameObject* pitch = GameObject::Create("PivotX", yaw);
  GameObject* launch = GameObject::Create("VoltPosition", pitch);
  launch->transform().SetLocalPosition({0, -0.5f, 0});
  // Turning -90 about z takes the right axis (1, 0, 0) to (0, -1, 0), the same direction as the
  // offset set above, so the line of fire leads away from the pivot.
  launch->transform().SetLocalEulerAngles({0, 0, -90});
  auto* t = g->AddComponent<TowerController>();
  t->tier = tier;
  t->pivotYTransform = yaw;
  t->pivotXTransform = pitch;
  t->voltPosition = launch;
  t->findTargetDistance = DefenceSettings::Get().towerFindTargetDistance;
  t->sfxShoot = {"Sounds/Battle/TowerShoot_0", "Sounds/Battle/TowerShoot_1"};
  // One hidden object per decoration; its index in upgradesObject matches the number in its name.
  // They start inactive, so a new tower shows none.
  for (int i = 0; i < TowerController::kDecorations; ++i) {
    GameObject* d = GameObject::Create("Decoration_" + std::to_string(i), g);
    d->SetActive(false);
    t->upgradesObject.push_back(d);
  }
  // Gives the controller the same 90 degrees that the yaw joint was turned by above. The two
  // numbers must agree, or the controller would start from a heading the model does not have.
  t->SetCurrentYaw(90);
  return g;
}

// The big and small bolts differ only in path and settings.
GameObject* BuildVolt(const std::string& path, GameObject* parent, const BoltSettings& s) {
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->SetLayer(layers::kProjectiles);
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize({s.length, 0.2f, 0.2f});
  // The front face stays 0.3 ahead of the origin whatever the length. A length of 3 puts the
  // centre at -1.2 and the box from -2.7 to 0.3; 2.8 gives -1.1 and -2.5 to 0.3. Since the box
  // covers one physics step of travel, successive boxes meet and a thin target is not jumped over;
  // raising forceMove therefore calls for a longer box.
  box->SetCenter({-s.length * 0.5f + 0.3f, 0, 0});  // from the tip back along the flight
  box->SetIsTrigger(true);
  auto* body = g->AddComponent<engine::Rigidbody>();
  // forceMove is tuned for this mass; a heavier body would leave more slowly under the same push.
  body->SetMass(1);
  body->SetUseGravity(false);  // a ballista's bolt flies flat along its aim
  g->AddComponent<engine::LineRenderer>();
  auto* v = g->AddComponent<ArrowVoltBehaviour>();
  v->forceMove = s.forceMove;
  v->timeToDestroy = s.timeToDestroy;
  v->timeToDestroyNotStucked = s.timeToDestroyNotStucked;
  v->stuckInSoldiers = s.stuckInSoldiers;
  return g;
}

// A wall archer: the figure carries the animator and hands its shooting event on.
GameObject* BuildArcher(const std::string& path, GameObject* parent, int tier, Faction faction) {
  const DefenceSettings& d = DefenceSettings::Get();
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->AddComponent<engine::AudioSource>();
  GameObject* figure = GameObject::Create("Figure", g);
  figure->AddComponent<BattleSprite>();
  // The animator sits on the figure, not on the root where WallArcher lives, so the archer is
  // given a reference to it.
  auto* anim = figure->AddComponent<engine::Animator>();
  anim->SetController("Animations/WallArcher");
  // The hand is a child of the figure, so the launch point moves and turns with it.
  GameObject* hand = GameObject::Create("Hand", figure);
  hand->transform().SetLocalPosition({0.2f, 0.9f, 0});
  auto* a = g->AddComponent<WallArcher>();
  a->tier = tier;
  a->faction = faction;
  a->myAnimator = anim;
  a->spriteTransform = figure;
  a->rangedPositionTransform = hand;
  // These four replace the component's own defaults, so the data file decides how wall archers
  // shoot.
  a->rateOfFire = d.archerRateOfFire;
  a->timeArrowPerMeter = d.archerTimeArrowPerMeter;
  a->precisionRadiusError = d.archerPrecisionRadiusError;
  a->maxRange = d.archerMaxRange;
  a->sfxShoot = {"Sounds/Battle/WallArrow_0", "Sounds/Battle/WallArrow_1"};
  // Placed on the animator's object so that the animation's shooting event reaches it; it passes
  // the event to the archer on the root.
  figure->AddComponent<WallArcherArrowSpawn>()->wallArcherScript = a;
  return g;
}

// Unlike the bolt, the arrow gets no rigid body here, only a small trigger cube, a sprite and a
// line.
GameObject* BuildArrow(const std::string& path, GameObject* parent) {
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->SetLayer(layers::kProjectiles);
  g->AddComponent<BattleSprite>();
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize({0.2f, 0.2f, 0.2f});
  box->SetIsTrigger(true);
  g->AddComponent<engine::LineRenderer>();
  g->AddComponent<ArrowBehaviour>()->timeToDestroy = DefenceSettings::Get().arrowTimeToDestroy;
  return g;
}

// The figure is a child of the general, so it can be moved or turned without moving the root.
GameObject* BuildGeneral(const std::string& path, GameObject* parent, int tier) {
  GameObject* g = GameObject::Create(LastPart(path), parent);
  GameObject* sprite = GameObject::Create("Sprite", g);
  sprite->AddComponent<BattleSprite>();
  auto* anim = sprite->AddComponent<engine::Animator>();
  anim->SetController("Animations/WallGeneral");
  auto* general = g->AddComponent<WallGeneral>();
  general->tier = tier;
  general->myAnimator = anim;
  general->mySpriteTransform = sprite;
  return g;
}

GameObject* BuildCatapult(const std::string& path, GameObject* parent) {
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->AddComponent<engine::AudioSource>();
  GameObject* arm = GameObject::Create("Arm", g);
  arm->transform().SetLocalPosition({0, 0.8f, 0});
  // The resting place is a child of the arm, so a boulder held there follows the arm's swing. At
  // rest it is 1.2 behind the pivot and 1.1 above the ground (0.8 + 0.3).
  GameObject* rest = GameObject::Create("BoulderPosition", arm);
  rest->transform().SetLocalPosition({-1.2f, 0.3f, 0});
  auto* c = g->AddComponent<CatapultController>();
  c->catapultArmTransform = arm;
  c->boulderPosition = rest;
  c->errorRadius = DefenceSettings::Get().catapultErrorRadius;
  c->sfxShoot = {"Sounds/Battle/CatapultShoot"};
  c->sfxReload = {"Sounds/Battle/CatapultReload"};
  // Hidden at first, and stored in the order of their numbers, as on the towers.
  for (int i = 0; i < 4; ++i) {
    GameObject* d = GameObject::Create("Decoration_" + std::to_string(i), g);
    d->SetActive(false);
    c->upgradesObject.push_back(d);
  }
  return g;
}

// The flag picks both radii; all else is shared by the two sizes.
GameObject* BuildBoulder(const std::string& path, GameObject* parent, bool big) {
  const DefenceSettings& d = DefenceSettings::Get();
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->SetLayer(layers::kProjectiles);
  g->AddComponent<BattleSprite>();
  g->AddComponent<engine::AudioSource>();
  auto* contact = g->AddComponent<engine::SphereCollider>();
  // This radius only decides when the boulder touches something. The reach of the damage is
  // blastRadius, set below and much larger: 2.0 against 0.35 for the big one by default.
  contact->SetRadius(big ? 0.35f : 0.25f);
  contact->SetIsTrigger(true);
  auto* b = g->AddComponent<ArrowBoulderBehaviour>();
  b->timeToDestroy = d.boulderTimeToDestroy;
  b->blastRadius = big ? d.boulderBlastRadiusBig : d.boulderBlastRadiusSmall;
  b->sfxHit = {"Sounds/Battle/BoulderHit_0", "Sounds/Battle/BoulderHit_1"};
  return g;
}

// The arrows stand over the point they fall on, their up axis turned down.
GameObject* BuildArrowsShower(GameObject* parent) {
  const DefenceSettings& d = DefenceSettings::Get();
  GameObject* g = GameObject::Create("ArrowsShower", parent);
  auto* shower = g->AddComponent<ArrowsShower>();
  shower->timeToDestroy = d.showerArrowsTimeToDestroy;
  // The world's own generator is used, so these draws are part of the same sequence as the rest of
  // the battle's.
  engine::Random& rng = engine::World::Current().random();
  // A count of 0 is allowed and gives a shower with an empty arrow list.
  for (int i = 0; i < d.showerArrows; ++i) {
    GameObject* a = GameObject::Create("Arrow_" + std::to_string(i), g);
    a->SetTag(tags::kArrowDefence);  // other projectiles pass it
    a->SetLayer(layers::kProjectiles);
    // x, z and h are drawn in separate statements, which fixes their order; swapping them would
    // give other places for the same seed. A spread of 3 covers a square 6 wide, centred on the
    // target.
    const float x = rng.Range(-d.showerArrowsSpread, d.showerArrowsSpread);
    const float z = rng.Range(-d.showerArrowsSpread, d.showerArrowsSpread);
    // Up to 2 of extra height, 12 to 14 by default, so the arrows do not all land at the same
    // moment.
    const float h = d.showerArrowsHeight + rng.Range(0.0f, 2.0f);
    a->transform().SetLocalPosition({x, h, z});
    a->transform().SetLocalEulerAngles({180, 0, 0});
    a->AddComponent<BattleSprite>();
    auto* box = a->AddComponent<engine::BoxCollider>();
    box->SetSize({0.1f, 0.6f, 0.1f});
    box->SetIsTrigger(true);
    auto* arrow = a->AddComponent<PowerArrowBehaviour>();
    arrow->timeToDestroy = d.showerArrowTimeToDestroy;
    arrow->sfxHitSomething = {"Sounds/Battle/PowerArrowHit_0", "Sounds/Battle/PowerArrowHit_1"};
    // The shower reaches its arrows through this list, so an arrow left out of it would be unknown
    // to the shower.
    shower->arrowsArray.push_back(arrow);
  }
  return g;
}

// The boulders start high and behind the point; the shower's push carries them onto it.
GameObject* BuildBouldersShower(GameObject* parent) {
  const DefenceSettings& d = DefenceSettings::Get();
  GameObject* g = GameObject::Create("BouldersShower", parent);
  g->AddComponent<engine::AudioSource>();
  auto* shower = g->AddComponent<BouldersShower>();
  shower->timeToDestroy = d.showerBouldersTimeToDestroy;
  engine::Random& rng = engine::World::Current().random();
  for (int i = 0; i < d.showerBoulders; ++i) {
    GameObject* b = GameObject::Create("Boulder_" + std::to_string(i), g);
    b->SetLayer(layers::kProjectiles);
    // The spread along x is halved so the group stays behind the target: with both values at 3, x
    // runs from -4.5 to -1.5, while z takes the full -3 to 3. A spread more than twice backX would
    // let some start in front.
    const float x = -d.showerBouldersBackX + rng.Range(-d.showerBouldersSpread, d.showerBouldersSpread) * 0.5f;
    const float z = rng.Range(-d.showerBouldersSpread, d.showerBouldersSpread);
    b->transform().SetLocalPosition({x, d.showerBouldersHeight + rng.Range(0.0f, 2.0f), z});
    b->AddComponent<BattleSprite>();
    auto* body = b->AddComponent<engine::Rigidbody>();
    // The shower pushes these bodies, so the mass has a direct effect on how far they are carried.
    body->SetMass(1);
    auto* contact = b->AddComponent<engine::SphereCollider>();
    contact->SetRadius(0.4f);
    contact->SetIsTrigger(true);
    // The trail is an object of its own under the boulder, so it can be removed separately through
    // particlesToDestroy.
    GameObject* trail = GameObject::Create("Trail", b);
    trail->AddComponent<ParticleEffect>();
    auto* boulder = b->AddComponent<PowerBoulderBehaviour>();
    // Equal to the position of this boulder's body in bouldersRigidbodyArray, because each pass
    // adds exactly one body. Skipping a boulder in this loop would break that match.
    boulder->boulderIndex = i;
    boulder->body = body;
    boulder->contactCollider = contact;
    boulder->boulderShower = shower;
    boulder->particlesToDestroy = trail;
    boulder->blastRadius = d.showerBoulderBlastRadius;
    shower->bouldersRigidbodyArray.push_back(body);
  }
  return g;
}

// The images are decoration: with raycastTarget off they do not catch pointer input meant for what
// lies beneath.
engine::ui::Image* BannerImage(const char* name, GameObject* parent, engine::Vec2 size, engine::Vec2 at) {
  engine::ui::Image* img = engine::ui::UIBuilder::CreateImage(name, parent, size);
  img->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(at);
  img->raycastTarget = false;
  return img;
}

GameObject* BuildWinBanner(GameObject* parent) {
  using namespace engine::ui;
  Canvas* canvas = UIBuilder::CreateCanvas("CanvasWin", 50, parent);
  GameObject* root = canvas->gameObject();
  Image* window = BannerImage("BackgroundWindow", root, {1920, 1080}, {0, 0});
  Image* back = BannerImage("Background", root, {900, 220}, {0, 0});
  // Added here so that the GetComponent call further down finds it.
  back->gameObject()->AddComponent<engine::Animator>();
  // An empty frame for the two halves. Each half is 150 high and shifted by 75, so together they
  // fill the 300 exactly, and moving the frame moves the whole sword.
  GameObject* swordA = UIBuilder::CreateRect("SwordA", root, {60, 300}, {-380, 0})->gameObject();
  GameObject* swordB = UIBuilder::CreateRect("SwordB", root, {60, 300}, {380, 0})->gameObject();
  // The text is looked up once, when the banner is built, so it shows the language in force at
  // that moment.
  Text* text = UIBuilder::CreateText("TextWin", root, engine::Localization::Get("NORMAL/victory"), {800, 120});
  text->fontSize = 72;
  auto* m = root->AddComponent<MessageWin>();
  m->imageBackgroundWindow = window;
  m->imageBackground = back;
  m->imageSwordATop = BannerImage("Top", swordA, {60, 150}, {0, 75});
  m->imageSwordABottom = BannerImage("Bottom", swordA, {60, 150}, {0, -75});
  m->imageSwordBTop = BannerImage("Top", swordB, {60, 150}, {0, 75});
  m->imageSwordBBottom = BannerImage("Bottom", swordB, {60, 150}, {0, -75});
  m->transformSwordA = swordA->GetComponent<RectTransform>();
  m->transformSwordB = swordB->GetComponent<RectTransform>();
  m->textWin = text;
  m->animatorBackground = back->GetComponent<engine::Animator>();
  // Must stay last: the message works on the images, swords and text assigned above.
  m->Appear();
  return root;
}

GameObject* BuildLoseBanner(GameObject* parent) {
  using namespace engine::ui;
  Canvas* canvas = UIBuilder::CreateCanvas("CanvasLose", 50, parent);
  GameObject* root = canvas->gameObject();
  auto* m = root->AddComponent<MessageLose>();
  m->imageBackground = BannerImage("Background", root, {900, 220}, {0, 0});
  m->imageSkull = BannerImage("Skull", root, {120, 120}, {-340, 0});
  m->imageBow = BannerImage("Bow", root, {120, 120}, {340, 0});
  Text* text = UIBuilder::CreateText("TextDefeat", root, engine::Localization::Get("NORMAL/defeat"), {800, 120});
  text->fontSize = 72;
  m->textDefeat = text;
  // As with the victory banner, called only after its images and text are assigned.
  m->Appear();
  return root;
}

GameObject* BuildWaveIcon(const std::string& path, GameObject* parent) {
  // The last part of the path serves as both object name and sprite name:
  // "Canvas/WaveIcons/WaveIcon_Carthaginian_Elephant" loads "UI/WaveIcon_Carthaginian_Elephant".
  engine::ui::Image* img = engine::ui::UIBuilder::CreateImage(LastPart(path), parent, {40, 40}, "UI/" + LastPart(path));
  img->raycastTarget = false;
  return img->gameObject();
}

// A bare particle object; whoever needs a limited lifetime has to add it, as the war cry's factory
// does.
GameObject* Effect(const std::string& path, GameObject* parent) {
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->AddComponent<ParticleEffect>();
  return g;
}

}  // namespace

// Only stores factories, so it is cheap and reads no settings. The path given to each builder
// repeats the registered one, because the object's name is taken from it.
void RegisterDefenceResources() {
  using engine::Resources;
  // Levels 0 to 3, each with one home tower and four enemy ones, which makes 20 paths such as
  // "TowersEnemy/Tower_Gaul_2".
  for (int l = 0; l <= 3; ++l) {
    const std::string lvl = std::to_string(l);
    const std::string home = "Towers/Tower_" + lvl;
    // Path and level are captured by value: both are gone when the factory runs.
    Resources::RegisterFactory(home, [home, l](GameObject* p) { return BuildTower(home, p, l); });
    for (const char* name : {"Italian", "Gaul", "Iberian", "Carthaginian"}) {
      const std::string enemy = std::string("TowersEnemy/Tower_") + name + "_" + lvl;
      Resources::RegisterFactory(enemy, [enemy, l](GameObject* p) { return BuildTower(enemy, p, l); });
    }
  }
  Resources::RegisterFactory("Towers/VoltBig", [](GameObject* p) {
    // Get is called inside the factory, so the settings are read when a bolt is built and no
    // reference to them is stored.
    return BuildVolt("Towers/VoltBig", p, DefenceSettings::Get().bigBolt);
  });
  Resources::RegisterFactory("Towers/VoltSmall", [](GameObject* p) {
    return BuildVolt("Towers/VoltSmall", p, DefenceSettings::Get().smallBolt);
  });

  // Romans have five tiers, 0 to 4, while each enemy below has two.
  for (int t = 0; t < 5; ++t) {
    const std::string path = "Soldiers/Roman/WallArcher/WallArcher_" + std::to_string(t);
    Resources::RegisterFactory(path, [path, t](GameObject* p) { return BuildArcher(path, p, t, Faction::Roman); });
  }
  // The folder names are not always the enum names: "Gaul" stands for Faction::Gallic. The table
  // keeps the two matched.
  const std::pair<const char*, Faction> enemies[] = {
      {"Italian", Faction::Italian}, {"Gaul", Faction::Gallic}, {"Iberian", Faction::Iberian}, {"Carthaginian", Faction::Carthaginian}};
  for (const auto& [name, faction] : enemies)
    for (int t = 0; t < 2; ++t) {
      const std::string path = std::string("Soldiers/") + name + "/WallArcher/WallArcher_" + std::to_string(t);
      // A structured binding cannot be captured by a lambda in C++17, so the faction is first
      // copied into an ordinary variable.
      const Faction f = faction;
      Resources::RegisterFactory(path, [path, t, f](GameObject* p) { return BuildArcher(path, p, t, f); });
    }
  Resources::RegisterFactory("Projectiles/WallArrow", [](GameObject* p) { return BuildArrow("Projectiles/WallArrow", p); });
  for (int l = 0; l <= 3; ++l) {
    const std::string path = "Soldiers/General/General_" + std::to_string(l);
    Resources::RegisterFactory(path, [path, l](GameObject* p) { return BuildGeneral(path, p, l); });
  }

  Resources::RegisterFactory("Catapults/Catapult_0", [](GameObject* p) { return BuildCatapult("Catapults/Catapult_0", p); });
  Resources::RegisterFactory("Catapults/BoulderBig", [](GameObject* p) { return BuildBoulder("Catapults/BoulderBig", p, true); });
  Resources::RegisterFactory("Catapults/BoulderSmall",
                             [](GameObject* p) { return BuildBoulder("Catapults/BoulderSmall", p, false); });

  Resources::RegisterFactory("Powers/ArrowsShower", [](GameObject* p) { return BuildArrowsShower(p); });
  Resources::RegisterFactory("Powers/BouldersShower", [](GameObject* p) { return BuildBouldersShower(p); });
  for (const char* fx : {"Particles/ParticlesWarCry", "Particles/ParticlesWarCryEffect", "Particles/ParticlesBoulderImpact",
                         "Powers/TargetMarker"}) {
    // Made into a std::string so that the factory owns its path and the comparison inside it
    // compares text, not pointers.
    const std::string path = fx;
    Resources::RegisterFactory(path, [path](GameObject* p) {
      GameObject* g = Effect(path, p);
      // The general's shout lasts as long as its echo, 4 s of battle time.
      if (path == "Particles/ParticlesWarCry") g->AddComponent<DestroyByTime>(4.0f);
      return g;
    });
  }

  Resources::RegisterFactory("Canvas/Message/CanvasWin", [](GameObject* p) { return BuildWinBanner(p); });
  Resources::RegisterFactory("Canvas/Message/CanvasLose", [](GameObject* p) { return BuildLoseBanner(p); });
  for (Faction f : {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian})
    for (UnitType t : {UnitType::Archer, UnitType::Spear, UnitType::Sword, UnitType::Mounted, UnitType::Siege}) {
      // The path comes from the wave controller's own function, so the naming rule is kept in one
      // place. Five factions times five unit types give 25 icons.
      const std::string path = UIWaveController::IconPath(f, t);
      Resources::RegisterFactory(path, [path](GameObject* p) { return BuildWaveIcon(path, p); });
    }
  // The unit types listed above include no elephant, so its icon is registered by its literal
  // path.
  Resources::RegisterFactory("Canvas/WaveIcons/WaveIcon_Carthaginian_Elephant", [](GameObject* p) {
    return BuildWaveIcon("Canvas/WaveIcons/WaveIcon_Carthaginian_Elephant", p);
  });
}

}  // namespace castra
