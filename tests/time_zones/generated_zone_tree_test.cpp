#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "astronomy/time_zones/zone_names.h"
#include "astronomy/time_zones/zone_tree.h"
#include "time_zones/data/zone_sample_points.h"

namespace orvane::astro {
namespace {

using testing::kZoneSamplePoints;
using testing::kZoneSamplePointsAgreeing;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The generator measured its tree against the boundary polygons on these
// random land points; the compiled tree must answer exactly as it measured,
// so a slot, threshold or ring that went astray on the way shows here.
TEST(GeneratedZoneTree, AnswersTheSampleOfLandPointsAsTheGeneratorMeasured) {
  int agreeing = 0;
  std::ostringstream disagreements;
  for (const auto& point : kZoneSamplePoints) {
    const int zone = zoneIndexAt(point.latitude, point.longitude);
    if (zone == point.zone) {
      ++agreeing;
    } else {
      disagreements << " (" << point.latitude << ", " << point.longitude << ") " << zoneNameAt(zone) << " for "
                    << zoneNameAt(point.zone) << ";";
    }
  }
  EXPECT_EQ(agreeing, kZoneSamplePointsAgreeing) << disagreements.str();
  EXPECT_GE(agreeing * 1000, static_cast<int>(kZoneSamplePoints.size()) * 995);
}

// Every point, open sea, the poles, longitudes past 180 and NaN included,
// ends in a real zone.
TEST(GeneratedZoneTree, AnswersARealZoneEverywhere) {
  for (double lat = -90.0; lat <= 90.0; lat += 1.5) {
    for (double lng = -200.0; lng <= 200.0; lng += 1.5) {
      const int zone = zoneIndexAt(lat, lng);
      ASSERT_TRUE(zone >= 1 && zone < static_cast<int>(kZoneNameCount)) << lat << ", " << lng;
    }
  }
  for (const double a : {kNaN, kInf, -kInf, 0.0}) {
    for (const double b : {kNaN, kInf, -kInf, 0.0}) {
      EXPECT_NE(zoneIndexAt(a, b), kUnknownZoneIndex) << a << ", " << b;
    }
  }
}

}  // namespace
}  // namespace orvane::astro
