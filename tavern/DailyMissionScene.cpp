/*
 * Assembles the archery mini-game's world in code and wires its parts to each other by pointer.
 * Build goes from the services and the referee through camera, floor, barrier and archer to the
 * display, the spawner and the tutorial. The order matters where a later part is handed an earlier
 * one: the display writes into the archer, and the tutorial takes both the spawner and the archer.
 * The sound pools are collected last, once the archer and the referee have theirs.
 */
#include "tavern/DailyMissionScene.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "interface/AdaptRectTransforms.h"
#include "interface/ArrowAnimation.h"
#include "interface/GlobalSFX.h"
#include "interface/MusicController.h"
#include "interface/PreloadSoundpools.h"
#include "interface/SfxUIController.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "state/AudioPrefsController.h"
#include "tavern/ChallengeArcherBehaviour.h"
#include "tavern/ChallengeCameraHandler.h"
#include "tavern/ChallengeConfigurableSpawner.h"
#include "tavern/ChallengeDestroyOnUnitDeath.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/ChallengeResources.h"
#include "tavern/ChallengeTutorialController.h"
#include "tavern/ChallengeTutorialTouch.h"
#include "tavern/ChallengeUIController.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::ui::UIBuilder;

// The drawn size is given apart from the collider's, so changing one leaves the other as it was:
// the barrier's box is 0.5 wide but its mark 0.3.
void Mark(GameObject* go, engine::Color c, engine::Vec2 size, int order) { ChallengeResources::Mark(go, c, size, order); }

// The position is the centre of the box. The floor at y -0.5 with a height of 1 therefore has its
// top at y 0, the height at which the archer stands.
GameObject* Box(const char* name, const char* tag, engine::Vec3 at, engine::Vec3 size, bool trigger, int layer) {
  GameObject* go = GameObject::Create(name);
  go->SetTag(tag);
  go->SetLayer(layer);
  go->transform().SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

void MakeMissingServices() {
  auto& inj = LanternInjector::the();
  GameObject* services = GameObject::Create("ChallengeServices");
  // Added only when the lookup finds none, so a controller that is already registered stays the
  // one in use.
  if (!inj.InjectInstance<TimeController>()) services->AddComponent<TimeController>();
  MusicController::CreateGameAudio();
  if (!inj.InjectInstance<GlobalSFX>()) services->AddComponent<GlobalSFX>();
}

// Builds the display's canvas and fills in the references of two components, the display
// controller and the archer, which is why the archer has to exist first.
ChallengeUIController* BuildDisplay(ChallengeArcherBehaviour* archer) {
  GameObject* canvas = UIBuilder::CreateCanvas("CanvasChallengeUI", 0)->gameObject();
  auto* ui = canvas->AddComponent<ChallengeUIController>();
  // The bar shakes about its holder's place (the archer moves it from (0, 0)); the holder
  // keeps it in the lower left corner.
  auto* barHolder = UIBuilder::CreateRect("PowerBarHolder", canvas, {400, 40});
  barHolder->SetAnchoredPosition({-600, -450});
  auto* bar = UIBuilder::CreateImage("PowerBar", barHolder->gameObject(), {400, 40});
  auto* fill = UIBuilder::CreateImage("PowerFill", bar->gameObject(), {400, 40});
  fill->type = engine::ui::ImageType::Filled;
  fill->fillMethod = engine::ui::FillMethod::Horizontal;
  // The bar starts empty; the same image goes to both the display controller and the archer below.
  fill->SetFillAmount(0);
  ui->archerPowerFill = fill;
  ui->archerPowerFillEffect = UIBuilder::CreateRect("PowerFillEffect", bar->gameObject(), {20, 40});
  archer->arrowPowerImage = fill;
  // The archer gets the bar and not its holder, so its shake never disturbs the place the holder
  // keeps.
  archer->powerBarTransform = bar->GetComponent<engine::ui::RectTransform>();
  auto* timer = UIBuilder::CreateImage("WaveTimerFill", canvas, {600, 20});
  timer->type = engine::ui::ImageType::Filled;
  timer->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 500});
  ui->waveTimerFill = timer;
  auto* pause = UIBuilder::CreateButton("PauseButton", canvas, {100, 100});
  pause->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({880, 460});
  if (auto* img = pause->GetComponent<engine::ui::Image>()) img->sprite = "UI/Icons/pause";
  // The listener holds a plain pointer to ui; the button hangs under the same canvas object, so
  // the two go together.
  pause->onClick.AddListener([ui] { ui->OpenPauseMenu(); });
  ui->pauseButton = pause->gameObject();
  for (int i = 0; i < 3; ++i) {
    auto* life = UIBuilder::CreateImage("Life" + std::to_string(i), canvas, {60, 60}, "UI/Icons/heart");
    // The hearts run to the right in steps of 70 from the left edge: x is -880, -810 and -740.
    life->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({-880.0f + 70.0f * i, 480});
    ui->lifeSlot.push_back(life->gameObject());
  }
  auto* counter = UIBuilder::CreateText("RemainingEnemies", canvas, "0");
  counter->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 440});
  ui->remainingEnemiesCounter = counter;
  ui->eventCounter = UIBuilder::CreateRect("EventCounter", canvas)->gameObject();
  // Where the enemies come from, pointed at until the first of them falls or gets through.
  auto* incoming = UIBuilder::CreateImage("IncomingEnemies", canvas, {80, 120}, "UI/Icons/arrow");
  // The arrow is only a pointer for the eye and must not catch touches meant for the game.
  incoming->raycastTarget = false;
  incoming->rectTransform()->SetAnchoredPosition({820, 0});
  incoming->transform().SetLocalRotation(engine::Quat::Euler(0, 0, 90));
  auto* bob = incoming->gameObject()->AddComponent<ArrowAnimation>();
  // The quarter turn above lays the arrow on its side, so the movement runs along x and not y.
  bob->movePlusVector = {-30, 0, 0};
  incoming->gameObject()->AddComponent<ChallengeDestroyOnUnitDeath>();
  // On a notched phone the lives and the power bar move in from the left edge, the pause
  // button from the right.
  auto* left = canvas->AddComponent<AdaptRectTransforms>();
  // One component has a single offset for its whole list, so the two edges of the screen need one
  // each, with opposite signs.
  left->anchoredPosition = {40, 0};
  // The holder is moved and not the bar, because the archer shakes the bar from (0, 0).
  left->objectsTransform = {barHolder};
  for (const auto& life : ui->lifeSlot) left->objectsTransform.push_back(life.get()->GetComponent<engine::ui::RectTransform>());
  auto* right = canvas->AddComponent<AdaptRectTransforms>();
  right->anchoredPosition = {-40, 0};
  right->objectsTransform = {pause->GetComponent<engine::ui::RectTransform>()};
  return ui;
}

}  // namespace

DailyMissionSceneParts DailyMissionScene::Build() {
  MakeMissingServices();
  GameObject* layers = GameObject::Create("UI");
  layers->AddComponent<UILayersController>();

  GameObject* manager = GameObject::Create("ChallengeGameManager");
  manager->AddComponent<engine::AudioSource>();
  auto* referee = manager->AddComponent<ChallengeGameManager>();
  // The pools are set here because this scene has no stored asset to bring them; the preloader at
  // the end of Build takes them from the referee.
  referee->victorySound = SoundPool::FromNames({"Sounds/UI/Win_0", "Sounds/UI/Win_1"});
  referee->lossSound = SoundPool::FromNames({"Sounds/UI/Lose_0", "Sounds/UI/Lose_1"});

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // Far enough back that the lane, from behind the archer to where the enemies come in,
  // fits the view the handler narrows by the screen's shape (4:3 to 2:1).
  cameraObject->transform().SetPosition({6, 2.5f, -72});
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<ChallengeCameraHandler>();

  Mark(Box("Floor", "Floor", {6, -0.5f, 0}, {60, 1, 10}, false, engine::LayerMask::kDefault), {0.3f, 0.25f, 0.2f, 1},
       {16, 1}, 0);
  // The box is 0.5 wide and its centre lies 0.25 before kBarrierX, so its far face is exactly at
  // kBarrierX. As a trigger it reports what enters without stopping it, and its layer keeps it out
  // of default ray tests.
  Mark(Box("Barrier", "ChallengeBarrier", {ChallengeResources::kBarrierX - 0.25f, 2, 0}, {0.5f, 8, 10}, true,
           engine::LayerMask::kIgnoreRaycast),
       {0.65f, 0.45f, 0.25f, 1}, {0.3f, 4}, 1);

  GameObject* archerObject = GameObject::Create("Archer");
  archerObject->transform().SetPosition({ChallengeResources::kArcherX, 0, 0});
  archerObject->AddComponent<engine::AudioSource>();
  auto* archer = archerObject->AddComponent<ChallengeArcherBehaviour>();
  archer->sfxBowFireStart = SoundPool::FromNames({"Sounds/Challenge/BowDraw"});
  archer->sfxBowReload = SoundPool::FromNames({"Sounds/Challenge/BowReload"});
  GameObject* archerLook = GameObject::Create("Look", archerObject);
  // The look is 2 high and centred at y 1, so the figure's feet are on the floor at y 0.
  archerLook->transform().SetLocalPosition({0, 1, 0});
  Mark(archerLook, {0.35f, 0.55f, 0.95f, 1}, {0.6f, 2}, 2);
  GameObject* torso = GameObject::Create("Torso", archerObject);
  torso->transform().SetLocalPosition({0, 1.3f, 0});
  archer->torsoObject = torso;  // its reload clip comes with the archer's animation data
  GameObject* spawn = GameObject::Create("ArrowSpawn", archerObject);
  spawn->transform().SetLocalPosition({0.3f, ChallengeResources::kArrowSpawnHeight, 0});
  archer->arrowSpawnPosition = spawn;
  // No position is set here, so the cutoff starts at the archer's own origin.
  GameObject* cutoff = GameObject::Create("TrayectoryCutoff", archerObject);
  archer->arrowTrayectoryCutoff = cutoff;
  // A root object of its own and not a child of the archer, so whatever is put under it doesn't
  // move with the archer.
  archer->arrowHolder = GameObject::Create("Arrows");
  GameObject* preview = GameObject::Create("TrayectoryLine", archerObject);
  archer->trayectoryLineRenderer = preview->AddComponent<engine::LineRenderer>();

  // Has to come after the archer is made, since it sets the archer's arrowPowerImage and
  // powerBarTransform.
  ChallengeUIController* display = BuildDisplay(archer);
  (void)display;

  GameObject* spawner = GameObject::Create("ChallengeSpawner");
  spawner->transform().SetPosition({ChallengeResources::kSpawnX, 0, 0});
  // Switched off before its component is added, so the spawner isn't at work as soon as the scene
  // is built. The tutorial below is given the object through challengeSpawner.
  spawner->SetActive(false);
  spawner->AddComponent<ChallengeConfigurableSpawner>();

  GameObject* tutorialObject = GameObject::Create("ChallengeTutorial");
  auto* tutorial = tutorialObject->AddComponent<ChallengeTutorialController>();
  tutorial->challengeSpawner = spawner;
  GameObject* dummies = GameObject::Create("DummySpawnPoint");
  // The dummies have a spawn point of their own, apart from the place where the wave's enemies
  // come in.
  dummies->transform().SetPosition({ChallengeResources::kDummyX, 0, 0});
  tutorial->dummySpawnPoint = dummies;
  GameObject* hints = UIBuilder::CreateCanvas("TutorialHints", 10, tutorialObject)->gameObject();
  auto* touch = hints->AddComponent<ChallengeTutorialTouch>();
  // The hints need both sides: the archer being taught and the tutorial that leads through the
  // steps.
  touch->challengeArcherBehaviour = archer;
  touch->challengeTutorialController = tutorial;
  touch->imageHand = UIBuilder::CreateImage("Hand", hints, {120, 120}, "UI/Icons/hand");
  touch->imageCircle = UIBuilder::CreateImage("Circle", hints, {160, 160}, "UI/Icons/circle");
  // The hold hint points at the power bar, just above it.
  GameObject* arrowHolder = UIBuilder::CreateRect("PowerArrowHolder", hints, {80, 120}, {-600, -340})->gameObject();
  touch->powerArrowHolder = arrowHolder;
  touch->imagePowerArrow = UIBuilder::CreateImage("PowerArrow", arrowHolder, {80, 120}, "UI/Icons/arrow");
  // The hints lie over the playing field, so none of them may take the touch they ask the player
  // to make.
  for (auto* img : {touch->imageHand.get(), touch->imageCircle.get(), touch->imagePowerArrow.get()}) img->raycastTarget = false;

  // The scene's sound pools load with it, whichever part plays them later.
  auto* pools = GameObject::Create("SoundPools")->AddComponent<PreloadSoundpools>();
  // Reads the four pools from the archer and the referee, so it has to stay behind the lines that
  // set them.
  pools->soundPools = {archer->sfxBowFireStart, archer->sfxBowReload, referee->victorySound, referee->lossSound};

  return {archer};
}

}  // namespace castra
