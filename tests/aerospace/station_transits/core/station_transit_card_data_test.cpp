/*
 * Checks the steps that turn a prediction into the data of its card. The prediction's name finds
 * the station entry, its time picks the element set within that entry, and its place and time fix
 * the map geometry. The expected separation needs just the prediction and a distance from the
 * centre line. Inputs that cannot give an answer yield a null pointer or an empty optional.
 */
#include "aerospace/station_transits/core/station_transit_card_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// Overwrites the parsed epoch and name but not the orbit, so sets differ only in when they apply,
// and the name tells which one was picked. The epoch is a two-digit year and day of the year with
// its fraction.
TleRecord issAt(double epoch, const std::string& name) {
  TleRecord set = parseTle(kIss);
  set.elements.epoch = epoch;
  set.name = name;
  return set;
}

StationTransitPrediction predictionAt(const base::DateTime& time) {
  StationTransitPrediction prediction;
  prediction.name = "ISS (OEM)";
  prediction.time = time;
  return prediction;
}

// The entry's own elements are the fallback when the series is absent or empty; otherwise the
// series decides.
TEST(StationTransitCardData, TheElementSetInForceAtThePrediction) {
  StationEntry entry{.name = "ISS (OEM)", .elements = issAt(24122.5, "own")};
  // 2024-05-01 12:00 UTC is day 122.5 of 2024.
  const auto may2 = base::DateTime::utc(2024, 5, 2, 6);
  EXPECT_EQ(elementsForPrediction(entry, predictionAt(may2)).name, "own") << "no series";
  entry.elementSets = std::vector<TleRecord>{};
  EXPECT_EQ(elementsForPrediction(entry, predictionAt(may2)).name, "own") << "an empty series";
  // Listed out of order with a repeated epoch. 2 May 06:00 is day 123.25, so 123.5 is still ahead
  // and the two sets at 122.5 tie as the latest; the one listed first wins.
  entry.elementSets = std::vector<TleRecord>{issAt(24123.5, "may 2 noon"), issAt(24121.5, "apr 30"),
                                             issAt(24122.5, "may 1"), issAt(24122.5, "may 1 again")};
  EXPECT_EQ(elementsForPrediction(entry, predictionAt(may2)).name, "may 1")
      << "the latest not after, the first of equals";
  // 12:01 is one minute past epoch 123.5, so the choice moves on to that set.
  EXPECT_EQ(elementsForPrediction(entry, predictionAt(base::DateTime::utc(2024, 5, 2, 12, 1))).name, "may 2 noon")
      << "a later epoch once it has passed";
  EXPECT_EQ(elementsForPrediction(entry, predictionAt(base::DateTime::utc(2024, 4, 1))).name, "apr 30")
      << "all ahead: the earliest";
}

TEST(StationTransitCardData, EntriesAreFoundByTheirDisplayName) {
  const std::vector<StationEntry> entries = {{.name = "ISS (TLE)", .elements = issAt(24122.5, "a")},
                                             {.name = "ISS (OEM)", .elements = issAt(24122.5, "b")},
                                             {.name = "ISS (OEM)", .elements = issAt(24122.5, "c")}};
  ASSERT_NE(findSatelliteEntry(entries, "ISS (OEM)"), nullptr);
  // Two entries share this name, and the first in list order is returned.
  EXPECT_EQ(findSatelliteEntry(entries, "ISS (OEM)")->elements.name, "b");
  EXPECT_EQ(findSatelliteEntry(entries, "ISS"), nullptr) << "a prediction matching no entry yields no card";
  EXPECT_EQ(findSatelliteEntry({}, "ISS (TLE)"), nullptr);
}

TEST(StationTransitCardData, ExpectedSeparationNeedsFiniteValues) {
  StationTransitPrediction p;
  p.bodyRadiusDeg = 0.25;
  p.halfWidthKm = 5;
  // The distance is scaled by body radius over half width: 2 / 5 * 0.25 = 0.1 degrees. At 5 km,
  // the edge of the path, this gives the full radius.
  EXPECT_DOUBLE_EQ(*expectedSeparationDeg(p, 2.0), 0.1);
  EXPECT_DOUBLE_EQ(*expectedSeparationDeg(p, -2.0), 0.1) << "either side of the line";
  EXPECT_DOUBLE_EQ(*expectedSeparationDeg(p, 0.0), 0);
  EXPECT_FALSE(expectedSeparationDeg(p, std::nullopt));
  EXPECT_FALSE(expectedSeparationDeg(p, std::numeric_limits<double>::infinity()));
  // A zero half width would divide by zero, so no value is given.
  p.halfWidthKm = 0;
  EXPECT_FALSE(expectedSeparationDeg(p, 2.0));
  // Restored so that the radius alone causes the refusals that follow.
  p.halfWidthKm = 5;
  p.bodyRadiusDeg = 0;
  EXPECT_FALSE(expectedSeparationDeg(p, 2.0));
  p.bodyRadiusDeg = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(expectedSeparationDeg(p, 2.0));
}

TEST(StationTransitCardData, GeometryAtThePredictionsTimeAndPlace) {
  const StationEntry entry{.name = "ISS", .elements = parseTle(kIss), .sizeKm = 0.109};
  StationTransitPrediction p = predictionAt(base::DateTime::utc(2024, 5, 1, 12));
  p.observerLat = 40;
  p.observerLng = -3;
  const TransitMapGeometry geometry = transitMapGeometryFor(50, entry, p);
  // The observer point comes from the prediction, which holds the place; the entry has none.
  EXPECT_EQ(geometry.observerPoint, (LatLngPair{40, -3}));
  EXPECT_EQ(geometry.groundTrack.size(), 25u);
  // Given elements win over the entry's own.
  TleRecord other = parseTle(kIss);
  // Moves the satellite along the same orbit, so a changed satellite point shows that the passed
  // elements were used.
  other.elements.meanAnomaly += 40;
  const TransitMapGeometry moved = transitMapGeometryFor(50, entry, p, other);
  EXPECT_NE(moved.satellitePoint, geometry.satellitePoint);
}

}  // namespace
}  // namespace orvane::aerospace
