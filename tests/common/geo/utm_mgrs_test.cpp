#include "common/geo/utm_mgrs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

namespace orvane::common {
namespace {

// An independent transverse Mercator: Krüger's series to the fourth order in
// n (Karney 2011, "Transverse Mercator with an accuracy of a few nanometers",
// eqs. 7-11), exact to well below a millimetre within a zone.
UtmPosition krugerReference(double latitude, double longitude, int zone) {
  constexpr double a = 6378137.0;
  constexpr double f = 1 / 298.257223563;
  const double n = f / (2 - f);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
  const double bigA = a / (1 + n) * (1 + n2 / 4 + n4 / 64);
  const std::array<double, 4> alpha{n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180,
                                    13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440, 61 * n3 / 240 - 103 * n4 / 140,
                                    49561 * n4 / 161280};
  const double deg = std::numbers::pi / 180;
  const double phi = latitude * deg;
  const double dLambda = (longitude - (6.0 * zone - 183)) * deg;
  const double e = 2 * std::sqrt(n) / (1 + n);
  const double t = std::sinh(std::atanh(std::sin(phi)) - e * std::atanh(e * std::sin(phi)));
  const double xiPrime = std::atan2(t, std::cos(dLambda));
  const double etaPrime = std::atanh(std::sin(dLambda) / std::sqrt(1 + t * t));
  double xi = xiPrime, eta = etaPrime;
  for (int j = 1; j <= 4; ++j) {
    xi += alpha[j - 1] * std::sin(2 * j * xiPrime) * std::cosh(2 * j * etaPrime);
    eta += alpha[j - 1] * std::cos(2 * j * xiPrime) * std::sinh(2 * j * etaPrime);
  }
  return {500000 + 0.9996 * bigA * eta, latitude >= 0, 0.9996 * bigA * xi + (latitude < 0 ? 1e7 : 0), zone};
}

TEST(UtmPosition, AgreesWithKrugersSeriesAcrossAZoneToTwoMillimetres) {
  for (double latitude = -80; latitude <= 84; latitude += 1) {
    for (double offset = -3; offset <= 2.999; offset += 0.25) {
      const double longitude = 9 + offset;  // zone 32
      const UtmPosition p = utmPosition(latitude, longitude);
      const UtmPosition ref = krugerReference(latitude, longitude, 32);
      ASSERT_EQ(p.zone, 32) << longitude;
      EXPECT_NEAR(p.easting, ref.easting, 0.002) << latitude << ", " << longitude;
      EXPECT_NEAR(p.northing, ref.northing, 0.002) << latitude << ", " << longitude;
    }
  }
}

TEST(UtmPosition, ZonesHemispheresAndFalseOrigins) {
  const struct {
    double latitude, longitude;
    int zone;
    bool north;
  } cases[] = {
      {0, 0, 31, true},        // the equator counts as north, longitude 0 as east
      {-0.0001, -180, 1, false},
      {10, 179.9999, 60, true},
      {10, 180, 60, true},     // the antimeridian belongs to zone 60
      {37.7749, -122.4194, 10, true},
      {-33.8568, 151.2153, 56, false},
  };
  for (const auto& c : cases) {
    const UtmPosition p = utmPosition(c.latitude, c.longitude);
    EXPECT_EQ(p.zone, c.zone) << c.latitude << ", " << c.longitude;
    EXPECT_EQ(p.isNorth, c.north) << c.latitude << ", " << c.longitude;
  }
  EXPECT_DOUBLE_EQ(utmPosition(0, 3).easting, 500000) << "the central meridian carries the false easting";
  EXPECT_DOUBLE_EQ(utmPosition(0, 3).northing, 0) << "no false northing at the equator";
  EXPECT_NEAR(utmPosition(-45, 9).northing, 1e7 - utmPosition(45, 9).northing, 1e-6)
      << "south of the equator the false northing is added";
}

TEST(UtmBandLetter, EightDegreeBandsWithAWideX) {
  const std::pair<double, char> cases[] = {{-80, 'C'}, {-79.9, 'C'}, {-72.1, 'C'}, {-72, 'D'}, {-0.0001, 'M'},
                                           {0, 'N'},   {37.7749, 'S'}, {71.99, 'W'}, {72, 'X'}, {78.2232, 'X'},
                                           {84, 'X'},  {-90, 'C'}};
  for (const auto& [latitude, band] : cases) EXPECT_EQ(utmBandLetter(latitude), band) << latitude;
}

TEST(GridTexts, KnownPlaces) {
  const struct {
    double latitude, longitude;
    const char* utm;
    const char* mgrs;
  } cases[] = {
      // MGRS truncates where UTM rounds: 551130.77 m gives 51130 but 551131.
      {37.7749, -122.4194, "10S 551131 4180999", "10S EG 51130 80998"},
      {-33.8568, 151.2153, "56H 334901 6252289", "56H LH 34900 52288"},
      {51.5007, -0.1246, "30U 699568 5709428", "30U XC 99567 09427"},
      {78.2232, 15.6267, "33X 514279 8683355", "33X WG 14278 83355"},
      {0, 0, "31N 166021 0000000", "31N AA 66021 00000"},
      {45, 9, "32T 500000 4982950", "32T NQ 00000 82950"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatUtm(c.latitude, c.longitude), c.utm) << c.latitude << ", " << c.longitude;
    EXPECT_EQ(formatMgrs(c.latitude, c.longitude), c.mgrs) << c.latitude << ", " << c.longitude;
  }
}

TEST(GridTexts, NoneOutsideTheGrid) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const std::pair<double, double> outside[] = {{84.5, 0}, {-80.5, 0}, {nan, 0}, {0, nan}, {0, INFINITY}};
  for (const auto& [latitude, longitude] : outside) {
    EXPECT_EQ(formatUtm(latitude, longitude), std::nullopt) << latitude << ", " << longitude;
    EXPECT_EQ(formatMgrs(latitude, longitude), std::nullopt) << latitude << ", " << longitude;
  }
  EXPECT_NE(formatUtm(84, 0), std::nullopt);
  EXPECT_NE(formatUtm(-80, 0), std::nullopt);
  // A longitude beyond -180 is projected in zone 1, 23° from its meridian:
  // the easting passes the eight 100 km columns, so MGRS has no square for it.
  const UtmPosition far = utmPosition(0, -200);
  EXPECT_EQ(far.zone, 1);
  EXPECT_LT(far.easting, 100000);
  EXPECT_EQ(formatMgrs(0, -200), std::nullopt);
}

TEST(GridTexts, RowLettersOfEvenZonesStartFiveRowsOn) {
  // The same northing in an odd and an even zone: rows five letters apart.
  const std::string odd = *formatMgrs(10, 3);   // zone 31
  const std::string even = *formatMgrs(10, 9);  // zone 32
  const std::string rows = "ABCDEFGHJKLMNPQRSTUV";
  const auto oddRow = rows.find(odd[5]);
  const auto evenRow = rows.find(even[5]);
  EXPECT_EQ((oddRow + 5) % 20, evenRow) << odd << " / " << even;
}

TEST(UtmBands, NorthernBandsAreNThroughX) {
  for (const char* band : {"N", "P", "Q", "R", "S", "T", "U", "V", "W", "X"}) EXPECT_TRUE(isNorthernBand(band)) << band;
  for (const char* band : {"M", "C", "D", "L", "A", "Z", "", "n"}) EXPECT_FALSE(isNorthernBand(band)) << band;
}

}  // namespace
}  // namespace orvane::common
