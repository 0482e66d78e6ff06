#include "viewfinder/page/core/overlay_rise_set_arcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TEST(OverlayRiseSetArcs, TheArcsFollowTheHorizonOfATurnedOverlay) {
  // A level camera looking east on a 600 x 900 overlay. Turned a quarter
  // either way, the projection's picture is 900 wide and 600 high (f = 300 /
  // tan 30°), and its horizon runs down the overlay's middle: azimuth
  // 90 + d lies f tan d from the centre, upwards for one turn and downwards
  // for three; the sky, and so the Sun's 3 px, lies to the left for one turn
  // and to the right for three, the Moon's on the other side.
  const double f = 300 / std::tan(30 * kDeg);
  const std::vector<SweepTrack> tracks{{SweepBody::sun, {{SweepBody::sun, SweepDirection::rising, 60, 120, 1}}},
                                       {SweepBody::moon, {{SweepBody::moon, SweepDirection::rising, 70, 110, 1}}}};
  struct Case {
    int display;
    double sunX, moonX, along;
  } cases[] = {{1, 297, 303, -1}, {3, 303, 297, 1}};
  for (const Case& c : cases) {
    SkyFrameOverlay overlay;
    overlay.size = {600, 900};
    overlay.orientation.displayQuarterTurns = c.display;
    overlay.pose.heading = 90 * kDeg;
    overlay.pose.fieldOfView = 60 * kDeg;
    const std::vector<RiseSetArc> arcs = overlayRiseSetArcs(tracks, overlay);
    ASSERT_EQ(arcs.size(), 2u) << c.display;
    const double xs[] = {c.sunX, c.moonX};
    const double starts[] = {60, 70};
    for (int arc = 0; arc < 2; ++arc) {
      ASSERT_EQ(arcs[arc].polylines.size(), 1u) << c.display;
      const std::vector<PlanePoint>& line = arcs[arc].polylines.front();
      ASSERT_EQ(line.size(), arc == 0 ? 61u : 41u) << c.display;
      for (std::size_t l = 0; l < line.size(); ++l) {
        const double d = starts[arc] + double(l) - 90;
        EXPECT_NEAR(line[l].x, xs[arc], 1e-6) << c.display << " " << arc << " " << l;
        EXPECT_NEAR(line[l].y, 450 + c.along * f * std::tan(d * kDeg), 1e-6) << c.display << " " << arc << " " << l;
      }
    }
  }
}

TEST(OverlayRiseSetArcs, NoTrackNoArc) {
  SkyFrameOverlay overlay;
  overlay.size = {600, 900};
  overlay.pose.fieldOfView = 1;
  EXPECT_TRUE(overlayRiseSetArcs({}, overlay).empty());
}

}  // namespace
}  // namespace orvane::viewfinder
