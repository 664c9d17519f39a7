// The desktop's looks: a control's face by its state, the table's prefix match and what it
// does with ids and entries it cannot use.
#include <gtest/gtest.h>

#include "engine/desktop/Contrast.h"
#include "engine/desktop/Looks.h"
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
  EXPECT_GE(ContrastRatio(GlyphOn({0.95f, 0.85f, 0.3f, 1}), {0.95f, 0.85f, 0.3f, 1}), 4.5f);
  // A table that is no object leaves every picture neutral.
  table.Load("[1, 2]", "bad table");
  EXPECT_TRUE(log.Contains("bad table: not an object"));
  EXPECT_EQ(table.Find("UI/Icons/gem").color, kNeutralFace);
}

}  // namespace
