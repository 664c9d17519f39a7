/*
 * Registers a builder function under each developer scene's name; a builder creates the scene's
 * objects in code and wires their components together. Register is the entry point, and it builds
 * nothing itself. Objects that others depend on are created first, such as the assets before the
 * tests and the pool before its spawner.
 */
#include "devtools/DeveloperScenes.h"

#include <memory>

#include "devtools/CheckActive.h"
#include "devtools/ExampleAnimationLogo.h"
#include "devtools/ExampleScript.h"
#include "devtools/InjectorDependency1.h"
#include "devtools/PoolInstanceBehaviour.h"
#include "devtools/RunTests.h"
#include "devtools/SelfTestValues.h"
#include "devtools/SignalsTest.h"
#include "devtools/SpawnerBehaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "framework/LanternPool.h"
#include "framework/SetScriptableObjects.h"
#include "framework/SetScriptableObjectsByKey.h"

namespace castra {

namespace {
// The registry self-test's data asset, registered by type and by key by the scene's
// asset components, as a designer would place them.
InjectedScriptableObject& TestAsset() {
  // A function-local static gives both registrations the same object and keeps it alive after the
  // scene has gone; the text is set again on each call.
  static InjectedScriptableObject asset;
  asset.testString = "Registry self-test asset";
  return asset;
}

void BuildRegistrySelfTest() {
  engine::GameObject* assets = engine::CreateObject("Assets");
  assets->AddComponent<SetScriptableObjects>(std::vector<engine::Object*>{&TestAsset()});
  assets->AddComponent<SetScriptableObjectsByKey>(
      std::vector<KeyedScriptableObject>{{"TestScriptableObject", engine::Ref<engine::Object>(&TestAsset())}});
  // The dependency first: it registers itself before the test looks for it.
  engine::CreateObject("InjectorDependency1")->AddComponent<InjectorDependency1>();
  engine::CreateObject("RunTests")->AddComponent<RunTests>();
}

void BuildSignalSelfTest() { engine::CreateObject("SignalsTest")->AddComponent<SignalsTest>(); }

void BuildPoolDemo() {
  engine::GameObject* volume = engine::CreateObject("Volume");
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({20, 20, 20});
  engine::GameObject* spawner = engine::CreateObject("Spawner");
  // The pool is given a factory instead of a ready object: each call builds a new cube complete
  // with its sprite, half-unit collider and PoolInstanceBehaviour.
  auto* pool = spawner->AddComponent<LanternPool>(
      [] {
        engine::GameObject* go = engine::CreateObject("PooledCube");
        go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        go->AddComponent<PoolInstanceBehaviour>();
        return go;
      },
      12);
  auto* s = spawner->AddComponent<SpawnerBehaviour>();
  // Set after AddComponent has returned, so code that runs while the spawner is being added cannot
  // rely on it.
  s->pool = pool;
  engine::CreateObject("CheckActive")->AddComponent<CheckActive>();
}

void BuildLogoDemo() {
  auto* canvas = engine::ui::UIBuilder::CreateCanvas("Canvas");
  auto* logo = engine::ui::UIBuilder::CreateImage("Logo", canvas->gameObject(), {400, 400}, "UI/Logo");
  // Naming the rectangle here spares ExampleAnimationLogo::Start its fallback lookup.
  logo->gameObject()->AddComponent<ExampleAnimationLogo>()->myTransform = logo->rectTransform();
}
}  // namespace

void DeveloperScenes::Register(engine::World& world) {
  auto& scenes = world.scenes();
  scenes.Register(kRegistrySelfTest, BuildRegistrySelfTest);
  scenes.Register(kSignalSelfTest, BuildSignalSelfTest);
  scenes.Register(kPoolDemo, BuildPoolDemo);
  scenes.Register(kLogoDemo, BuildLogoDemo);
  // The lambda drops the pointer Create returns, as the other builders return nothing.
  scenes.Register(kServicesDemo, [] { ExampleScript::Create(); });
}

}  // namespace castra
