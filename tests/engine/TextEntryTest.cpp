// Typing on the desktop reaches the field last clicked, and only that one.
#include "engine/ui/TextEntry.h"

#include <gtest/gtest.h>

#include "engine/ui/UIBuilder.h"
#include "support/TestWorld.h"

namespace engine::ui {
namespace {

class TextEntryTest : public castra::test::TestWorld {};

// Follows the focus from no field to A, then to B, then to none, checking at each stop which text
// changes.
TEST_F(TextEntryTest, KeysGoToTheFieldLastFocused) {
  GameObject* canvas = UIBuilder::CreateCanvas("Canvas")->gameObject();
  InputField* a = UIBuilder::CreateInputField("A", canvas);
  InputField* b = UIBuilder::CreateInputField("B", canvas);
  std::vector<std::string> ended;
  a->onEndEdit.AddListener([&](const std::string& t) { ended.push_back("A " + t); });
  TextEntry typing;
  typing.Type("lost");  // nothing focused: nothing typed
  EXPECT_EQ(a->text(), "");

  a->ActivateInputField();
  // Called after each change of focus and before typing, so that the keys go to the field now
  // active.
  typing.Refresh(world);
  typing.Type("12");
  typing.Type("é");
  // Removing a single byte would leave half a character behind.
  typing.Backspace();  // the whole two-byte character
  EXPECT_EQ(a->text(), "12");

  b->ActivateInputField();
  typing.Refresh(world);
  EXPECT_FALSE(a->isFocused()) << "a newly focused field ends the edit before";
  EXPECT_EQ(ended, std::vector<std::string>{"A 12"});
  typing.Type("x");
  EXPECT_EQ(a->text(), "12");
  EXPECT_EQ(b->text(), "x");
  typing.Enter();
  EXPECT_FALSE(b->isFocused());
  // No Refresh has run since Enter, yet the key must already go nowhere. The same holds for the
  // backspaces below, which would otherwise delete the "x".
  typing.Type("y");
  EXPECT_EQ(b->text(), "x");
  for (int i = 0; i < 3; ++i) typing.Backspace();
  EXPECT_EQ(b->text(), "x");
}

}  // namespace
}  // namespace engine::ui
