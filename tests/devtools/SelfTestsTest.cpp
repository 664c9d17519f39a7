// The self-test scenes log exactly what a healthy registry and signal give; the pool demo
// retries an exhausted pool each frame; the developer utilities.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "devtools/AbstractBuildTaskList.h"
#include "devtools/AssertionUtils.h"
#include "devtools/DebugUtils.h"
#include "devtools/DeveloperScenes.h"
#include "devtools/GizmoUtils.h"
#include "devtools/MD5Utils.h"
#include "devtools/PoolInstanceBehaviour.h"
#include "devtools/RunTests.h"
#include "devtools/SignalsTest.h"
#include "devtools/SpawnerBehaviour.h"
#include "engine/Device.h"
#include "framework/LanternInjector.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class SelfTestsTest : public test::TestWorld {
 protected:
  // The injector is one shared instance, so it is reset before and after each test to keep
  // bindings from passing between them. The scenes must be registered before a test can load them
  // by name.
  SelfTestsTest() {
    LanternInjector::the().Reset();
    DeveloperScenes::Register(world);
  }
  ~SelfTestsTest() override { LanternInjector::the().Reset(); }
  // Keeps information lines only, so warnings and errors do not show up in these comparisons and
  // need a check of their own.
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> out;
    for (auto& [type, line] : log.lines)
      if (type == engine::LogType::Info) out.push_back(line);
    return out;
  }
  // The lines as the log writes them: a line repeated in a row once, then its count.
  static std::vector<std::string> Folded(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size();) {
      // The length of the run starting at i. For a, a, a, b the result is "a", "a (repeated 2 more
      // times)", "b"; a pair gives "1 more time".
      size_t n = 1;
      while (i + n < lines.size() && lines[i + n] == lines[i]) ++n;
      out.push_back(lines[i]);
      if (n > 1)
        out.push_back(lines[i] + " (repeated " + std::to_string(n - 1) + " more time" + (n == 2 ? "" : "s") + ")");
      // Skips the whole run; n is at least 1, so the loop ends.
      i += n;
    }
    return out;
  }
};

TEST_F(SelfTestsTest, SignalSelfTestLogsExactlyTheExpectedLines) {
  ASSERT_TRUE(world.scenes().LoadScene(DeveloperScenes::kSignalSelfTest));
  Run(3);
  EXPECT_EQ(InfoLines(), SignalsTest::ExpectedLines());
}

TEST_F(SelfTestsTest, RegistrySelfTestLogsExactlyTheExpectedLines) {
  ASSERT_TRUE(world.scenes().LoadScene(DeveloperScenes::kRegistrySelfTest));
  Run(3);
  EXPECT_EQ(InfoLines(), Folded(RunTests::ExpectedStartLines()));
  RunSeconds(1.2f);
  // Start and timed lines are joined before folding, because equal lines on either side of the
  // seam form one run in the log.
  std::vector<std::string> expected = RunTests::ExpectedStartLines();
  for (auto& line : RunTests::ExpectedTimedLines()) expected.push_back(line);
  engine::Log::FlushRepeats();  // the last line's repeat is counted
  EXPECT_EQ(InfoLines(), Folded(expected));
  EXPECT_EQ(log.Errors(), 0u);
}

TEST_F(SelfTestsTest, SpawnerRetriesAnExhaustedPoolEveryFrame) {
  // The pool's factory builds members that carry a PoolInstanceBehaviour, and its limit of 1 means
  // a single spawn exhausts it.
  engine::GameObject* spawner = world.CreateObject("Spawner");
  auto* pool = spawner->AddComponent<LanternPool>(
      [this] {
        engine::GameObject* go = world.CreateObject("Member");
        go->AddComponent<PoolInstanceBehaviour>();
        return go;
      },
      1);
  auto* s = spawner->AddComponent<SpawnerBehaviour>();
  s->pool = pool;
  s->spawnTime = 0.1f;
  s->velocity = {1, 2, 3};
  Run(4);  // 0.133 s: the one member goes out
  // Fatal on failure, since the next line takes the first pool object.
  ASSERT_EQ(pool->MemberCount(), 1);
  PoolInstance* member = pool->poolObjects[0].get();
  EXPECT_TRUE(member->gameObject()->activeSelf());
  EXPECT_EQ(member->GetComponent<PoolInstanceBehaviour>()->velocity, (engine::Vec3{1, 2, 3}));
  const float afterFirst = s->timer;
  Run(10);  // exhausted: the timer keeps growing and each frame tries again
  // Ten frames add about 0.33 s, so growth above 0.3 shows that a failed attempt does not reset
  // the timer.
  EXPECT_GT(s->timer, afterFirst + 0.3f);
  EXPECT_EQ(pool->MemberCount(), 1);
  // Deactivating the member is all it takes to return it; there is no separate release call.
  member->gameObject()->SetActive(false);  // back to the pool
  Step();
  EXPECT_TRUE(member->gameObject()->activeSelf());
  // Without a reset the timer would now stand about 0.37 s above afterFirst, so this shows that a
  // successful spawn brings it down again.
  EXPECT_LT(s->timer, afterFirst + 0.3f);
}

// The lengths matter as well as the digests: 62 characters plus MD5's padding byte and 8-byte
// length exceed one 64-byte block, and the 80 digits exceed a block by themselves.
TEST(DeveloperUtilsTest, Md5MatchesTheRfcVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  for (auto [input, digest] : cases) EXPECT_EQ(MD5Utils::GetMD5StringHash(input), digest) << input;
}

TEST(DeveloperUtilsTest, ParentClassAndLineFromEitherSeparator) {
  struct Case {
    std::string trace;
    bool ok;
    std::string className;
    int line;
  };
  // The place is read from the second-to-last line. In the second trace the closing newline leaves
  // an empty last line, which makes the Foo line second to last. A line number that is not
  // numeric, such as x, fails the whole parse.
  const Case cases[] = {
      {"Top ()\nFoo:Bar () (at Assets\\Scripts\\Foo.cs:42)\nLast ()", true, "Foo", 42},
      {"Top ()\nFoo:Bar () (at src/game/Foo.cpp:7)\n", true, "Foo", 7},
      {"Foo:Bar () (at src/game/Foo.cpp:7)", false, "", 0},  // one line: no second-to-last
      {"no separators here\nend", false, "", 0},
      {"(at a/B.cs:x)\nend", false, "", 0},
      {"", false, "", 0}};
  for (const Case& c : cases) {
    // Starting from "stale" and -1 shows that a failed parse clears both outputs and does not
    // leave the caller's old values.
    std::string name = "stale";
    int line = -1;
    EXPECT_EQ(DebugUtils::GetParentClassAndLine(c.trace, name, line), c.ok) << c.trace;
    EXPECT_EQ(name, c.className) << c.trace;
    EXPECT_EQ(line, c.line) << c.trace;
  }
  std::string name;
  int line = 0;
  // Must stay directly above the call, since it works out that call's line as its own plus one.
  const int here = __LINE__ + 1;
  DebugUtils::GetParentClassAndLine(name, line);
  // The name comes from the source file, not from the test suite, which is DeveloperUtilsTest
  // here. Renaming the file would break this.
  EXPECT_EQ(name, "SelfTestsTest");
  EXPECT_EQ(line, here);
}

TEST(DeveloperUtilsTest, ArrayEqualityAndFactionColours) {
  const std::array<int, 2> a{1, 2};
  const std::array<int, 3> b{1, 2, 3};
  const std::array<int, 3> c{1, 2, 4};
  // The first two elements agree, so only the length check can tell these apart; the next pair
  // differs only in its last element.
  EXPECT_FALSE(AssertionUtils::CheckArrayEquality<int>(a, b));
  EXPECT_FALSE(AssertionUtils::CheckArrayEquality<int>(b, c));
  EXPECT_TRUE(AssertionUtils::CheckArrayEquality<int>(b, b));
  // Two empty spans count as equal.
  EXPECT_TRUE(AssertionUtils::CheckArrayEquality<int>(std::span<const int>{}, std::span<const int>{}));

  // Faction value 9 matches none of the named factions and must give white.
  const std::pair<Faction, engine::Color> colours[] = {{Faction::Roman, {0.7f, 0.027f, 0.039f, 1}},
                                                       {Faction::Italian, {0.078f, 0.341f, 0.62f, 1}},
                                                       {Faction::Gallic, {0.141f, 0.643f, 0.239f, 1}},
                                                       {Faction::Iberian, {0.776f, 0.757f, 0.757f, 1}},
                                                       {Faction::Carthaginian, {0.89f, 0.565f, 0.071f, 1}},
                                                       {static_cast<Faction>(9), {1, 1, 1, 1}}};
  for (auto [f, colour] : colours) EXPECT_EQ(GizmoUtils::GetFactionColor(f), colour) << static_cast<int>(f);

  engine::Device::Info().appVersion = "1.3.80";
  // The version is split at the dots and its parts stay strings, in order.
  EXPECT_EQ(AbstractBuildTaskList::GetVersionNumbers(), (std::vector<std::string>{"1", "3", "80"}));
  // Device information is shared state, so the changed version is undone for the tests that
  // follow.
  engine::Device::Reset();
}

}  // namespace
}  // namespace castra
