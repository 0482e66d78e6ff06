#include "home/map_zoom/core/camera_framing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/web_mercator.h"

namespace orvane::home {
namespace {

TEST(FramingInsets, BottomGrowsWithTheReserveWithinItsLimits) {
  struct Case {
    common::PlanePoint size;
    double reserve;
    map::SurfaceInsets expected;
  };
  const Case cases[] = {
      {{1000, 800}, 0, {160, 160, 160, 160}},
      // min(640, 160 + min(0.55 * 400, min(176, 180)))
      {{1000, 800}, 400, {160, 160, 160, 336}},
      // The reserve is clamped to h - 2a = 480 first; 0.55 * 480 = 264 > 176.
      {{1000, 800}, 5000, {160, 160, 160, 336}},
      {{1000, 800}, -50, {160, 160, 160, 160}},
      // A tall window: the 180 cap.
      {{1000, 2000}, 2000, {200, 200, 200, 380}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framingInsets(c.size, c.reserve), c.expected) << c.size.x << "x" << c.size.y << " r" << c.reserve;
  }
}

TEST(FitZoomForBox, FitsTheNarrowerSideAndStaysWithinTheZoomRange) {
  const map::SurfaceInsets insets{160, 160, 160, 160};
  // 680 wide free area; a box 680 / 256 / 2^10 wide fits at zoom 10.
  const double span = 680.0 / 256 / 1024;
  EXPECT_NEAR(fitZoomForBox({0.5, 0.5}, {0.5 + span, 0.5}, insets, {1000, 800}), 10, 1e-9);
  // The height (480) limits a square box.
  EXPECT_NEAR(fitZoomForBox({0.5, 0.5 + span}, {0.5 + span, 0.5}, insets, {1000, 800}), 10 + std::log2(480.0 / 680),
              1e-9);
  EXPECT_EQ(fitZoomForBox({0.5, 0.5}, {0.5, 0.5}, insets, {1000, 800}), 21);
  // The whole world in a free area under one tile: clamped to 0.
  EXPECT_EQ(fitZoomForBox({0, 1}, {1, 0}, {40, 40, 40, 40}, {200, 200}), 0);
}

TEST(CenterForInsets, ShiftsTheTargetSoThePointSitsInTheFreeArea) {
  // Equal insets: the free area's middle is the window's.
  const common::GeoPoint same = centerForInsets({0.5, 0.5}, {160, 160, 160, 160}, {1000, 800}, 3);
  EXPECT_NEAR(same.latitude, 0, 1e-9);
  EXPECT_NEAR(same.longitude, 0, 1e-9);
  // A 336 bottom inset moves the free middle 88 px up, so the target lies
  // 88 px south of the point: 88 / (8 * 256) of the world.
  const common::GeoPoint shifted = centerForInsets({0.5, 0.5}, {160, 160, 160, 336}, {1000, 800}, 3);
  const common::PlanePoint fraction = common::webMercatorFraction(shifted);
  EXPECT_NEAR(fraction.y - 0.5, 88.0 / (8 * 256), 1e-9);
  EXPECT_NEAR(fraction.x, 0.5, 1e-12);
}

TEST(FramePins, ChoosesBetweenFocusingAndFittingTheBox) {
  const common::PlanePoint window{1000, 800};
  const common::GeoPoint camera{47.0, 8.0};
  // Only one pin, or none: focus it, else the camera target.
  EXPECT_EQ(framePins(camera, std::nullopt, common::GeoPoint{1, 1}, window, 0), (FramingMove{camera, std::nullopt}));
  EXPECT_EQ(framePins(std::nullopt, camera, std::nullopt, window, 0), (FramingMove{camera, std::nullopt}));
  EXPECT_EQ(framePins(std::nullopt, std::nullopt, common::GeoPoint{1, 1}, window, 0),
            (FramingMove{common::GeoPoint{1, 1}, std::nullopt}));
  EXPECT_FALSE(framePins(std::nullopt, std::nullopt, std::nullopt, window, 0));
  // 900 km apart: the camera pin.
  EXPECT_EQ(framePins(camera, common::GeoPoint{55.1, 8.0}, std::nullopt, window, 0),
            (FramingMove{camera, std::nullopt}));
}

TEST(FramePins, TwoNearbyPinsAreFittedIntoTheFreeArea) {
  const common::PlanePoint window{1000, 800};
  const common::GeoPoint camera{0.0, 0.0};
  // About 10 km east.
  const common::GeoPoint scene{0.0, 0.09};
  const auto move = framePins(camera, scene, std::nullopt, window, 0);
  ASSERT_TRUE(move && move->zoom);
  // The stretched box (7/6 of 0.09 degrees) fills the 680 free width.
  const double boxFraction = 0.09 * 7 / 6 / 360;
  EXPECT_NEAR(*move->zoom, std::log2(680.0 / 256 / boxFraction), 1e-6);
  // Both pins land inside the free area at that zoom.
  const double world = 256 * std::exp2(*move->zoom);
  const common::PlanePoint centre = common::webMercatorFraction(move->target);
  for (const common::GeoPoint pin : {camera, scene}) {
    const common::PlanePoint p = common::webMercatorFraction(pin);
    const double sx = 500 + (p.x - centre.x) * world;
    const double sy = 400 + (p.y - centre.y) * world;
    EXPECT_GE(sx, 160 - 1e-6);
    EXPECT_LE(sx, 840 + 1e-6);
    EXPECT_GE(sy, 160 - 1e-6);
    EXPECT_LE(sy, 640 + 1e-6);
  }
}

TEST(FramePins, PinsTwoMetresApartAreShownAtZoomFifteen) {
  const common::GeoPoint camera{47.0, 8.0};
  const common::GeoPoint scene{47.0, 8.0000263};
  const auto move = framePins(camera, scene, std::nullopt, {1000, 800}, 0);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->zoom, 15);
  EXPECT_NEAR(move->target.latitude, 47.0, 1e-4);
  EXPECT_NEAR(move->target.longitude, 8.0, 1e-4);
}

TEST(FocusZoom, IsAtLeastFifteen) {
  EXPECT_EQ(focusZoom(12), 15);
  EXPECT_EQ(focusZoom(17), 17);
  EXPECT_EQ(focusZoom(std::nullopt), 15);
}

}  // namespace
}  // namespace orvane::home
