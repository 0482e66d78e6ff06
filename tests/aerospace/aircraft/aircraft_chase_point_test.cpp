/*
 * Sets the application's chase point directly and by a tap, and checks that its name changes with
 * it and that a tap counts only in picking mode.
 */
#include "aerospace/aircraft/aircraft_chase_point.h"

#include <gtest/gtest.h>

#include "aerospace/corridors/chase_point_picking_mode.h"

namespace orvane::aerospace {
namespace {

class AircraftChasePointTest : public ::testing::Test {
 protected:
  // Point, name and picking mode outlive a test, so without this the next one would start with
  // them.
  void TearDown() override {
    chasePointPickingMode().setValue(false);
    setChasePoint(std::nullopt);
  }
};

TEST_F(AircraftChasePointTest, SetAndClearKeepNameAndPointTogether) {
  std::optional<std::string> nameSeenWithPoint;
  // The name is read inside the point's own notice, which shows the order in which the two were
  // set.
  auto listening = aircraftChasePoint().addListener([&] { nameSeenWithPoint = aircraftChasePointName().value(); });
  setChasePoint(common::GeoPoint{47.1, 8.2}, "Rigi");
  EXPECT_EQ(aircraftChasePoint().value(), (common::GeoPoint{47.1, 8.2}));
  EXPECT_EQ(nameSeenWithPoint, "Rigi") << "the name is set before the point";
  setChasePoint(std::nullopt, "ignored");
  EXPECT_FALSE(aircraftChasePoint().value());
  EXPECT_FALSE(aircraftChasePointName().value()) << "no point, no name, whatever name is passed";
}

TEST_F(AircraftChasePointTest, TapIsUsedUpOnlyWhilePicking) {
  EXPECT_FALSE(takeChasePointFromTap({1, 2}, "off"));
  EXPECT_FALSE(aircraftChasePoint().value());
  chasePointPickingMode().setValue(true);
  EXPECT_TRUE(takeChasePointFromTap({1, 2}, "on"));
  EXPECT_EQ(aircraftChasePoint().value(), (common::GeoPoint{1, 2}));
  EXPECT_EQ(aircraftChasePointName().value(), "on");
}

}  // namespace
}  // namespace orvane::aerospace
