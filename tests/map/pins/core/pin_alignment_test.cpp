#include "map/pins/core/pin_alignment.h"

#include <gtest/gtest.h>

#include "common/geo/geodesy.h"

namespace orvane::map {
namespace {

const common::GeoPoint kCamera{46.0, 7.0};

// A scene 5 km from the camera along `bearing`, and inputs with the Sun up
// at azimuth 120.
PinAlignmentInputs sceneAt(double bearing) {
  PinAlignmentInputs in;
  in.camera = kCamera;
  in.scene = common::destinationPoint(kCamera, 5000, bearing);
  in.sunAltitude = 10;
  in.sunAzimuth = 120;
  in.moonAltitude = -5;
  in.moonAzimuth = 120;
  in.coreAltitude = 20;
  in.coreAzimuth = 120;
  return in;
}

TEST(PinAlignment, WindowOfATenthDegree) {
  const struct {
    double bearing, azimuth;
    bool aligned;
  } cases[] = {{120, 120, true}, {120.1, 120, true}, {120.11, 120, false}, {359.95, 0.04, true}, {0.2, 359.95, false}};
  for (const auto& c : cases) EXPECT_EQ(alignedWithin(c.bearing, c.azimuth), c.aligned) << c.bearing << " " << c.azimuth;
}

TEST(PinAlignment, BodiesCountOnlyWhenUp) {
  const double bearing = common::bearingBetween(kCamera, *sceneAt(120).scene);
  PinAlignmentInputs in = sceneAt(120);
  in.sunAzimuth = in.moonAzimuth = in.coreAzimuth = bearing;
  // The Moon is below the horizon and the Sun too high for the core.
  EXPECT_EQ(evaluatePinAlignment(in), (PinAlignment{true, false, false}));
  in.sunAltitude = -18;
  in.moonAltitude = 0;
  EXPECT_EQ(evaluatePinAlignment(in), (PinAlignment{false, true, true}));
  in.scene = in.camera;
  EXPECT_EQ(evaluatePinAlignment(in), PinAlignment{});
  in.scene.reset();
  EXPECT_EQ(evaluatePinAlignment(in), PinAlignment{});
}

TEST(PinAlignment, DraggingThroughTheSunTicksOncePerEntry) {
  AlignmentTickRule rule;
  std::vector<int> ticks;
  // Bearings as the scene pin is dragged: in, inside, out and in again.
  const double path[] = {119.5, 119.95, 120.0, 120.05, 120.5, 120.02, 121};
  for (std::size_t i = 0; i < std::size(path); ++i) {
    PinAlignmentInputs in = sceneAt(0);
    in.scene = common::destinationPoint(kCamera, 5000, 0);
    in.sunAzimuth = common::bearingBetween(kCamera, *in.scene) + (120 - path[i]);
    if (rule.update(evaluatePinAlignment(in))) ticks.push_back(static_cast<int>(i));
  }
  EXPECT_EQ(ticks, (std::vector<int>{1, 5}));
}

TEST(PinAlignment, NoTickOnTheFirstEvaluation) {
  AlignmentTickRule rule;
  PinAlignmentInputs in = sceneAt(0);
  in.sunAzimuth = common::bearingBetween(kCamera, *in.scene);
  EXPECT_FALSE(rule.update(evaluatePinAlignment(in)));
  EXPECT_TRUE(rule.last().sun);
  EXPECT_FALSE(rule.update(evaluatePinAlignment(in)));  // still aligned: no new tick
}

}  // namespace
}  // namespace orvane::map
