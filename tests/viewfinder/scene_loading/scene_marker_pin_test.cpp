/*
 * Places markers at chosen distances due north of a camera that stands on artificial ground,
 * builds a pin for each and checks its height, label and visibility. Camera, marker positions and
 * elevation grid share one origin and one scale, so a distance given in metres comes back out of
 * the grid as the same distance. The icon test stands apart and needs no terrain: it checks which
 * picture an id leads to and that it loads.
 */
#include "viewfinder/scene_loading/scene_marker_pin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "user_data/lists/core/marker_icons.h"

namespace orvane::viewfinder {
namespace {

constexpr double kLatitude = 46.5;
constexpr double kLongitude = 8.45;

// A ridge 100 m high 1 km north of the camera, flat ground at 500 m elsewhere.
class RidgeGrid final : public common::ElevationGrid {
 public:
  std::optional<double> elevationAt(double latitude, double) const override {
    const double north = (latitude - kLatitude) * 111320;
    // Both bounds are strict: the 600 m band covers just over 900 m to just under 1100 m. The
    // longitude plays no part, so the ridge runs east to west without end.
    return north > 900 && north < 1100 ? 600.0 : 500.0;
  }
};

SolidsTerrain terrain() {
  return {.terrainId = 1,
          .grid = std::make_shared<RidgeGrid>(),
          .cameraLatitude = kLatitude,
          .cameraLongitude = kLongitude,
          .eyeAltitude = 501.7,
          .cameraElevation = 500,
          .metresPerDegreeLongitude = 111320 * std::cos(kLatitude * M_PI / 180)};
}

common::OnlineModelMarker markerNorth(double metres) {
  common::OnlineModelMarker marker;
  marker.id = "m";
  marker.name = "Hut";
  marker.latitude = kLatitude + metres / 111320;
  marker.longitude = kLongitude;
  marker.iconId = 12;
  return marker;
}

TEST(SceneMarkerPinTest, PinsStandOnTheGroundOrAtTheirSeaLevelHeight) {
  common::OnlineModelMarker marker = markerNorth(300);
  marker.bottomHeight = 1500;
  const std::optional<SceneMarkerPin> onGround = buildMarkerPin(terrain(), marker, ModelSourceKind::parse);
  ASSERT_TRUE(onGround);
  // The marker's height is in millimetres: 1500 is 1.5 m, so the pin stands at 500 + 1.5 m here,
  // and at 1.5 m once the height counts from sea level.
  EXPECT_DOUBLE_EQ(onGround->altitude, 501.5);
  EXPECT_NEAR(onGround->north, 300, 0.5);
  EXPECT_NEAR(onGround->east, 0, 1e-6);
  EXPECT_EQ(onGround->colour, QColor::fromRgba(0xFF808000u));
  EXPECT_EQ(onGround->label, "") << "no name to show";
  EXPECT_TRUE(onGround->hasPin);
  EXPECT_EQ(onGround->source, ModelSourceKind::parse);
  marker.fromSeaLevel = true;
  EXPECT_DOUBLE_EQ(buildMarkerPin(terrain(), marker, ModelSourceKind::local)->altitude, 1.5);
}

TEST(SceneMarkerPinTest, ANameOfBlanksShowsNoLabel) {
  common::OnlineModelMarker marker = markerNorth(300);
  marker.showName = true;
  marker.name = "   ";
  // With the last argument false the name is all there is to show, so blanks give no pin at all;
  // with true the pin stays and its label is empty.
  EXPECT_FALSE(buildMarkerPin(terrain(), marker, ModelSourceKind::parse, false));
  EXPECT_EQ(buildMarkerPin(terrain(), marker, ModelSourceKind::parse, true)->label, "");
  marker.name = "Hut";
  EXPECT_EQ(buildMarkerPin(terrain(), marker, ModelSourceKind::parse, false)->label, "Hut");
  EXPECT_FALSE(buildMarkerLabel(terrain(), markerNorth(300), ModelSourceKind::parse)) << "no name to show";
}

TEST(SceneMarkerPinTest, TerrainHidesPinsBehindTheRidgeButNeverWithin600M) {
  struct Case {
    double north;
    double height;  // mm above the ground
    bool visible;
  };
  // The line from the eye at 501.7 m over the ridge's near edge, 600 m high at 900 m, rises 98.3 m
  // per 900 m and passes 1500 m at about 665 m. Ground at 500 m lies under it; a marker 300 m up,
  // at 800 m, lies over it.
  for (const Case& c : std::vector<Case>{{500, 0, true},           // in front of the ridge
                                         {800, 0, true},           // beyond 600 m, still in front
                                         {1500, 0, false},         // behind it
                                         {1500, 300000, true},     // high above it
                                         {599, -200000, true}}) {  // under the ground, yet near
    common::OnlineModelMarker marker = markerNorth(c.north);
    marker.bottomHeight = c.height;
    EXPECT_EQ(buildMarkerPin(terrain(), marker, ModelSourceKind::parse)->visible, c.visible) << c.north;
  }
}

TEST(SceneMarkerPinTest, IconsFallBackToTheirHundred) {
  const auto& table = user_data::markerIconTable();
  EXPECT_EQ(markerIconAsset(0), "assets/markers/" + table.at(0) + ".png");
  // An id of a hundred without a picture of its own.
  std::int64_t missing = 101;
  while (table.contains(missing) && missing < 199) ++missing;
  // The search ends at 199 at the latest, so this makes sure an id without a picture was really
  // found.
  ASSERT_FALSE(table.contains(missing));
  EXPECT_EQ(markerIconAsset(missing), "assets/markers/" + table.at(100) + ".png");
  EXPECT_FALSE(markerIconAsset(9999));
  EXPECT_FALSE(markerIconAsset(-3));
  // Loaded once, from the application's pictures; a missing one is none.
  const std::optional<QImage> icon = loadMarkerIcon(0);
  ASSERT_TRUE(icon);
  EXPECT_FALSE(icon->isNull());
  EXPECT_FALSE(loadMarkerIcon(9999));
}

}  // namespace
}  // namespace orvane::viewfinder
