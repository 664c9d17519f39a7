// A player's build carries none of the developer tools: no developer class or command
// name in the binary, the developer scenes unknown to --scene, the function keys inert.
// A developer build has all three.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Plugins.h"
#include "engine/input/Input.h"
#include "game/GameSetup.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

#ifdef CASTRA_DEVTOOLS_BUILD
// Lets the same tests run in both kinds of build: the checks below compare against this constant,
// so their expectation flips with the build.
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

// Runs the game through the shell with a temporary data folder, so the player's own saves are not
// touched. The exit code is kept in rc before the folder is removed, because rm would replace it.
// Returns -1 when the shell did not exit normally.
int RunCastra(const std::string& arguments) {
  const std::string command = std::string("d=$(mktemp -d); CASTRA_DATA_DIR=$d ") + CASTRA_EXE + " " + arguments +
                              " >/dev/null 2>&1; rc=$?; rm -rf \"$d\"; exit $rc";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DeveloperBuildTest, TheBinaryNamesNoDeveloperClassOrCommand) {
  std::ifstream in(CASTRA_EXE, std::ios::binary);
  ASSERT_TRUE(in);
  const std::string binary((std::istreambuf_iterator<char>(in)), {});
  // Each name is searched for without its terminating zero, so it also matches inside a longer
  // symbol. A developer build must contain every one of them, which exposes a misspelled or
  // renamed entry that would pass unnoticed in a player's build.
  for (const char* name : {"CMD_", "LanternReporter", "DebugCommanderBehaviour", "DebugLanternSignal", "DeveloperTools",
                           "DebugGameplayCommand", "RegistrySelfTest"})
    EXPECT_EQ(std::search(binary.begin(), binary.end(), std::boyer_moore_horspool_searcher(name, name + std::strlen(name))) !=
                  binary.end(),
              kDeveloperBuild)
        << name;
}

TEST(DeveloperBuildTest, TheDeveloperScenesAreKnownOnlyToADeveloperBuild) {
  for (const char* scene : {"RegistrySelfTest", "SignalSelfTest", "PoolDemo", "ServicesDemo", "LogoDemo"})
    EXPECT_EQ(RunCastra(std::string("--headless --frames 3 --scene ") + scene), kDeveloperBuild ? 0 : 1) << scene;
  // An ordinary scene must run in both builds. This shows that the exit code 1 above comes from
  // the scene's name and not from a game that cannot start at all.
  EXPECT_EQ(RunCastra("--headless --frames 3 --scene MainScene"), 0);
}

class DeveloperKeysTest : public test::TestWorld {};

TEST_F(DeveloperKeysTest, TheFunctionKeysOpenSomethingOnlyInADeveloperBuild) {
  SetUpGame(world);
  engine::Plugins::SetUpAll(world);
  EXPECT_EQ(engine::Plugins::Names().empty(), !kDeveloperBuild);
  Step();
  // Counts the objects that are active together with their parents; empty entries in the world's
  // list are skipped.
  auto activeObjects = [this] {
    size_t n = 0;
    for (engine::GameObject* go : world.objects()) n += go && go->activeInHierarchy();
    return n;
  };
  const size_t before = activeObjects();
  for (engine::Key key : {engine::Key::F1, engine::Key::F2, engine::Key::F3}) engine::Input::InjectKey(key);
  Step();
  Step();
  EXPECT_EQ(activeObjects() > before, kDeveloperBuild);
}

}  // namespace
}  // namespace castra
