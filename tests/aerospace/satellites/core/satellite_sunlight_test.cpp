/*
 * Checks the conversion of instants to astronomical time, the test for whether a satellite is in
 * sunlight, and the brightness estimate. The shadow cases place a satellite relative to the Sun
 * direction at one fixed instant and ask about that same instant. The brightness cases spell out
 * each expected value as a sum of base magnitude, range, phase and twilight terms.
 */
#include "aerospace/satellites/core/satellite_sunlight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/body_vectors.h"

namespace orvane::aerospace {
namespace {

// Shared by placed() and the shadow test: a position built for this instant is only meaningful
// when tested at it, because the Sun direction moves.
const base::DateTime kInstant = base::DateTime::utc(2024, 6, 21, 3, 30);

// A position `along` km along the Sun direction and `across` km from the Zuzur–Sun line.
EciPosition placed(double along, double across) {
  const auto s = astro::geoVector(astro::Body::Sun, astroTimeOfInstant(kInstant), astro::Aberration::Corrected);
  const double l = s.length();
  const double ux = s.x / l, uy = s.y / l, uz = s.z / l;
  // A unit vector perpendicular to the Sun direction.
  double px = -uy, py = ux, pz = 0;
  // (-uy, ux, 0) is perpendicular because its dot product with the direction is -ux·uy + ux·uy =
  // 0. It is shorter than 1 whenever the Sun is off the equator, so it is scaled before `across`
  // is applied.
  const double pl = std::hypot(px, py);
  px /= pl, py /= pl;
  return {along * ux + across * px, along * uy + across * py, along * uz + across * pz};
}

TEST(SatelliteSunlight, AstronomicalTimeCountsFromJ2000Noon) {
  EXPECT_DOUBLE_EQ(astroTimeOfInstant(base::DateTime::utc(2000, 1, 1, 12)).ut(), 0);
  const auto t = astroTimeOfInstant(base::DateTime::utc(2000, 1, 2, 0));
  EXPECT_DOUBLE_EQ(t.ut(), 0.5);
  EXPECT_DOUBLE_EQ(t.tt(), astro::terrestrialTime(0.5));
}

TEST(SatelliteSunlight, ShadowIsACylinderBehindTheZuzur) {
  // The side decides first: with `along` at 0 or more even a point 10 km from the centre counts as
  // lit. Behind the centre, `across` is compared with the shadow's radius, which lies between
  // 6378.136 and 6378.2 km.
  const struct {
    const char* where;
    double along, across;
    bool sunlit;
  } cases[] = {
      {"day side, on the Zuzur-Sun line", 7000, 0, true},
      {"day side, next to the line", 1, 10, true},
      {"in the plane through the centre", 0, 10, true},
      {"behind, just inside the edge of the shadow", -7000, 6378.136, false},
      {"behind, just outside it", -7000, 6378.2, true},
      {"behind, deep in the shadow", -7000, 100, false},
      {"far behind, outside it", -42000, 7000, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSatelliteSunlit(placed(c.along, c.across), kInstant), c.sunlit) << c.where;
    // The overload-like variant with a ready AstroTime must agree with the one that takes a
    // DateTime.
    EXPECT_EQ(isSunlitAtTime(placed(c.along, c.across), astroTimeOfInstant(kInstant)), c.sunlit) << c.where;
  }
}

TEST(SatelliteSunlight, MagnitudeFromRangePhaseAndSky) {
  auto look = [](double azimuth, double elevation, double range) {
    SatelliteLookAngles l;
    l.azimuthDeg = azimuth;
    l.elevationDeg = elevation;
    l.rangeKm = range;
    return l;
  };
  // Each elevation is the negated Sun altitude and the azimuths differ by 180, which puts the
  // satellite exactly opposite the Sun. The twilight term is 0 up to -18 degrees, 0.6 up to -12,
  // 1.4 up to -6 and 2.8 above that, each limit belonging to the darker step. Toward the Sun the
  // lit fraction would be 0 and its logarithm infinite, hence the clamp.
  const struct {
    const char* what;
    SatelliteLookAngles look;
    std::optional<SpaceStation> station;
    double sunAltitude, sunAzimuth, magnitude;
  } cases[] = {
      // Opposite the Sun: ψ = 180°, fully lit.
      {"ISS at 1000 km, dark sky", look(0, 20, 1000), SpaceStation::iss, -20, 180, -1.8},
      {"ISS at 2000 km", look(0, 20, 2000), SpaceStation::iss, -20, 180, -1.8 + 5 * std::log10(2.0)},
      {"CSS at 1000 km", look(0, 20, 1000), SpaceStation::css, -20, 180, -0.3},
      {"other satellite, Sun at -10", look(0, 10, 1000), std::nullopt, -10, 180, 4.5 + 1.4},
      // In the Sun's direction: lit fraction clamped to 0.05.
      {"ISS toward the Sun", look(180, -20, 1000), SpaceStation::iss, -20, 180, -1.8 - 2.5 * std::log10(0.05)},
      {"Sun at -18", look(0, 18, 1000), SpaceStation::iss, -18, 180, -1.8},
      {"Sun at -12", look(0, 12, 1000), SpaceStation::iss, -12, 180, -1.8 + 0.6},
      {"Sun at -6", look(0, 6, 1000), SpaceStation::iss, -6, 180, -1.8 + 1.4},
      {"Sun at -5.9", look(0, 5.9, 1000), SpaceStation::iss, -5.9, 180, -1.8 + 2.8},
      {"Sun at -18.1", look(0, 18.1, 1000), SpaceStation::iss, -18.1, 180, -1.8},
      {"Sun at -12.1", look(0, 12.1, 1000), SpaceStation::iss, -12.1, 180, -1.8 + 0.6},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(estimateSatelliteMagnitude(c.look, c.station, c.sunAltitude, c.sunAzimuth), c.magnitude, 1e-9)
        << c.what;
  }
  EXPECT_NEAR(-1.8 + 5 * std::log10(2.0), -0.295, 5e-4);
  EXPECT_NEAR(-2.5 * std::log10(0.05), 3.25, 5e-3);
}

}  // namespace
}  // namespace orvane::aerospace
