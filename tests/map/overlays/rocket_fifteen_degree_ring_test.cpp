/*
 * Feeds a sequence of rocket states to updateFifteenDegreeRing and looks in the shared map items
 * for the shapes of the ring's owner. The steps build on one another, so they cover the ring being
 * removed as well as drawn.
 */
#include "map/overlays/rocket_fifteen_degree_ring.h"

#include <gtest/gtest.h>

#include "map/overlays/core/rocket_transit_geometry.h"
#include "map/state/home_map_items.h"

namespace orvane::map {
namespace {

TEST(RocketFifteenDegreeRing, ShownAboveTwoKilometresOnly) {
  const auto shown = [&] { return homeMapItems().overlayShapes().contains(kRocketFifteenRingOwner); };
  const struct {
    std::optional<RocketGroundState> rocket;
    bool ring;
  } steps[] = {
      {RocketGroundState{28.5, -80.6, 100}, true}, {RocketGroundState{28.5, -80.6, 1.5}, false},
      {RocketGroundState{28.5, -80.6, 400}, true}, {std::nullopt, false},
      {RocketGroundState{28.5, -80.6, 2.0}, false},
  };
  for (const auto& step : steps) {
    updateFifteenDegreeRing(step.rocket, 0xFFFFA000u);
    EXPECT_EQ(shown(), step.ring) << (step.rocket ? step.rocket->altitudeKm : -1);
  }
  updateFifteenDegreeRing(RocketGroundState{0, 0, 100}, 0xFFFFA000u);
  const auto& dashes = homeMapItems().overlayShapes().at(kRocketFifteenRingOwner).polylines;
  ASSERT_EQ(dashes.size(), 60u);
  EXPECT_EQ(dashes.front().id, "rocket_15_0");
  EXPECT_EQ(dashes.front().colour, 0xFFFFA000u);
  // Takes the ring out of the shared items again, so later tests do not find it.
  updateFifteenDegreeRing(std::nullopt, 0xFFFFA000u);
}

}  // namespace
}  // namespace orvane::map
