/*
 * Checks what a tap on the map does while a rocket launch is shown. The tap asks a port for the
 * launch time and for the sun and moon crossings at that point, and takes the earlier one. It then
 * moves the planning place and time there, switches on the viewfinder overlay and aims the camera
 * at the body. The port is filled with local lambdas, so the tests steer the answers and record
 * the aims.
 */
#include "aerospace/rockets/rocket_transit_aim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "aerospace/rockets/ports.h"
#include "common/context/planning_context.h"
#include "support/scoped_port_fill.h"
#include "user_data/home_map_camera/core/camera_aim_values.h"

namespace orvane::aerospace {
namespace {

using user_data::BodyDirection;
using user_data::bodyAzimuthAltitude;

}  // namespace

namespace {

using common::GeoPoint;

class RocketTransitAimTest : public ::testing::Test {};

TEST_F(RocketTransitAimTest, RocketTransitTapAimsAtTheEarlierBody) {
  const GeoPoint tapped{28.5, -80.6};
  const std::int64_t launchMs = 1710936420000;
  std::optional<double> sun = 125.4567;
  std::optional<double> moon;
  bool overlayOn = false;
  std::vector<std::pair<double, double>> aims;
  testing::ScopedPortFill<RocketTransitAimPort> rocket{rocketTransitAimPort, [&](RocketTransitAimPort& p) {
    p.shownRocketLaunchTimeMs = [&]() -> std::optional<std::int64_t> { return launchMs; };
    // The crossings are read by reference at each tap, so changing the two variables below changes
    // the next answer.
    p.nearestRocketTransitCrossings = [&](const GeoPoint&) { return RocketTransitCrossings{sun, moon}; };
    p.viewfinderTransitOverlayOn = [&] { return overlayOn; };
    p.switchOnViewfinderTransitOverlay = [&] { overlayOn = true; };
    p.aimCameraAt = [&](double azimuth, double altitude) { aims.emplace_back(azimuth, altitude); };
  }};
  common::PlanningContext& planning = common::PlanningContext::instance();

  ASSERT_TRUE(aimAtRocketTransitFromTap(tapped));
  // 125.4567 s after launch is rounded to 125,457 ms.
  const std::int64_t sunMs = launchMs + 125457;
  EXPECT_EQ(planning.place().value(), tapped);
  ASSERT_TRUE(planning.clock().pinnedTime());
  EXPECT_EQ(planning.clock().pinnedTime()->millisecondsSinceEpoch(), sunMs);
  EXPECT_TRUE(overlayOn);
  const BodyDirection sunDirection = bodyAzimuthAltitude(astro::Body::Sun, sunMs, tapped.latitude, tapped.longitude);
  ASSERT_EQ(aims.size(), 1u);
  // Exact equality holds because the expected direction comes from the same function with the same
  // time and place.
  EXPECT_EQ(aims[0], std::make_pair(sunDirection.azimuth, sunDirection.altitude));

  // The moon now crosses at 60 s, before the sun's 125 s, so the aim has to change body.
  moon = 60.0;
  ASSERT_TRUE(aimAtRocketTransitFromTap(tapped));
  const BodyDirection moonDirection =
      bodyAzimuthAltitude(astro::Body::Moon, launchMs + 60000, tapped.latitude, tapped.longitude);
  EXPECT_EQ(aims.back(), std::make_pair(moonDirection.azimuth, moonDirection.altitude));

  sun.reset();
  moon.reset();
  EXPECT_FALSE(aimAtRocketTransitFromTap(tapped)) << "no crossing";
  // The planning context is shared, and the pinned time would otherwise reach later tests.
  planning.clearPlanningTime();
}

TEST_F(RocketTransitAimTest, RocketTransitTapNeedsAShownLaunch) {
  // The port is not filled yet at this point, so the tap must be refused without calling into it.
  EXPECT_FALSE(aimAtRocketTransitFromTap({28.5, -80.6})) << "the rocket launches are not available";
  testing::ScopedPortFill<RocketTransitAimPort> rocket{rocketTransitAimPort, [](RocketTransitAimPort& p) {
    p.shownRocketLaunchTimeMs = []() -> std::optional<std::int64_t> { return std::nullopt; };
    // Both crossings are on offer, which leaves the missing launch time as the only reason to
    // refuse.
    p.nearestRocketTransitCrossings = [](const GeoPoint&) { return RocketTransitCrossings{1.0, 2.0}; };
    p.aimCameraAt = [](double, double) { ADD_FAILURE() << "aimed without a launch"; };
  }};
  EXPECT_FALSE(aimAtRocketTransitFromTap({28.5, -80.6}));
}

}  // namespace
}  // namespace orvane::aerospace
