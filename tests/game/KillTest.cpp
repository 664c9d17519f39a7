// The real game killed without warning keeps what it saved: the castra binary is run on a
// data folder, SIGKILLed at chosen moments, and the store is read back.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/Prefs.h"
#include "engine/data/Json.h"
#include "state/PrefsKeys.h"

namespace castra {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One castra process with its standard output read line by line.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const std::string& dataDir,
              const std::vector<std::string>& env = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      setenv("CASTRA_DATA_DIR", dataDir.c_str(), 1);
      for (const std::string& e : env) putenv(strdup(e.c_str()));
      std::vector<char*> argv;
      std::string binary = CASTRA_BINARY;
      argv.push_back(binary.data());
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
  }
  ~GameProcess() {
    Kill();
    if (fd_ >= 0) close(fd_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0 && fd_ >= 0; }

  // Complete lines that arrive before `deadline` (or, with `firstOnly`, as soon as there
  // is one); the rest waits for the next call.
  std::vector<std::string> ReadLinesUntil(Clock::time_point deadline, bool firstOnly = false) {
    std::vector<std::string> lines;
    while (fd_ >= 0 && !(firstOnly && !lines.empty())) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
      char buf[4096];
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) {
        eof_ = true;
        break;
      }
      pending_.append(buf, static_cast<size_t>(n));
      for (size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
        lines.push_back(pending_.substr(0, nl));
        pending_.erase(0, nl + 1);
      }
    }
    return lines;
  }

  // The first line within `seconds`, if any.
  std::optional<std::string> FirstLine(double seconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (Clock::now() < deadline && !eof_) {
      auto lines = ReadLinesUntil(deadline, true);
      if (!lines.empty()) return lines.front();
    }
    return std::nullopt;
  }

  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  // Waits for a normal end; the exit code, or -1.
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool eof_ = false;
  std::string pending_;
};

// A figure of the runner's JSON line, e.g. Field(line, "wave").
double Field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  if (at == std::string::npos) return -1;
  return std::strtod(line.c_str() + at + key.size(), nullptr);
}
bool Won(const std::string& line) { return line.find("\"outcome\":\"victory\"") != std::string::npos; }

struct Stored {
  int wave;
  float money;
  float playTime;
};

// Opens the store as the game does; a damaged one would be moved aside, which must not happen.
Stored ReadStore(const fs::path& dir) {
  EXPECT_TRUE(engine::Prefs::OpenFolder(dir.string()));
  Stored s{engine::Prefs::GetInt(keys::kPlayerWave, 1), engine::Prefs::GetFloat(keys::kPlayerMoney, 0),
           engine::Prefs::GetFloat(keys::kPlayTime, 0)};
  engine::Prefs::Close();
  engine::Prefs::UseMemoryStore();
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  return s;
}

// The sanitizer build's game plays a wave hundreds of times slower; the kill tests are
// about the store, so they run against the normal build's game only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSlowGame = true;
#else
constexpr bool kSlowGame = false;
#endif

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kSlowGame) GTEST_SKIP() << "the sanitizer build's game is too slow for a kill test";
  }
  KillTest() {
    dir_ = fs::temp_directory_path() /
           ("castra-kill-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~KillTest() override {
    engine::Prefs::UseMemoryStore();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(KillTest, AWonWaveSurvivesAKillWithinTheNextSecond) {
  std::mt19937 rng(20261226);
  for (int round = 0; round < 3; ++round) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    GameProcess game({"--headless", "--battle", "1", "--seed", "7", "--autoplay", "--play-on", "100000"},
                     dir_.string());
    ASSERT_TRUE(game.started());
    const auto line = game.FirstLine(120);
    ASSERT_TRUE(line) << "no report from the game";
    ASSERT_TRUE(Won(*line)) << *line;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 999)(rng)));
    game.Kill();

    // The game comes back up on the same folder and keeps what the win saved.
    GameProcess again({"--headless", "--frames", "5"}, dir_.string());
    ASSERT_TRUE(again.started());
    EXPECT_EQ(again.Wait(), 0);
    const Stored s = ReadStore(dir_);
    EXPECT_EQ(s.wave, 2) << *line;
    EXPECT_FLOAT_EQ(s.money, static_cast<float>(Field(*line, "money"))) << *line;
    EXPECT_GE(s.playTime, static_cast<float>(Field(*line, "play_time")) - 0.001f) << *line;
    EXPECT_GT(s.playTime, 0.0f);
  }
}

TEST_F(KillTest, KilledAtRandomMomentsOfASessionTheStoreOpensAndProgressNeverGoesBack) {
  std::mt19937 rng(7);
  int savedWave = 1;  // the furthest wave an outcome's save has reached
  int outcomes = 0;
  for (int run = 0; run < 50; ++run) {
    GameProcess game({"--headless", "--autoplay", "--accept-terms", "--seed", std::to_string(run), "--seconds", "1000000"},
                     dir_.string());
    ASSERT_TRUE(game.started());
    // Each line is printed after its outcome was saved.
    auto count = [&](const std::string& line) {
      const int wave = static_cast<int>(Field(line, "wave"));
      savedWave = std::max(savedWave, Won(line) ? wave + 1 : wave);
      ++outcomes;
    };
    // The first run plays on past its first outcome, however loaded the machine, so later
    // kills land after saved progress.
    if (run == 0)
      if (auto line = game.FirstLine(60)) count(*line);
    const auto killAt = Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 400)(rng));
    for (const std::string& line : game.ReadLinesUntil(killAt)) count(line);
    game.Kill();
    const Stored s = ReadStore(dir_);
    ASSERT_GE(s.wave, savedWave) << "after run " << run;
    EXPECT_GE(s.playTime, 0.0f);
  }
  EXPECT_GT(outcomes, 0) << "no outcome was reached in any run";
}

// The booted game (logo, splash, services) killed after a won wave keeps wave, money and
// play time; a fresh data folder on the same cloud folder then starts at the saved wave.
TEST_F(KillTest, ABootedSessionSurvivesAKillAndItsCloudCopyMovesToAFreshFolder) {
  const fs::path first = dir_ / "first", second = dir_ / "second", cloud = dir_ / "cloud";
  fs::create_directories(first);
  fs::create_directories(second);
  // A player past the tutorial: the autosave uploads only from tutorial step 26 on.
  ASSERT_TRUE(engine::Prefs::OpenFolder(first.string()));
  for (int i = 0; i < 28; ++i) engine::Prefs::SetInt(IndexedKey(keys::kTutorialStepPrefix, i), 1);
  engine::Prefs::Close();
  engine::Prefs::UseMemoryStore();
  const std::vector<std::string> env = {"CASTRA_CLOUD_FOLDER=" + cloud.string()};

  std::string won;
  {
    GameProcess game({"--headless", "--autoplay", "--accept-terms", "--seconds", "1000000"}, first.string(), env);
    ASSERT_TRUE(game.started());
    // Past the 90 s autosave interval, a won wave has also gone to the cloud.
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (won.empty() && Clock::now() < deadline)
      for (const std::string& line : game.ReadLinesUntil(Clock::now() + std::chrono::milliseconds(200)))
        if (Won(line) && Field(line, "play_time") > 100 && won.empty()) won = line;
    ASSERT_FALSE(won.empty()) << "no won wave after the autosave interval";
    game.Kill();
  }
  const int wave = static_cast<int>(Field(won, "wave")) + 1;
  {
    GameProcess again({"--headless", "--frames", "5"}, first.string(), env);
    EXPECT_EQ(again.Wait(), 0);
    const Stored s = ReadStore(first);
    EXPECT_GE(s.wave, wave) << won;
    EXPECT_GE(s.playTime, static_cast<float>(Field(won, "play_time")) - 0.001f) << won;
    EXPECT_GE(s.money, static_cast<float>(Field(won, "money"))) << won;  // kills since pay too
  }
  // The wave the cloud copy holds (the last autosave's).
  int cloudWave = 0;
  {
    auto text = engine::Files::Read((cloud / "castra_nv.snapshot").string());
    ASSERT_TRUE(text) << "nothing was saved to the cloud folder";
    auto snapshot = engine::JsonValue::Parse(*text);
    ASSERT_TRUE(snapshot);
    auto payload = engine::JsonValue::Parse((*snapshot)["data"].AsString());
    ASSERT_TRUE(payload);
    cloudWave = std::atoi((*payload)["playerWave"].AsString().c_str());
    EXPECT_GE(cloudWave, 2);
  }
  {
    GameProcess fresh({"--headless", "--accept-terms", "--frames", "600"}, second.string(), env);
    EXPECT_EQ(fresh.Wait(), 0);
    const Stored s = ReadStore(second);
    EXPECT_EQ(s.wave, cloudWave) << "the fresh folder did not start at the cloud copy's wave";
  }
}

}  // namespace
}  // namespace castra
