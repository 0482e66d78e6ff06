/*
 * Checks how a station entry's name yields a short code, a data source and a label, and how its
 * station yields a size. A parenthesised ending is read in two ways: as a module name to drop, or
 * as a source to split off. The selection label works on the shortened names, so entries of one
 * station merge.
 */
#include "aerospace/station_transits/core/station_entry.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(StationEntryTest, ACatalogueNameOfACrewedStationShortensToItsCode) {
  // The code must be the whole word before the parenthesis: ISSX and CSSA stay as they are, and an
  // ISS inside the parentheses does not count.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"ISS (ZARYA)", "ISS"},  {"CSS (TIANHE)", "CSS"},         {"ISS", "ISS"},
      {"CSS", "CSS"},          {"ISSX (MODULE)", "ISSX (MODULE)"}, {"CSSA (TIANHE)", "CSSA (TIANHE)"},
      {"HST", "HST"},          {"NOAA 19 (ISS)", "NOAA 19 (ISS)"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalizeStationName(c.name), c.expected) << c.name;
}

TEST(StationEntryTest, OnlyATleOrOemSuffixNamesTheSource) {
  EXPECT_EQ(splitStationName("ISS (TLE)"), (StationNameParts{"ISS", "TLE"}));
  EXPECT_EQ(splitStationName("CSS (OEM)"), (StationNameParts{"CSS", "OEM"}));
  EXPECT_EQ(splitStationName("ISS (ZARYA)"), (StationNameParts{"ISS (ZARYA)", std::nullopt}));
  EXPECT_EQ(splitStationName("ISS(OEM)"), (StationNameParts{"ISS(OEM)", std::nullopt})) << "no blank before";
  EXPECT_EQ(splitStationName("HST"), (StationNameParts{"HST", std::nullopt}));
  // Without a recognised suffix the source falls back to TLE, for a module name and a bare name
  // alike.
  EXPECT_EQ(stationEntrySource("ISS (ZARYA)"), "TLE");
  EXPECT_EQ(stationEntrySource("HST"), "TLE");
  EXPECT_EQ(stationEntrySource("ISS (OEM)"), "OEM");
  EXPECT_EQ(stationEntrySource("ISS (TLE)"), "TLE");
}

TEST(StationEntryTest, TheSizeFollowsTheStation) {
  EXPECT_EQ(stationEntrySizeKm(SpaceStation::iss), 0.109);
  EXPECT_EQ(stationEntrySizeKm(SpaceStation::css), 0.055);
  EXPECT_EQ(stationEntrySizeKm(std::nullopt), 0.01);
}

TEST(StationEntryTest, TheSelectionLabelNamesUpToThreeSatellites) {
  const SatelliteCatalogEntry iss{25544, "ISS (ZARYA)", "stations"};
  const SatelliteCatalogEntry css{48274, "CSS (TIANHE)", "stations"};
  const SatelliteCatalogEntry hst{20580, "HST", "visual"};
  const SatelliteCatalogEntry noaa{33591, "NOAA 19", "weather"};
  EXPECT_EQ(satelliteSelectionLabel({}), "ISS / CSS");
  EXPECT_EQ(satelliteSelectionLabel({hst}), "HST");
  EXPECT_EQ(satelliteSelectionLabel({hst, iss, css}), "HST / ISS / CSS");
  // Both names shorten to ISS, so it is listed once.
  EXPECT_EQ(satelliteSelectionLabel({iss, {25544, "ISS (NAUKA)", "stations"}}), "ISS") << "distinct names";
  // Four distinct names exceed the limit of three, so a count replaces them.
  EXPECT_EQ(satelliteSelectionLabel({iss, css, hst, noaa}), "4 satellites");
}

}  // namespace
}  // namespace orvane::aerospace
