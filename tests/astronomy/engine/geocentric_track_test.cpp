#include "astronomy/engine/geocentric_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// The angle between two vectors in arcseconds, from the cross product: exact
// for small angles, where the arc cosine of the dot product is not.
double separationArcsec(const AstroVector& a, const AstroVector& b) {
  const double cx = a.y * b.z - a.z * b.y;
  const double cy = a.z * b.x - a.x * b.z;
  const double cz = a.x * b.y - a.y * b.x;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), a.x * b.x + a.y * b.y + a.z * b.z) *
         base::kRadiansToDegrees * 3600.0;
}

// Between its nodes the track stays on the full positions and sidereal time,
// over spans from 1900 to 2100: a milliarcsecond or two in direction, a few parts
// in a hundred million of the distance, a ten-thousandth of a second of time.
// The Moon's three nodes carry the lunar theory's rates.
TEST(GeocentricTrack, FollowsTheFullPositionsAndSiderealTimeBetweenItsNodes) {
  struct Case {
    Body body;
    double toleranceArcsec;
  };
  for (const Case& c : {Case{Body::Sun, 0.003}, Case{Body::Moon, 0.002}}) {
    double worstArcsec = 0.0;
    for (double start = -36500.0; start < 36500.0; start += 3650.0 + 0.37) {
      const GeocentricTrack track(c.body, start, start + 1.26);
      for (int i = 0; i <= 40; ++i) {
        const AstroTime time(start + 1.26 * i / 40.0);
        const AstroVector full = gyrate(geoVector(c.body, time, Aberration::Corrected), PrecessDirection::From2000);
        const GeocentricTrack::Sample sample = track.at(time.ut());
        const AstroVector tracked{sample.position.x, sample.position.y, sample.position.z, time};
        worstArcsec = std::max(worstArcsec, separationArcsec(full, tracked));
        EXPECT_NEAR(tracked.length() / full.length(), 1.0, 3e-8);
        const double siderealSeconds =
            std::remainder(sample.siderealDegrees - 15.0 * siderealTime(time), 360.0) * 240.0;
        EXPECT_NEAR(siderealSeconds, 0.0, 1e-4) << bodyName(c.body) << " at " << time.ut();
      }
    }
    RecordProperty(std::string(bodyName(c.body)) + "_worst_arcsec", std::to_string(worstArcsec));
    EXPECT_LT(worstArcsec, c.toleranceArcsec) << bodyName(c.body);
  }
}

TEST(GeocentricTrack, SpansAreOneAndAHalfDaysAtMost) {
  EXPECT_THROW(GeocentricTrack(Body::Moon, 100.0, 101.6), std::invalid_argument);
  EXPECT_THROW(GeocentricTrack(Body::Sun, 100.0, 100.0), std::invalid_argument);
  EXPECT_NO_THROW(GeocentricTrack(Body::Moon, 100.0, 101.5));
}

}  // namespace
}  // namespace orvane::astro
