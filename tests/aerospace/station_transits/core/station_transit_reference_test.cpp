// The engine against transits measured independently by brute force
// (tools/station_transit_reference: the published SGP4 code and ERFA).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_centre_line.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "common/geo/china_datums.h"

namespace orvane::aerospace {
namespace {

// Tolerances: 100 m on the ground for centre points, 0.05 s for instants
// and crossing times. The engine measures the half width from the linear
// change of the sky offset, the same on both sides: against the mean of the
// two exact sides it is held to 2 %; each side of the Sun's few-km strips to
// 2 % as well, each side of the Moon's strips, 70-80 km wide where the Moon
// stands 10 degrees high and lopsided by the curving of the Zuzur, to 6 %.
// Separations agree to 0.0002 degrees for the Sun; the Moon of the
// reference (eraMoon98) is good to a few arcseconds, so 0.001 degrees.
constexpr double kGroundKm = 0.1;
constexpr double kSeconds = 0.05;
constexpr double kWidthShare = 0.02;
constexpr double kMoonSideShare = 0.06;
double separationTolerance(TransitTarget target) { return target == TransitTarget::moon ? 1e-3 : 2e-4; }

struct Reference {
  std::string line1, line2;
  std::vector<std::vector<std::string>> centres, corridors, crossings;

  static Reference load() {
    Reference r;
    std::ifstream in(std::string(ORVANE_STATION_TRANSITS_TEST_DATA) + "/station_transit_reference.csv");
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with("# 1 ")) r.line1 = line.substr(2);
      if (line.starts_with("# 2 ")) r.line2 = line.substr(2);
      if (line.empty() || line.starts_with('#')) continue;
      std::vector<std::string> cells;
      std::stringstream row(line);
      std::string cell;
      while (std::getline(row, cell, ',')) cells.push_back(cell);
      if (line.back() == ',') cells.emplace_back();
      if (cells[0] == "centre") r.centres.push_back(cells);
      if (cells[0] == "corridor") r.corridors.push_back(cells);
      if (cells[0] == "crossing") r.crossings.push_back(cells);
    }
    return r;
  }
  TleRecord elements() const { return parseTle(line1 + "\n" + line2); }
};

TransitTarget targetOf(const std::string& name) { return name == "moon" ? TransitTarget::moon : TransitTarget::sun; }
base::DateTime instantOf(double ms) {
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::llround(ms)), true);
}

TEST(StationTransitReference, CentrePointsWithin100Metres) {
  const Reference ref = Reference::load();
  ASSERT_GE(ref.centres.size(), 22u);
  SatelliteTracker tracker = initOrbitPropagator(ref.elements());
  for (const auto& row : ref.centres) {
    const auto c = transitCentrePointAt(tracker, targetOf(row[2]), instantOf(std::stod(row[3])));
    ASSERT_TRUE(c) << row[1] << " " << row[3];
    EXPECT_LT(common::haversineKm(c->point.latitude, c->point.longitude, std::stod(row[4]), std::stod(row[5])),
              kGroundKm)
        << row[2] << " at " << row[3];
    EXPECT_NEAR(c->bodyRadiusDeg, std::stod(row[6]), 1e-4);
    EXPECT_NEAR(c->bodyAltitudeDeg, std::stod(row[7]), 0.01);
  }
}

TEST(StationTransitReference, CorridorHalfWidths) {
  const Reference ref = Reference::load();
  ASSERT_FALSE(ref.corridors.empty());
  SatelliteTracker tracker = initOrbitPropagator(ref.elements());
  for (const auto& row : ref.corridors) {
    const auto c = transitCentrePointAt(tracker, targetOf(row[2]), instantOf(std::stod(row[3])));
    ASSERT_TRUE(c);
    const auto w = corridorHalfWidthKm(tracker, targetOf(row[2]), *c, std::stod(row[6]) + 90);
    ASSERT_TRUE(w);
    const double right = std::stod(row[7]), left = std::stod(row[8]);
    EXPECT_NEAR(*w, (right + left) / 2, (right + left) / 2 * kWidthShare) << row[2] << " at " << row[3];
    const double side = targetOf(row[2]) == TransitTarget::moon ? kMoonSideShare : kWidthShare;
    for (const double exact : {right, left}) EXPECT_NEAR(*w, exact, exact * side) << row[2] << " at " << row[3];
  }
}

TEST(StationTransitReference, CrossingInstantsAndTimes) {
  const Reference ref = Reference::load();
  ASSERT_FALSE(ref.crossings.empty());
  const StationTransitQuery query{"ISS", ref.elements(), 0.109};
  for (const auto& row : ref.crossings) {
    const auto& corridor = ref.corridors.at(std::stoul(row[1]));
    const double width = (std::stod(corridor[7]) + std::stod(corridor[8])) / 2;
    const double lat = std::stod(row[3]), lng = std::stod(row[4]);
    const double mid = std::stod(row[5]);
    const auto p = kStationTransitEngine.predictStationTransit(query, targetOf(row[2]),
                                                               instantOf(mid + 90'000), lat, lng);
    EXPECT_NEAR(static_cast<double>(p.time.millisecondsSinceEpoch()), mid, kSeconds * 1000) << row[2] << " " << row[3];
    EXPECT_NEAR(p.separationDeg, std::stod(row[6]), separationTolerance(targetOf(row[2]))) << row[2] << " " << row[3];
    // The path's width seen from the place, also from within 2 km of the
    // line. Far outside a wide Moon path (55 km off) the linear measure at the
    // place no longer holds the width; it still places the observer outside.
    const double share = targetOf(row[2]) == TransitTarget::moon ? kMoonSideShare : kWidthShare;
    if (targetOf(row[2]) == TransitTarget::sun || !row[7].empty()) {
      EXPECT_NEAR(p.halfWidthKm, width, width * share) << row[2] << " " << row[3] << " " << row[4];
    }
    if (row[7].empty()) {
      EXPECT_EQ(p.durationS, 0);
      EXPECT_GT(p.outsideKm, 0);
      continue;
    }
    const double seconds = (std::stod(row[8]) - std::stod(row[7])) / 1000;
    EXPECT_NEAR(p.durationS, seconds, kSeconds) << row[2] << " " << row[3] << " " << row[4];
    EXPECT_EQ(p.outsideKm, 0);
  }
}

}  // namespace
}  // namespace orvane::aerospace
