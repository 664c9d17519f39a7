#include "engine/Http.h"

#include <gtest/gtest.h>

#include "engine/FakeHttpBackend.h"
#include "engine/Settings.h"
#include "support/TestHttpServer.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class HttpGet : public test::TestWorld {
 protected:
  ~HttpGet() override { engine::Settings::Reload(); }
  // Frames until the answer is in (real sockets: a few milliseconds each).
  const engine::HttpResponse& Await(const std::shared_ptr<engine::HttpRequest>& req) {
    for (int i = 0; i < 2000 && !req->isDone(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Step();
    }
    EXPECT_TRUE(req->isDone());
    return req->response();
  }
};

TEST_F(HttpGet, PlainAndVerifiedSecureAnswers) {
  test::TestHttpServer plain(false), secure(true);
  plain.Answer("/a", 200, "hello");
  secure.Answer("/b", 200, "secret");

  auto r1 = engine::Http::Get(plain.base() + "/a?x=1");
  EXPECT_FALSE(r1->isDone());  // never answered inside the call
  EXPECT_EQ(Await(r1).body, "hello");
  EXPECT_EQ(r1->response().status, 200);
  EXPECT_EQ(plain.requests(), std::vector<std::string>{"/a?x=1"});

  // An unknown certificate is refused...
  auto r2 = engine::Http::Get(secure.base() + "/b");
  EXPECT_FALSE(Await(r2).ok);
  EXPECT_FALSE(r2->response().error.empty());
  EXPECT_EQ(secure.requestCount(), 0u);
  // ...and trusted once the settings name its file.
  engine::Settings::Set("ca_file", secure.certificateFile());
  auto r3 = engine::Http::Get(secure.base() + "/b");
  EXPECT_EQ(Await(r3).body, "secret");
}

TEST_F(HttpGet, RedirectsSizeCapsAndTimeOuts) {
  test::TestHttpServer server(false);
  server.Answer("/moved", 302, "", 0, "Location: " + server.base() + "/elsewhere\r\n");
  server.Answer("/big", 200, std::string(5000, 'x'));
  server.Answer("/slow", 200, "late", 1500);
  engine::Settings::Set("http_max_answer_bytes", "4096");
  engine::Settings::Set("http_timeout_seconds", "0.5");

  auto moved = engine::Http::Get(server.base() + "/moved");
  EXPECT_EQ(Await(moved).status, 302);
  auto big = engine::Http::Get(server.base() + "/big");
  EXPECT_FALSE(Await(big).ok);
  EXPECT_NE(big->response().error.find("4096"), std::string::npos);
  auto slow = engine::Http::Get(server.base() + "/slow");
  EXPECT_FALSE(Await(slow).ok);
  for (const std::string& seen : server.requests()) EXPECT_NE(seen, "/elsewhere");
}

// Limits curl cannot take (or that would make a request outlast the wait at quitting) give the
// defaults, each with a line.
TEST_F(HttpGet, LimitsOutOfRangeGiveTheDefaults) {
  const engine::HttpOptions defaults;
  for (const char* bad : {"1e30", "inf", "-5", "nan"}) {
    log.lines.clear();
    for (const char* key : {"http_timeout_seconds", "http_connect_timeout_seconds", "http_max_answer_bytes"})
      engine::Settings::Set(key, bad);
    const engine::HttpOptions o = engine::Http::OptionsFromSettings();
    EXPECT_EQ(o.timeoutSeconds, defaults.timeoutSeconds) << bad;
    EXPECT_EQ(o.connectTimeoutSeconds, defaults.connectTimeoutSeconds) << bad;
    EXPECT_EQ(o.maxAnswerBytes, defaults.maxAnswerBytes) << bad;
    EXPECT_TRUE(log.Contains("http_timeout_seconds: expected a number")) << bad;
    EXPECT_TRUE(log.Contains("http_max_answer_bytes: expected a number")) << bad;
  }
  engine::Settings::Set("http_timeout_seconds", "3600");
  engine::Settings::Set("http_max_answer_bytes", "1000000");
  EXPECT_EQ(engine::Http::OptionsFromSettings().timeoutSeconds, 3600);
  EXPECT_EQ(engine::Http::OptionsFromSettings().maxAnswerBytes, 1000000u);
}

TEST_F(HttpGet, OnlyHttpAddressesAreFetched) {
  auto* fake = new engine::FakeHttpBackend;
  world.System<engine::Http>().SetBackend(std::unique_ptr<engine::HttpBackend>(fake));
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a", "", "httpx://a"}) {
    auto r = engine::Http::Get(url);
    Step();
    EXPECT_TRUE(r->isDone()) << url;
    EXPECT_FALSE(r->response().ok) << url;
  }
  EXPECT_TRUE(fake->asked.empty());
  fake->Answer("HTTPS://", 200, "ok");
  auto upper = engine::Http::Get("HTTPS://example.test/x");
  Step();
  EXPECT_EQ(upper->response().body, "ok");
}

TEST_F(HttpGet, FakeAnswersWaitForTheNextFrameAndCanBeHeld) {
  auto* fake = new engine::FakeHttpBackend;
  world.System<engine::Http>().SetBackend(std::unique_ptr<engine::HttpBackend>(fake));
  fake->Answer("http://t/", 200, "one");
  fake->hold = true;
  auto r = engine::Http::Get("http://t/x");
  Step();
  EXPECT_FALSE(r->isDone());
  fake->Release();
  EXPECT_FALSE(r->isDone());
  Step();
  EXPECT_EQ(r->response().body, "one");
}

// A headless run steps its clock far ahead of the wall's; with the hold, each frame during
// which a request is pending waits out its time on the wall clock, and no other frame waits.
TEST_F(HttpGet, APendingRequestHoldsTheClockToTheWallsWhenAsked) {
  auto* fake = new engine::FakeHttpBackend;
  world.System<engine::Http>().SetBackend(std::unique_ptr<engine::HttpBackend>(fake));
  fake->Answer("http://t/", 200, "late");
  std::vector<double> waits;
  engine::Http::sleep = [&](double s) {
    waits.push_back(s);
    clock->Advance(s);
  };
  const float dt = 1.0f / 30;
  // A request polled by the game, and a raw start answered on the backend's thread.
  for (bool raw : {false, true}) {
    for (bool hold : {false, true}) {
      SCOPED_TRACE(std::string(raw ? "raw " : "request ") + (hold ? "held" : "free"));
      engine::Http::holdClockWhilePending = hold;
      waits.clear();
      world.Step(dt);  // nothing pending: the clock runs free
      fake->hold = true;
      bool answered = false;
      std::shared_ptr<engine::HttpRequest> r;
      if (raw)
        world.System<engine::Http>().Start("http://t/x", {}, [&](engine::HttpResponse) { answered = true; });
      else
        r = engine::Http::Get("http://t/x");
      for (int i = 0; i < 3; ++i) world.Step(dt);  // the wall clock does not move by itself
      fake->Release();
      world.Step(dt);  // the answer comes in
      EXPECT_TRUE(raw ? answered : r->isDone());
      world.Step(dt);
      ASSERT_EQ(waits.size(), hold ? 3u : 0u);
      for (double w : waits) EXPECT_NEAR(w, dt, 1e-6);
      fake->hold = false;
    }
  }
  engine::Http::holdClockWhilePending = false;
  engine::Http::sleep = nullptr;
}

}  // namespace
}  // namespace castra
