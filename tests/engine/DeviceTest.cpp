// The desktop's device facts: an id per install kept in the data folder, the culture and
// language of the environment, and connectivity as the network calls find it.
#include "engine/Device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/FakeHttpBackend.h"
#include "engine/Http.h"
#include "engine/World.h"

namespace engine {
namespace {

// Gives each test a device in its reset state, an environment without locale variables and two
// empty install folders, then puts the process's own environment back.
class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() {
    Device::Reset();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to empty text, so the destructor
      // can restore either exactly.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
    // The process id keeps test processes running side by side out of each other's folders;
    // leftovers under the same name are removed first, so no old id file is found.
    folder = std::filesystem::temp_directory_path() / ("castra-device-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "a");
    std::filesystem::create_directories(folder / "b");
  }
  ~DeviceTest() override {
    // The saved values are matched by position, so this order must stay the same as the
    // constructor's.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (size_t i = 0; i < 3; ++i) {
      if (saved_[i]) ::setenv(names[i], saved_[i]->c_str(), 1);
      else ::unsetenv(names[i]);
    }
    std::filesystem::remove_all(folder);
    Device::Reset();
  }
  std::filesystem::path folder;

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(DeviceTest, EachInstallHasItsOwnIdKeptAcrossStarts) {
  Device::ReadDesktop((folder / "a").string());
  const std::string first = Device::Info().uniqueId;
  EXPECT_NE(first, DeviceInfo{}.uniqueId);
  EXPECT_EQ(first.size(), 32u);
  // Reset drops the id held in memory, so the equal id below can only come from what the first
  // read left in the folder.
  Device::Reset();
  Device::ReadDesktop((folder / "a").string());
  EXPECT_EQ(Device::Info().uniqueId, first);
  Device::ReadDesktop((folder / "b").string());
  EXPECT_NE(Device::Info().uniqueId, first);
  // A damaged id file is replaced by a new id.
  std::ofstream(folder / "a" / "device_id") << "../not an id";
  // The file's text must not be taken over as the id: the new one has the usual 32 characters and
  // differs from the first, as the old id cannot be recovered.
  Device::ReadDesktop((folder / "a").string());
  EXPECT_EQ(Device::Info().uniqueId.size(), 32u);
  EXPECT_NE(Device::Info().uniqueId, first);
}

TEST_F(DeviceTest, CultureAndLanguageComeFromTheEnvironment) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* culture;
    const char* language;
  };
  // LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset. The
  // encoding after a dot and the modifier after an at sign are dropped: "de_DE@euro" gives
  // "de-DE". A language without a known name still keeps its culture, as "fi" shows.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "en-US", "English"},  // nothing set: the defaults
      {nullptr, nullptr, "C.UTF-8", "en-US", "English"},
      {nullptr, nullptr, "es_ES.UTF-8", "es-ES", "Spanish"},
      {nullptr, "de_DE@euro", "es_ES.UTF-8", "de-DE", "German"},
      {"fr_CA.UTF-8", "de_DE", "es_ES", "fr-CA", "French"},
      {"", "", "pt_BR", "pt-BR", "Portuguese"},
      {nullptr, nullptr, "fi", "fi", "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang ? c.lang : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                 (c.lcAll ? c.lcAll : "-"));
    Device::Reset();
    // Variables that a row leaves null are unset, or the value of the row before would leak into
    // this one.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const char* values[] = {c.lcAll, c.lcMessages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) ::setenv(names[i], values[i], 1);
      else ::unsetenv(names[i]);
    }
    Device::ReadDesktop((folder / "a").string());
    EXPECT_EQ(Device::Info().culture, c.culture);
    EXPECT_EQ(Device::Info().systemLanguage, c.language);
  }
}

// The desktop's connectivity is what the last call found; a test's device keeps what the
// test set.
TEST_F(DeviceTest, ConnectivityFollowsTheLastNetworkCall) {
  World world;
  auto backend = std::make_unique<FakeHttpBackend>();
  // The world takes ownership of the backend; this plain pointer is for scripting answers while
  // the world lives.
  FakeHttpBackend* fake = backend.get();
  world.System<Http>().SetBackend(std::move(backend));
  fake->Fail("https://down.example", "could not connect");
  fake->Answer("https://up.example", 503, "busy");
  // One step is enough to deliver a fake answer, and connectivity is read only after the request
  // is done.
  auto call = [&](const std::string& url) {
    auto req = Http::Get(url);
    world.Step(1.0f / 30);
    EXPECT_TRUE(req->isDone());
    return Device::Info().connectivity;
  };
  // ReadDesktop has not run since the fixture's reset, so a failed call leaves the default in
  // place.
  EXPECT_EQ(call("https://down.example/t"), Connectivity::ViaLocalArea);  // not the desktop's
  Device::ReadDesktop((folder / "a").string());
  EXPECT_EQ(call("https://down.example/t"), Connectivity::NotReachable);
  // The refused address completes its request but leaves the earlier NotReachable as it was.
  EXPECT_EQ(call("ftp://up.example"), Connectivity::NotReachable);  // no call was made
  EXPECT_EQ(call("https://up.example/t"), Connectivity::ViaLocalArea);  // an answer, whatever its status
}

}  // namespace
}  // namespace engine
