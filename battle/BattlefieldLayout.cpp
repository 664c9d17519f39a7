/*
 * Turns placement data into the objects of the battlefield. BuiltIn supplies a full set of lists,
 * Load starts from it and replaces fields with what a data file gives, and Build creates the
 * anchors under a root and returns references to them. Build also adds the field markers, two
 * cameras and the trigger boxes. It indexes several lists by fixed counts, so the lengths that
 * Load insists on must match the loops there.
 */
#include "battle/BattlefieldLayout.h"

#include <tuple>

#include "battle/BattleTags.h"
#include "battle/BattleLayers.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/data/DataFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

namespace castra {

namespace {

using engine::Vec3;

// Takes three values from the result without checking its length, so Floats must return at least
// three.
Vec3 ReadVec(const engine::DataFile& f, const std::string& field, Vec3 def) {
  auto v = f.Floats(field, {def.x, def.y, def.z});
  return {v[0], v[1], v[2]};
}

// A list of [x, y, z]; `count` 0 accepts any non-empty length.
std::vector<Vec3> ReadList(const engine::DataFile& f, const std::string& field, const std::vector<Vec3>& def,
                           size_t count) {
  // A list is taken whole or not at all: five towers where six are expected, or one malformed
  // place, give back the entire default. A missing field is reported only when the file itself was
  // read.
  const engine::JsonValue* v = f.Find(field);
  if (!v) {
    if (f.ok()) f.Problem(field, "missing; using the built-in placement");
    return def;
  }
  // An empty list is refused even when any length is allowed.
  bool good = v->IsArray() && v->size() > 0 && (count == 0 || v->size() == count);
  std::vector<Vec3> out;
  // Stops at the first bad entry; the partly filled result is then dropped below.
  for (size_t i = 0; good && i < v->size(); ++i) {
    const engine::JsonValue& p = (*v)[i];
    good = p.IsArray() && p.size() == 3 && p[0].IsNumber() && p[1].IsNumber() && p[2].IsNumber();
    if (good) out.push_back({p[0].AsFloat(), p[1].AsFloat(), p[2].AsFloat()});
  }
  if (!good) {
    f.Problem(field, (count ? "expected " + std::to_string(count) : std::string("expected a list of")) +
                         " [x, y, z] places; using the built-in placement");
    return def;
  }
  return out;
}

// The place is set after parenting and in world space, so it does not depend on where the parent
// stands.
engine::GameObject* Anchor(const std::string& name, Vec3 at, engine::GameObject* parent) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  g->transform().SetPosition(at);
  return g;
}

}  // namespace

// Fills only the lists; the single places and camera values keep the defaults of the type.
BattlefieldLayout BattlefieldLayout::BuiltIn() {
  BattlefieldLayout l;
  // Ten slots on each side: z runs from -3 to -12 on the left and from 3 to 12 on the right.
  for (int i = 0; i < 10; ++i) {
    l.wallArchersLeft.push_back({-0.6f, 4.2f, -3.0f - 1.0f * static_cast<float>(i)});
    l.wallArchersRight.push_back({-0.6f, 4.2f, 3.0f + 1.0f * static_cast<float>(i)});
  }
  // In line with the gate: a hero walks out to the field's end without meeting the wall.
  l.heroesTransform = {{-3, 0, -1.2f}, {-3, 0, 1.2f}};
  // Ordered in pairs from the middle outwards: indices 0 and 1 stand at z -8 and 8, indices 4 and
  // 5 at -16 and 16.
  for (float z : {-8.0f, 8.0f, -12.0f, 12.0f, -16.0f, 16.0f}) {
    l.towersTransform.push_back({-1, 5, z});
    l.towersAttackTransform.push_back({-1, 5, z});
  }
  l.catapultsTransform = {{-7, 0, -6}, {-7, 0, 6}};
  l.bannersTransform = {{0.5f, 6, -2.5f}, {0.5f, 6, 2.5f}};
  l.generalTransform = {{-0.5f, 4.4f, 0}, {-0.5f, 5.1f, 0}, {-0.5f, 5.6f, 0}, {-0.5f, 6.3f, 0}, {-0.5f, 6.8f, 0}};
  l.generalTransformDefend = {{-0.5f, 4.4f, 0}, {-0.5f, 5.1f, 0}, {-0.5f, 5.6f, 0}, {-0.5f, 6.3f, 0}, {-0.5f, 6.8f, 0}};
  // Four rows of three: the integer division picks the row and the remainder the place in it. For
  // i = 7 that is row 2, place 1, so x = 12 and z = 0.
  for (int i = 0; i < 12; ++i)
    l.preSpawnTransform.push_back({6.0f + 3.0f * static_cast<float>(i / 3), 0, -4.0f + 4.0f * static_cast<float>(i % 3)});
  return l;
}

BattlefieldLayout BattlefieldLayout::Load(const std::string& path) {
  BattlefieldLayout l = BuiltIn();
  engine::DataFile f = engine::DataFile::Load(path);
  // A file that cannot be read leaves the whole built-in layout in force.
  if (!f.ok()) return l;
  l.attackTransform = ReadVec(f, "attackTransform", l.attackTransform);
  l.attackInvasionTransform = ReadVec(f, "attackInvasionTransform", l.attackInvasionTransform);
  l.defenceTransform = ReadVec(f, "defenceTransform", l.defenceTransform);
  l.wallTransform = ReadVec(f, "wallTransform", l.wallTransform);
  // A count of 0 lets the number of archer slots vary, and the two sides may differ in length.
  l.wallArchersLeft = ReadList(f, "wallArchersLeft", l.wallArchersLeft, 0);
  l.wallArchersRight = ReadList(f, "wallArchersRight", l.wallArchersRight, 0);
  l.heroesTransform = ReadList(f, "heroesTransform", l.heroesTransform, 2);
  l.towersTransform = ReadList(f, "towersTransform", l.towersTransform, 6);
  l.towersAttackTransform = ReadList(f, "towersAttackTransform", l.towersAttackTransform, 6);
  l.catapultsTransform = ReadList(f, "catapultsTransform", l.catapultsTransform, 2);
  l.bannersTransform = ReadList(f, "bannersTransform", l.bannersTransform, 2);
  l.bankTransform = ReadVec(f, "bankTransform", l.bankTransform);
  l.tavernTransform = ReadVec(f, "tavernTransform", l.tavernTransform);
  l.generalTransform = ReadList(f, "generalTransform", l.generalTransform, 5);
  l.generalTransformDefend = ReadList(f, "generalTransformDefend", l.generalTransformDefend, 5);
  l.generalAttackTransform = ReadVec(f, "generalAttackTransform", l.generalAttackTransform);
  l.pitchTransform = ReadVec(f, "pitchTransform", l.pitchTransform);
  l.preSpawnTransform = ReadList(f, "preSpawnTransform", l.preSpawnTransform, 0);
  l.battlefieldStart = ReadVec(f, "battlefieldStart", l.battlefieldStart);
  l.battlefieldEnd = ReadVec(f, "battlefieldEnd", l.battlefieldEnd);
  l.cameraDefence = ReadVec(f, "cameraDefence", l.cameraDefence);
  l.cameraAttack = ReadVec(f, "cameraAttack", l.cameraAttack);
  l.cameraPitch = f.Float("cameraPitch", l.cameraPitch, false);
  l.cameraAttackYaw = f.Float("cameraAttackYaw", l.cameraAttackYaw, false);
  l.cameraFieldOfView = f.Float("cameraFieldOfView", l.cameraFieldOfView, false);
  // Both limits are excluded. Written as a negated range, the test also catches a NaN, which fails
  // every comparison.
  if (!(l.cameraFieldOfView > 1 && l.cameraFieldOfView < 170)) {
    f.Problem("cameraFieldOfView", "expected 1 to 170 degrees; using 18");
    l.cameraFieldOfView = 18;
  }
  l.cameraAttackFieldOfView = f.Float("cameraAttackFieldOfView", l.cameraAttackFieldOfView, false);
  // Only a value given by the file is judged. The -1 set here means there is no separate value,
  // and Build then takes the defence camera's.
  if (f.Has("cameraAttackFieldOfView") && !(l.cameraAttackFieldOfView > 1 && l.cameraAttackFieldOfView < 170)) {
    f.Problem("cameraAttackFieldOfView", "expected 1 to 170 degrees; using the defence camera's");
    l.cameraAttackFieldOfView = -1;
  }
  // Looks for the field before reading it, so leaving one out simply keeps the default.
  auto optional = [&](const char* field, Vec3 def) { return f.Has(field) ? ReadVec(f, field, def) : def; };
  l.fieldOrigin = optional("fieldOrigin", l.fieldOrigin);
  l.floorCenter = optional("floorCenter", l.floorCenter);
  l.floorSize = optional("floorSize", l.floorSize);
  l.warfareCenter = optional("warfareCenter", l.warfareCenter);
  l.warfareSize = optional("warfareSize", l.warfareSize);
  l.cameraBackdropCenter = optional("cameraBackdropCenter", l.cameraBackdropCenter);
  l.cameraBackdropSize = optional("cameraBackdropSize", l.cameraBackdropSize);
  l.cameraAttackBackdropCenter = optional("cameraAttackBackdropCenter", l.cameraAttackBackdropCenter);
  l.cameraAttackBackdropSize = optional("cameraAttackBackdropSize", l.cameraAttackBackdropSize);
  return l;
}

BattlefieldAnchors BattlefieldLayout::Build(engine::GameObject* root) const {
  BattlefieldAnchors a;
  a.attackTransform = Anchor("AttackSpawn", attackTransform, root);
  a.attackInvasionTransform = Anchor("AttackInvasionSpawn", attackInvasionTransform, root);
  a.defenceTransform = Anchor("DefenceSpawn", defenceTransform, root);
  a.wallTransform = Anchor("Wall", wallTransform, root);
  engine::GameObject* left = Anchor("WallArchersLeft", {}, root);
  engine::GameObject* right = Anchor("WallArchersRight", {}, root);
  a.wallArchersLeftParentTransform = left;
  a.wallArchersRightParentTransform = right;
  // Slots alternate left and right so that low archer levels man both sides.
  const size_t n = std::max(wallArchersLeft.size(), wallArchersRight.size());
  // Once the shorter side runs out, the rest come from the longer one: three left and one right
  // give L0, R0, L1, L2.
  for (size_t i = 0; i < n; ++i) {
    if (i < wallArchersLeft.size()) {
      engine::GameObject* g = engine::GameObject::Create("ArcherSlot_L" + std::to_string(i), left);
      g->transform().SetLocalPosition(wallArchersLeft[i]);
      a.wallArchersTransform.push_back(g);
    }
    if (i < wallArchersRight.size()) {
      engine::GameObject* g = engine::GameObject::Create("ArcherSlot_R" + std::to_string(i), right);
      g->transform().SetLocalPosition(wallArchersRight[i]);
      a.wallArchersTransform.push_back(g);
    }
  }
  // Here and in the loops below the lists are indexed without a length check, so a layout changed
  // by hand must keep at least these counts.
  for (size_t i = 0; i < 2; ++i) a.heroesTransform[i] = Anchor("HeroSlot_" + std::to_string(i), heroesTransform[i], root);
  for (size_t i = 0; i < 6; ++i) {
    a.towersTransform[i] = Anchor("Tower_" + std::to_string(i), towersTransform[i], root);
    a.towersAttackTransform[i] = Anchor("TowerEnemy_" + std::to_string(i), towersAttackTransform[i], root);
  }
  for (size_t i = 0; i < 2; ++i) {
    a.catapultsTransform[i] = Anchor("Catapult_" + std::to_string(i), catapultsTransform[i], root);
    a.bannersTransform[i] = Anchor("Banner_" + std::to_string(i), bannersTransform[i], root);
  }
  a.bankTransform = Anchor("Bank", bankTransform, root);
  a.tavernTransform = Anchor("Tavern", tavernTransform, root);
  for (size_t i = 0; i < 5; ++i) {
    a.generalTransform[i] = Anchor("General_" + std::to_string(i), generalTransform[i], root);
    a.generalTransformDefend[i] = Anchor("GeneralDefend_" + std::to_string(i), generalTransformDefend[i], root);
  }
  a.generalAttackTransform = Anchor("GeneralAttack", generalAttackTransform, root);
  a.pitchTransform = Anchor("Pitch", pitchTransform, root);
  for (size_t i = 0; i < preSpawnTransform.size(); ++i)
    a.preSpawnTransform.push_back(Anchor("PreSpawn_" + std::to_string(i), preSpawnTransform[i], root));

  // The two markers are not among the returned anchors; their tags are the way to find them.
  Anchor(tags::kBattlefieldStart, battlefieldStart, root)->SetTag(tags::kBattlefieldStart);
  Anchor(tags::kBattlefieldEnd, battlefieldEnd, root)->SetTag(tags::kBattlefieldEnd);
  const float attackFieldOfView = cameraAttackFieldOfView > 0 ? cameraAttackFieldOfView : cameraFieldOfView;
  // Both cameras share the pitch; only the attack camera is given a yaw.
  for (auto [tag, at, yaw, fov] : {std::tuple{tags::kCameraDefence, cameraDefence, 0.0f, cameraFieldOfView},
                                   std::tuple{tags::kCameraAttack, cameraAttack, cameraAttackYaw, attackFieldOfView}}) {
    engine::GameObject* cam = Anchor(tag, at, root);
    cam->SetTag(tag);
    cam->transform().SetRotation(engine::Quat::Euler(cameraPitch, yaw, 0));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = fov;
    // Framed for 16:9: a narrower window sees the whole width, wall and gate included.
    camera->narrowestAspect = 16.0f / 9.0f;
  }
  // Boxes that only projectiles or rays meet.
  layers::ConfigureBattleLayers(engine::World::Current());
  // The object stands at the centre and the collider carries the size. As triggers the boxes
  // report contacts without blocking anything, and a null tag leaves the object's tag alone.
  auto box = [&](const char* name, const char* tag, int layer, Vec3 center, Vec3 size) {
    engine::GameObject* g = Anchor(name, center, root);
    if (tag) g->SetTag(tag);
    g->SetLayer(layer);
    auto* c = g->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(true);
  };
  box("Floor", tags::kFloor, layers::kFloor, floorCenter, floorSize);
  box("Warfare", nullptr, engine::LayerMask::kWarfare, warfareCenter, warfareSize);
  box("CameraColliders", nullptr, engine::LayerMask::kCameraColliders, cameraBackdropCenter, cameraBackdropSize);
  // A width of zero or less means that there is no separate backdrop for the attack camera.
  if (cameraAttackBackdropSize.x > 0)
    box("CameraCollidersAttack", nullptr, engine::LayerMask::kCameraColliders, cameraAttackBackdropCenter,
        cameraAttackBackdropSize);
  // The root moves last so that all its children shift with it. Moved earlier, it would not carry
  // the anchors, whose places are set in world space. With a root starting at the origin, a
  // fieldOrigin of (100, 0, 0) takes a tower from (-1, 5, -8) to (99, 5, -8). Without a root the
  // shift is skipped.
  if (root) root->transform().SetPosition(fieldOrigin);
  return a;
}

}  // namespace castra
