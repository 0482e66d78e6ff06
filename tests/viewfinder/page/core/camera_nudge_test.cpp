/*
 * Checks the arithmetic for nudging the camera by metres, for the ground length of one pad step,
 * and for matching the embedded map's zoom to the home map. Results that would change nothing come
 * back as an empty optional, so the tests compare presence first and values second.
 */
#include "viewfinder/page/core/camera_nudge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "viewfinder/page/core/embedded_map_geometry.h"
#include "viewfinder/page/core/viewfinder_body_layout.h"

namespace orvane::viewfinder {
namespace {

TEST(CameraNudge, TheCameraMovesOnASphereOf111320MetresPerDegree) {
  // One degree of longitude shrinks with the cosine of the latitude. At 60° it is 55660 m, so
  // 55.66 m east gives 0.001°.
  const double cos60 = std::cos(60 * std::numbers::pi / 180);
  // The latitude is clamped before the move is judged: 100 m from 84.9995° would reach about
  // 85.0004° and ends at 85, while a push south from -85 changes nothing and gives no point. At
  // 89° the cosine is held at 0.05, so 5566 m east is 5566 / (111320 * 0.05) = 1°.
  const struct {
    const char* name;
    common::GeoPoint from;
    double north;
    double east;
    std::optional<common::GeoPoint> to;
  } cases[] = {
      {"north at the equator", {0, 10}, 111.32, 0, common::GeoPoint{0.001, 10}},
      {"east at 60°", {60, 10}, 0, 111.32 * cos60, common::GeoPoint{60, 10.001}},
      {"south-west",
       {-20, -170},
       -1113.2,
       -1113.2 * std::cos(20 * std::numbers::pi / 180),
       common::GeoPoint{-20.01, -170.01}},
      {"north at 84.9995° stops at 85°", {84.9995, 0}, 100, 0, common::GeoPoint{85, 0}},
      {"south at -85° stays", {-85, 0}, -100, 0, std::nullopt},
      // cos 89° is 0.01745: held at 0.05; the latitude comes within the limit.
      {"east at 89° by at most 20 times the equator's step", {89, 0}, 0, 5566, common::GeoPoint{85, 1}},
      {"a move below 1e-9° is none", {45, 7}, 1e-5, 1e-5, std::nullopt},
      {"no move is none", {45, 7}, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<common::GeoPoint> to = cameraPointMovedBy(c.from, c.north, c.east);
    // Stops at a mismatch, so the dereferences below have a value on both sides.
    ASSERT_EQ(to.has_value(), c.to.has_value()) << c.name;
    if (!to) continue;
    EXPECT_NEAR(to->latitude, c.to->latitude, 1e-9) << c.name;
    EXPECT_NEAR(to->longitude, c.to->longitude, 1e-9) << c.name;
  }
}

TEST(CameraNudge, OnePadStepIsEightPixelsOfTheEmbeddedMap) {
  // 156543.03392 m per pixel at zoom 0 on the equator.
  EXPECT_NEAR(miniMapGroundScale(0.0, 15), 156543.03392 / 32768 * 8, 1e-9);    // about 38.2 m
  // The divisor is 2 to the power of the zoom, here 2^21.
  EXPECT_NEAR(miniMapGroundScale(0.0, 21), 156543.03392 / 2097152 * 8, 1e-9);  // about 0.6 m
  // Eight pixels at zoom 3 would span about 156543 m, so the step is held at 50.
  EXPECT_EQ(miniMapGroundScale(0.0, 3), 50);
}

TEST(CameraNudge, TheEmbeddedMapZoomFollowsTheHomeMap) {
  // The home zoom is clamped to 3..21 before it is compared with the page. A home zoom of 23 thus
  // equals a page at 21 and asks for no change, where an unclamped comparison would ask again and
  // again.
  const struct {
    const char* name;
    double mapZoom;
    std::optional<double> pageZoom;
    std::optional<double> change;
  } cases[] = {
      {"the same zoom", 14, 14, std::nullopt},
      {"0.0009 apart", 14.0009, 14, std::nullopt},
      {"0.0011 apart", 14.0011, 14, 14.0011},
      {"the page had none", 12, std::nullopt, 12},
      {"kept within 3", 1, 5, 3},
      {"kept within 21", 23, 5, 21},
      {"above 21 while the page is at 21", 23, 21, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> change = embeddedMapZoomChange(c.mapZoom, c.pageZoom);
    ASSERT_EQ(change.has_value(), c.change.has_value()) << c.name;
    if (change) EXPECT_NEAR(*change, *c.change, 1e-12) << c.name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
