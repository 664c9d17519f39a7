/*
 * Checks where the player's country code comes from: the stored preference, else a lookup service,
 * else the device locale when no service is set. Launch starts a new component and steps the world
 * until it has settled. A local HTTP server plays the service and counts its requests, which tells
 * a stored code from one that was asked for.
 */
#include "services/LanternEngineGeoLocation.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "support/TestHttpServer.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class CountryCode : public test::TestWorld {
 protected:
  // Reloading at both ends keeps a geoip_server set by one test from reaching the next, which the
  // locale test depends on.
  CountryCode() { engine::Settings::Reload(); }
  ~CountryCode() override { engine::Settings::Reload(); }
  // One start of the component, awaited until it is done.
  LanternEngineGeoLocation* Launch() {
    auto* geo = world.CreateObject("LanternEngine")->AddComponent<LanternEngineGeoLocation>();
    geo->Initialize(nullptr, false);
    // The component settles while the world steps, so short sleeps alternate with Step. After 2500
    // rounds, at least 5 s, the loop gives up and the caller finds INITIALIZING instead of
    // hanging.
    for (int i = 0; i < 2500 && geo->status() == ComponentStatus::INITIALIZING; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    return geo;
  }
  test::TestHttpServer server{false};
};

TEST_F(CountryCode, AskedOnceThenReadFromTheStore) {
  server.Answer("/json", 200, R"({"status":"success","country":"Spain","countryCode":"ES","city":"x"})");
  engine::Settings::Set("geoip_server", server.base());
  LanternEngineGeoLocation* first = Launch();
  EXPECT_EQ(first->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(first->userCountryCode(), "ES");
  EXPECT_EQ(engine::Prefs::GetString(LanternEngineGeoLocation::keySaveCountry), "ES");
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/json"});
  // The player travels: the stored code stays and nothing is asked.
  server.Answer("/json", 200, R"({"countryCode":"FR"})");
  // A second request would bring FR, so ES can come just from the store.
  LanternEngineGeoLocation* second = Launch();
  EXPECT_EQ(second->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(second->userCountryCode(), "ES");
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(CountryCode, AFailureLeavesDefAndKeepsNothing) {
  struct Case {
    const char* what;
    int status;
    const char* body;
  };
  // The last case has a good body, so the status code alone must refuse it.
  const Case cases[] = {
      {"no countryCode member", 200, R"({"status":"fail","country":"Spain"})"},
      {"not JSON", 200, "<html>busy</html>"},
      {"not an object", 200, R"(["ES"])"},
      {"not a text", 200, R"({"countryCode":34})"},
      {"server error", 503, R"({"countryCode":"ES"})"},
  };
  engine::Settings::Set("geoip_server", server.base());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Answer("/json", c.status, c.body);
    LanternEngineGeoLocation* geo = Launch();
    EXPECT_EQ(geo->status(), ComponentStatus::ERROR);
    EXPECT_EQ(geo->userCountryCode(), "DEF");
    // A stored DEF would be taken for a known code at the next launch, and the service would not
    // be asked again.
    EXPECT_FALSE(engine::Prefs::HasKey(LanternEngineGeoLocation::keySaveCountry));
  }
  EXPECT_EQ(server.requestCount(), std::size(cases));  // every launch asked again
  EXPECT_TRUE(log.Contains("GEO LOCATION - No country code found at JSON"));
}

TEST_F(CountryCode, AnUnreachableServiceIsAnError) {
  std::string closed;
  {
    // The server lives just long enough to give an address; once it is destroyed, nothing answers
    // there.
    test::TestHttpServer gone(false);
    closed = gone.base();
  }
  engine::Settings::Set("geoip_server", closed);
  LanternEngineGeoLocation* geo = Launch();
  EXPECT_EQ(geo->status(), ComponentStatus::ERROR);
  EXPECT_EQ(geo->userCountryCode(), "DEF");
  EXPECT_TRUE(log.Contains("GEO LOCATION - Error: "));
}

TEST_F(CountryCode, WithoutAServiceTheLocaleRegionStandsInForThisRun) {
  struct Case {
    const char* locale;
    const char* code;
    ComponentStatus status;
  };
  // The region is what follows the dash or underscore, up to a dot: pt_BR.UTF-8 gives BR. A locale
  // without one leaves DEF.
  const Case cases[] = {
      {"es-ES", "ES", ComponentStatus::INITIALIZED},
      {"pt_BR.UTF-8", "BR", ComponentStatus::INITIALIZED},
      {"en", "DEF", ComponentStatus::ERROR},
      {"C", "DEF", ComponentStatus::ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    engine::Device::Info().culture = c.locale;
    LanternEngineGeoLocation* geo = Launch();
    EXPECT_EQ(geo->status(), c.status);
    EXPECT_EQ(geo->userCountryCode(), c.code);
    // Storing the region would keep later starts from asking a service.
    EXPECT_FALSE(engine::Prefs::HasKey(LanternEngineGeoLocation::keySaveCountry));
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace castra
