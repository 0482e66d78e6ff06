/*
 * Pins down two pure helpers with tables of values: when a change of pin position counts as a
 * move, and the HSV hue in degrees of an RGB colour.
 */
#include "map/pins/core/pin_placement_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orvane::map {
namespace {

using common::GeoPoint;

TEST(PinPlacementRules, WhatCountsAsAMove) {
  struct Case {
    const char* name;
    std::optional<GeoPoint> from;
    std::optional<GeoPoint> to;
    bool moves;
  };
  // A missing end counts as a move even when both are missing. Otherwise one coordinate differing
  // by more than 1e-9 degrees is enough.
  const std::vector<Case> cases{
      {"from nowhere", std::nullopt, GeoPoint{1, 2}, true},
      {"to nowhere", GeoPoint{1, 2}, std::nullopt, true},
      {"nowhere to nowhere", std::nullopt, std::nullopt, true},
      {"the same point", GeoPoint{1, 2}, GeoPoint{1, 2}, false},
      {"within 1e-9 in both", GeoPoint{1, 2}, GeoPoint{1 + 9e-10, 2 - 9e-10}, false},
      {"latitude beyond 1e-9", GeoPoint{1, 2}, GeoPoint{1 + 2e-9, 2}, true},
      {"longitude beyond 1e-9", GeoPoint{1, 2}, GeoPoint{1, 2 + 2e-9}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(pinPlacementMoves(c.from, c.to), c.moves) << c.name;
}

TEST(PinPlacementRules, HsvHueOfEachSector) {
  EXPECT_DOUBLE_EQ(hsvHue({255, 0, 0}), 0);
  EXPECT_DOUBLE_EQ(hsvHue({0, 255, 0}), 120);
  EXPECT_DOUBLE_EQ(hsvHue({0, 0, 255}), 240);
  EXPECT_DOUBLE_EQ(hsvHue({255, 0, 255}), 300);
  // Grey has no spread between its channels, so its hue is defined as 0.
  EXPECT_DOUBLE_EQ(hsvHue({128, 128, 128}), 0);
  EXPECT_NEAR(hsvHue({63, 109, 181}), 216.61, 0.01);
  // Red is the largest channel: 60 * (54 - 96) / 182 = -13.85, brought into range by adding 360.
  EXPECT_NEAR(hsvHue({236, 54, 96}), 346.15, 0.01);
}

}  // namespace
}  // namespace orvane::map
