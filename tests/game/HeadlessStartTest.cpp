// castra --headless on a fresh data folder: the boot starts every service and lets the
// main scene in at the least loading time, never at the 10 s time-out.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace castra {
namespace {

namespace fs = std::filesystem;

TEST(HeadlessStart, AFreshDataFolderStartsEveryServiceWithoutTheTimeOut) {
  const fs::path data = fs::temp_directory_path() / ("castra-fresh-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const std::string cmd = "CASTRA_DATA_DIR=" + data.string() + " " + CASTRA_BINARY +
                          " --headless --accept-terms --seconds 12 2>&1";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << out;
  }
  fs::remove_all(data);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(start-up done after ([0-9.]+) s: (\d+) services, (\d+) timed out)")))
      << out;
  EXPECT_LT(std::stod(m[1]), 2.0) << out;
  // Consent, analytics, game services, sharing, country, notifications, purchases, remote
  // configuration, server time and mediation.
  EXPECT_EQ(std::stoi(m[2]), 10) << out;
  EXPECT_EQ(m[3], "0") << out;
  EXPECT_NE(out.find("MAIN - first start"), std::string::npos) << out;
}

}  // namespace
}  // namespace castra
