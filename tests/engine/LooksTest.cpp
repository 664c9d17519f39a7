// The desktop's looks: a control's face by its state, the table's prefix match and what it
// does with ids and entries it cannot use.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/desktop/Contrast.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/desktop/Looks.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

class LooksTest : public castra::test::TestWorld {};

TEST_F(LooksTest, AControlsFaceFollowsItsState) {
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  Image* plain = UIBuilder::CreateImage("Plain", canvas->gameObject());
  EXPECT_FALSE(StateOf(*plain).has_value());  // no control: no state
  Button* button = UIBuilder::CreateButton("Button", canvas->gameObject());
  Image* face = button->GetComponent<Image>();
  Step();
  EXPECT_EQ(StateOf(*face), LookState::Ready);
  button->SetInteractable(false);
  EXPECT_EQ(StateOf(*face), LookState::Disabled);
  // A filled face that is not full is filling up, whether or not it can be pressed yet.
  face->type = ImageType::Filled;
  face->SetFillAmount(0.4f);
  EXPECT_EQ(StateOf(*face), LookState::Charging);
  face->SetFillAmount(1);
  button->SetInteractable(true);
  EXPECT_EQ(StateOf(*face), LookState::Ready);
  // A button whose target is another picture lends this one no state.
  Image* other = UIBuilder::CreateImage("Other", button->gameObject());
  button->targetGraphic = other;
  EXPECT_FALSE(StateOf(*face).has_value());
  Toggle* toggle = UIBuilder::CreateToggle("Toggle", canvas->gameObject());
  Image* back = toggle->GetComponent<Image>();
  EXPECT_EQ(StateOf(*back), LookState::Selected);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(StateOf(*back), LookState::Ready);
}

TEST_F(LooksTest, AButtonIsDrawnInItsLooksFaceForItsState) {
  SpriteTable table;
  table.Load(R"({"Desktop/Button": {"color": [0.4, 0.2, 0.1], "disabled": [0.25, 0.25, 0.25], "charging": [0.1, 0.1, 0.1]},
                 "Desktop/Picture": {"color": [0.2, 0.2, 0.2]},
                 "Desktop/Fill": {"color": [0.5, 0.4, 0.1]},
                 "UI/Battle/button": {"color": [0.5, 0.3, 0.2]}})",
             "test table");
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  Button* button = UIBuilder::CreateButton("Button", canvas->gameObject());
  Image* face = button->GetComponent<Image>();
  Step();
  // The game's white is the look's face; the engine's state tint does not dim it.
  EXPECT_EQ(table.LookOf(*face).Face(), (Color{0.4f, 0.2f, 0.1f, 1}));
  button->SetInteractable(false);
  ASSERT_NE(face->tint, Color::White());
  EXPECT_EQ(table.LookOf(*face).Face(), (Color{0.25f, 0.25f, 0.25f, 1}));
  // A colour the game chose is the face, its states made from it.
  face->color = {0.6f, 0.2f, 0.1f, 1};
  EXPECT_LT(RelativeLuminance(table.LookOf(*face).Face()), RelativeLuminance(face->color));
  button->SetInteractable(true);
  EXPECT_EQ(table.LookOf(*face).Face(), (Color{0.6f, 0.2f, 0.1f, 1}));
  // A picture's own colour tints its look: the battle buttons' red when not ready.
  face->sprite = "UI/Battle/button";
  face->color = {1, 0.5f, 0.5f, 0.8f};
  const ImageLook tinted = table.LookOf(*face);
  EXPECT_NEAR(tinted.Face().r, 0.5f, 1e-5f);
  EXPECT_NEAR(tinted.Face().g, 0.15f, 1e-5f);
  EXPECT_NEAR(tinted.Face().a, 0.8f, 1e-5f);
  // Filling up: a dim face whole, the filled part in the ready face.
  face->type = ImageType::Filled;
  face->SetFillAmount(0.3f);
  EXPECT_EQ(table.LookOf(*face).state, LookState::Charging);
  // Plain white pictures without an id: a bar's fill and any other picture.
  Image* fill = UIBuilder::CreateImage("Fill", canvas->gameObject());
  fill->type = ImageType::Filled;
  EXPECT_EQ(table.LookOf(*fill).Face(), (Color{0.5f, 0.4f, 0.1f, 1}));
  Image* plain = UIBuilder::CreateImage("Plain", canvas->gameObject());
  EXPECT_EQ(table.LookOf(*plain).Face(), (Color{0.2f, 0.2f, 0.2f, 1}));
  plain->color = {0, 0, 0, 0.5f};  // a blocker stays the game's
  EXPECT_EQ(table.LookOf(*plain).Face(), (Color{0, 0, 0, 0.5f}));
}

// A button whose label is empty (a close button) shows its picture's glyph; one with a
// label shows the label.
TEST_F(LooksTest, AButtonWithAnEmptyLabelShowsItsPicturesGlyph) {
  DesktopHost host;
  if (!host.OpenOffscreen(400, 300)) GTEST_SKIP() << "no renderer";
  UI::SetScreenSize({400, 300});
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  Button* close = UIBuilder::CreateButton("Close", canvas->gameObject(), {120, 120});
  close->GetComponent<Image>()->sprite = "UI/Icons/close";
  Step();
  host.Draw(world);
  auto box = host.DrawnBox(world, close->gameObject());
  ASSERT_TRUE(box);
  // The face is one colour; the glyph's strokes are another.
  const Color face = host.PixelAt(static_cast<int>(box->x) + 2, static_cast<int>(box->y) + 2);
  int strokes = 0;
  for (int y = static_cast<int>(box->y) + 2; y < static_cast<int>(box->y + box->height) - 2; ++y)
    for (int x = static_cast<int>(box->x) + 2; x < static_cast<int>(box->x + box->width) - 2; ++x) {
      const Color c = host.PixelAt(x, y);
      if (std::abs(c.r - face.r) + std::abs(c.g - face.g) + std::abs(c.b - face.b) > 0.3f) ++strokes;
    }
  EXPECT_GT(strokes, 20) << "no glyph in a " << box->width << " x " << box->height << " box";
}

// The game's own table: the light texts of the game read on every face of a control, and
// every glyph reads on its picture.
TEST_F(LooksTest, TheGamesTableReads) {
  SpriteTable table;
  const Color labels[] = {{1, 1, 1, 1}, {1, 0.92f, 0.75f, 1}};
  for (const char* id : {"Desktop/Button", "Desktop/Picture", "Desktop/Fill", "UI/Battle/button", "UI/Dialog/box"}) {
    const Look& l = table.Find(id);
    ASSERT_TRUE(l.listed) << id;
    for (LookState s : {LookState::Ready, LookState::Pressed, LookState::Charging, LookState::Disabled, LookState::Selected})
      for (Color text : labels) EXPECT_GE(ContrastRatio(text, l.Face(s)), 4.5f) << id << " in state " << static_cast<int>(s);
  }
  size_t glyphs = 0;
  for (const auto& [id, l] : table.entries()) {
    if (l.glyph.empty()) continue;
    ++glyphs;
    EXPECT_GE(ContrastRatio(GlyphOn(l.color), l.color), 4.5f) << id;
  }
  EXPECT_GT(glyphs, 50u);
}

TEST_F(LooksTest, TheTableGivesFacesByStateAndTheLongestPrefixWins) {
  SpriteTable table;
  table.Load(R"({"_comment": "looks",
                 "UI/Icons": {"color": [0.2, 0.3, 0.4], "glyph": "i"},
                 "UI/Icons/gem": {"color": [0.1, 0.6, 0.4], "selected": [0.5, 0.5, 0.1]},
                 "UI/Broken": {"color": "red", "disabled": [1]}})",
             "test table");
  EXPECT_EQ(table.Find("UI/Icons/gem_big").color, (Color{0.1f, 0.6f, 0.4f, 1}));
  EXPECT_EQ(table.Find("UI/Icons/gem_big").glyph, "");
  EXPECT_EQ(table.Find("UI/Icons/clock").glyph, "i");
  const Look& gem = table.Find("UI/Icons/gem");
  EXPECT_EQ(gem.Face(LookState::Selected), (Color{0.5f, 0.5f, 0.1f, 1}));
  EXPECT_EQ(gem.Face(LookState::Ready), gem.color);
  // States the table leaves out are made from the colour: each differs from ready, and
  // the dim ones are darker.
  for (LookState s : {LookState::Pressed, LookState::Charging, LookState::Disabled})
    EXPECT_LT(RelativeLuminance(gem.Face(s)), RelativeLuminance(gem.color)) << static_cast<int>(s);
  // An entry it cannot read gets the neutral face, with a line naming the place.
  EXPECT_EQ(table.Find("UI/Broken/x").color, kNeutralFace);
  EXPECT_TRUE(log.Contains("test table /UI/Broken/color"));
  EXPECT_TRUE(log.Contains("test table /UI/Broken/disabled"));
  EXPECT_TRUE(table.unknown().empty());
}

TEST_F(LooksTest, AnUnknownIdIsDarkAndLoggedOnce) {
  SpriteTable table;
  table.Load(R"({"UI/Icons": {"color": [0.2, 0.3, 0.4]}})", "test table");
  for (int i = 0; i < 3; ++i) {
    const Look& l = table.Find("Nowhere/picture");
    EXPECT_FALSE(l.listed);
    EXPECT_EQ(l.color, kNeutralFace);
  }
  size_t lines = 0;
  for (const auto& [type, line] : log.lines) lines += line.find("Nowhere/picture") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(table.unknown().size(), 1u);
  // Light text reads on the neutral face; a glyph takes the side that reads best.
  EXPECT_GE(ContrastRatio(kNeutralFace, {1, 0.92f, 0.75f, 1}), 4.5f);
  EXPECT_GE(ContrastRatio(GlyphOn(kNeutralFace), kNeutralFace), 4.5f);
  for (float v = 0; v <= 1.0f; v += 0.05f) EXPECT_GE(ContrastRatio(GlyphOn({v, v, v, 1}), {v, v, v, 1}), 4.5f) << v;
  // A table that is no object leaves every picture neutral.
  table.Load("[1, 2]", "bad table");
  EXPECT_TRUE(log.Contains("bad table: not an object"));
  EXPECT_EQ(table.Find("UI/Icons/gem").color, kNeutralFace);
}

}  // namespace
