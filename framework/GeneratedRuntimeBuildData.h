#pragma once
// Facts about the build written when it is made.
namespace castra {

struct GeneratedRuntimeBuildData {
  // The build number of the application; crash reports carry it.
  static constexpr int BUNDLE_VERSION_CODE = 423;
};

}  // namespace castra
