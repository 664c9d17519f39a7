/*
 * Sets up and tears down the surroundings a developer tool test runs in. The constructor points
 * the global data folder at a fresh temporary one and clears the static reporter settings and
 * clipboard; the destructor restores the old folder before deleting the temporary one. The file
 * helpers work inside that folder.
 */
#pragma once
// A headless world with its own data folder, where the developer tools write their files,
// and a clean console state.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "devtools/LanternReporter.h"
#include "engine/Clipboard.h"
#include "engine/Paths.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

namespace castra::test {

class DevtoolsWorld : public TestWorld {
 protected:
  DevtoolsWorld() {
    // Counts fixtures within the process, so together with the process id each one gets a folder
    // of its own.
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("castra-devtools-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    previous = engine::Paths::DataFolder();
    engine::Paths::SetDataFolder(dir.string());
    LanternReporter::debugConfiguration = {};
    LanternReporter::commanderConfiguration = {};
    engine::Clipboard::Reset();
  }
  ~DevtoolsWorld() override {
    engine::Paths::SetDataFolder(previous);
    std::filesystem::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk when this
  // returns.
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  bool FileExists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(dir / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir;
  std::string previous;
};

}  // namespace castra::test
