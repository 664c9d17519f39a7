/*
 * Exercises the engine's settings store against a real settings.json in a temporary folder. A
 * lookup takes the value set in the process first, then the environment, then the file, and falls
 * back on the caller's default. Writing a setting changes one member of the file on disk and
 * leaves the rest of its text alone. The store and the data folder are shared by the whole
 * process, so the fixture redirects them for each test and puts them back afterwards.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Paths.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// Owns the temporary folder for the length of one test. The tests reach the store through static
// calls, so whatever this changes would otherwise still hold for the next test in the process.
class SettingsFile : public test::TestWorld {
 protected:
  SettingsFile() {
    // The process id keeps test programs running side by side out of each other's folder. Tests in
    // one process reuse the same name, which works because the destructor removes the folder.
    dir = std::filesystem::temp_directory_path() / ("castra-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Must be read before the folder is switched, or the destructor would have nothing to go back
    // to.
    previous = engine::Paths::DataFolder();
    engine::Paths::SetDataFolder(dir.string());
    engine::Settings::Reload();
  }
  // The order matters: the variable and the folder are put back first, so that Reload sees the
  // surroundings from before the test, and the files go last, once the store no longer points at
  // them.
  ~SettingsFile() override {
    ::unsetenv("CASTRA_TIME_SERVER");
    engine::Paths::SetDataFolder(previous);
    engine::Settings::Reload();
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Reload opens the file.
    std::ofstream(dir / "settings.json") << text;
    engine::Settings::Reload();
  }
  std::filesystem::path dir;
  std::string previous;
};

TEST_F(SettingsFile, FileThenEnvironmentThenProcess) {
  Write(R"({"time_server":"https://file.test","http_timeout_seconds":3,"nested":{"a":1}})");
  EXPECT_EQ(engine::Settings::GetOr("time_server", ""), "https://file.test");
  EXPECT_EQ(engine::Settings::GetNumber("http_timeout_seconds", 10), 3);
  // A member holding an object is no single value, so it reads as absent.
  EXPECT_FALSE(engine::Settings::Get("nested"));
  ::setenv("CASTRA_TIME_SERVER", "https://env.test", 1);
  // No Reload comes between setenv and this lookup: a change in the environment shows at once.
  EXPECT_EQ(engine::Settings::GetOr("time_server", ""), "https://env.test");
  engine::Settings::Set("time_server", "https://set.test");
  EXPECT_EQ(engine::Settings::GetOr("time_server", ""), "https://set.test");
  EXPECT_FALSE(engine::Settings::Get("cloud_folder"));
}

TEST_F(SettingsFile, MalformedFileMeansNoSettings) {
  Write("{ not json");
  EXPECT_FALSE(engine::Settings::Get("time_server"));
  EXPECT_TRUE(log.Contains("not a JSON object"));
  Write(R"({"http_timeout_seconds":"soon"})");
  // The file parses this time, but "soon" is no number, so the caller's 10 comes back.
  EXPECT_EQ(engine::Settings::GetNumber("http_timeout_seconds", 10), 10);
}

TEST_F(SettingsFile, WriteKeepsTheOtherMembersAndNeverReplacesABrokenFile) {
  EXPECT_TRUE(engine::Settings::Write("analytics_api_key", "K1"));  // no file yet
  Write(R"({"time_server":"https://file.test","http_timeout_seconds":3})");
  EXPECT_TRUE(engine::Settings::Write("analytics_api_key", "K2"));
  // Read before any Reload, so Write must update the loaded settings as well as the file. The
  // lookups after the Reload show that the file has it too.
  EXPECT_EQ(engine::Settings::GetOr("analytics_api_key", ""), "K2");
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetOr("analytics_api_key", ""), "K2");
  EXPECT_EQ(engine::Settings::GetOr("time_server", ""), "https://file.test");
  EXPECT_EQ(engine::Settings::GetNumber("http_timeout_seconds", 0), 3);

  Write("{ not json");
  EXPECT_FALSE(engine::Settings::Write("analytics_api_key", "K3"));
  // Read past the settings store, to compare the bytes themselves with what was there before the
  // refused write.
  std::ifstream in(dir / "settings.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{ not json");
}

TEST_F(SettingsFile, ValuesOfTheWrongTypeOrRangeGiveTheDefaultWithALine) {
  // Each bad number fails in its own way against the range 0.1 to 3600: 1e30 is above it, -1 below
  // it, and the texts "inf" and "nan" name no finite value. The text "7" is accepted as 7.
  Write(R"({"cloud_folder":5,"ca_file":true,"http_timeout_seconds":1e30,"a":"inf","b":"nan","c":-1,"d":"7"})");
  EXPECT_EQ(engine::Settings::GetText("cloud_folder", "/data/cloud"), "/data/cloud");
  EXPECT_EQ(engine::Settings::GetText("ca_file", ""), "");
  EXPECT_TRUE(log.Contains("cloud_folder: expected a text"));
  for (const char* key : {"http_timeout_seconds", "a", "b", "c"}) {
    // Cleared for each key, so that the line found must come from this call.
    log.lines.clear();
    EXPECT_EQ(engine::Settings::GetNumber(key, 10, 0.1, 3600), 10) << key;
    EXPECT_TRUE(log.Contains(std::string(key) + ": expected a number")) << key;
  }
  EXPECT_EQ(engine::Settings::GetNumber("d", 10, 0.1, 3600), 7);
  // A text given by the environment or the process is a text, whatever it reads as.
  engine::Settings::Set("cloud_folder", "5");
  EXPECT_EQ(engine::Settings::GetText("cloud_folder", "/data/cloud"), "5");
}

// A write keeps every other member byte for byte: it neither copies a deep tree nor re-lays a
// large file, and a file nested past the reader's limit is refused, not rewritten.
TEST_F(SettingsFile, AWriteKeepsTheFileAsItWasAndRefusesOneNestedTooDeep) {
  for (const int depth : {20000, 100000}) {
    // Nothing but brackets: at depth 20000 the file is 8 + 40000 + 1 = 40009 bytes, and the size
    // check below expects that same figure after the refused write.
    const std::string deep = R"({"deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    Write(deep);
    EXPECT_FALSE(engine::Settings::Get("anything"));
    EXPECT_FALSE(engine::Settings::Write("analytics_api_key", "K1")) << depth;
    EXPECT_EQ(std::filesystem::file_size(dir / "settings.json"), deep.size()) << depth;
    EXPECT_TRUE(log.Contains("nested deeper than")) << depth;
  }

  std::string wide = "{\n";
  for (int i = 0; i < 100000; ++i) wide += "\"k" + std::to_string(i) + "\":\"v" + std::to_string(i) + "\",";
  // The 200 nested arrays stay within the reader's limit. The uneven spacing, such as the blank
  // before the last brace, is there to show up any re-laying of the text.
  wide += R"("nested":)" + std::string(200, '[') + std::string(200, ']') + ",\"time_server\": \"https://file.test\" }";
  Write(wide);
  // This key is new and is added at the end; the quote in its value has to be escaped. The next
  // write finds its key already there and replaces the value in place.
  ASSERT_TRUE(engine::Settings::Write("analytics_api_key", "K\"1"));
  ASSERT_TRUE(engine::Settings::Write("time_server", "https://other.test"));
  std::ifstream in(dir / "settings.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Everything up to the old time_server value, which neither write may alter.
  const std::string kept = wide.substr(0, wide.find("\"https://file.test\""));
  EXPECT_EQ(text.substr(0, kept.size()), kept);
  // The new value stands where the old one did, the added member follows after a comma, and the
  // original blank and brace still close the file.
  EXPECT_EQ(text.substr(kept.size()), "\"https://other.test\",\n  \"analytics_api_key\": \"K\\\"1\" }");
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetOr("k99999", ""), "v99999");
  EXPECT_EQ(engine::Settings::GetOr("analytics_api_key", ""), "K\"1");
  EXPECT_EQ(engine::Settings::GetOr("time_server", ""), "https://other.test");

  // With no member before it, the new one must go in without a leading comma, or the file would
  // not parse at the Reload.
  Write("{}");
  ASSERT_TRUE(engine::Settings::Write("analytics_api_key", "K2"));
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetOr("analytics_api_key", ""), "K2");
}

}  // namespace
}  // namespace castra
