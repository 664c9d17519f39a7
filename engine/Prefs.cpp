#include "engine/Prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <variant>

#include "engine/Log.h"
#include "engine/Paths.h"

// Memory is the truth while the game runs; the file is a copy brought up to date by Save.
// Pending changes are kept as the set of keys touched since the last good commit (plus a
// flag for DeleteAll), so a commit writes each key's current value or deletes it, and a
// failed commit simply leaves the set as it was.
//
// File layout: one table `prefs(key, kind, value)`, user_version 1. Floats are stored as
// their 32-bit pattern in an integer: SQLite's REAL would turn NaN into NULL and may lose
// the sign of -0, and the game's numbers must come back bit for bit.
namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

constexpr int kSchemaVersion = 1;
constexpr const char* kFileName = "prefs.sqlite3";
// Another process holding the file (a second copy of the game) must not stall a frame long.
constexpr int kBusyTimeoutMs = 200;
enum Kind : int { kKindInt = 1, kKindFloat = 2, kKindString = 3 };

struct Store {
  std::map<std::string, Value, std::less<>> values;
  std::set<std::string, std::less<>> pendingKeys;
  bool clearAll = false;

  std::string path;  // empty: memory store
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  bool failing = false;  // the last Save failed; logged once until one succeeds
  int holds = 0;         // open Prefs::Hold scopes
};

Store& S() {
  static Store s;
  return s;
}

void MarkPending(std::string_view key) { S().pendingKeys.emplace(key); }

std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void CloseDb(Store& s) {
  if (s.put) sqlite3_finalize(s.put);
  if (s.del) sqlite3_finalize(s.del);
  if (s.db) sqlite3_close_v2(s.db);
  s.put = s.del = nullptr;
  s.db = nullptr;
}

// How an open attempt ended. Only a file that is plainly not ours (not a database, damaged,
// or of another layout) is moved aside; a file we merely cannot reach is left alone.
enum class OpenResult { Ok, Corrupt, Unavailable };

bool IsCorruptCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Timestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames `path` (and its write-ahead log, which belongs with it) to a free name with a
// time stamp; true when the original name is free afterwards.
bool MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string base = path + ".corrupt-" + Timestamp();
  std::string target = base;
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("PREFS - can't move the unreadable store " + path + " aside: " + ec.message() +
               "; it is left untouched and nothing will be saved this session");
    return false;
  }
  std::error_code ignored;
  if (fs::exists(path + "-wal", ignored)) fs::rename(path + "-wal", target + "-wal", ignored);
  fs::remove(path + "-shm", ignored);
  Log::Error("PREFS - the store " + path + " could not be read; moved it to " + target +
             " and starting with an empty store");
  return true;
}

// Reads every valid row; a row of the wrong shape is skipped with a log line (it stays in
// the file until its key is written again).
bool ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) return false;
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    int kind = sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int(st, 1) : 0;
    int vtype = sqlite3_column_type(st, 2);
    bool ok = false;
    if (kind == kKindInt && vtype == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        out[key] = static_cast<int>(v);
        ok = true;
      }
    } else if (kind == kKindFloat && vtype == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v >= 0 && v <= std::numeric_limits<uint32_t>::max()) {
        uint32_t bits = static_cast<uint32_t>(v);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        out[key] = f;
        ok = true;
      }
    } else if (kind == kKindString && vtype == SQLITE_TEXT) {
      out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                             static_cast<size_t>(sqlite3_column_bytes(st, 2)));
      ok = true;
    }
    if (!ok) {
      ++skipped;
      Log::Warning("PREFS - stored entry '" + key + "' has a value of the wrong shape; reading it as absent");
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return false;
  if (skipped) Log::Warning("PREFS - " + std::to_string(skipped) + " stored entries ignored");
  rc = SQLITE_OK;
  return true;
}

int QueryInt(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* st = nullptr;
  int v = -1;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      v = sqlite3_column_int(st, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return v;
}

OpenResult TryOpen(Store& s, const std::string& path, std::map<std::string, Value, std::less<>>& out) {
  int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const std::string& what) {
    Log::Error("PREFS - " + path + ": " + what + ": " + DbError(s.db));
    bool corrupt = IsCorruptCode(rc);
    CloseDb(s);
    return corrupt ? OpenResult::Corrupt : OpenResult::Unavailable;
  };
  if (rc != SQLITE_OK) return fail("can't open");
  sqlite3_extended_result_codes(s.db, 1);
  sqlite3_busy_timeout(s.db, kBusyTimeoutMs);

  // The first read of the header tells a database from anything else.
  int tables = QueryInt(s.db, "SELECT count(*) FROM sqlite_master", rc);
  if (rc != SQLITE_OK) return fail("can't read");
  int version = QueryInt(s.db, "PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return fail("can't read the version");

  {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(s.db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      verdict = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return fail("can't check");
    if (verdict != "ok") {
      Log::Error("PREFS - " + path + " fails its integrity check: " + verdict);
      CloseDb(s);
      return OpenResult::Corrupt;
    }
  }

  bool fresh = tables == 0 && version == 0;
  if (!fresh && version != kSchemaVersion) {
    Log::Error("PREFS - " + path + " has layout version " + std::to_string(version) + ", expected " +
               std::to_string(kSchemaVersion));
    CloseDb(s);
    return OpenResult::Corrupt;
  }

  // Everything up to here only read the file: one that is moved aside leaves as it came.
  if (!fresh && !ReadRows(s.db, out, rc)) {
    // A missing table or column in a file of our version is a layout fault, not bad luck.
    if ((rc & 0xff) == SQLITE_ERROR) {
      Log::Error("PREFS - " + path + " does not hold the expected table: " + DbError(s.db));
      CloseDb(s);
      return OpenResult::Corrupt;
    }
    return fail("can't read the entries");
  }

  // WAL with full sync: each commit is atomic and on disk when Save returns.
  if (!Exec(s.db, "PRAGMA journal_mode=WAL")) {
    rc = sqlite3_errcode(s.db);
    if (IsCorruptCode(rc)) return fail("can't set the journal");
    Log::Warning("PREFS - " + path + ": no write-ahead log (" + DbError(s.db) + "); using the rollback journal");
  }
  if (!Exec(s.db, "PRAGMA synchronous=FULL")) {
    rc = sqlite3_errcode(s.db);
    return fail("can't set synchronous");
  }

  if (fresh) {
    const char* schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA user_version=1;"
        "COMMIT;";
    if (!Exec(s.db, schema)) {
      rc = sqlite3_errcode(s.db);
      Exec(s.db, "ROLLBACK");
      return fail("can't create the table");
    }
  }

  rc = sqlite3_prepare_v3(s.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                          SQLITE_PREPARE_PERSISTENT, &s.put, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(s.db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &s.del,
                            nullptr);
  if (rc != SQLITE_OK) return fail("can't prepare");
  return OpenResult::Ok;
}

// Writes the pending changes in one transaction; on any failure nothing of it lands.
bool Commit(Store& s) {
  auto bad = [&](const char* what) {
    std::string msg = DbError(s.db);
    if (!sqlite3_get_autocommit(s.db)) Exec(s.db, "ROLLBACK");
    if (s.put) sqlite3_reset(s.put);
    if (s.del) sqlite3_reset(s.del);
    if (!s.failing) Log::Error("PREFS - save failed (" + std::string(what) + "): " + msg + "; changes kept for the next save");
    s.failing = true;
    return false;
  };
  if (!Exec(s.db, "BEGIN IMMEDIATE")) return bad("begin");
  if (s.clearAll && !Exec(s.db, "DELETE FROM prefs")) return bad("delete all");
  for (std::string_view key : s.pendingKeys) {
    auto it = s.values.find(key);
    sqlite3_stmt* st = it == s.values.end() ? s.del : s.put;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != s.values.end()) {
      const Value& v = it->second;
      if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(st, 2, kKindInt);
        sqlite3_bind_int64(st, 3, *i);
      } else if (auto* f = std::get_if<float>(&v)) {
        uint32_t bits;
        std::memcpy(&bits, f, sizeof bits);
        sqlite3_bind_int(st, 2, kKindFloat);
        sqlite3_bind_int64(st, 3, static_cast<sqlite3_int64>(bits));
      } else {
        const std::string& str = std::get<std::string>(v);
        sqlite3_bind_int(st, 2, kKindString);
        sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
      }
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) return bad("write");
  }
  if (!Exec(s.db, "COMMIT")) return bad("commit");
  if (s.failing) Log::Info("PREFS - saving works again");
  s.failing = false;
  return true;
}

void Detach(Store& s) {
  CloseDb(s);
  s.path.clear();
  s.failing = false;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}
float Prefs::GetFloat(std::string_view key, float def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}
std::string Prefs::GetString(std::string_view key, const std::string& def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}
void Prefs::SetInt(std::string_view key, int v) {
  S().values.insert_or_assign(std::string(key), v);
  MarkPending(key);
}
void Prefs::SetFloat(std::string_view key, float v) {
  S().values.insert_or_assign(std::string(key), v);
  MarkPending(key);
}
void Prefs::SetString(std::string_view key, const std::string& v) {
  S().values.insert_or_assign(std::string(key), v);
  MarkPending(key);
}
bool Prefs::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }
PrefKind Prefs::KindOf(std::string_view key) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return PrefKind::None;
  return it->second.index() == 0 ? PrefKind::Int : it->second.index() == 1 ? PrefKind::Float : PrefKind::String;
}
void Prefs::DeleteKey(std::string_view key) {
  if (auto it = S().values.find(key); it != S().values.end()) S().values.erase(it);
  // Deleted even when not in memory: the file may hold a row we could not read.
  MarkPending(key);
}
void Prefs::DeleteAll() {
  S().values.clear();
  S().pendingKeys.clear();
  S().clearAll = true;
}

namespace {
bool SaveNow(Store& s) {
  if (s.pendingKeys.empty() && !s.clearAll) return true;
  if (s.path.empty()) {
    s.pendingKeys.clear();
    s.clearAll = false;
    return true;
  }
  if (!s.db) {
    if (!s.failing) Log::Error("PREFS - the store " + s.path + " is not open; nothing saved");
    s.failing = true;
    return false;
  }
  if (!Commit(s)) return false;
  s.pendingKeys.clear();
  s.clearAll = false;
  return true;
}
}  // namespace

bool Prefs::Save() {
  Store& s = S();
  if (s.holds > 0) return true;
  return SaveNow(s);
}

Prefs::Hold::Hold() { ++S().holds; }
Prefs::Hold::~Hold() { --S().holds; }

size_t Prefs::PendingChanges() { return S().pendingKeys.size() + (S().clearAll ? 1 : 0); }
size_t Prefs::Count() { return S().values.size(); }

std::vector<std::string> Prefs::Keys() {
  std::vector<std::string> out;
  out.reserve(S().values.size());
  for (const auto& entry : S().values) out.push_back(entry.first);
  return out;
}

void Prefs::UseMemoryStore() {
  Store& s = S();
  if (s.db) SaveNow(s);
  Detach(s);
  s.values.clear();
  s.pendingKeys.clear();
  s.clearAll = false;
}

bool Prefs::OpenFolder(const std::string& folder) {
  UseMemoryStore();
  Store& s = S();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string path = (std::filesystem::path(folder) / kFileName).string();
  s.path = path;  // kept even when the open fails, so saves report that they did not happen
  std::map<std::string, Value, std::less<>> loaded;
  OpenResult r = TryOpen(s, path, loaded);
  if (r == OpenResult::Corrupt) {
    loaded.clear();
    if (!MoveAside(path)) return false;
    r = TryOpen(s, path, loaded);
  }
  if (r != OpenResult::Ok) {
    Log::Error("PREFS - running without a saved store this session: " + path);
    return false;
  }
  s.values = std::move(loaded);
  return true;
}

bool Prefs::OpenDefault() { return OpenFolder(Paths::DataFolder()); }

std::string Prefs::FilePath() { return S().path; }

void Prefs::Close() {
  SaveNow(S());
  Detach(S());
}

}  // namespace engine
