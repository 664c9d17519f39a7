// Below the physics system: the exact shape tests contacts and overlaps rely on, and the
// grid that proposes their candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/ColliderGrid.h"
#include "engine/physics/ShapeGeometry.h"

using namespace engine;
using detail::ColliderGrid;
using detail::GridEntry;
using detail::ShapeGeometry;

namespace {

// Lets shapes that touch exactly count as touching despite rounding. The "just apart" cases below
// leave gaps of about 1e-3 or more, ten times this, so the slop cannot close them.
constexpr float kSlop = 1e-4f;  // the trigger slop

ShapeGeometry Box(Vec3 c, Vec3 half, Quat r = Quat::Identity()) { return ShapeGeometry::Box(c, r, half); }
ShapeGeometry Ball(Vec3 c, float r) { return ShapeGeometry::Sphere(c, r); }
// Starts as a sphere at the segment's middle, then sets the two segment ends. Equal ends are
// allowed and leave a plain sphere, which one of the cases below relies on.
ShapeGeometry Capsule(Vec3 p, Vec3 q, float r) {
  ShapeGeometry g = ShapeGeometry::Sphere((p + q) * 0.5f, r);
  g.p = p;
  g.q = q;
  return g;
}

// A small, fixed generator: the same cases on every platform.
struct Lcg {
  uint32_t s;
  float Next() {
    // Unsigned arithmetic wraps modulo 2^32, which the generator depends on.
    s = s * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never reached.
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
  // The sum can still round up to b, so callers that cast the result to an index stop slightly
  // below the whole number.
  float In(float a, float b) { return a + (b - a) * Next(); }
  // Braces evaluate left to right, so x, y and z take their draws in a fixed order; arguments in
  // parentheses would not promise that.
  Vec3 InBox(float a, float b) { return {In(a, b), In(a, b), In(a, b)}; }
};

TEST(ShapeOverlapTest, EveryPairOfShapesTouchingOverlappingAndJustApart) {
  const float r2 = std::sqrt(2.0f);
  const Quat yaw45 = Quat::Euler(0, 45, 0);
  const Quat roll45 = Quat::Euler(0, 0, 45);
  const Vec3 one{1, 1, 1};
  const Vec3 diag = Vec3{1, 1, 1}.Normalized();
  const float edge = 0.5f / r2;  // a capsule 0.5 off a box edge, along the edge's normal
  struct Case {
    const char* what;
    ShapeGeometry a, b;
    bool touch;
  };
  // A box of half size 1 turned by 45 degrees reaches r2, about 1.414, along x. A straight and a
  // turned box therefore touch at a centre distance of 1 + r2, and two turned ones at 2 * r2. A
  // quarter turn about y brings the half size 1 of {1, 2, 3} onto z, so that pair touches at z =
  // 2.
  const Case cases[] = {
      {"boxes face to face, touching", Box({}, one), Box({2, 0, 0}, one), true},
      {"boxes face to face, overlapping", Box({}, one), Box({1.5f, 0.5f, 0}, one), true},
      {"boxes face to face, just apart", Box({}, one), Box({2.001f, 0, 0}, one), false},
      {"box edge against a face, touching", Box({}, one), Box({1 + r2, 0, 0}, one, yaw45), true},
      {"box edge against a face, just apart", Box({}, one), Box({1 + r2 + 1e-3f, 0, 0}, one, yaw45), false},
      // Only an edge-by-edge axis separates these: every face axis sees them overlap.
      {"box edges crossed, touching", Box({}, one, roll45), Box({2 * r2, 0, 0}, one, yaw45), true},
      {"box edges crossed, just apart", Box({}, one, roll45), Box({2 * r2 + 1e-3f, 0, 0}, one, yaw45), false},
      {"box inside a box", Box({}, one * 3), Box({0.5f, 0, 0}, one * 0.5f, yaw45), true},
      {"boxes turned by quarter turns, touching", Box({}, {1, 2, 3}, Quat::Euler(0, 90, 0)),
       Box({0, 0, 2}, one, Quat::Euler(0, 180, 0)), true},
      {"boxes turned by quarter turns, just apart", Box({}, {1, 2, 3}, Quat::Euler(0, 90, 0)),
       Box({0, 0, 2.001f}, one, Quat::Euler(0, 180, 0)), false},

      {"sphere on a box face", Ball({1.5f, 0, 0}, 0.5f), Box({}, one), true},
      {"sphere off a box corner, touching", Ball(one + diag * 0.5f, 0.5f), Box({}, one), true},
      {"sphere off a box corner, just apart", Ball(one + diag * 0.502f, 0.5f), Box({}, one), false},
      {"sphere inside a box", Ball({0.2f, 0, 0}, 0.1f), Box({}, one), true},

      {"capsule lying on a box", Capsule({-3, 1.5f, 0}, {3, 1.5f, 0}, 0.5f), Box({}, one), true},
      {"capsule along a box edge, touching", Capsule({1 + edge, 1 + edge, -3}, {1 + edge, 1 + edge, 3}, 0.5f),
       Box({}, one), true},
      {"capsule along a box edge, just apart",
       Capsule({1 + edge + 1e-3f, 1 + edge + 1e-3f, -3}, {1 + edge + 1e-3f, 1 + edge + 1e-3f, 3}, 0.5f), Box({}, one),
       false},
      {"capsule end towards a face, just apart", Capsule({1.501f, 0, 0}, {4, 0, 0}, 0.5f), Box({}, one), false},
      {"capsule through a box", Capsule({-5, 0.3f, 0.2f}, {5, -0.3f, 0.1f}, 0.1f), Box({}, one, yaw45), true},
      {"capsule over a turned box's corner, just apart",
       Capsule({r2 + 0.501f, -3, 0}, {r2 + 0.501f, 3, 0}, 0.5f), Box({}, one, yaw45), false},

      {"spheres touching", Ball({}, 1), Ball({2, 0, 0}, 1), true},
      {"spheres just apart", Ball({}, 1), Ball({2.001f, 0, 0}, 1), false},
      {"sphere on a capsule's side", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Ball({1, 0.5f, 0}, 0.5f), true},
      {"sphere on a capsule's end", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Ball({0, 2, 0}, 0.5f), true},
      {"sphere by a capsule's end, just apart", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Ball({0.6f, 1.81f, 0}, 0.5f),
       false},
      {"capsules crossed, touching", Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), Capsule({0, -2, 1}, {0, 2, 1}, 0.5f), true},
      {"capsules crossed, just apart", Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
       Capsule({0, -2, 1.001f}, {0, 2, 1.001f}, 0.5f), false},
      {"capsules side by side", Capsule({0, 0, 0}, {0, 4, 0}, 0.5f), Capsule({1, 3, 0}, {1, 9, 0}, 0.5f), true},
      {"capsules end to end, just apart", Capsule({0, 0, 0}, {0, 4, 0}, 0.5f), Capsule({0, 5.001f, 0}, {0, 9, 0}, 0.5f),
       false},
      {"capsule of no length is a sphere", Capsule({2, 0, 0}, {2, 0, 0}, 1), Box({}, one), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detail::ShapesTouch(c.a, c.b, kSlop), c.touch) << c.what;
    // The answer must not depend on which shape is passed first, though the two may be of
    // different kinds.
    EXPECT_EQ(detail::ShapesTouch(c.b, c.a, kSlop), c.touch) << c.what << ", the other way round";
  }
}

TEST(ShapeOverlapTest, SegmentDistancesMatchASearchAlongTheSegments) {
  // The squared distances are convex along each segment: a nested search finds them.
  auto pointBox = [](Vec3 x, Vec3 h) {
    // The box is centred on the origin and not turned; an axis on which the point lies within the
    // box adds nothing.
    const float dx = std::max(0.0f, std::fabs(x.x) - h.x), dy = std::max(0.0f, std::fabs(x.y) - h.y),
                dz = std::max(0.0f, std::fabs(x.z) - h.z);
    return dx * dx + dy * dy + dz * dz;
  };
  // Each step keeps two thirds of the interval, so 80 steps shrink it far below what a float can
  // tell apart. When both probes are equal, convexity puts a minimum between them, and cutting at
  // m2 keeps it.
  auto search = [](auto f) {
    float lo = 0, hi = 1;
    for (int i = 0; i < 80; ++i) {
      const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (f(m1) <= f(m2)) hi = m2; else lo = m1;
    }
    return f((lo + hi) * 0.5f);
  };
  Lcg rng{7};
  for (int i = 0; i < 300; ++i) {
    // Each tenth segment has no length, to cover the case where a division by its length would
    // fail.
    const Vec3 p = rng.InBox(-4, 4), q = i % 10 == 0 ? p : rng.InBox(-4, 4);
    const Vec3 h{rng.In(0.1f, 2), rng.In(0.1f, 2), rng.In(0.1f, 2)};
    const float expected = search([&](float t) { return pointBox(p + (q - p) * t, h); });
    EXPECT_NEAR(detail::SegmentBoxDistanceSq(p, q, h), expected, 1e-4f + expected * 1e-4f) << "case " << i;

    // With the tenths above, cases 0, 70, 140 and so on compare two plain points.
    const Vec3 p1 = rng.InBox(-4, 4), q1 = i % 7 == 0 ? p1 : rng.InBox(-4, 4);
    // The inner search gives the least distance from one point of the first segment to the whole
    // second one. That minimum is itself convex in s, so the outer search may use the same method.
    const float expected2 = search([&](float s) {
      const Vec3 x = p + (q - p) * s;
      return search([&](float t) { return (x - (p1 + (q1 - p1) * t)).SqrMagnitude(); });
    });
    // The absolute part carries results near zero, where a purely relative tolerance would leave
    // no room for rounding.
    EXPECT_NEAR(detail::SegmentSegmentDistanceSq(p, q, p1, q1), expected2, 1e-3f + expected2 * 1e-4f) << "case " << i;
  }
}

TEST(ShapeOverlapTest, RaysStartingInsideMissAndOthersHitTheSurface) {
  const Quat turn = Quat::Euler(10, 30, 0);
  const struct {
    const char* what;
    ShapeGeometry g;
  } shapes[] = {
      {"box", Box({}, {1, 2, 0.5f}, turn)},
      {"sphere", Ball({}, 1)},
      {"capsule", Capsule(turn * Vec3{0, -1, 0}, turn * Vec3{0, 1, 0}, 0.5f)},
  };
  for (const auto& s : shapes) {
    float t = -1;
    Vec3 n;
    EXPECT_FALSE(detail::RayHitsShape(s.g, {0.1f, 0, 0}, {1, 0, 0}, 100, t, n)) << s.what << " from inside";
    ASSERT_TRUE(detail::RayHitsShape(s.g, {-10, 0.05f, 0}, {1, 0, 0}, 100, t, n)) << s.what;
    // The hit lies on the surface: touching, but not overlapping by more than rounding.
    const ShapeGeometry probe = Ball(Vec3{-10, 0.05f, 0} + Vec3{1, 0, 0} * t, 0);
    // A ball of radius 0 stands for the hit point. Touching shows that the ray did not stop short
    // of the surface; the next check, 1e-3 earlier on the ray, shows that it did not go in too
    // deep.
    EXPECT_TRUE(detail::ShapesTouch(probe, s.g, 1e-4f)) << s.what;
    EXPECT_FALSE(detail::ShapesTouch(Ball(Vec3{-10, 0.05f, 0} + Vec3{1, 0, 0} * (t - 1e-3f), 0), s.g, 1e-4f))
        << s.what;
    EXPECT_LT(n.x, 0) << s.what << ": the normal faces the ray";
    // Stays last, because it takes its length from the t of the successful hit and passes t and n
    // as outputs again.
    EXPECT_FALSE(detail::RayHitsShape(s.g, {-10, 0.05f, 0}, {1, 0, 0}, t - 1e-3f, t, n)) << s.what << " too short";
  }
}

// --- The grid ----------------------------------------------------------------------------

class GridTest : public ::testing::Test {
 protected:
  // Changes the bounds only. For an entry already in the grid, grid.Move must follow before the
  // next search, or the grid still files it under its old place.
  void Place(GridEntry& e, Vec3 c, Vec3 half) {
    e.min = c - half;
    e.max = c + half;
  }
  static bool Meet(const GridEntry& a, const GridEntry& b) {
    // Bounds that share only a face meet, since the comparisons include equality. A NaN makes its
    // comparison false, so such bounds meet nothing.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
  }
  // What the grid proposes, searched as the contact step does, against what a test of
  // every pair finds: pairs of two owners, of layers that pair (layer 0 with 0 and 1, 1
  // with 0 and 2, 2 with 1 and 2), whose bounds meet, each once, earlier entry first.
  static uint32_t MaskOf(const GridEntry& e) { return e.layerBit == 1u ? 3u : e.layerBit == 2u ? 5u : 6u; }
  // Asks the grid for the partners of each entry in turn and collects them as pairs of orders.
  // Entries taken out of the grid must not turn up on either side.
  void ExpectSameAsEveryPair(const std::string& when) {
    using Pair = std::pair<uint64_t, uint64_t>;
    std::vector<Pair> got, want;
    for (GridEntry& a : entries) {
      if (!a.inGrid) continue;
      auto later = [&](GridEntry* b) { got.push_back({a.order, b->order}); };
      // A large entry asks only for later large ones. Pairs of a large and a small entry are left
      // to the small one, so they are not found twice.
      if (a.large) {
        grid.ForLaterLarge(a, MaskOf(a), later);
      } else {
        // Large entries that come later go to the first callback and earlier ones to the second,
        // which turns the pair round to keep the lower order first.
        grid.ForLarge(a, MaskOf(a), later, [&](GridEntry* b) { got.push_back({b->order, a.order}); });
        grid.ForLaterNeighbours(a, MaskOf(a), later);
      }
      for (GridEntry& b : entries)
        if (b.inGrid && b.order > a.order && Meet(a, b) && (b.layerBit & MaskOf(a)) && b.owner != a.owner)
          want.push_back({a.order, b.order});
    }
    // Sorting removes the grid's own search order from the comparison but keeps duplicates, so a
    // pair proposed twice fails the test.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
    ASSERT_EQ(got, want) << when;
  }
  // Creation orders in a shuffled sequence (entries come into the grid out of order),
  // owners shared by neighbours in threes, layers of three kinds.
  void Label(Lcg& rng) {
    for (size_t i = 0; i < entries.size(); ++i) entries[i].order = i + 1;
    // For i = 120 the draw ends at 119.99, so the cast gives 0 to 119. The margin keeps a draw
    // rounded up from picking the index i, past the part still to be shuffled.
    for (size_t i = entries.size(); i > 1; --i)
      std::swap(entries[i - 1].order, entries[static_cast<size_t>(rng.In(0, static_cast<float>(i) - 0.01f))].order);
    for (size_t i = 0; i < entries.size(); ++i) {
      // The address of the first entry of each three serves as their owner: entries 3, 4 and 5
      // share &entries[3] and must never pair with each other.
      entries[i].owner = &entries[i - i % 3];
      entries[i].layerBit = 1u << (i % 3);
    }
  }
  ColliderGrid grid;
  // The grid works with the addresses of these entries, so the vector must not be resized once one
  // has been inserted.
  std::vector<GridEntry> entries = std::vector<GridEntry>(120);
};

TEST_F(GridTest, ProposesExactlyThePairsWhoseBoundsMeetThroughMovesAndRemovals) {
  Lcg rng{11};
  Label(rng);
  for (size_t i = 0; i < entries.size(); ++i) {
    // Mostly soldier-sized, a few wide ones (ground, walls) that go to the large list.
    const Vec3 half = i % 17 == 0 ? Vec3{40, 0.5f, 6} : Vec3{rng.In(0.1f, 1.2f), 0.5f, rng.In(0.1f, 1.2f)};
    Place(entries[i], {rng.In(-15, 15), rng.In(-1, 1), rng.In(-6, 6)}, half);
    grid.Insert(&entries[i]);
  }
  ExpectSameAsEveryPair("at first");
  for (int round = 0; round < 30; ++round) {
    for (size_t i = 0; i < entries.size(); ++i) {
      GridEntry& e = entries[i];
      // 0 takes the entry out or puts it back, 1 to 7 move it, and higher values leave it alone.
      // Among the moves, 5 also changes the layer, 6 the size, and 7 makes the step twenty times
      // longer.
      const int what = static_cast<int>(rng.In(0, 10));
      if (what == 0) {
        // The grid keeps inGrid up to date itself. An entry put back returns with the bounds it
        // had when removed.
        e.inGrid ? grid.Remove(&e) : grid.Insert(&e);
      } else if (e.inGrid && what < 8) {
        // Small steps, now and then a jump or a change of size (into or out of the large list).
        const Vec3 c = (e.min + e.max) * 0.5f + Vec3{rng.In(-0.4f, 0.4f), 0, rng.In(-0.4f, 0.4f)} * (what == 7 ? 20.0f : 1.0f);
        const Vec3 half = what == 6 ? Vec3{rng.In(0.1f, 9), 0.5f, rng.In(0.1f, 2)} : (e.max - e.min) * 0.5f;
        Place(e, c, half);
        // Set before grid.Move, which has to take over the new layer along with the new bounds.
        if (what == 5) e.layerBit = 1u << static_cast<int>(rng.In(0, 2.99f));
        grid.Move(&e);
      }
    }
    ExpectSameAsEveryPair("round " + std::to_string(round));
  }
}

TEST_F(GridTest, AWanderingEntryLeavesNoStaleCellsBehind) {
  // One entry walks across thousands of cells, so empty cells get dropped and the grid
  // renumbers what is left; the others must still be found where they are.
  for (size_t i = 0; i < 21; ++i) entries[i].owner = &entries[i];
  for (size_t i = 0; i < 20; ++i) {
    entries[i].order = i + 1;
    // Boxes 1 wide stand 0.7 apart, so each meets its direct neighbours but not the next ones, 1.4
    // away.
    Place(entries[i], {static_cast<float>(i) * 0.7f, 0, 0}, {0.5f, 0.5f, 0.5f});
    grid.Insert(&entries[i]);
  }
  GridEntry& walker = entries[20];
  walker.order = 100;
  for (int step = 0; step < 20000; ++step) {
    // Each step of 1.3 is longer than the box is wide, and the walk ends near x = 26000, far from
    // the others.
    Place(walker, {static_cast<float>(step) * 1.3f, 0, static_cast<float>(step % 7)}, {0.5f, 0.5f, 0.5f});
    if (step == 0) grid.Insert(&walker); else grid.Move(&walker);
  }
  EXPECT_LT(grid.cellCount(), 10000u) << "empty cells were dropped";
  ExpectSameAsEveryPair("after the walk");
  // The walker now spans 2.5 to 3.5 in x and meets the boxes centred at 2.1, 2.8 and 3.5, so stale
  // cells on either side would show.
  Place(walker, {3, 0, 0}, {0.5f, 0.5f, 0.5f});
  grid.Move(&walker);
  ExpectSameAsEveryPair("back among the others");
}

TEST_F(GridTest, BoxAndRaySearchesFindEveryEntryOnceFarAndNear) {
  Lcg rng{5};
  for (size_t i = 0; i < entries.size(); ++i) {
    // Not shuffled here: the filter check below finds an entry from its order as entries[order -
    // 1].
    entries[i].order = i + 1;
    Place(entries[i], {rng.In(-60, 60), rng.In(-2, 2), rng.In(-10, 10)},
          i % 23 == 0 ? Vec3{50, 1, 50} : Vec3{rng.In(0.1f, 1.5f), rng.In(0.1f, 1.5f), rng.In(0.1f, 1.5f)});
    entries[i].layerBit = 1u << (i % 3);
    entries[i].flags = i % 4 == 0 ? 1u : 0u;  // "a trigger"
    grid.Insert(&entries[i]);
  }
  // Clips the stretch from 0 to len against the box one axis at a time; the ray meets the box if
  // something is left. Starting at 0 rules out boxes behind the origin.
  auto rayMeets = [](Vec3 o, Vec3 d, float len, const GridEntry& e) {
    float t0 = 0, t1 = len;
    const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    const float lo[3] = {e.min.x, e.min.y, e.min.z}, hi[3] = {e.max.x, e.max.y, e.max.z};
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to this pair of faces never crosses them, and dividing by 0 could give NaN.
      // It only has to start between them.
      if (dd[i] == 0) {
        if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
        continue;
      }
      float a = (lo[i] - oo[i]) / dd[i], b = (hi[i] - oo[i]) / dd[i];
      // A negative direction reaches the higher face first.
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
    }
    return t0 <= t1;
  };
  for (int i = 0; i < 400; ++i) {
    const Vec3 o{rng.In(-70, 70), rng.In(-3, 3), rng.In(-12, 12)};
    // Two of five rays run exactly along an axis, which leaves zeros in the direction; the rest
    // point anywhere.
    Vec3 d = i % 5 == 0 ? Vec3{1, 0, 0} : (i % 5 == 1 ? Vec3{0, -1, 0} : rng.InBox(-1, 1).Normalized());
    if (d == Vec3{}) d = {0, 0, 1};
    // Mixes short rays with ones that can cross the whole field, about 120 wide.
    const float len = i % 3 == 0 ? 1.25f : rng.In(0, 300);
    std::vector<uint64_t> got, want;
    grid.ForRay(o, d, len, ~0u, 0, [&](GridEntry* e) { got.push_back(e->order); });
    for (GridEntry& e : entries)
      if (rayMeets(o, d, len, e)) want.push_back(e.order);
    std::sort(got.begin(), got.end());
    // The grid may test a hair more generously at a box's very edge; it never misses one.
    for (uint64_t w : want) EXPECT_TRUE(std::binary_search(got.begin(), got.end(), w)) << "ray " << i << " misses " << w;
    EXPECT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end()) << "ray " << i << " repeats an entry";
    // Layers 0 and 1 only, no "triggers": exactly those of the above.
    std::vector<uint64_t> filtered, kept;
    // The mask 3 lets layer bits 1 and 2 through, and the flag argument 1 leaves out entries that
    // carry that flag.
    grid.ForRay(o, d, len, 3u, 1u, [&](GridEntry* e) { filtered.push_back(e->order); });
    for (uint64_t g : got)
      if (const GridEntry& e = entries[g - 1]; (e.layerBit & 3u) && !(e.flags & 1u)) kept.push_back(g);
    // The kept list needs no sorting, as it was filled from the sorted one.
    std::sort(filtered.begin(), filtered.end());
    EXPECT_EQ(filtered, kept) << "ray " << i << " filtered";

    const Vec3 c = o, half{rng.In(0, 5), rng.In(0, 5), rng.In(0, i % 4 == 0 ? 80.0f : 5.0f)};
    got.clear();
    want.clear();
    grid.ForBox(c - half, c + half, [&](GridEntry* e) { got.push_back(e->order); });
    GridEntry probe;
    Place(probe, c, half);
    for (GridEntry& e : entries)
      if (Meet(probe, e)) want.push_back(e.order);
    std::sort(got.begin(), got.end());
    // Unlike the rays, a box search must match exactly, with no extra entries.
    EXPECT_EQ(got, want) << "box " << i;
  }
}

TEST_F(GridTest, NonFiniteAndFarBoundsGoToTheLargeListWithoutHarm) {
  entries.resize(3);
  const float nan = std::nanf("");
  // The orders become 2, 1 and 0, so both odd entries count as later than the one at the origin,
  // and only their bounds can keep them out of its search.
  for (size_t i = 0; i < 3; ++i) entries[i].order = 2 - i;  // the one at the origin comes first
  Place(entries[0], {nan, 0, 0}, {1, 1, 1});
  Place(entries[1], {1e12f, 0, 0}, {1, 1, 1});
  Place(entries[2], {0, 0, 0}, {1, 1, 1});
  for (GridEntry& e : entries) grid.Insert(&e);
  EXPECT_TRUE(entries[0].large);
  EXPECT_TRUE(entries[1].large);
  EXPECT_FALSE(entries[2].large);
  int found = 0;
  grid.ForLaterLarge(entries[2], ~0u, [&](GridEntry*) { ++found; });
  EXPECT_EQ(found, 0) << "neither meets the box at the origin";
  // Neighbouring floats near 1e12 are 65536 apart, so the offsets of 1 and 2 vanish and both boxes
  // shrink to the same x. They still meet because equal bounds count.
  grid.ForBox({1e12f - 2, -2, -2}, {1e12f + 2, 2, 2}, [&](GridEntry* e) { found += e == &entries[1]; });
  EXPECT_EQ(found, 1) << "the far one is still found where it is";
}

}  // namespace
