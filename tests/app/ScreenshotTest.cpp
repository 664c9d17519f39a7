// The real window under a virtual X server: castra runs 60 frames at two window sizes and
// writes its last frame; the top bar is drawn across the top at both sizes. Skips when no
// Xvfb is installed (make test installs it).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/VirtualDisplay.h"

namespace castra {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // top row first
  const unsigned char* At(int x, int y) const { return &rgb[static_cast<size_t>((y * width + x) * 3)]; }
};

// Reads the 24-bit BMP castra writes.
bool ReadBmp(const std::string& path, Picture& p) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  auto u32 = [&](size_t at) { return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24; };
  const uint32_t offset = u32(10);
  p.width = static_cast<int>(u32(18));
  p.height = static_cast<int>(u32(22));
  if (d[28] != 24 || p.width <= 0 || p.height <= 0) return false;
  const size_t row = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t{3};
  if (d.size() < offset + row * static_cast<size_t>(p.height)) return false;
  p.rgb.resize(static_cast<size_t>(p.width * p.height * 3));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const unsigned char* s = &d[offset + row * static_cast<size_t>(p.height - 1 - y) + static_cast<size_t>(x) * 3];
      unsigned char* t = &p.rgb[static_cast<size_t>((y * p.width + x) * 3)];
      t[0] = s[2], t[1] = s[1], t[2] = s[0];
    }
  return true;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = display_.Start("1600x1000");
    if (!why.empty()) GTEST_SKIP() << why;
    dir_ = fs::temp_directory_path() / ("castra-shot-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    display_.Stop();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  Picture Shoot(const std::string& size) {
    const std::string shot = (dir_ / ("frame-" + size + ".bmp")).string();
    // The window system's libraries keep a few allocations to the end: the game's own
    // leaks are checked by every other test, not this program's exit.
    const std::string cmd = "DISPLAY=" + display_.name() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 CASTRA_DATA_DIR=" +
                            dir_.string() + " " +
                            CASTRA_EXE + " --frames 60 --size " + size + " --screenshot " + shot + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Picture p;
    EXPECT_TRUE(ReadBmp(shot, p)) << shot;
    return p;
  }

  test::VirtualDisplay display_;
  fs::path dir_;
};

TEST_F(ScreenshotTest, TheTopBarSpansTheWindowAtBothSizes) {
  for (const auto& [size, w, h] : {std::tuple{"1280x720", 1280, 720}, std::tuple{"800x600", 800, 600}}) {
    const Picture p = Shoot(size);
    ASSERT_EQ(p.width, w);
    ASSERT_EQ(p.height, h);
    // The bar's colour at its left end, then the same colour along its left third (the
    // victory track hangs from its middle), and something else (the field) well below it.
    const unsigned char* left = p.At(4, 4);
    int same = 0, looked = 0;
    for (int x = 4; x < w / 3; x += 8, ++looked) same += p.At(x, 4)[0] == left[0] && p.At(x, 4)[1] == left[1];
    EXPECT_GT(same, looked * 9 / 10) << size << ": the top row is not one bar";
    const unsigned char* below = p.At(w / 2, h / 2);
    EXPECT_NE(std::vector<int>(left, left + 3), std::vector<int>(below, below + 3)) << size;
    // Dark, as the display's bars are.
    EXPECT_LT(left[0] + left[1] + left[2], 3 * 90) << size;
  }
}

}  // namespace
}  // namespace castra
