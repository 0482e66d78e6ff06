/*
 * Holds the list of tide providers to a fixed table and checks which places each provider covers.
 * The first test walks the list and the table together, comparing order, names, labels and region
 * boxes. The second takes the same boxes as given and tries places inside, on the edge and about
 * 500 km away, plus unset and NaN coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "weather/tides/core/tide_provider.h"

namespace orvane::weather {
namespace {

// One expected row. A box is written south, west, north, east in degrees, and a row without one
// belongs to a provider that covers every place.
struct ProviderRow {
  TideProvider provider;
  std::string name;
  std::string label;
  std::optional<TideRegionBox> box;
};

// The services' table, row by row in their fixed order.
const ProviderRow kTable[] = {
    {TideProvider::noaa, "noaa", "NOAA CO-OPS", std::nullopt},
    {TideProvider::dfo, "dfo", "DFO/CHS", TideRegionBox{42.2, -139.0, 83.2, -46.0}},
    {TideProvider::hko, "hko", "Hong Kong Observatory", std::nullopt},
    {TideProvider::kartverket, "kartverket", "Kartverket", std::nullopt},
    {TideProvider::dmi, "dmi", "DMI", TideRegionBox{54.5, 8.1, 57.6, 14.9}},
    {TideProvider::meteogalicia, "meteogalicia", "MeteoGalicia", TideRegionBox{41.9, -9.2, 43.6, -5.7}},
    {TideProvider::jma, "jma", "JMA", TideRegionBox{24.2, 122.9, 45.4, 154.0}},
    {TideProvider::cwa, "cwa", "CWA", TideRegionBox{21.9, 118.2, 26.4, 122.0}},
    {TideProvider::marineInstitute, "marineInstitute", "Marine Institute", TideRegionBox{51.5, -10.3, 55.4, -6.0}},
    {TideProvider::linz, "linz", "LINZ", std::nullopt},
};

TEST(TideProviders, TableInOrderWithNamesLabelsAndBoxes) {
  // Must stop the test on a mismatch, because the loop below indexes kTable by the size of the
  // other list.
  ASSERT_EQ(std::size(kTable), kTideProviders.size());
  for (std::size_t i = 0; i < kTideProviders.size(); ++i) {
    const ProviderRow& row = kTable[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kTideProviders[i], row.provider);
    // The enum value equals the position in the list, so reordering the enum or the list alone
    // breaks this.
    EXPECT_EQ(static_cast<std::size_t>(row.provider), i);
    EXPECT_EQ(tideProviderName(row.provider), row.name);
    EXPECT_EQ(tideProviderByName(row.name), row.provider);
    EXPECT_EQ(tideProviderLabel(row.provider), row.label);
    const auto box = tideProviderRegion(row.provider);
    // Stops the test if only one side has a box, since row.box is dereferenced below on the
    // strength of the other one.
    ASSERT_EQ(box.has_value(), row.box.has_value());
    if (box) {
      EXPECT_EQ(box->south, row.box->south);
      EXPECT_EQ(box->west, row.box->west);
      EXPECT_EQ(box->north, row.box->north);
      EXPECT_EQ(box->east, row.box->east);
    }
  }
  // Names match by exact case: "noaa" is found and "NOAA" is not. An unknown or empty name gives
  // no provider rather than a default one.
  EXPECT_EQ(tideProviderByName("NOAA"), std::nullopt);
  EXPECT_EQ(tideProviderByName("marineinstitute"), std::nullopt);
  EXPECT_EQ(tideProviderByName(""), std::nullopt);
}

// Degrees of latitude for a distance along a meridian on the 6371 km sphere.
double degreesFor(double km) { return km / (6371.0 * std::numbers::pi / 180.0); }

// The reach is 500 km from the nearest edge of the box. One degree of latitude is about 111.19 km
// here, so 499 km is about 4.488 degrees and 501 km about 4.506. Longitude 10 lies within the box
// from 8.1 to 14.9, so the shortest way runs straight north or south and the distance is exact.
TEST(TideProviders, CoverageByDistanceToTheBox) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    TideProvider provider;
    double latitude;
    double longitude;
    bool covered;
  };
  // Latitude and longitude both 0 mean that no place is set, which passes although the boxes are
  // far away. A NaN in either coordinate fails for a provider with a box, but is never looked at
  // for one without.
  const Case cases[] = {
      {"place not set", TideProvider::dmi, 0, 0, true},
      {"place not set, JMA", TideProvider::jma, 0, 0, true},
      {"inside the box", TideProvider::dmi, 56, 10, true},
      {"on the box edge", TideProvider::dmi, 57.6, 14.9, true},
      {"499 km north", TideProvider::dmi, 57.6 + degreesFor(499), 10, true},
      {"501 km north", TideProvider::dmi, 57.6 + degreesFor(501), 10, false},
      {"501 km south", TideProvider::dmi, 54.5 - degreesFor(501), 10, false},
      {"far away", TideProvider::meteogalicia, 35.0, 139.0, false},
      {"latitude NaN", TideProvider::dmi, nan, 10, false},
      {"longitude NaN", TideProvider::cwa, 24, nan, false},
      {"no box: anywhere", TideProvider::noaa, -60, 100, true},
      {"no box: NaN too", TideProvider::linz, nan, nan, true},
      {"no box: HKO far away", TideProvider::hko, 60, 10, true},
      {"no box: Kartverket far away", TideProvider::kartverket, -40, 175, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tideProviderCovers(c.provider, c.latitude, c.longitude), c.covered) << c.what;
  }
  // The unset place must pass for the whole list, so that no provider is ruled out before a place
  // is chosen.
  for (TideProvider provider : kTideProviders) {
    EXPECT_TRUE(tideProviderCovers(provider, 0, 0)) << tideProviderName(provider);
  }
}

}  // namespace
}  // namespace orvane::weather
