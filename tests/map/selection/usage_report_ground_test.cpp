#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "common/terrain/camera_pin_ground_state.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/pins/camera_height_state.h"
#include "map/selection/user_data_registration.h"
#include "user_data/session/ports.h"
#include "user_data/session/usage_reports.h"

namespace orvane::map {
namespace {

class UsageReportGround : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = user_data::usageReportPort.exchange(std::nullopt);
    registerUserDataMapViews();
    reset();
  }
  void TearDown() override {
    reset();
    user_data::usageReportPort.exchange(std::move(saved_));
  }
  static void reset() {
    cameraMarkerLink().setValue(std::nullopt);
    cameraGroundElevationOverride().setValue(std::nullopt);
    common::CameraPinGroundState::instance().explicitGroundElevationSet = false;
  }

 private:
  std::optional<user_data::UsageReportPort> saved_;
};

// A saved plan's hotspot record carries the ground under the camera pin, in
// kilometres: the ground the user or a lookup fixed, or a linked marker's
// height when that counts from sea level.
TEST_F(UsageReportGround, ThePlanHotspotCarriesTheCameraPinsGround) {
  struct Case {
    const char* name;
    std::optional<CameraMarkerLink> link;
    std::optional<double> override;
    std::optional<double> markerHeight;
  };
  const Case cases[] = {
      {"a looked-up ground", std::nullopt, 1250, 1.3},
      {"no ground known", std::nullopt, std::nullopt, std::nullopt},
      {"a marker from sea level is the ground", CameraMarkerLink{"Tower", 2460, true, 3}, 1250, 2.5},
      {"a marker from its ground leaves the looked-up ground", CameraMarkerLink{"Deck", 12, false, 3}, 880, 0.9},
  };
  const nlohmann::json plan = nlohmann::json::parse(R"({"tools": {"lat1": 46.5, "lng1": 8.0, "lat2": 46.6,
      "lng2": 8.1, "focalLength": 50}, "ephemeris": {"autoUpdateTime": true, "currentTime": 1718000000000}})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cameraMarkerLink().setValue(c.link);
    cameraGroundElevationOverride().setValue(c.override);
    const std::optional<nlohmann::ordered_json> record = user_data::buildPlanHotspot(plan);
    ASSERT_TRUE(record);
    if (c.markerHeight) {
      EXPECT_DOUBLE_EQ(record->value("marker_height", 0.0), *c.markerHeight);
      EXPECT_EQ(record->value("from_sea_level", false), true);
    } else {
      EXPECT_FALSE(record->contains("marker_height"));
      EXPECT_FALSE(record->contains("from_sea_level"));
    }
  }
}

// While the home page shows the viewfinder, the usage tick counts the time
// as the viewfinder's, not the map's.
TEST_F(UsageReportGround, TheUsageTickCountsTheViewfinderWhileTheHomePageShowsIt) {
  const auto& key = user_data::usageReportPort.get().mapUsageKey;
  ASSERT_TRUE(key);
  const std::string map = key();
  EXPECT_NE(map, "vr");
  viewfinderModeActive().setValue(true);
  EXPECT_EQ(key(), "vr");
  viewfinderModeActive().setValue(false);
  EXPECT_EQ(key(), map);
}

}  // namespace
}  // namespace orvane::map
