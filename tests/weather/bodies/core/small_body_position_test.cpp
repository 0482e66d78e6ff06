/*
 * Checks where a small body stands in the sky and how bright it looks, then how the catalogue is
 * searched and sorted by that brightness. Computed positions are held against libnova for three
 * orbits at three instants; libnova gets the same elements and perihelion time, so the comparison
 * measures the position step and not the conversion of the elements. The filter tests use bodies
 * on one shared orbit, which leaves the absolute magnitude to decide their order.
 */
#include <gtest/gtest.h>
#include <libnova/earth.h>
#include <libnova/elliptic_motion.h>

#include <cmath>

#include "weather/bodies/core/small_body_list.h"
#include "weather/bodies/core/small_body_position.h"

namespace orvane::weather {
namespace {

base::DateTime utc(int year, int month, int day, int hour = 0) { return base::DateTime::utc(year, month, day, hour); }

TEST(JulianDayOfInstant, UnixEpochAndJ2000) {
  // Julian days begin at noon, so midnight at the Unix epoch ends in .5 while noon on 2000-01-01
  // is a whole number.
  EXPECT_DOUBLE_EQ(julianDayOfInstant(base::DateTime::fromMillisecondsSinceEpoch(0, true)), 2440587.5);
  EXPECT_DOUBLE_EQ(julianDayOfInstant(utc(2000, 1, 1, 12)), 2451545.0);
}

TEST(SmallBodyMagnitude, HgLaw) {
  // At phase 0 only the distances count: 5·log10(2 × 1) = 1.505 is added to the absolute magnitude
  // of 10.
  EXPECT_NEAR(smallBodyMagnitude(10, 0.15, 2, 1, 0), 10 + 5 * std::log10(2.0), 1e-12);
  EXPECT_NEAR(smallBodyMagnitude(10, 0.15, 2, 1, 0), 11.505, 5e-4);
  // At 20° with slope 0.15 the phase function leaves about 0.398 of the light, and
  // −2.5·log10(0.398) adds one more magnitude.
  EXPECT_NEAR(smallBodyMagnitude(10, 0.15, 2, 1, 20), 12.505, 5e-4);
  // An unknown phase has to stay visible as NaN and not turn into a plausible brightness.
  EXPECT_TRUE(std::isnan(smallBodyMagnitude(10, 0.15, 2, 1, std::nan(""))));
  // The floor keeps a phase near 180° finite.
  EXPECT_TRUE(std::isfinite(smallBodyMagnitude(10, 0.15, 2, 1, 179.999)));
}

// libnova's elliptic motion (VSOP87 Earth, light time) measures the two-body
// positions; the low-precision Sun and the missing light time and
// aberration leave well under an arcminute for these bodies.
TEST(ComputeSmallBodyPosition, AgreesWithLibnova) {
  // Three sizes of orbit, from 1.46 to 39.5 astronomical units. The last one has an epoch 7000
  // days before the others, so its mean anomaly is carried much further, and it leaves the slope
  // unset.
  const SmallBodyElements bodies[] = {
      {.id = "1", .epoch = 2461000.5, .semiMajorAxis = 2.765615651508659, .eccentricity = 0.07957631994408416,
       .inclination = 10.58788658206854, .node = 80.24963090816965, .argumentOfPerihelion = 73.29975464616518,
       .meanAnomaly = 231.5397330043706, .absoluteMagnitude = 3.35, .slope = 0.12},
      {.id = "433", .epoch = 2461000.5, .semiMajorAxis = 1.458120998474684, .eccentricity = 0.2228359407071628,
       .inclination = 10.82846651399785, .node = 304.2701025753316, .argumentOfPerihelion = 178.9297536744151,
       .meanAnomaly = 310.5543277370992, .absoluteMagnitude = 10.38, .slope = 0.46},
      {.id = "134340", .epoch = 2454000.5, .semiMajorAxis = 39.5, .eccentricity = 0.2488, .inclination = 17.16,
       .node = 110.29, .argumentOfPerihelion = 113.8, .meanAnomaly = 20.0, .absoluteMagnitude = -0.44},
  };
  for (const SmallBodyElements& body : bodies) {
    for (const base::DateTime& instant : {utc(2026, 3, 1), utc(2027, 1, 1, 6), utc(2027, 9, 15)}) {
      const SmallBodyPosition ours = computeSmallBodyPosition(body, instant);
      const double jd = julianDayOfInstant(instant);
      // Filled by position, and libnova puts the argument of perihelion before the node, the
      // reverse of the elements above. The 0.0 holds the place of the mean motion, which is set
      // from the axis on the next line, before any position is asked for.
      ln_ell_orbit orbit{body.semiMajorAxis,
                         body.eccentricity,
                         body.inclination,
                         body.argumentOfPerihelion,
                         body.node,
                         0.0,
                         body.orbit().orbit.perihelionTime};
      orbit.n = ln_get_ell_mean_motion(orbit.a);
      ln_equ_posn reference{};
      ln_get_ell_body_equ_coords(jd, &orbit, &reference);
      const double r1 = ours.rightAscension * M_PI / 180, d1 = ours.declination * M_PI / 180;
      const double r2 = reference.ra * M_PI / 180, d2 = reference.dec * M_PI / 180;
      // The spherical law of cosines, in arcminutes. For two nearly equal directions rounding can
      // lift the sum just above 1, where acos gives NaN, hence the min.
      const double separation =
          std::acos(std::min(1.0, std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(r1 - r2))) *
          180 / M_PI * 60;
      EXPECT_LT(separation, 1.0) << body.id << " at " << jd;
      EXPECT_NEAR(ours.r, ln_get_ell_body_solar_dist(jd, &orbit), 1e-4) << body.id;
      // This distance also takes in the error of the Earth's own place, and it is allowed twice
      // the margin of the solar distance.
      EXPECT_NEAR(ours.delta, ln_get_ell_body_earth_dist(jd, &orbit), 2e-4) << body.id;
      // libnova's own elongation is off by tens of degrees, so it is taken
      // from its distances: cos E = (R² + Δ² − r²) / (2 R Δ).
      const double r = ln_get_ell_body_solar_dist(jd, &orbit);
      const double delta = ln_get_ell_body_earth_dist(jd, &orbit);
      const double earth = ln_get_earth_solar_dist(jd);
      const double elongation = std::acos((earth * earth + delta * delta - r * r) / (2 * earth * delta)) * 180 / M_PI;
      EXPECT_NEAR(ours.elongation, elongation, 0.05) << body.id;
    }
  }
}

// Bodies that differ only in id, name, class and h. At one instant their magnitudes are therefore
// apart by exactly the difference in h, and the expected order can be read off the list. An empty
// name is still a set one.
SmallBodyElements body(std::string id, std::string name, std::string cls, double h) {
  return {.id = std::move(id), .name = std::move(name), .classCode = std::move(cls), .epoch = 2461000.5,
          .semiMajorAxis = 2.7, .eccentricity = 0.1, .inclination = 5, .node = 80, .argumentOfPerihelion = 70,
          .meanAnomaly = 10, .absoluteMagnitude = h};
}

TEST(FilterSmallBodies, QueryClassesOrderAndLimit) {
  SmallBodyCatalogue catalogue;
  catalogue.objects = {body("1433", "Bright", "MBA", 3), body("433", "Eros", "AMO", 10), body("2", "Pallas", "MBA", 4),
                       body("3", "Apo", "APO", 9), body("4", "Ate", "ATE", 8), body("50", "Ieo", "IEO", 5)};
  // H runs from 12.00 to 13.49, so these are fainter than all the bodies above, and there are more
  // of them than the row limit lets through.
  for (int i = 0; i < 150; ++i) catalogue.objects.push_back(body(std::to_string(10000 + i), "", "APO", 12 + i * 0.01));
  const base::DateTime instant = utc(2027, 1, 1);

  auto ids = [](const std::vector<SmallBodyRow>& rows) {
    std::vector<std::string> list;
    for (const auto& row : rows) list.push_back(row.elements.id);
    return list;
  };
  // An exact number match first, though brighter bodies also hold "433".
  EXPECT_EQ(ids(filterSmallBodies(catalogue, {}, "433", instant)), (std::vector<std::string>{"433", "1433"}));
  // The query is trimmed and compared without regard to case.
  EXPECT_EQ(ids(filterSmallBodies(catalogue, {}, "  EROS ", instant)), (std::vector<std::string>{"433"}));
  // Only the classes asked for, brightest first, at most 60.
  const auto neo = filterSmallBodies(catalogue, {"APO", "ATE"}, "", instant);
  ASSERT_EQ(neo.size(), kSmallBodyRowLimit);
  // H 8 comes before H 9, then the generated bodies from 12 on. Bodies 1433, 2 and 50 are brighter
  // but of other classes, so any of them here would mean that the class filter leaks.
  EXPECT_EQ(neo[0].elements.id, "4");
  EXPECT_EQ(neo[1].elements.id, "3");
  for (std::size_t i = 1; i < neo.size(); ++i) EXPECT_LE(neo[i - 1].position.magnitude, neo[i].position.magnitude);
  // A blank query is empty; a query of 150 matches keeps 60.
  EXPECT_EQ(filterSmallBodies(catalogue, {}, "   ", instant).size(), 60u);
  // No name holds this word; the bodies match through the class label "Apollo (NEA)", which is
  // part of the search text.
  EXPECT_EQ(filterSmallBodies(catalogue, {}, "apollo", instant).size(), 60u);
  EXPECT_TRUE(filterSmallBodies(catalogue, {"TNO"}, "", instant).empty());
}

TEST(CompareSmallBodyRows, TiesGoToTheSmallerNumber) {
  // Both rows share this position, magnitude included, so only the ids can decide between them.
  const SmallBodyPosition same{0, 0, 1, 1, 90, 7};
  const SmallBodyRow a{body("10", "A", "MBA", 5), same};
  const SmallBodyRow b{body("9", "B", "MBA", 5), same};
  // Ids are compared as numbers: 9 comes before 10, while as text "10" would come first.
  EXPECT_TRUE(compareSmallBodyRows(b, a, ""));
  EXPECT_FALSE(compareSmallBodyRows(a, b, ""));
  // Neither row is an exact match for this query, so the number decides again.
  EXPECT_TRUE(compareSmallBodyRows(b, a, "x"));
  // The whole name, whatever its case, or the whole number makes an exact match; "1" is only the
  // beginning of "10" and does not count.
  EXPECT_TRUE(isExactSmallBodyMatch(a.elements, "a"));
  EXPECT_TRUE(isExactSmallBodyMatch(a.elements, "10"));
  EXPECT_FALSE(isExactSmallBodyMatch(a.elements, "1"));
}

}  // namespace
}  // namespace orvane::weather
