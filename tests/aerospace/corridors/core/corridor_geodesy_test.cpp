// The corridor geodesy against GeographicLib on the exact 6,371 km sphere
// (tools/corridor_geodesy_reference), and its own edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "aerospace/corridors/core/corridor_geodesy.h"

namespace orvane::aerospace {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ReferenceRow {
  std::string kind;
  double values[7];
  std::string why;
};

std::vector<ReferenceRow> referenceRows() {
  std::ifstream in(std::string(ORVANE_CORRIDORS_TEST_DATA) + "/corridor_geodesy_reference.csv");
  std::vector<ReferenceRow> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    ReferenceRow row;
    std::getline(cells, row.kind, ',');
    for (double& value : row.values) {
      std::string cell;
      std::getline(cells, cell, ',');
      value = std::stod(cell);
    }
    std::getline(cells, row.why);
    rows.push_back(row);
  }
  return rows;
}

// Longitudes compared round the circle: -180 and 179.9999999999 are close.
double longitudeGap(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

TEST(CorridorGeodesy, MatchesGeographicLibOnTheSphere) {
  const std::vector<ReferenceRow> rows = referenceRows();
  ASSERT_GE(rows.size(), 20u);
  for (const ReferenceRow& row : rows) {
    const auto& v = row.values;
    if (row.kind == "distance") {
      EXPECT_NEAR(corridorDistanceKm(v[0], v[1], v[2], v[3]), v[4], v[6]) << row.why;
      EXPECT_NEAR(corridorDistanceKm(v[2], v[3], v[0], v[1]), v[4], v[6]) << row.why << ", reversed";
    } else {
      const common::GeoPoint reached = corridorDestinationPoint(v[2], v[0], v[1], v[3] * kPi / 180);
      EXPECT_NEAR(reached.latitude, v[4], v[6]) << row.why;
      EXPECT_LE(longitudeGap(reached.longitude, v[5]), v[6]) << row.why << ": " << reached.longitude;
      EXPECT_GE(reached.longitude, -180) << row.why;
      EXPECT_LT(reached.longitude, 180) << row.why;
    }
  }
}

TEST(CorridorGeodesy, AntipodesAreHalfTheCircumferenceNeverAFailure) {
  EXPECT_EQ(corridorDistanceKm(47, 8, 47, 8), 0);
  EXPECT_NEAR(corridorDistanceKm(0, 0, 0, 180), 12742 * kPi / 2, 1e-9);
  EXPECT_NEAR(corridorDistanceKm(90, 0, -90, 0), 20015.08, 0.01);
  EXPECT_FALSE(std::isnan(corridorDistanceKm(45, 0, -45, 180)));
}

TEST(CorridorGeodesy, DestinationsComeBackWithinTheLongitudeRange) {
  const common::GeoPoint east = corridorDestinationPoint(20, 0, 179.9, kPi / 2);
  EXPECT_LT(east.longitude, 0);
  EXPECT_NEAR(east.longitude, 179.9 + 20 / 111.19493 - 360, 1e-6);
  const common::GeoPoint west = corridorDestinationPoint(20, 0, -179.9, -kPi / 2);
  EXPECT_GT(west.longitude, 0);
  // A negative distance goes the other way.
  const common::GeoPoint back = corridorDestinationPoint(-20, 0, 179.9, kPi / 2);
  const common::GeoPoint westward = corridorDestinationPoint(20, 0, 179.9, 3 * kPi / 2);
  EXPECT_NEAR(back.latitude, westward.latitude, 1e-12);
  EXPECT_NEAR(back.longitude, westward.longitude, 1e-12);
  EXPECT_NEAR(corridorDestinationPoint(0, 10, 180, 0).longitude, -180, 1e-12);
}

TEST(CorridorGeodesy, VisibilityRangeIsZeroFromAtOrAboveTheAircraft) {
  EXPECT_NEAR(aircraftVisibilityRangeKm(0, 70000), 421.2, 0.05);
  // A higher observer sees the aircraft lower, so 1 degree is reached nearer.
  EXPECT_LT(aircraftVisibilityRangeKm(1000, 35000), aircraftVisibilityRangeKm(0, 35000));
  // 10,000 ft is 3,048 m: an observer there or higher sees no range.
  EXPECT_GT(aircraftVisibilityRangeKm(3047.9, 10000), 0);
  EXPECT_EQ(aircraftVisibilityRangeKm(3048, 10000), 0);
  EXPECT_EQ(aircraftVisibilityRangeKm(4000, 10000), 0);
  // Not a number is not "at or above": the formula runs and answers NaN.
  EXPECT_TRUE(std::isnan(aircraftVisibilityRangeKm(kNaN, 10000)));
  // The closed form: at 35,000 ft from sea level, theta = acos(R / (R + h) cos 1°) - 1°.
  const double r = 6371, h = 35000 * 0.0003048, e = kPi / 180;
  EXPECT_NEAR(aircraftVisibilityRangeKm(0, 35000), (std::acos(r / (r + h) * std::cos(e)) - e) * r, 1e-9);
}

}  // namespace
}  // namespace orvane::aerospace
