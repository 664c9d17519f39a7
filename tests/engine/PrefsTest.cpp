// The preferences store on a real SQLite file: round trips, bad files, failed commits and
// a writer killed in the middle of saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

using engine::PrefKind;
using engine::Prefs;
namespace fs = std::filesystem;

namespace {

// Each instance owns a fresh folder and deletes it with everything inside on destruction, so no
// two tests or cases share a store file.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "castra-prefs-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated buffer
    // rather than the string's own const characters.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    path = mkdtemp(buf.data());
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string File() const { return path + "/prefs.sqlite3"; }
  // Lists the store files that were moved aside. SQLite's -wal and -shm companions are skipped, so
  // one moved store counts once.
  std::vector<std::string> Aside() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(path)) {
      std::string n = e.path().filename().string();
      if (n.find(".corrupt-") != std::string::npos && n.find("-wal") == std::string::npos &&
          n.find("-shm") == std::string::npos)
        out.push_back(e.path().string());
    }
    return out;
  }
  std::string path;
};

// Collects log messages for as long as it lives, with the echo switched off. The hook holds this
// object's address, so the object must stay where it was built until the destructor removes the
// hook.
struct Capture {
  Capture() {
    engine::Log::SetEcho(false);
    id = engine::Log::AddHook([this](engine::LogType, const std::string& m, const std::string&) { lines.push_back(m); });
  }
  ~Capture() {
    engine::Log::RemoveHook(id);
    engine::Log::SetEcho(true);
  }
  bool Contains(const std::string& s) const {
    for (auto& l : lines)
      if (l.find(s) != std::string::npos) return true;
    return false;
  }
  int id;
  std::vector<std::string> lines;
};

// Compares floats by bit pattern, because == calls 0.0 and -0.0 equal and NaN unequal to itself.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A raw connection for what the game never does itself: a foreign layout, a held lock,
// hand-made bad rows.
struct Raw {
  explicit Raw(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~Raw() { sqlite3_close(db); }
  // SQLite stops at the first failing statement, so true means the whole script ran.
  bool Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  sqlite3* db = nullptr;
};

// A valid store of our layout, written without the game, in the rollback-journal mode so the
// whole database is in one file.
void MakeHealthy(const std::string& file, int keys) {
  Raw r(file);
  r.Exec("PRAGMA journal_mode=DELETE");
  r.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
         "PRAGMA user_version=1;");
  // One transaction around the inserts gives a single commit instead of one per row.
  r.Exec("BEGIN");
  for (int i = 0; i < keys; ++i)
    r.Exec("INSERT INTO prefs VALUES('key_" + std::to_string(i) + "', 3, '" + std::string(200, 'x') + "')");
  r.Exec("COMMIT");
}

class PrefsFile : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the store has let go of the file by the time dir
  // deletes its folder.
  void TearDown() override { Prefs::UseMemoryStore(); }
  // Closing first makes the next reads come from the file, not from values still in memory. A
  // failed assertion here only leaves this helper; the calling test goes on.
  void Reopen() {
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFolder(dir.path));
  }
  TempDir dir;
  Capture log;
};

TEST_F(PrefsFile, ValuesSurviveCloseAndReopenBitForBit) {
  // The values sit at the edges of the format: 16777217 is 2^24 + 1, which a float cannot hold and
  // rounds to 16777216, and both zeros and NaN need the bit comparison below.
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     0.1f,
                                     1.0f / 3.0f,
                                     16777217.0f,
                                     -312618.5f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The explicit length 10 carries the string past its embedded null; built from the literal alone
  // it would end after "nul".
  const std::vector<std::string> strings = {"", "es", "a'b\"c", std::string("nul\0inside", 10), "é ü 中"};

  ASSERT_TRUE(Prefs::OpenFolder(dir.path));
  EXPECT_EQ(Prefs::FilePath(), dir.File());
  EXPECT_EQ(Prefs::Count(), 0u);
  for (size_t i = 0; i < floats.size(); ++i) Prefs::SetFloat("f_" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < ints.size(); ++i) Prefs::SetInt("i_" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < strings.size(); ++i) Prefs::SetString("s_" + std::to_string(i), strings[i]);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::PendingChanges(), 0u);
  Reopen();

  // 12 floats, 5 ints and 5 strings make 22 entries; the key prefixes keep equal indexes from
  // overwriting each other.
  EXPECT_EQ(Prefs::Count(), floats.size() + ints.size() + strings.size());
  for (size_t i = 0; i < floats.size(); ++i) {
    std::string k = "f_" + std::to_string(i);
    EXPECT_EQ(Prefs::KindOf(k), PrefKind::Float) << k;
    // The default 42 is not among the stored values, so a lost key cannot pass for a kept one.
    EXPECT_EQ(Bits(Prefs::GetFloat(k, 42.0f)), Bits(floats[i])) << k;
  }
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Prefs::GetInt("i_" + std::to_string(i), 42), ints[i]);
  for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(Prefs::GetString("s_" + std::to_string(i), "x"), strings[i]);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsFile, DeletesAndDeleteAllReachTheFile) {
  ASSERT_TRUE(Prefs::OpenFolder(dir.path));
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::SetInt("c", 3);
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteKey("b");
  Prefs::SetInt("c", 30);
  // Deleting a key that does not exist must not make the save below fail.
  Prefs::DeleteKey("never-there");
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_EQ(Prefs::GetInt("c"), 30);

  // DeleteAll and the sets after it are one change set.
  Prefs::DeleteAll();
  Prefs::SetString("d", "after");
  EXPECT_EQ(Prefs::Count(), 1u);
  // The save has to apply the clearing before the new set: the other way round "d" would be lost,
  // and without the clearing "a" and "c" would come back.
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::Count(), 1u);
  EXPECT_EQ(Prefs::GetString("d"), "after");
}

TEST_F(PrefsFile, ReadingWithAnotherTypeGivesTheDefault) {
  ASSERT_TRUE(Prefs::OpenFolder(dir.path));
  Prefs::SetFloat("money", 12.5f);
  Prefs::SetInt("wave", 7);
  Prefs::SetString("lang", "de");
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  // Getters do not convert: 12.5 read as an int gives the default -3, not 12.
  EXPECT_EQ(Prefs::GetInt("money", -3), -3);
  EXPECT_EQ(Prefs::GetString("money", "none"), "none");
  EXPECT_EQ(Prefs::GetFloat("wave", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetInt("lang", 9), 9);
  EXPECT_EQ(Prefs::GetFloat("money"), 12.5f);
  // Writing another type replaces the entry, in the file too.
  Prefs::SetInt("money", 5);
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::KindOf("money"), PrefKind::Int);
  EXPECT_EQ(Prefs::GetFloat("money", 1.0f), 1.0f);
}

TEST_F(PrefsFile, MissingFileStartsEmptyAndDefaultFolderFollowsTheEnvironment) {
  // Three folder levels are missing here, and opening has to create them all.
  std::string sub = dir.path + "/not/yet/there";
  ASSERT_TRUE(Prefs::OpenFolder(sub));
  EXPECT_EQ(Prefs::Count(), 0u);
  EXPECT_TRUE(fs::exists(sub + "/prefs.sqlite3"));
  Prefs::Close();

  engine::Paths::SetDataFolder("");
  setenv("CASTRA_DATA_DIR", dir.path.c_str(), 1);
  ASSERT_TRUE(Prefs::OpenDefault());
  EXPECT_EQ(Prefs::FilePath(), dir.File());
  // The environment belongs to the whole process, so the variable is removed before later tests
  // run.
  unsetenv("CASTRA_DATA_DIR");
  EXPECT_TRUE(log.lines.empty());
}

// Each way a file can be unreadable: it is moved aside untouched, the game starts empty,
// and the fresh store works.
TEST_F(PrefsFile, UnreadableFilesAreMovedAsideAndTheGameStartsFresh) {
  // The lambdas capture nothing, which lets them convert to this plain function pointer; the file
  // path is all they get.
  struct Case {
    const char* name;
    void (*make)(const std::string& file);
  };
  const std::vector<Case> cases = {
      {"plain text", [](const std::string& f) { WriteFile(f, "this is not a database at all, just some words\n"); }},
      {"random bytes", [](const std::string& f) {
         std::string b(8192, '\0');
         // A fixed seed gives the same bytes on every run.
         std::mt19937 g(7);
         for (auto& c : b) c = static_cast<char>(g());
         WriteFile(f, b);
       }},
      {"foreign layout", [](const std::string& f) {
         Raw r(f);
         r.Exec("CREATE TABLE scores(name TEXT, points INTEGER)");
       }},
      {"our version, table missing", [](const std::string& f) {
         Raw r(f);
         r.Exec("CREATE TABLE other(x); PRAGMA user_version=1;");
       }},
      {"newer layout version", [](const std::string& f) {
         // The rows and table are sound; only the version, 2 instead of 1, makes this file
         // unacceptable.
         MakeHealthy(f, 3);
         Raw r(f);
         r.Exec("PRAGMA user_version=2");
       }},
      {"truncated", [](const std::string& f) {
         MakeHealthy(f, 400);
         // The kept half still begins with a valid SQLite header, so the first bytes alone do not
         // give the damage away.
         std::string b = ReadFile(f);
         WriteFile(f, b.substr(0, b.size() / 2));
       }},
      {"damaged pages", [](const std::string& f) {
         MakeHealthy(f, 400);
         std::string b = ReadFile(f);
         // Overwrites bytes 8192 to 24575 and leaves the start intact. The 400 values of 200
         // characters take at least 80,000 bytes, so the range lies well inside the file.
         for (size_t i = 4096 * 2; i < 4096 * 6 && i < b.size(); ++i) b[i] = static_cast<char>(0xA5);
         WriteFile(f, b);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    c.make(d.File());
    // Read before the store opens the file, to compare with the moved copy later.
    std::string original = ReadFile(d.File());
    // Otherwise the previous case's message would satisfy the check below.
    log.lines.clear();

    EXPECT_TRUE(Prefs::OpenFolder(d.path));
    EXPECT_EQ(Prefs::Count(), 0u);
    EXPECT_TRUE(log.Contains("moved it to"));
    auto aside = d.Aside();
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of a failure message.
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the moved file was changed";

    Prefs::SetInt("fresh", 1);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFolder(d.path));
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    // Still one: the fresh store was accepted on the second open and not moved aside as well.
    EXPECT_EQ(d.Aside().size(), 1u);
    // Lets go of the file before d deletes the folder at the end of this pass.
    Prefs::UseMemoryStore();
  }
}

TEST_F(PrefsFile, BadRowsReadAsAbsentAndStayInTheFile) {
  ASSERT_TRUE(Prefs::OpenFolder(dir.path));
  Prefs::SetInt("good", 4);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();
  {
    Raw r(dir.File());
    ASSERT_TRUE(r.Exec("INSERT INTO prefs VALUES('textAsInt', 1, 'twelve')"));
    // 4294967296 is 2^32. Cut to 32 bits it would read as 0, so the range has to be checked before
    // narrowing.
    ASSERT_TRUE(r.Exec("INSERT INTO prefs VALUES('tooBig', 1, 4294967296)"));
    // A plain REAL under the float kind counts as bad too, as the count of 1 below shows.
    ASSERT_TRUE(r.Exec("INSERT INTO prefs VALUES('realAsFloat', 2, 1.5)"));
    ASSERT_TRUE(r.Exec("INSERT INTO prefs VALUES('unknownKind', 9, 1)"));
    ASSERT_TRUE(r.Exec("INSERT INTO prefs VALUES('nullValue', 3, NULL)"));
  }
  ASSERT_TRUE(Prefs::OpenFolder(dir.path));
  EXPECT_EQ(Prefs::Count(), 1u);
  EXPECT_EQ(Prefs::GetInt("good"), 4);
  EXPECT_EQ(Prefs::GetInt("textAsInt", -1), -1);
  EXPECT_FALSE(Prefs::HasKey("tooBig"));
  EXPECT_TRUE(log.Contains("textAsInt"));
  // Bad rows cost only themselves; the file as a whole stays in use.
  EXPECT_TRUE(dir.Aside().empty());
  Prefs::SetInt("tooBig", 5);  // writing a key replaces its bad row
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();
  Raw r(dir.File());
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(r.db, "SELECT count(*) FROM prefs", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // One good row plus five bad ones. Setting "tooBig" replaced its row, so the count stays at 6,
  // and loading did not purge the other four.
  EXPECT_EQ(sqlite3_column_int(st, 0), 6);
  // The statement must be finalized before r closes, since sqlite3_close refuses while one is
  // still open.
  sqlite3_finalize(st);
}

TEST_F(PrefsFile, AFailedCommitKeepsEveryChangePending) {
  ASSERT_TRUE(Prefs::OpenFolder(dir.path));
  Prefs::SetInt("kept", 1);
  ASSERT_TRUE(Prefs::Save());
  {
    Raw other(dir.File());
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nobody yet.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another writer holds the file
    Prefs::SetInt("a", 2);
    Prefs::DeleteKey("kept");
    EXPECT_FALSE(Prefs::Save());
    // The set of "a" and the deletion of "kept" are the two changes; a failed save drops neither.
    EXPECT_EQ(Prefs::PendingChanges(), 2u);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.Contains("save failed"));
    other.Exec("ROLLBACK");
  }
  // With the lock released, the same pending changes go through without being set again.
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::PendingChanges(), 0u);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
  EXPECT_FALSE(Prefs::HasKey("kept"));
}

TEST_F(PrefsFile, AFolderThatCannotBeUsedKeepsTheGameInMemory) {
  // A regular file in the middle of the path makes it impossible to create the folder below it.
  WriteFile(dir.path + "/blocker", "a file where a folder should be");
  EXPECT_FALSE(Prefs::OpenFolder(dir.path + "/blocker/sub"));
  Prefs::SetInt("x", 3);
  EXPECT_EQ(Prefs::GetInt("x"), 3);
  // Unlike the memory store chosen on purpose, where saving succeeds, this fallback reports
  // failure and keeps the change pending.
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(Prefs::PendingChanges(), 1u);
  EXPECT_TRUE(ReadFile(dir.path + "/blocker") == "a file where a folder should be");
}

TEST(PrefsMemory, MemoryStoreKeepsValuesWithoutAFile) {
  Prefs::UseMemoryStore();
  EXPECT_EQ(Prefs::FilePath(), "");
  Prefs::SetFloat("f", 0.25f);
  EXPECT_EQ(Prefs::PendingChanges(), 1u);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::PendingChanges(), 0u);
  EXPECT_EQ(Prefs::GetFloat("f"), 0.25f);
  // Choosing the memory store again starts an empty one, even when it was already in use.
  Prefs::UseMemoryStore();
  EXPECT_EQ(Prefs::Count(), 0u);
}

// A child saves groups of keys in a loop and is killed at random moments. Every time, the
// file must open cleanly and each group must hold one save's values throughout.
TEST_F(PrefsFile, AWriterKilledWhileSavingLeavesWholeSaves) {
  constexpr int kKeys = 60;
  Prefs::UseMemoryStore();  // nothing of SQLite open across fork
  std::mt19937 rng(2024);
  // Below the default 0 read for "iteration", so a first child killed before any save still passes
  // the comparison.
  int lastSeen = -1;
  for (int round = 0; round < 25; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      engine::Log::SetEcho(false);
      // The child leaves only through _exit or the kill. A normal return would run the destructors
      // and delete the folder the parent is still using.
      if (!Prefs::OpenFolder(dir.path)) _exit(3);
      // Continues from the last saved number, so values grow across rounds and a lost save would
      // show as a step back.
      int n = Prefs::GetInt("iteration", 0);
      for (;;) {
        ++n;
        Prefs::SetInt("iteration", n);
        for (int k = 0; k < kKeys; ++k) {
          Prefs::SetInt("int_" + std::to_string(k), n);
          Prefs::SetFloat("float_" + std::to_string(k), static_cast<float>(n) * 0.5f);
          // Length follows the iteration and letter follows the key: n = 53 and k = 27 give "bbb".
          // A mix of two saves would therefore show in the text as well.
          Prefs::SetString("text_" + std::to_string(k), std::string(static_cast<size_t>(n % 50), 'a' + k % 26));
        }
        // Every seventh save also carries a deletion, of a key set moments before in the same
        // change set; the next iteration sets it again.
        if (n % 7 == 0) Prefs::DeleteKey("int_3");
        if (!Prefs::Save()) _exit(4);
      }
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(1000, 30000)(rng)));
    // SIGKILL cannot be caught, so the child gets no chance to finish or clean up.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before opening the store
    // here.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);

    ASSERT_TRUE(Prefs::OpenFolder(dir.path));
    EXPECT_TRUE(dir.Aside().empty()) << "round " << round;
    int n = Prefs::GetInt("iteration", 0);
    // Equal is allowed, since a child may die before its first commit; a smaller number would mean
    // a finished save was lost.
    EXPECT_GE(n, lastSeen);
    lastSeen = n;
    if (n > 0) {
      for (int k = 0; k < kKeys; ++k) {
        std::string s = std::to_string(k);
        // With n = 14, for example, the save deleted "int_3", so its absence is the right state
        // and a value would be left over from another save.
        if (k == 3 && n % 7 == 0) {
          EXPECT_FALSE(Prefs::HasKey("int_3"));
        } else {
          EXPECT_EQ(Prefs::GetInt("int_" + s, -1), n) << "round " << round << " key " << k;
        }
        EXPECT_EQ(Prefs::GetFloat("float_" + s, -1.0f), static_cast<float>(n) * 0.5f);
        EXPECT_EQ(Prefs::GetString("text_" + s, "?"), std::string(static_cast<size_t>(n % 50), 'a' + k % 26));
      }
    }
    Prefs::UseMemoryStore();
  }
  // Without a single finished save the group checks above would all have been skipped and the test
  // would prove nothing.
  EXPECT_GT(lastSeen, 0);
}

}  // namespace
