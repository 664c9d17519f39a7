/*
 * Checks that Links::Open hands http and https addresses, in upper or lower case, to the opener
 * set by the test, and refuses other kinds with a log line.
 */
#include <gtest/gtest.h>

#include "engine/Links.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

class LinksTest : public castra::test::TestWorld {
 protected:
  ~LinksTest() override {
    // The opener is static and captures a test's local vector by reference, so it must not outlive
    // the test.
    Links::Reset();
  }
};

TEST_F(LinksTest, OnlyWebAddressesOpenOthersAreLogged) {
  std::vector<std::string> browser;
  Links::SetOpener([&](const std::string& url) { browser.push_back(url); });
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.com/a", true}, {"http://example.com", true},   {"market://details?id=x", false},
      {"file:///etc/passwd", false},   {"javascript:alert(1)", false}, {"", false},
      {"HTTPS://EXAMPLE.COM", true},   {"httpx://example.com", false},
  };
  for (const auto& c : cases) {
    // Otherwise a line from an earlier refused address could satisfy this case's check.
    log.lines.clear();
    EXPECT_EQ(Links::Open(c.url), c.opens) << c.url;
    if (!c.opens) {
      EXPECT_TRUE(log.Contains("only logged")) << c.url;
    }
  }
  EXPECT_EQ(browser, (std::vector<std::string>{"https://example.com/a", "http://example.com", "HTTPS://EXAMPLE.COM"}));
  EXPECT_EQ(Links::opened(), browser);
}

}  // namespace
}  // namespace engine
