/*
 * Turns the settings into one Options value and gives a copy of it to each ad it creates. An
 * unreadable setting costs a warning and falls back to its default, so start-up never fails over
 * one.
 */
#include "services/SimulatedAdsSdk.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/SimulatedAd.h"

namespace castra {

namespace {
float Seconds(const char* key, float def) {
  const std::optional<std::string> text = engine::Settings::Get(key);
  if (!text) return def;
  try {
    size_t used = 0;
    const double v = std::stod(*text, &used);
    // The whole text must be the number: "5s" stops after one of its two characters and gets the
    // default. stod also accepts "nan" and "inf", which isfinite turns away; for "abc" it throws,
    // and the catch leads to the same warning.
    if (used == text->size() && std::isfinite(v) && v >= 0 && v <= 3600) return static_cast<float>(v);
  } catch (...) {
  }
  engine::Log::Warning(std::string("ADS - setting ") + key + " is not a number of seconds (0 to 3600); using " +
                       std::to_string(def));
  return def;
}
}  // namespace

SimulatedAdsSdk::Options SimulatedAdsSdk::FromSettings() {
  Options o;
  o.loadSeconds = Seconds("ads_load_seconds", o.loadSeconds);
  o.showSeconds = Seconds("ads_show_seconds", o.showSeconds);
  const std::string fails = engine::Settings::GetOr("ads_load_fails", "false");
  if (fails == "true" || fails == "1") {
    o.loadsFail = true;
  } else if (fails != "false" && fails != "0") {
    engine::Log::Warning("ADS - setting ads_load_fails is not true or false; using false");
  }
  const std::string headless = engine::Settings::GetOr("ads_headless", "watch");
  if (headless == "skip") {
    o.headless = HeadlessAnswer::Skip;
  } else if (headless == "fail") {
    o.headless = HeadlessAnswer::Fail;
  } else if (headless != "watch") {
    engine::Log::Warning("ADS - setting ads_headless is not watch, skip or fail; using watch");
  }
  o.interactive = engine::Device::Info().windowed;
  return o;
}

void SimulatedAdsSdk::Initialize(InitComplete done) {
  // The callback runs before Initialize returns.
  if (done) done({{"Simulator", 1}});
}

std::shared_ptr<IAdsSdkAd> SimulatedAdsSdk::CreateAd(AdFormat format, const std::string& adUnitId) {
  // The ad copies the options, so changing them later affects only ads created afterwards.
  return std::make_shared<SimulatedAd>(format, adUnitId, options);
}

}  // namespace castra
