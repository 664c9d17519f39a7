/*
 * Runs the static Localization tables against small JSON files that the fixture writes to a
 * temporary folder. The tests follow a text from key to language table, then to the English table,
 * then to the key itself, and check what gets logged on the way. Localization and Paths keep their
 * state between tests, so the fixture resets them on both sides. The last test leaves the fixture
 * out and reads the shipped English table instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Paths.h"
#include "engine/i18n/Localization.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Tables in a folder of its own.
class LocalisationTest : public castra::test::TestWorld {
 protected:
  LocalisationTest() {
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("castra-l10n-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "Localization");
    Write("English", R"({"NORMAL/wave": "Wave {0} of {1}", "NORMAL/cancel": "Cancel", "MAP": {"city": "City"}})");
    // Latin lacks NORMAL/cancel on purpose, to force the fall back to English, and gives
    // NORMAL/bad a number where a text belongs.
    Write("Latin", R"({"NORMAL/wave": "Unda {0}", "NORMAL/bad": 3})");
    Write("Broken", R"({"NORMAL/wave": )");
    Write("Languages", R"({"en": "English", "la": "Latin", "xx": "Missing"})");
    Paths::SetResourceFolder(dir_.string());
    // Comes after the files are written and the folder is set, so that the next lookup starts from
    // these tables.
    Localization::Reset();
  }
  ~LocalisationTest() override {
    Localization::Reset();
    Paths::SetResourceFolder("");
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "Localization" / (name + ".json")) << text;
  }
  int LinesWith(const std::string& s) {
    int n = 0;
    for (auto& l : log.lines) n += l.second.find(s) != std::string::npos;
    return n;
  }
  std::filesystem::path dir_;
};

TEST_F(LocalisationTest, LooksUpAndSubstitutes) {
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Localization::Get("NORMAL/cancel"), "Cancel");
  EXPECT_EQ(Localization::Get("MAP/city"), "City");  // nested sections read too
  EXPECT_EQ(Localization::Get("NORMAL/wave", {"3", "10"}), "Wave 3 of 10");
  EXPECT_EQ(Localization::Get("NORMAL/wave", {"3"}), "Wave 3 of {1}");  // a missing argument stays
  // A placeholder may repeat; a brace pair without a number and an unclosed brace are copied as
  // they stand.
  EXPECT_EQ(Localization::Format("{0}{0} {x} {", {"a"}), "aa {x} {");
}

TEST_F(LocalisationTest, AMissingKeyIsItselfWithOneLine) {
  EXPECT_EQ(Localization::Get("NORMAL/nothing"), "NORMAL/nothing");
  EXPECT_EQ(Localization::Get("NORMAL/nothing"), "NORMAL/nothing");
  EXPECT_EQ(LinesWith("NORMAL/nothing"), 1);
  EXPECT_FALSE(Localization::Has("NORMAL/nothing"));
}

TEST_F(LocalisationTest, LanguagesFallBackToEnglish) {
  std::vector<std::string> changes;
  int id = Localization::AddLanguageChangedListener([&](const std::string& l) { changes.push_back(l); });
  EXPECT_EQ(Localization::SetLanguage("la"), "Latin");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "la");
  EXPECT_EQ(Localization::Get("NORMAL/wave", {"4"}), "Unda 4");
  // Missing in Latin: the English text, logged once.
  EXPECT_EQ(Localization::Get("NORMAL/cancel"), "Cancel");
  EXPECT_EQ(Localization::Get("NORMAL/cancel"), "Cancel");
  EXPECT_EQ(LinesWith("NORMAL/cancel"), 1);
  EXPECT_EQ(LinesWith("NORMAL/bad"), 1);  // a value that is not a text is left out, named
  EXPECT_EQ(Localization::SetLanguage("Latin"), "Latin");  // the same: no signal

  // A malformed table, an absent one, and a name that reaches out of the folder.
  EXPECT_EQ(Localization::SetLanguage("Broken"), "English");
  // Back to Latin first, so that the fall back for the absent table is a real change and is
  // signalled.
  EXPECT_EQ(Localization::SetLanguage("la"), "Latin");
  EXPECT_EQ(Localization::SetLanguage("xx"), "English");
  EXPECT_EQ(Localization::SetLanguage("../Localization/Latin"), "English");
  EXPECT_GE(LinesWith("Broken.json"), 1);
  EXPECT_EQ(Localization::Get("NORMAL/cancel"), "Cancel");
  Localization::RemoveLanguageChangedListener(id);
  Localization::SetLanguage("la");
  // The second Latin and the last fall back change nothing and give no signal; the final switch
  // comes after the listener is removed.
  EXPECT_EQ(changes, (std::vector<std::string>{"Latin", "English", "Latin", "English"}));
}

TEST_F(LocalisationTest, NoEnglishTableStillAnswersWithKeys) {
  std::filesystem::remove(dir_ / "Localization" / "English.json");
  Localization::Reset();
  EXPECT_EQ(Localization::Get("NORMAL/cancel"), "NORMAL/cancel");
  EXPECT_EQ(LinesWith("no table for English"), 1);
}

// The shipped English table is well formed and holds the keys the interface uses.
TEST(ShippedLocalisationTest, EnglishTableLoads) {
  castra::test::LogCapture log;
  Localization::Reset();
  EXPECT_EQ(Localization::Get("NORMAL/cancel"), "Cancel");
  EXPECT_TRUE(Localization::Has("INTERNET/required"));
  EXPECT_TRUE(Localization::Has("TAVERN/ui_reset_confirm"));
  EXPECT_EQ(log.Errors(), 0u);
  Localization::Reset();
}

}  // namespace
