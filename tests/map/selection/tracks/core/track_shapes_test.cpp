/*
 * Checks the pure calculations behind drawing and tapping tracks. A track's samples are split into
 * line pieces, coloured by emphasis, measured against a tap in pixels and fitted by the camera;
 * the moving position marker gets its icon and size from the track kind and the elapsed time.
 * Longitudes near 180 degrees recur, because a plain difference there would span the globe. The
 * functions keep no state between calls, so the cases are independent.
 */
#include "map/selection/tracks/core/track_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cmath>

namespace orvane::map {
namespace {

using user_data::KmlPoint;
using user_data::Track;
using user_data::TrackKind;

KmlPoint at(double lat, double lon, bool seg = false) { return KmlPoint{.latitude = lat, .longitude = lon, .seg = seg}; }

TEST(TrackShapesTest, SplitsAtSegmentsAndTheAntimeridian) {
  // A segment flag on the first sample makes no empty piece.
  auto pieces = trackLinePieces({at(0, 170, true), at(0, 179), at(0, -179), at(0, -170)});
  // The step from 179 to -179 starts a new piece, so no line is drawn back across the whole map.
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 2u);
  EXPECT_EQ(pieces[1].front().longitude, -179);
  // A lone point between two flags is a piece of its own that keeps its number.
  pieces = trackLinePieces({at(0, 0), at(0, 1), at(0, 2, true), at(0, 3, true), at(0, 4)});
  // The flags at 2 and 3 each open a piece: {0, 1}, {2}, {3, 4}.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].size(), 1u);
  EXPECT_EQ(pieces[2].front().longitude, 3);
  EXPECT_TRUE(trackLinePieces({}).empty());
}

TEST(TrackShapesTest, EmphasisAndColours) {
  const std::optional<std::string> none;
  const std::optional<std::string> a = "a";
  struct Case {
    std::optional<std::string> selected, active;
    bool a, b;
  };
  // Covers the rule in order: with nothing selected or active both tracks are emphasised, a
  // selected track outranks the active one, and the active one counts only when nothing is
  // selected.
  for (const Case& c : {Case{none, none, true, true}, Case{a, none, true, false}, Case{"b", none, false, true},
                        Case{none, a, true, false}, Case{a, "b", true, false}}) {
    EXPECT_EQ(trackEmphasised("a", c.selected, c.active), c.a);
    EXPECT_EQ(trackEmphasised("b", c.selected, c.active), c.b);
  }
  EXPECT_EQ(trackLineColour(std::nullopt, true), 0xFF22C55Eu);
  EXPECT_EQ(trackLineColour(std::nullopt, false), 0x8022C55Eu);
  // Only the lower 24 bits of a given colour are kept. Its alpha is replaced by FF when emphasised
  // and 73 otherwise, while the default green fades to 80.
  EXPECT_EQ(trackLineColour(0x201234ABLL, true), 0xFF1234ABu);
  EXPECT_EQ(trackLineColour(0xFF1234ABLL, false), 0x731234ABu);
  EXPECT_EQ(trackLineWidth(true), 3);
  EXPECT_EQ(trackLineWidth(false), 2);
}

TEST(TrackShapesTest, TapDistanceInScreenPixels) {
  // At zoom 10 a degree of longitude is 256 x 1024 / 360 pixels.
  const double pxPerDeg = 256.0 * 1024 / 360;
  const std::vector<KmlPoint> line = {at(0, 0), at(0, 1)};
  EXPECT_NEAR(trackTapDistancePx({0, 0.5}, line, 10).value(), 0, 1e-6);
  EXPECT_NEAR(trackTapDistancePx({0, 1 + 18 / pxPerDeg}, line, 10).value(), 18, 1e-6);
  // The tolerance itself still counts as a hit; together with the next check this places it
  // between 18 and 18.1 pixels.
  EXPECT_LE(trackTapDistancePx({0, 1 + 18 / pxPerDeg}, line, 10).value(), kTrackTapTolerancePx);
  EXPECT_GT(trackTapDistancePx({0, 1 + 18.1 / pxPerDeg}, line, 10).value(), kTrackTapTolerancePx);
  // A single sample forms no line, so there is no distance at all, not a large one.
  EXPECT_FALSE(trackTapDistancePx({0, 0}, {at(0, 0)}, 10));
  // A line over the antimeridian is measured on the tap's side.
  EXPECT_NEAR(trackTapDistancePx({0, -179.9}, {at(0, 179.9), at(0, -179.8)}, 10).value(), 0, 1e-6);
}

TEST(TrackShapesTest, FitsTheCameraToTheSamples) {
  auto camera = fitCameraToSamples({at(10, 179), at(12, -179)});
  ASSERT_TRUE(camera);
  EXPECT_DOUBLE_EQ(camera->centre.latitude, 11);
  // The middle of 179 and 181 may come out as 180 or -180, which are the same meridian, hence the
  // absolute value.
  EXPECT_NEAR(std::abs(camera->centre.longitude), 180, 1e-9);
  // Half of the 2 degrees of latitude is 111.32 km, and 15 percent of margin makes it about 128
  // km. The longitude span is shorter at this latitude and does not decide.
  EXPECT_DOUBLE_EQ(camera->zoom, zoomForRadius(2 * 111.32 / 2 * 1.15, 11));
  EXPECT_FALSE(fitCameraToSamples({}));
  // A huge radius stops at zoom 2 instead of going lower.
  EXPECT_DOUBLE_EQ(zoomForRadius(100000, 0), 2);
  EXPECT_DOUBLE_EQ(zoomForRadius(0, 0), zoomForRadius(1, 0));  // at least 1 km
  // A 10 km radius means 20,000 m across 390 pixels, which gives a zoom of about 11.58.
  EXPECT_NEAR(zoomForRadius(10, 0), std::log2(156543.03392 * 390 / 20000), 1e-12);
}

TEST(TrackShapesTest, KeepsOnScreenInsideA32PixelMargin) {
  EXPECT_TRUE(wellInsideView(32, 32, 400, 300));
  // 368 is 400 - 32 and 268 is 300 - 32, so a point exactly on the margin still counts as inside.
  EXPECT_TRUE(wellInsideView(368, 268, 400, 300));
  EXPECT_FALSE(wellInsideView(31.9, 100, 400, 300));
  EXPECT_FALSE(wellInsideView(100, 268.1, 400, 300));
}

// Before separation each stage is shown as the full rocket, from that second on as its own part.
// Sizes shrink in proportion to length: 30 x 25.7 / 68.3 is about 11.3 for the second stage.
TEST(TrackShapesTest, RocketIconsAndSizesAroundSeparation) {
  Track rocket{.kind = TrackKind::rocket, .stage = 2};
  EXPECT_EQ(positionIconName(rocket, 155.9), "falcon9_full");
  EXPECT_DOUBLE_EQ(positionMarkerSize(rocket, 155.9), 30);
  EXPECT_EQ(positionIconName(rocket, 156), "falcon9_s2");
  EXPECT_DOUBLE_EQ(positionMarkerSize(rocket, 156), 30 * 25.7 / 68.3);
  // With no elapsed time the stages differ: the second shows its own icon, the first the full
  // rocket.
  EXPECT_EQ(positionIconName(rocket, std::nullopt), "falcon9_s2");
  Track first{.kind = TrackKind::rocket, .stage = 1, .separationSeconds = 100};
  EXPECT_EQ(positionIconName(first, 99.9), "falcon9_full");
  EXPECT_EQ(positionIconName(first, 100), "falcon9_s1");
  EXPECT_DOUBLE_EQ(positionMarkerSize(first, 100), 30 * 42.6 / 68.3);
  EXPECT_EQ(positionIconName(first, std::nullopt), "falcon9_full");
  // An elapsed time that is no number counts as after the separation.
  EXPECT_EQ(positionIconName(first, std::nan("")), "falcon9_s1");
  EXPECT_EQ(positionIconName(rocket, std::nan("")), "falcon9_s2");
  Track whole{.kind = TrackKind::rocket};
  EXPECT_EQ(positionIconName(whole, 1000), "falcon9_full");
  EXPECT_DOUBLE_EQ(positionMarkerSize(whole, 1000), 30);
  EXPECT_FALSE(positionIconName(Track{.kind = TrackKind::trail}, 1));
  EXPECT_DOUBLE_EQ(positionMarkerSize(Track{.kind = TrackKind::flight}, 1), 30);
  // Relative tracks count from their recorded start since 1970.
  Track relative{.recordedStart = 10000, .recordedEnd = 110000};
  // Half of the 100,000 ms recording plus its start at 10,000 ms is 60,000 ms, so the result is 60
  // s and not 50.
  EXPECT_DOUBLE_EQ(positionElapsedSeconds(relative, 0.5), 60);
}

// The listed classes have an icon of their own name; a class without one must still get an icon
// that exists.
TEST(TrackShapesTest, AircraftIconClassesMapWhole) {
  for (const char* own : {"airliner", "heavy_2e", "heavy_4e", "jet_swept", "jet_nonswept", "hi_perf", "f35", "a10",
                          "b1", "ah64", "v22", "f18", "b2", "cessna", "twin_small", "twin_large", "glider",
                          "helicopter", "balloon", "uav"}) {
    EXPECT_EQ(aircraftPositionIcon(own), own);
  }
  EXPECT_EQ(aircraftPositionIcon("high_vortex"), "heavy_2e");
  EXPECT_EQ(aircraftPositionIcon("unknown"), "airliner");
  EXPECT_EQ(aircraftPositionIcon("ground_vehicle"), "airliner");
  // For a flight the class in the third argument decides the icon.
  EXPECT_EQ(positionIconName(Track{.kind = TrackKind::flight}, 1, "glider"), "glider");
}

}  // namespace
}  // namespace orvane::map
