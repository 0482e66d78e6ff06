// The pair index skips pairs by their latitude and longitude ranges and keeps
// per-section caches; none of it may change an answer. Checked against the
// matching rules walked plainly over corridorSectionPairs, on random
// corridors, the antimeridian included.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_pair_index.h"
#include "aerospace/corridors/core/corridor_site_analysis.h"

namespace orvane::aerospace {
namespace {

constexpr double kPi = std::numbers::pi;

// sectionOnCorridor as its rules read, without any shortcut.
bool plainlyOnCorridor(const CorridorSection& s, const CorridorResult& corridor) {
  for (const auto [p, q] : corridorSectionPairs(corridor)) {
    if (!sectionsCompatible(p, s) || !sectionsCompatible(q, s)) continue;
    // Sections more than 8 km apart are not joined, so nothing between them counts as lying on the
    // corridor.
    if (corridorDistanceKm(p.latitude, p.longitude, q.latitude, q.longitude) > 8) continue;
    const CorridorLocalOffset a = sectionLocalOffset(s, p.latitude, p.longitude);
    const CorridorLocalOffset b = sectionLocalOffset(s, q.latitude, q.longitude);
    // With the tested section as origin, a and b are the pair's ends along and across its bearing.
    // Ends at (-1, 1) and (3, 1) give da = 4, dc = 0 and length2 = 16.
    const double da = b.along - a.along, dc = b.cross - a.cross, length2 = da * da + dc * dc;
    // Ends less than about 32 m apart (the root of 0.001 km²) give no usable direction, and the
    // division below would be by nearly zero.
    if (length2 < 0.001) continue;
    // Finds the point of the segment nearest the origin, clamped to its ends. For the example v =
    // 4 / 16 = 0.25, which is the point (0, 1). The limit is a box of 2 km each way, not a circle.
    const double v = std::clamp(-(a.along * da + a.cross * dc) / length2, 0.0, 1.0);
    if (std::abs(a.along + v * da) <= 2 && std::abs(a.cross + v * dc) <= 2) return true;
  }
  return false;
}

struct RandomCorridors {
  // The fixed seed makes repeated runs of one build draw the same corridors, so a failure can be
  // reproduced.
  std::mt19937 random{56};
  std::uniform_real_distribution<double> unit{0, 1};

  CorridorSection section(double latitude, double longitude, double bearing) {
    CorridorSection s;
    s.latitude = latitude;
    s.longitude = longitude;
    s.bearing = bearing;
    s.median = 30000 + 2000 * unit(random);
    return s;
  }

  // A wandering line of sections 3 to 9 km apart near (latitude, longitude).
  CorridorResult corridor(double latitude, double longitude) {
    CorridorResult c;
    double bearing = unit(random) * 2 * kPi;
    common::GeoPoint at = corridorDestinationPoint(20 * unit(random), latitude, longitude, unit(random) * 2 * kPi);
    for (int i = 0; i < 12; ++i) {
      c.sections.push_back(section(at.latitude, at.longitude, bearing + 0.3 * (unit(random) - 0.5)));
      // Steps of 3 to 9 km put roughly one pair in six beyond the 8 km limit, so random corridors
      // also contain breaks.
      at = corridorDestinationPoint(3 + 6 * unit(random), at.latitude, at.longitude, bearing);
      bearing += 0.2 * (unit(random) - 0.5);
    }
    return c;
  }
};

TEST(CorridorPairIndex, AnswersAsThePlainRulesDo) {
  RandomCorridors make;
  int onCount = 0, total = 0;
  for (const auto& [latitude, longitude] : {std::pair{47.0, 8.0}, {-33.0, 151.0}, {10.0, 179.95}, {70.0, -179.99}}) {
    for (int c = 0; c < 40; ++c) {
      const CorridorResult corridor = make.corridor(latitude, longitude);
      // One index answers all 40 queries for its corridor, so anything it caches for one query is
      // also put to the test by the later ones.
      const CorridorPairIndex index(corridor);
      for (int t = 0; t < 40; ++t) {
        const CorridorSection& near = corridor.sections[t % corridor.sections.size()];
        const common::GeoPoint p =
            corridorDestinationPoint(4 * make.unit(make.random), near.latitude, near.longitude, make.unit(make.random) * 2 * kPi);
        const CorridorSection s = make.section(p.latitude, p.longitude, near.bearing + 0.6 * (make.unit(make.random) - 0.5));
        const bool expected = plainlyOnCorridor(s, corridor);
        EXPECT_EQ(index.carries(s), expected) << latitude << "," << longitude << " corridor " << c << " test " << t;
        EXPECT_EQ(sectionOnCorridor(s, corridor), expected);
        onCount += expected;
        ++total;
      }
    }
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(onCount, total / 5);
  // Of the 6,400 comparisons, more than 1,280 and fewer than 5,120 must be hits.
  EXPECT_LT(onCount, total * 4 / 5);
}

TEST(CorridorPairIndex, KeepsOnlyCloseConsecutivePairsInTheirOrder) {
  RandomCorridors make;
  CorridorResult corridor;
  corridor.paths = std::vector<CorridorPathSections>{
      {make.section(0, 0, 0), make.section(0.05, 0, 0), make.section(0.2, 0, 0)},  // 5.6 km, then 16.7 km
      {make.section(1, 0, 0)},
      {make.section(2, 0, 0), make.section(2.07, 0, 0)}};  // 7.8 km
  const CorridorPairIndex index(corridor);
  ASSERT_EQ(index.closePairs().size(), 2u);
  // The pairs point at the corridor's own sections rather than at copies, so the corridor must
  // outlive the index and its section lists must not be reallocated meanwhile.
  EXPECT_EQ(index.closePairs()[0].earlier, &corridor.paths->at(0)[0]);
  EXPECT_EQ(index.closePairs()[1].later, &corridor.paths->at(2)[1]);
}

}  // namespace
}  // namespace orvane::aerospace
