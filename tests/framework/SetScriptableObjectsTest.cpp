/*
 * Checks how two components put designer assets into LanternInjector, one under each asset's own
 * type and the other under text keys, and take them out again when their object is destroyed. The
 * fixture owns the assets and hands out bare pointers, so a test can destroy either side first and
 * see what the injector still returns and which callbacks run. The injector outlives a single
 * test, so the fixture resets it before and after each one.
 */
#include "framework/SetScriptableObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/LanternInjector.h"
#include "framework/SetScriptableObjectsByKey.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// Data assets: plain engine objects that designers edit, owned outside the scene.
struct CityData : engine::Object {
  int stars = 2;
};
struct SoldierData : engine::Object {
  float speed = 1.5f;
};

class ScriptableObjects : public test::TestWorld {
 protected:
  ScriptableObjects() { inj.Reset(); }
  ~ScriptableObjects() override { inj.Reset(); }
  LanternInjector& inj = LanternInjector::the();
  std::unique_ptr<CityData> city = std::make_unique<CityData>();
  std::unique_ptr<SoldierData> soldier = std::make_unique<SoldierData>();
};

TEST_F(ScriptableObjects, RegisteredUnderTheirOwnTypesWhileTheComponentExists) {
  auto* go = world.CreateObject("assets");
  go->AddComponent<SetScriptableObjects>(std::vector<engine::Object*>{city.get(), soldier.get()});
  EXPECT_EQ(inj.InjectInstance<CityData>(), city.get());
  EXPECT_EQ(inj.InjectInstance<SoldierData>(), soldier.get());
  EXPECT_FALSE(inj.HasInstance<engine::Object>());

  std::vector<SoldierData*> pending;
  int live = 0;
  // Taken out by hand so that the request below finds nothing and has to wait; destroying the
  // component then answers it with null.
  inj.RemoveObject<SoldierData>();
  inj.TryOrDelegateInjection<SoldierData>([&](SoldierData* s) { pending.push_back(s); });
  // Asking for live references does not call back at once, so the count of 1 comes from the
  // removal.
  inj.LiveReferenceDelegation<CityData>([&](CityData*) { ++live; });
  world.DestroyImmediate(go);
  EXPECT_FALSE(inj.HasInstance<CityData>());
  EXPECT_EQ(pending, (std::vector<SoldierData*>{nullptr}));  // heard the removal with an empty reference
  EXPECT_EQ(live, 1);
}

TEST_F(ScriptableObjects, AnAssetDestroyedFirstIsRemovedWithoutCallbacks) {
  auto* go = world.CreateObject("assets");
  go->AddComponent<SetScriptableObjects>(std::vector<engine::Object*>{city.get()});
  int live = 0;
  inj.LiveReferenceDelegation<CityData>([&](CityData*) { ++live; });
  // The asset dies while still registered: the injector then gives null, and the component's later
  // removal tells no one.
  city.reset();
  EXPECT_EQ(inj.InjectInstance<CityData>(), nullptr);
  world.DestroyImmediate(go);
  EXPECT_FALSE(inj.HasInstance<CityData>());
  EXPECT_EQ(live, 0);
  inj.SetObject(soldier.get());
  inj.SetObject<CityData>(nullptr);
  EXPECT_EQ(live, 1);  // its live callback was kept
}

TEST_F(ScriptableObjects, KeptWhenNotRemovedOnDestroy) {
  auto* go = world.CreateObject("assets");
  // The false keeps what was registered after the component goes. An empty slot is logged and does
  // not stop the asset beside it.
  go->AddComponent<SetScriptableObjects>(std::vector<engine::Object*>{city.get(), nullptr}, false);
  EXPECT_TRUE(log.Contains("slot 1 holds no asset"));
  world.DestroyImmediate(go);
  EXPECT_EQ(inj.InjectInstance<CityData>(), city.get());
}

TEST_F(ScriptableObjects, ByKey) {
  auto* go = world.CreateObject("assets");
  go->AddComponent<SetScriptableObjectsByKey>(std::vector<KeyedScriptableObject>{
      {"Cities/Roma", city.get()}, {"Soldiers/Spear", soldier.get()}, {"", city.get()}});
  EXPECT_TRUE(log.Contains("slot 2 has no key"));
  EXPECT_EQ(inj.InjectInstance<CityData>("Cities/Roma"), city.get());
  EXPECT_EQ(inj.InjectInstance<SoldierData>("Soldiers/Spear"), soldier.get());
  EXPECT_FALSE(inj.HasInstance<CityData>());  // the type tables never see the keys
  world.DestroyImmediate(go);
  EXPECT_FALSE(inj.HasInstance("Cities/Roma"));
  EXPECT_FALSE(inj.HasInstance("Soldiers/Spear"));
}

}  // namespace
}  // namespace castra
