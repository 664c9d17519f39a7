#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Paths.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class SettingsFile : public test::TestWorld {
 protected:
  SettingsFile() {
    dir = std::filesystem::temp_directory_path() / ("castra-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    previous = engine::Paths::DataFolder();
    engine::Paths::SetDataFolder(dir.string());
    engine::Settings::Reload();
  }
  ~SettingsFile() override {
    ::unsetenv("CASTRA_TIME_SERVER");
    engine::Paths::SetDataFolder(previous);
    engine::Settings::Reload();
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& text) {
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
  EXPECT_FALSE(engine::Settings::Get("nested"));
  ::setenv("CASTRA_TIME_SERVER", "https://env.test", 1);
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
  EXPECT_EQ(engine::Settings::GetNumber("http_timeout_seconds", 10), 10);
}

TEST_F(SettingsFile, WriteKeepsTheOtherMembersAndNeverReplacesABrokenFile) {
  EXPECT_TRUE(engine::Settings::Write("analytics_api_key", "K1"));  // no file yet
  Write(R"({"time_server":"https://file.test","http_timeout_seconds":3})");
  EXPECT_TRUE(engine::Settings::Write("analytics_api_key", "K2"));
  EXPECT_EQ(engine::Settings::GetOr("analytics_api_key", ""), "K2");
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetOr("analytics_api_key", ""), "K2");
  EXPECT_EQ(engine::Settings::GetOr("time_server", ""), "https://file.test");
  EXPECT_EQ(engine::Settings::GetNumber("http_timeout_seconds", 0), 3);

  Write("{ not json");
  EXPECT_FALSE(engine::Settings::Write("analytics_api_key", "K3"));
  std::ifstream in(dir / "settings.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{ not json");
}

}  // namespace
}  // namespace castra
