/*
 * Checks the lookup of an installed app against a scripted device, which is reset before and after
 * because its package list is shared.
 */
#include "services/AndroidUtils.h"

#include <gtest/gtest.h>

#include "engine/Device.h"

namespace castra {
namespace {

TEST(AndroidUtils, OnlyAnExactPackageNameCounts) {
  engine::Device::Reset();
  EXPECT_FALSE(AndroidUtils::CheckPackageAppIsPresent("com.example.social"));
  engine::Device::Info().installedPackages = {"com.example.social.lite", "com.example.social"};
  EXPECT_TRUE(AndroidUtils::CheckPackageAppIsPresent("com.example.social"));
  // A prefix of an installed name is no match.
  EXPECT_FALSE(AndroidUtils::CheckPackageAppIsPresent("com.example"));
  engine::Device::Reset();
}

}  // namespace
}  // namespace castra
