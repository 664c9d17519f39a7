/*
 * Reads, replaces, lists and removes files, reporting failure by return value. A write goes first
 * to a temporary name that ends in the process id, and the sweep for leftovers reads that id back
 * to learn whether the writer still runs, so both must agree on the form of the name.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> Files::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Files::WriteAtomically(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  // write() may take only part of the text, so the loop goes on from `done`.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on a
  // partial file.
  if (::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  ::close(fd);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  // The new file is already in place here, so a folder that can't be opened doesn't make the write
  // a failure.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool Files::Remove(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

namespace {
// The process id of a temporary file's name ("<file>.tmp<pid>"), or 0 when it is none.
long TemporaryOwner(const std::string& name) {
  const size_t at = name.rfind(".tmp");
  // Digits start at `at + 4`: "save.tmp42" has `at` 4, so they start at 8 and give 42. A name that
  // ends in ".tmp" has none and gives 0.
  if (at == std::string::npos || at + 4 >= name.size()) return 0;
  long pid = 0;
  for (size_t i = at + 4; i < name.size(); ++i) {
    // Tested before multiplying, so the result is at most 1000000009 and fits a 32-bit process id.
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}
}  // namespace

// Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves it gone; a
// refusal (EPERM) means it runs under another user.
int Files::RemoveStaleTemporaries(const std::string& folder) {
  int removed = 0;
  for (const std::string& name : List(folder)) {
    const long pid = TemporaryOwner(name);
    if (pid <= 0 || pid == ::getpid()) continue;
    // A process that still runs may be writing it now.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    removed += Remove(folder + "/" + name);
  }
  return removed;
}

bool Files::EnsureFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // create_directories returns false for a folder that already exists, so the path itself is
  // asked.
  return std::filesystem::is_directory(folder, ec);
}

std::vector<std::string> Files::List(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
