/*
 * Builds the mini-game's objects in code: enemies, target dummies, the arrow, hit effects and
 * windows. Register ties each resource path to a builder, so instantiating that path runs the
 * builder; it must therefore be called before the first such request. An enemy is put together in
 * steps: EnemyRoot makes the object with its behaviour and health bar, then Humanoid, Shield or
 * single Zone calls add the hit areas. Each area is a child object whose receiver points back to
 * the behaviour and names the body part it stands for.
 */
#include "tavern/ChallengeResources.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/desktop/Marker.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "engine/i18n/Localization.h"
#include "interface/InterfaceResources.h"
#include "tavern/ChallengeArcherBehaviour.h"
#include "tavern/ChallengeArrowBehaviour.h"
#include "tavern/ChallengeArrowReciever.h"
#include "tavern/ChallengeBarrierReceiver.h"
#include "tavern/ChallengeEnemyBehaviour.h"
#include "tavern/ChallengeEnemyData.h"
#include "tavern/ChallengeLose.h"
#include "tavern/ChallengeSiegeCriticalSetup.h"
#include "tavern/ChallengeTargetDummySpawn.h"
#include "tavern/ChallengeUIPause.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::ui::UIBuilder;

// Enemies are seen from the side: depth is only for looks, so hit zones are deep enough
// that an arrow's drift in depth never makes it pass beside one.
constexpr float kDepth = 2.0f;

// Makes one hit area as a trigger box on a child object. The center is measured from the enemy's
// root, which lies at its feet, so a box 0.8 high centred at 0.4 stands on the ground. The
// receiver keeps a plain link to the behaviour, which sits on the parent.
engine::BoxCollider* Zone(GameObject* root, ChallengeEnemyBehaviour* enemy, const char* name, ChallengeEnemyPart part,
                          Vec3 center, Vec3 size, bool stick = true) {
  GameObject* go = GameObject::Create(name, root);
  go->SetTag("ArrowReceiver");
  go->transform().SetLocalPosition(center);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  auto* r = go->AddComponent<ChallengeArrowReciever>();
  r->challengeEnemyBehaviour = enemy;
  r->bodyPart = part;
  r->arrowCanStuck = stick;
  return box;
}

// The enemy's own parts: behaviour, barrier sensor (not hit by arrows), health bar.
void Mark(GameObject* go, engine::Color c, engine::Vec2 size, int order) { ChallengeResources::Mark(go, c, size, order); }

// Makes what all enemies share and returns the behaviour for the caller to fill in. The height
// places the looks: 2.0 puts the marker's centre at 1.0 and the health bar at 2.3. Hit zones are
// not derived from it, so callers must keep the two in step.
ChallengeEnemyBehaviour* EnemyRoot(GameObject* root, float height, bool barrier) {
  root->AddComponent<engine::AudioSource>();
  GameObject* look = GameObject::Create("Look", root);
  look->transform().SetLocalPosition({0, height / 2, 0});
  Mark(look, {0.9f, 0.3f, 0.25f, 1}, {0.6f, height}, 2);
  auto* anim = root->AddComponent<engine::Animator>();
  auto* enemy = root->AddComponent<ChallengeEnemyBehaviour>();
  enemy->animator = anim;
  enemy->sfxDeath = SoundPool::FromNames({"Sounds/Battle/Die_0", "Sounds/Battle/Die_1"});
  if (barrier) {
    auto* sensor = root->AddComponent<engine::BoxCollider>();
    sensor->SetIsTrigger(true);
    // A small box at the feet, from 0 to 0.4 in height. It sits on the root itself, while hit
    // zones are separate children.
    sensor->SetSize({0.4f, 0.4f, 0.4f});
    sensor->SetCenter({0, 0.2f, 0});
    root->AddComponent<ChallengeBarrierReceiver>();
  }
  // Takes the root, and with it the barrier sensor, out of the layers that arrows look for.
  root->SetLayer(engine::LayerMask::kIgnoreRaycast);
  GameObject* bar = GameObject::Create("HealthBar", root);
  bar->transform().SetLocalPosition({0, height + 0.3f, 0});
  // Start saves this object's scale as the full width, Hit shrinks it and destroys it at death.
  enemy->healthBar = bar;
  return enemy;
}

// A head shot counts double, a leg shot three quarters.
constexpr float kHeadMultiplier = 2.0f;
constexpr float kLegsMultiplier = 0.75f;

// The zone must come from Zone(), which adds the receiver; it is used here without a null check.
void SetMultiplier(engine::Collider* zone, float m) {
  zone->gameObject()->GetComponent<ChallengeArrowReciever>()->hitDamageMultiplier = m;
}

// Stacks three zones without gaps. At scale 1 the legs reach from 0 to 0.8, the body to 1.6 and
// the head to 2.0, which matches the height of 2.0 that callers give EnemyRoot. Only heights
// follow the scale; widths stay fixed.
void Humanoid(GameObject* root, ChallengeEnemyBehaviour* enemy, float scale) {
  auto* legs = Zone(root, enemy, "Legs", ChallengeEnemyPart::Legs, {0, 0.4f * scale, 0}, {0.5f, 0.8f * scale, kDepth});
  SetMultiplier(legs, kLegsMultiplier);
  // Hit destroys the zones in this list at death, so one left out would go on stopping arrows
  // until the root is gone.
  enemy->bodyColliders.push_back(legs);
  enemy->bodyColliders.push_back(
      Zone(root, enemy, "Body", ChallengeEnemyPart::Body, {0, 1.2f * scale, 0}, {0.6f, 0.8f * scale, kDepth}));
  auto* head = Zone(root, enemy, "Head", ChallengeEnemyPart::Head, {0, 1.8f * scale, 0}, {0.4f, 0.4f * scale, kDepth});
  SetMultiplier(head, kHeadMultiplier);
  enemy->bodyColliders.push_back(head);
}

// Stands on the side the enemy walks towards: the shield spans x from -0.55 to -0.35, in front of
// a humanoid body that begins at -0.3. It covers 0.4 to 1.6 in height and leaves the head open.
// Width and height are only starting values, as the enemy's Start sets them from its data. The
// zone stays out of bodyColliders because the behaviour removes it separately.
void Shield(GameObject* root, ChallengeEnemyBehaviour* enemy) {
  enemy->shieldCollider = Zone(root, enemy, "Shield", ChallengeEnemyPart::Shield, {-0.45f, 1.0f, 0}, {0.2f, 1.2f, kDepth});
  // Seen in front of the body until it breaks (the zone goes with it).
  Mark(enemy->shieldCollider->gameObject(), {0.62f, 0.46f, 0.22f, 1}, {0.2f, 1.2f}, 3);
  GameObject* broken = GameObject::Create("BrokenShield", root);
  // Hidden until ShieldCheck switches it on and detaches it at the break.
  broken->SetActive(false);
  enemy->shieldAnimator = broken->AddComponent<engine::Animator>();
}

// Serves soldiers with and without a shield: it is always built, and the loaded data decides in
// the enemy's Start whether it stays.
GameObject* Soldier(GameObject* parent, const char* name) {
  GameObject* root = GameObject::Create(name, parent);
  ChallengeEnemyBehaviour* enemy = EnemyRoot(root, 2.0f, true);
  enemy->normalStopTime = 0.4f;
  enemy->longStopTime = 0.8f;
  Humanoid(root, enemy, 1.0f);
  Shield(root, enemy);
  return root;
}

GameObject* Mounted(GameObject* parent) {
  GameObject* root = GameObject::Create("ChallengeEnemyMountedBase", parent);
  ChallengeEnemyBehaviour* enemy = EnemyRoot(root, 2.6f, true);
  GameObject* horse = GameObject::Create("Horse", root);
  // The horse receives the same triggers as the rider, so both animators need the same trigger
  // names.
  enemy->horseAnimator = horse->AddComponent<engine::Animator>();
  enemy->normalStopTime = 0.3f;
  enemy->longStopTime = 0.6f;
  enemy->bodyColliders.push_back(
      Zone(root, enemy, "Legs", ChallengeEnemyPart::Legs, {0, 0.5f, 0}, {1.4f, 1.0f, kDepth}));
  enemy->bodyColliders.push_back(
      Zone(root, enemy, "Body", ChallengeEnemyPart::Body, {0, 1.5f, 0}, {1.6f, 1.0f, kDepth}));
  enemy->bodyColliders.push_back(
      Zone(root, enemy, "Head", ChallengeEnemyPart::Head, {0, 2.3f, 0}, {0.4f, 0.5f, kDepth}));
  Shield(root, enemy);
  return root;
}

// Builds the siege engine of one faction. It has no shield, so the behaviour's shield steps find
// no collider and do nothing to one.
GameObject* Siege(GameObject* parent, Faction faction) {
  GameObject* root = GameObject::Create("ChallengeEnemySiege" + std::to_string(static_cast<int>(faction)), parent);
  ChallengeEnemyBehaviour* enemy = EnemyRoot(root, 2.4f, true);
  enemy->deathDestroyTime = 1;
  // The frame takes arrows without flinching; the critical points do the damage.
  enemy->bodyColliders.push_back(
      Zone(root, enemy, "Frame", ChallengeEnemyPart::Other, {0, 1.0f, 0}, {2.0f, 2.0f, kDepth}));
  auto* setup = root->AddComponent<ChallengeSiegeCriticalSetup>();
  // Load keeps records by path, so further siege engines of the same faction do not read the file
  // again.
  setup->enemyData = ChallengeEnemyData::Load(
      ChallengeEnemyData::DataPath(faction, ChallengeEnemyLevel::Basic, ChallengeEnemyType::Siege));
  // Five places across the frame, 0.45 apart in x. With a radius of 0.22 each point is 0.44 wide,
  // so neighbours never overlap, whatever their heights. Both arrays and the loop count must
  // change together.
  const float xs[] = {-1.05f, -0.6f, -0.15f, 0.3f, 0.75f};
  const float ys[] = {1.9f, 1.3f, 2.2f, 0.8f, 1.6f};
  for (int i = 0; i < 5; ++i) {
    GameObject* point = GameObject::Create("CriticalPoint" + std::to_string(i), root);
    point->SetTag("ArrowReceiver");
    point->transform().SetLocalPosition({xs[i], ys[i], 0});
    auto* capsule = point->AddComponent<engine::CapsuleCollider>();
    capsule->SetIsTrigger(true);
    capsule->SetRadius(0.22f);
    // As long as the other zones are deep and laid along the depth axis, so from the side each
    // point is a circle.
    capsule->SetHeight(kDepth);
    capsule->SetDirection(2);
    auto* r = point->AddComponent<ChallengeArrowReciever>();
    r->challengeEnemyBehaviour = enemy;
    r->bodyPart = ChallengeEnemyPart::CriticalHitpoint;
    r->arrowCanStuck = true;
    // Handed to the setup and not to bodyColliders: at death the points stay until the root is
    // destroyed, and Hit ignores what strikes them in that time.
    setup->criticalPoints.push_back(point);
  }
  return root;
}

// A practice target whose data is made here and not loaded from a file. Speed 0 keeps it in place,
// so it gets no barrier sensor, and with the default difficulty of 1 it has 1 health.
GameObject* Dummy(GameObject* parent, bool shield) {
  GameObject* root = GameObject::Create(shield ? "ChallengeEnemyTargetDummyShield" : "ChallengeEnemyTargetDummySimple", parent);
  ChallengeEnemyBehaviour* enemy = EnemyRoot(root, 2.0f, false);
  auto data = std::make_shared<ChallengeEnemyData>();
  data->maxHealth = 1;
  data->speed = 0;
  if (shield) {
    data->shieldMaxHealth = 1;
    // Start resizes the shield zone to this value; left at the default of 0 by 0 the zone would
    // have no area.
    data->shieldSize = {0.2f, 1.2f};
  }
  enemy->enemyData = data;
  Humanoid(root, enemy, 1.0f);
  if (shield) Shield(root, enemy);
  auto* spawn = root->AddComponent<ChallengeTargetDummySpawn>();
  // Copies the zones, so it has to follow Humanoid and Shield; zones added later would be missing
  // from the list.
  for (auto& c : enemy->bodyColliders) spawn->colliders.push_back(c);
  if (enemy->shieldCollider) spawn->colliders.push_back(enemy->shieldCollider.get());
  return root;
}

// Builds the arrow with its sounds, marker, trail and flight settings; giving it a start and a
// direction is up to the code that instantiates it.
GameObject* Arrow(GameObject* parent) {
  GameObject* root = GameObject::Create("ChallengeArrow", parent);
  auto* arrow = root->AddComponent<ChallengeArrowBehaviour>();
  // The battle's arrow sounds, and wood for shields and siege engines.
  arrow->sfxArrowFire = SoundPool::FromNames({"Sounds/Battle/WallArrow_0", "Sounds/Battle/WallArrow_1"});
  arrow->sfxHitFlesh = SoundPool::FromNames({"Sounds/Battle/PowerArrowHit_0", "Sounds/Battle/PowerArrowHit_1"});
  arrow->sfxHitWood = SoundPool::FromNames({"Sounds/Challenge/HitWood_0", "Sounds/Challenge/HitWood_1"});
  arrow->sfxHitSomething = SoundPool::FromNames({"Sounds/Challenge/HitGround"});
  Mark(root, {1, 0.9f, 0.3f, 1}, {0.25f, 0.08f}, 3);
  arrow->trailLineRenderer = root->AddComponent<engine::LineRenderer>();
  // These layers leave out the one the enemy roots are on, so an arrow can meet the hit zones
  // without being stopped by a barrier sensor.
  arrow->hitLayerMask = engine::LayerMask::kDefaultRaycastLayers;
  arrow->timeToDestroy = 2;
  return root;
}

// An empty object that removes itself after half a second, so whoever spawns it has nothing to
// clean up.
GameObject* Particle(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  engine::Destroy(go, 0.5f);
  return go;
}

// All buttons measure 260 by 70, which the callers' positions rely on: steps of 90 in y leave gaps
// of 20, and the lose window's pair at -160 and 160 leaves 60 between them. The text is looked up
// once, when the button is made.
engine::ui::Button* LabelledButton(const char* name, GameObject* parent, const char* key, engine::Vec2 at) {
  auto* b = UIBuilder::CreateButton(name, parent, {260, 70}, engine::Localization::Get(key));
  b->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(at);
  return b;
}

// Builds the pause window and wires its controls to ChallengeUIPause. The listeners capture plain
// pointers, which holds because the buttons, the toggle and the component all belong to the same
// canvas object and go together.
GameObject* PauseWindow(GameObject* parent) {
  GameObject* root = UIBuilder::CreateCanvas("CanvasChallengePause", InterfaceResources::kDialogSortingOrder, parent)->gameObject();
  UIBuilder::CreateImage("Background", root, {1920, 1080})->color = {0, 0, 0, 0.5f};
  auto* pause = root->AddComponent<ChallengeUIPause>();
  LabelledButton("ResumeButton", root, "TAVERN/ui_resume", {0, 120})->onClick.AddListener([pause] { pause->CloseWindow(); });
  pause->resetButton = LabelledButton("ResetButton", root, "TAVERN/ui_reset", {0, 30});
  pause->resetButton->onClick.AddListener([pause] { pause->ButtonResetPause(); });
  LabelledButton("BackButton", root, "TAVERN/ui_back", {0, -60})->onClick.AddListener([pause] { pause->ButtonBackPause(); });
  // The invert choice: a tick box and what it does beside it.
  auto* toggle = UIBuilder::CreateToggle("InvertToggle", root);
  toggle->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({-100, -150});
  // The toggle's graphic may be missing or of another kind; the sprite is then left unset.
  if (auto* tick = dynamic_cast<engine::ui::Image*>(toggle->graphic.get())) tick->sprite = "UI/Icons/tick";
  auto* invert = UIBuilder::CreateText("InvertLabel", root, engine::Localization::Get("TAVERN/ui_invert"), {200, 60});
  invert->alignment = engine::ui::TextAnchor::MiddleLeft;
  // A box 200 wide centred at 50 begins at -50, so the left-aligned text starts just right of the
  // tick box at -100.
  invert->rectTransform()->SetAnchoredPosition({50, -150});
  pause->invertToggle = toggle;
  toggle->onValueChanged.AddListener([pause, toggle](bool) { pause->SetInvertInput(toggle); });
  return root;
}

// The graphics are made in their normal colours; ChallengeLose hides them in its Start and fades
// them in. Only the retry button is stored, because Start sets it interactable, while the back
// button needs just its listener.
GameObject* LoseWindow(GameObject* parent) {
  GameObject* root = UIBuilder::CreateCanvas("CanvasChallengeLose", InterfaceResources::kDialogSortingOrder, parent)->gameObject();
  auto* lose = root->AddComponent<ChallengeLose>();
  lose->imageBackground = UIBuilder::CreateImage("Background", root, {1920, 1080});
  lose->imageSkull = UIBuilder::CreateImage("Skull", root, {160, 160}, "UI/Icons/skull");
  lose->imageBow = UIBuilder::CreateImage("Bow", root, {160, 160}, "UI/Icons/bow");
  lose->textDefeat = UIBuilder::CreateText("Defeat", root, engine::Localization::Get("TAVERN/ui_defeat"));
  lose->retryButton = LabelledButton("RetryButton", root, "TAVERN/ui_reset", {-160, -200});
  lose->retryButton->onClick.AddListener([lose] { lose->ResetChallenge(); });
  LabelledButton("BackButton", root, "TAVERN/ui_back", {160, -200})->onClick.AddListener([lose] { lose->LoadMain(); });
  return root;
}

GameObject* WinBanner(GameObject* parent) {
  GameObject* root = UIBuilder::CreateCanvas("CanvasWin", InterfaceResources::kEffectSortingOrder, parent)->gameObject();
  UIBuilder::CreateText("Victory", root, engine::Localization::Get("TAVERN/ui_victory"));
  // The banner has no controls and removes itself, after the same 2 seconds that the manager waits
  // before it leaves the scene.
  engine::Destroy(root, 2.0f);
  return root;
}

}  // namespace

// Gives an object a flat coloured shape for the side view. The order settles overlaps: an enemy's
// look uses 2, its shield and the arrow 3, so they show in front of it.
void ChallengeResources::Mark(GameObject* go, engine::Color c, engine::Vec2 size, int order) {
  auto* m = go->AddComponent<engine::Marker>();
  m->color = c;
  m->size = size;
  m->order = order;
  m->sideView = true;
}

void ChallengeResources::Register() {
  using R = engine::Resources;
  R::RegisterFactory(ChallengeArcherBehaviour::kArrowPath, [](GameObject* p) { return Arrow(p); });
  R::RegisterFactory("Challenge/ChallengeEnemySoldierBase", [](GameObject* p) { return Soldier(p, "ChallengeEnemySoldierBase"); });
  R::RegisterFactory("Challenge/ChallengeEnemyMountedBase", [](GameObject* p) { return Mounted(p); });
  // The numbers are faction values and must match what TemplatePath appends: faction 2 is
  // requested as "Challenge/ChallengeEnemySiege2". Each factory captures f by value, because it
  // runs long after the loop has ended.
  for (int f = 1; f <= 4; ++f)
    R::RegisterFactory("Challenge/ChallengeEnemySiege" + std::to_string(f),
                       [f](GameObject* p) { return Siege(p, static_cast<Faction>(f)); });
  R::RegisterFactory("Challenge/ChallengeEnemyTargetDummySimple", [](GameObject* p) { return Dummy(p, false); });
  R::RegisterFactory("Challenge/ChallengeEnemyTargetDummyShield", [](GameObject* p) { return Dummy(p, true); });
  R::RegisterFactory(ChallengeArrowBehaviour::particleHitShieldPath, [](GameObject* p) { return Particle("ShieldHitParticle", p); });
  R::RegisterFactory(ChallengeArrowBehaviour::particleHitHeadPath, [](GameObject* p) { return Particle("HeadHitParticle", p); });
  R::RegisterFactory("Windows/CanvasChallengePause", [](GameObject* p) { return PauseWindow(p); });
  R::RegisterFactory("Canvas/Message/CanvasChallengeLose", [](GameObject* p) { return LoseWindow(p); });
  // The main game's victory banner; the display registers its own when it has one.
  if (!R::HasFactory("Canvas/Message/CanvasWin")) R::RegisterFactory("Canvas/Message/CanvasWin", [](GameObject* p) { return WinBanner(p); });
}

}  // namespace castra
