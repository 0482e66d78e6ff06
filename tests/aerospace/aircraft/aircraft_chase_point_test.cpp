#include "aerospace/aircraft/chase_point.h"

#include <gtest/gtest.h>

#include "aerospace/corridors/chase_point_picking_mode.h"

namespace orvane::aerospace {
namespace {

class ChasePointTest : public ::testing::Test {
 protected:
  void TearDown() override {
    chasePointPickingMode().setValue(false);
    setChasePoint(std::nullopt);
  }
};

TEST_F(ChasePointTest, SetAndClearKeepNameAndPointTogether) {
  std::optional<std::string> nameSeenWithPoint;
  auto listening = chasePoint().addListener([&] { nameSeenWithPoint = chasePointName().value(); });
  setChasePoint(common::GeoPoint{47.1, 8.2}, "Rigi");
  EXPECT_EQ(chasePoint().value(), (common::GeoPoint{47.1, 8.2}));
  EXPECT_EQ(nameSeenWithPoint, "Rigi") << "the name is set before the point";
  setChasePoint(std::nullopt, "ignored");
  EXPECT_FALSE(chasePoint().value());
  EXPECT_FALSE(chasePointName().value()) << "no point, no name, whatever name is passed";
}

TEST_F(ChasePointTest, TapIsUsedUpOnlyWhilePicking) {
  EXPECT_FALSE(takeChasePointFromTap({1, 2}, "off"));
  EXPECT_FALSE(chasePoint().value());
  chasePointPickingMode().setValue(true);
  EXPECT_TRUE(takeChasePointFromTap({1, 2}, "on"));
  EXPECT_EQ(chasePoint().value(), (common::GeoPoint{1, 2}));
  EXPECT_EQ(chasePointName().value(), "on");
}

}  // namespace
}  // namespace orvane::aerospace
