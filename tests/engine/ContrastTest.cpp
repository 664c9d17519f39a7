// The desktop's contrast measure: the ratio of known colour pairs, and which of the boxes
// drawn around a text count against it.
#include <gtest/gtest.h>

#include "engine/desktop/Contrast.h"

using namespace engine;

namespace {

TEST(ContrastTest, RatiosOfKnownPairs) {
  struct Case {
    Color a, b;
    float ratio;
  };
  const Case cases[] = {
      {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},
      {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0f},      // the order does not matter
      {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, 1.0f},
      {{1, 1, 1, 1}, {0.4627f, 0.4627f, 0.4627f, 1}, 4.54f},  // #767676 on white, the least grey that passes
      {{1, 0, 0, 1}, {1, 1, 1, 1}, 4.0f},
      {{0, 0, 1, 1}, {1, 1, 1, 1}, 8.59f},
      {{0, 1, 0, 1}, {0, 0, 0, 1}, 15.3f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02f) << c.ratio;
  EXPECT_NEAR(RelativeLuminance({1, 1, 1, 1}), 1.0f, 1e-5f);
  EXPECT_NEAR(RelativeLuminance({0, 0, 0, 1}), 0.0f, 1e-5f);
}

TEST(ContrastTest, ATextCountsEveryBoxUnderItBeforeItAndTakesTheWorst) {
  ContrastRecorder r;
  r.Begin(200, 100, {0, 0, 0, 1});
  r.Fill({0, 0, 100, 100}, {0, 0, 0, 1});             // black under the left half
  r.Fill({100, 0, 100, 100}, {0.9f, 0.9f, 0.9f, 1});  // light grey under the right half
  r.Text("across", "Panel/Across", {60, 40, 80, 20}, {1, 1, 1, 1});
  r.Text("left", "Panel/Left", {10, 40, 35, 20}, {1, 1, 1, 1});
  // White over the left end, after those two: the ground of the next text only.
  r.Fill({0, 0, 50, 100}, {1, 1, 1, 1});
  r.Text("late", "Panel/Late", {10, 10, 30, 20}, {0, 0, 0, 1});
  auto all = r.Measure();
  ASSERT_EQ(all.size(), 2u);  // "left" is hidden under the later box: nobody reads it
  EXPECT_EQ(all[0].text, "across");
  EXPECT_EQ(all[0].object, "Panel/Across");
  EXPECT_FALSE(all[0].covered);
  EXPECT_NEAR(all[0].ratio, ContrastRatio({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}), 1e-4f);  // the worse ground
  EXPECT_EQ(all[1].text, "late");  // black on the white, not on the black below it
  EXPECT_NEAR(all[1].ratio, 21.0f, 0.01f);
  EXPECT_NEAR(r.Lowest(), all[0].ratio, 1e-5f);
  auto below = r.Below(4.5f);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(below[0].text, "across");
}

TEST(ContrastTest, ABoxDrawnOverAPartOfATextCoversIt) {
  ContrastRecorder r;
  r.Begin(200, 100, {0, 0, 0, 1});
  r.Text("count", "Bar/Count", {50, 40, 100, 20}, {1, 1, 1, 1});
  r.Fill({40, 35, 30, 30}, {0.2f, 0.8f, 0.5f, 1});  // an icon drawn after, over its first letters
  auto all = r.Measure();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].covered);
  EXPECT_NEAR(all[0].ratio, 1.0f, 1e-4f);
  EXPECT_EQ(all[0].under, (Color{0.2f, 0.8f, 0.5f, 1}));
}

TEST(ContrastTest, ATextBehindAnotherWindowIsNotRead) {
  ContrastRecorder r;
  r.Begin(300, 100, {0, 0, 0, 1});
  r.SetLayer(1);  // the home screen
  r.Text("under the window", "Home/A", {10, 10, 100, 20}, {1, 1, 1, 1});
  r.Text("under the blocker", "Home/B", {200, 60, 80, 20}, {1, 1, 1, 1});
  r.Text("beside", "Home/C", {200, 10, 80, 20}, {1, 1, 1, 1});
  r.Text("under a badge", "Home/D", {150, 10, 40, 20}, {1, 1, 1, 1});
  r.SetLayer(2);                                     // a window over it
  r.Fill({0, 40, 300, 60}, {0, 0, 0, 0.3f});         // its blocker dims the lower half
  r.Fill({50, 0, 100, 100}, {0.3f, 0.2f, 0.1f, 1});  // its face over a part of the first text
  r.SetLayer(3);
  r.Fill({180, 5, 15, 15}, {0.3f, 0.2f, 0.1f, 1});  // a small box of another canvas: a cover
  auto all = r.Measure();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].text, "under a badge");
  EXPECT_TRUE(all[0].covered);
  EXPECT_NEAR(all[0].ratio, 1.0f, 0.01f);
  EXPECT_EQ(all[1].text, "beside");
  EXPECT_NEAR(all[1].ratio, 21.0f, 0.01f);
}

TEST(ContrastTest, SeeThroughBoxesAndTextsMixWithWhatIsUnder) {
  ContrastRecorder r;
  r.Begin(100, 100, {1, 1, 1, 1});
  // Half-black over white is a mid grey: white text on it reads poorly, on plain white not at all.
  r.Fill({0, 0, 100, 50}, {0, 0, 0, 0.5f});
  r.Text("on grey", "A", {10, 10, 50, 20}, {1, 1, 1, 1});
  r.Text("half gone", "B", {10, 60, 50, 20}, {0, 0, 0, 0.5f});  // over white: mid grey
  r.Text("gone", "C", {10, 60, 50, 20}, {0, 0, 0, 0.01f});       // all but faded out: not read
  r.Text("   ", "D", {10, 60, 50, 20}, {1, 1, 1, 1});             // nothing to read
  auto all = r.Measure();
  ASSERT_EQ(all.size(), 2u);
  const float grey = ContrastRatio({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
  for (const auto& i : all) EXPECT_NEAR(i.ratio, grey, 0.01f) << i.text;
}

TEST(ContrastTest, ABoxOnlyTouchingTheTextsEdgeDoesNotCount) {
  ContrastRecorder r;
  r.Begin(100, 100, {0, 0, 0, 1});
  r.Fill({0, 0, 100, 30}, {1, 1, 1, 1});  // ends where the text starts
  r.Fill({60, 30, 40, 20}, {1, 1, 1, 1});  // begins where the text ends
  r.Text("between", "A", {10, 30, 50, 20}, {1, 1, 1, 1});
  EXPECT_NEAR(r.Lowest(), 21.0f, 0.01f);
  r.Begin(100, 100, {0, 0, 0, 1});
  EXPECT_NEAR(r.Lowest(), 21.0f, 0.01f);  // a new frame forgets the texts
  EXPECT_EQ(r.texts(), 0u);
}

}  // namespace
