/*
 * Pins the edge values of small pure functions: elevation to band, stored filter names to bands,
 * and the text keys that tell one launch fetch or pass search from the next. The tests feed
 * literal inputs and compare literal results, so no port, clock or preference takes part.
 */
#include "planning/ephemeris/sky_objects/core/pass_altitude_band.h"

#include <gtest/gtest.h>

#include "planning/ephemeris/sky_objects/core/sky_objects_keys.h"

namespace orvane::planning::ephemeris {
namespace {

using Band = PassAltitudeBand;

// Lower edges are inclusive: 15, 30 and 60 open the next band, while 14.99, 29.9 and 59.99 stay
// below.
TEST(PassAltitudeBandTest, BandEdgesBelongToTheHigherBand) {
  const std::pair<double, Band> cases[] = {{0, Band::low},      {14.99, Band::low},  {15, Band::medium},
                                           {29.9, Band::medium}, {30, Band::high},   {59.99, Band::high},
                                           {60, Band::veryHigh}, {90, Band::veryHigh}};
  for (const auto& [elevation, band] : cases) EXPECT_EQ(passAltitudeBandOf(elevation), band) << elevation;
}

TEST(PassAltitudeBandTest, StoredNamesParseInMemberOrder) {
  const std::vector<Band> all{Band::low, Band::medium, Band::high, Band::veryHigh};
  using Names = std::optional<std::vector<std::string>>;
  // Names match by exact case, so "LOW" is unknown. Once one name is valid the unknown ones are
  // dropped, and {veryHigh, low, bogus} comes back as low, veryHigh.
  const std::pair<Names, std::vector<Band>> cases[] = {
      {std::nullopt, all},
      {std::vector<std::string>{}, all},
      {std::vector<std::string>{"sky", "LOW"}, all},  // no valid name: no filter
      {std::vector<std::string>{"veryHigh", "low", "bogus"}, {Band::low, Band::veryHigh}},
      {std::vector<std::string>{"high"}, {Band::high}},
  };
  for (const auto& [names, bands] : cases) EXPECT_EQ(parsePassAltitudeBands(names), bands);
}

TEST(SkyObjectsKeysTest, LaunchKeyIsTheUtcHour) {
  // 2026-12-19 23:59:59.999 UTC
  EXPECT_EQ(launchHourKey(1'797'724'799'999), "2026-12-19T23");
  EXPECT_EQ(launchHourKey(1'797'724'800'000), "2026-12-20T00");
}

TEST(SkyObjectsKeysTest, PassKeyNamesPlaceHourSettingsAndSelection) {
  const std::int64_t t = 1'797'717'600'000;  // 22:00 UTC
  const PassSearchSettings base{1, std::vector<std::string>{"low", "high"}, 7, 80, {}};
  // Coordinates become rounded tenths of a degree: 35.68 gives 356.8 and so 357, 139.77 gives
  // 1397.7 and so 1398.
  const std::string key = passSearchKey(35.68, 139.77, t, base);
  EXPECT_EQ(key, "357|1398|2026-12-19T22|1.0|low-high|7|80|default");
  EXPECT_EQ(passSearchKey(35.71, 139.76, t + 3'599'000, base), key) << "same 0.1° and hour";
  // The ids go in as 48274, 25544 and come out ascending, so the order of selection does not start
  // a new search.
  EXPECT_EQ(passSearchKey(35.68, 139.77, t, {2.5, std::nullopt, 3, 50, {48274, 25544}}),
            "357|1398|2026-12-19T22|2.5|all|3|50|25544,48274");
  // Every setting, the hour and the place start a new search.
  std::vector<PassSearchSettings> changed(5, base);
  changed[0].maximumMagnitude = 2;
  changed[1].days = 3;
  changed[2].distanceKm = 50;
  changed[3].storedBands = std::vector<std::string>{"low"};
  changed[4].selection = {25544};
  for (const auto& settings : changed) EXPECT_NE(passSearchKey(35.68, 139.77, t, settings), key);
  EXPECT_NE(passSearchKey(35.68, 139.77, t + 3'600'000, base), key) << "next hour";
  EXPECT_NE(passSearchKey(35.78, 139.77, t, base), key);
}

TEST(SkyObjectsKeysTest, AircraftSubtitleByTheBodiesUp) {
  struct Case {
    double sun;
    double moon;
    const char* key;
  };
  // The Sun counts as up above -0.5 and the Moon above 0, both edges excluded. With both up or
  // both down the key names both, which is why {-90, 0} does not give the Moon alone.
  const Case cases[] = {{-0.4, -1, "ephem_transit_sun"},      {-0.5, 10, "ephem_transit_moon"},
                        {-5, -1, "ephem_transit_sun_moon"},   {20, 0.1, "ephem_transit_sun_moon"},
                        {-90, 0, "ephem_transit_sun_moon"}};
  for (const Case& c : cases) EXPECT_EQ(aircraftTransitSubtitleKey(c.sun, c.moon), c.key) << c.sun << "/" << c.moon;
}

}  // namespace
}  // namespace orvane::planning::ephemeris
