/*
 * Checks the pure calculations behind the eclipse overlay, from text to geometry: reading KML
 * colours and coordinates, cutting paths at longitude 180, naming files by eclipse and date, and
 * generating lunar contact curves from a file name. Points are written latitude first, while KML
 * text has longitude first, so the pairs in the coordinate cases look swapped. The steps build on
 * each other, since a lunar file name yields a date, the date an eclipse, and the eclipse the
 * curves that are then split into runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/antimeridian_split.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_overlay/core/eclipse_kml_document.h"
#include "planning/eclipse_overlay/core/lunar_contact_curves.h"

namespace orvane::planning {
namespace {

using common::GeoPoint;

// Midnight UTC at the start of the day; cases that need a later hour add milliseconds to it.
std::int64_t utcMillis(int year, int month, int day) {
  return base::ZonedDateTime::utc(year, month, day).millisecondsSinceEpoch();
}

TEST(KmlValues, ColoursAreReadInKmlOrderAndAnythingElseIsNone) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> colour;
  };
  // KML writes alpha, blue, green, red, while the result holds alpha, red, green, blue. So
  // 80ABCDEF has blue AB, green CD and red EF and becomes 80EFCDAB. Exactly eight hex digits of
  // either case are needed; only surrounding white space is forgiven.
  const Case cases[] = {
      {"7f0000ff", 0x7FFF0000u},  // alpha 7f, blue 00, green 00, red ff
      {"  ff00ff00\n", 0xFF00FF00u},
      {"80ABCDEF", 0x80EFCDABu},
      {"#7f0000ff", std::nullopt},
      {"0000ff", std::nullopt},
      {"7f0000fg", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseKmlColor(c.text), c.colour) << c.text;
}

TEST(KmlValues, CoordinatesSkipMalformedTokensOneByOne) {
  struct Case {
    const char* text;
    std::vector<GeoPoint> points;
  };
  // Tokens are separated by white space and judged singly. In "10, 20 5,x,1 7,8" the first lacks a
  // latitude, the second a comma and the third a numeric latitude, so only 7,8 remains. A third
  // value, the altitude, is dropped. The limits 180 and 90 are included; values beyond them are
  // skipped, not wrapped, and so are nan and inf.
  const Case cases[] = {
      {"10,20 bad 30", {{20, 10}}},
      {" 1.5,-2.25,100\n\t3,4 ", {{-2.25, 1.5}, {4, 3}}},
      {"10, 20 5,x,1 7,8", {{8, 7}}},
      {"nan,1 1,inf 2,3", {{3, 2}}},
      {"180,10 180.5,10 -180,10 -180.5,10", {{10, 180}, {10, -180}}},
      {"5,90 5,90.5 5,-90 5,-90.5", {{90, 5}, {-90, 5}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const map::XmlElement element{.name = "coordinates", .attributes = {}, .text = c.text, .children = {}};
    EXPECT_EQ(parseKmlCoordinates(&element), c.points) << c.text;
  }
  // A missing coordinates element counts as an empty one, so callers may pass the result of a
  // failed lookup.
  EXPECT_TRUE(parseKmlCoordinates(nullptr).empty());
}

TEST(AntimeridianSplit, AStepAcrossTheEdgeEndsTheRunOnTheEdgeAndStartsTheNextOnTheOtherSide) {
  // The step is 1 degree over the edge, not 359 degrees back. The edge point is added twice, as
  // 180 and as -180, so both runs reach the edge.
  const auto runs = splitPathAtAntimeridian({{10, 179.5}, {10, -179.5}});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::vector<GeoPoint>{{10, 179.5}, {10, 180}}));
  EXPECT_EQ(runs[1], (std::vector<GeoPoint>{{10, -180}, {10, -179.5}}));

  // The edge lies halfway between -179 and 179 on the short way round, so the latitude is halfway
  // between 0 and 2.
  const auto westward = splitPathAtAntimeridian({{0, -179}, {2, 179}});
  ASSERT_EQ(westward.size(), 2u);
  EXPECT_EQ(westward[0].back(), (GeoPoint{1, -180})) << "the crossing latitude is interpolated";
  EXPECT_EQ(westward[1].front(), (GeoPoint{1, 180}));
}

TEST(AntimeridianSplit, AStepAlongTheEdgeIsCutAtItsStart) {
  // Here 180 and -180 are the same meridian, so the step has no width in longitude to interpolate
  // over. The cut falls at the start latitude 10, which repeats (10, 180) at the end of the first
  // run.
  EXPECT_EQ(splitPathAtAntimeridian({{0, 179}, {10, 180}, {20, -180}, {30, -179}}),
            (std::vector<std::vector<GeoPoint>>{{{0, 179}, {10, 180}, {10, 180}},
                                                {{10, -180}, {20, -180}, {30, -179}}}));
  // The same cut on the very first step: the first run consists of the start point twice.
  EXPECT_EQ(splitPathAtAntimeridian({{10, -180}, {20, 180}}),
            (std::vector<std::vector<GeoPoint>>{{{10, -180}, {10, -180}}, {{10, 180}, {20, 180}}}));
}

TEST(AntimeridianSplit, PathsKeepALoneLastPointButCurvesDropIt) {
  // A single point survives as a path but not as a curve, where a run of one point has no line to
  // draw.
  EXPECT_EQ(splitPathAtAntimeridian({{5, 5}}).size(), 1u);
  EXPECT_TRUE(splitCurveAtAntimeridian({{5, 5}}).empty());
  EXPECT_TRUE(splitPathAtAntimeridian({}).empty());
  const std::vector<GeoPoint> straight{{0, 0}, {1, 1}, {2, 2}};
  // Without a crossing the input comes back unchanged as the only run.
  EXPECT_EQ(splitCurveAtAntimeridian(straight), std::vector<std::vector<GeoPoint>>{straight});
}

TEST(EclipseFileNames, NamesFollowFamilyKindAndUtcDate) {
  using astro::EclipseFamily;
  using astro::EclipseKind;
  struct Case {
    EclipseEntry entry;
    std::optional<std::string> name;
    std::optional<std::string> rangeName;
  };
  // The first letter gives the kind, with n for penumbral because p is partial, and the second the
  // family. A plain name exists for lunar eclipses of any year, but a range name only within 2001
  // to 2051, hence the lunar 2060 row with one and not the other. Lunar annular and solar
  // penumbral don't exist and get no name. The 1950 row is 20:00 UTC: cutting its negative day
  // count towards zero would give 3 April.
  const Case cases[] = {
      {{EclipseFamily::solar, EclipseKind::Total, 1, utcMillis(2030, 6, 1) + 3600000}, "tse_2030_06_01.kml",
       "tse_2030_06_01.kml"},
      {{EclipseFamily::solar, EclipseKind::Annular, 1, utcMillis(2024, 10, 2)}, "ase_2024_10_02.kml",
       "ase_2024_10_02.kml"},
      {{EclipseFamily::lunar, EclipseKind::Penumbral, 0, utcMillis(2001, 1, 9)}, "nle_2001_01_09.kml",
       "nle_2001_01_09.kml"},
      {{EclipseFamily::solar, EclipseKind::Total, 1, utcMillis(2060, 4, 30)}, std::nullopt, std::nullopt},
      {{EclipseFamily::lunar, EclipseKind::Total, 1, utcMillis(2060, 11, 8)}, "tle_2060_11_08.kml", std::nullopt},
      {{EclipseFamily::lunar, EclipseKind::Annular, 1, utcMillis(2030, 1, 1)}, std::nullopt, std::nullopt},
      {{EclipseFamily::solar, EclipseKind::Penumbral, 1, utcMillis(2030, 1, 1)}, std::nullopt, std::nullopt},
      // Solar names stop outside 2001..2051 on both sides; lunar ones do not.
      {{EclipseFamily::solar, EclipseKind::Total, 1, utcMillis(2000, 12, 31)}, std::nullopt, std::nullopt},
      {{EclipseFamily::solar, EclipseKind::Partial, NAN, utcMillis(2052, 1, 1)}, std::nullopt, std::nullopt},
      {{EclipseFamily::solar, EclipseKind::Partial, NAN, utcMillis(2001, 1, 1)}, "pse_2001_01_01.kml",
       "pse_2001_01_01.kml"},
      {{EclipseFamily::solar, EclipseKind::Partial, NAN, utcMillis(2051, 12, 31)}, "pse_2051_12_31.kml",
       "pse_2051_12_31.kml"},
      // Before 1970 the peak is negative and still names its UTC date.
      {{EclipseFamily::lunar, EclipseKind::Total, 1, utcMillis(1950, 4, 2) + 72000000}, "tle_1950_04_02.kml",
       std::nullopt},
      // 23:30 UTC keeps its UTC date, whatever the local date is.
      {{EclipseFamily::lunar, EclipseKind::Partial, 0.1, utcMillis(2028, 7, 6) + 84600000}, "ple_2028_07_06.kml",
       "ple_2028_07_06.kml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eclipseKmlFileName(c.entry), c.name);
    EXPECT_EQ(eclipseRangeFileNameOf(c.entry), c.rangeName);
  }
}

TEST(EclipseFileNames, OnlyYearsWithFilesAreInRange) {
  // Only the year in the name decides, whatever the family. Both 2001 and 2051 belong to the
  // range, and a name without a date is outside it.
  EXPECT_TRUE(eclipseFileYearInRange("tse_2030_06_01.kml"));
  EXPECT_TRUE(eclipseFileYearInRange("ple_2051_12_31.kml"));
  EXPECT_FALSE(eclipseFileYearInRange("tse_2060_06_01.kml"));
  EXPECT_FALSE(eclipseFileYearInRange("tle_2000_01_21.kml"));
  EXPECT_FALSE(eclipseFileYearInRange("eclipse.kml"));
}

TEST(EclipseFileNames, ARangeIsClippedToTheYearsWithFiles) {
  // An interval that ends where it starts holds nothing, and neither does one wholly past the last
  // year with files.
  EXPECT_TRUE(eclipseFileNamesBetween(utcMillis(2024, 1, 1), utcMillis(2024, 1, 1)).empty());
  EXPECT_TRUE(eclipseFileNamesBetween(utcMillis(2060, 1, 1), utcMillis(2070, 1, 1)).empty());

  const std::vector<std::string> names = eclipseFileNamesBetween(utcMillis(2024, 1, 1), utcMillis(2024, 12, 31));
  // The 2024 eclipses in date order: penumbral lunar in March, total solar in
  // April, partial lunar in September, annular solar in October.
  EXPECT_EQ(names, (std::vector<std::string>{"nle_2024_03_25.kml", "tse_2024_04_08.kml", "ple_2024_09_18.kml",
                                             "ase_2024_10_02.kml"}));

  const std::vector<std::string> wide = eclipseFileNamesBetween(utcMillis(1990, 1, 1), utcMillis(2100, 1, 1));
  ASSERT_FALSE(wide.empty());
  for (const std::string& name : wide) EXPECT_TRUE(eclipseFileYearInRange(name)) << name;
  // In a name such as nle_2001_01_09.kml the year takes four characters from index 4. As names
  // come in date order, the first and last show where the range was clipped.
  EXPECT_EQ(wide.front().substr(4, 4), "2001");
  EXPECT_EQ(wide.back().substr(4, 4), "2051");
}

TEST(LunarContactCurves, FileNamesGiveTheirDateOnlyWhenLunar) {
  EXPECT_EQ(parseLunarEclipseFileDate("tle_2025_03_14.kml"), utcMillis(2025, 3, 14));
  EXPECT_EQ(parseLunarEclipseFileDate("nle_2024_03_25.kml"), utcMillis(2024, 3, 25));
  // The whole name has to match: these fail for a solar prefix, a month without its leading zero,
  // another extension and an extra character in front.
  for (const char* name : {"tse_2024_04_08.kml", "tle_2025_3_14.kml", "tle_2025_03_14.kmz", "xtle_2025_03_14.kml"}) {
    EXPECT_EQ(parseLunarEclipseFileDate(name), std::nullopt) << name;
    EXPECT_EQ(lunarEclipseShapesForFile(name), std::nullopt) << name;
  }
}

// Reduces the polylines to their contact names in drawing order: "eclipse_gen_p1_0" loses its
// prefix and its run number and leaves "p1". Only neighbouring repeats are merged, so a contact
// whose runs were not drawn together would appear twice and fail the comparison.
std::vector<std::string> curveNames(const EclipseOverlayShapes& shapes) {
  std::vector<std::string> names;
  for (const map::MapPolyline& line : shapes.polylines) {
    std::string id = line.id.substr(std::string("eclipse_gen_").size());
    id = id.substr(0, id.rfind('_'));
    if (names.empty() || names.back() != id) names.push_back(id);
  }
  return names;
}

TEST(LunarContactCurves, EachKindDrawsItsContactsInOrderThenTheGreatestEclipseCircle) {
  struct Case {
    const char* file;
    std::vector<std::string> contacts;
  };
  // The Moon is wholly inside the umbra between u2 and u3, so only a total eclipse has them. A
  // penumbral one never touches the umbra and keeps just p1 and p4.
  const Case cases[] = {
      {"tle_2025_03_14.kml", {"p1", "u1", "u2", "u3", "u4", "p4", "greatest"}},
      {"ple_2024_09_18.kml", {"p1", "u1", "u4", "p4", "greatest"}},
      {"nle_2024_03_25.kml", {"p1", "p4", "greatest"}},
  };
  for (const Case& c : cases) {
    const auto shapes = lunarEclipseShapesForFile(c.file);
    ASSERT_TRUE(shapes) << c.file;
    EXPECT_TRUE(shapes->polygons.empty());
    EXPECT_EQ(curveNames(*shapes), c.contacts) << c.file;
    for (const map::MapPolyline& line : shapes->polylines) {
      EXPECT_GE(line.points.size(), 2u) << line.id;
      for (const GeoPoint& p : line.points) {
        EXPECT_LE(std::abs(p.latitude), 90) << line.id;
        EXPECT_LE(std::abs(p.longitude), 180) << line.id;
      }
    }
  }
}

TEST(LunarContactCurves, ANameTwoDaysFromEveryPeakGivesNothing) {
  // The peak was on 14 March 2025 at 06:58 UTC.
  EXPECT_TRUE(lunarEclipseShapesForFile("tle_2025_03_15.kml")) << "17 hours after the peak";
  EXPECT_EQ(lunarEclipseShapesForFile("tle_2025_03_13.kml"), std::nullopt) << "31 hours before it";
  EXPECT_EQ(lunarEclipseShapesForFile("tle_2025_03_12.kml"), std::nullopt);
  EXPECT_EQ(lunarEclipseShapesForFile("tle_2025_03_16.kml"), std::nullopt);
}

TEST(LunarContactCurves, TheHorizonCurveLiesNinetyDegreesFromTheSubLunarPoint) {
  // These functions take microseconds, unlike the milliseconds used for entries and file dates.
  const std::int64_t peak = base::ZonedDateTime::utc(2025, 3, 14, 6, 58).microsecondsSinceEpoch();
  const SubLunarPoint moon = subLunarPoint(peak);
  // The Moon stood in the zenith over the eastern Pacific, near declination +3.
  EXPECT_NEAR(moon.latitude, 2.9, 1.0);
  EXPECT_NEAR(moon.longitude, -101, 3);
  EXPECT_NEAR(moon.distanceRadii, 62, 2);
  for (const auto& run : moonHorizonCurve(peak)) {
    for (const GeoPoint& p : run) {
      // Angular distance from the sub-lunar point, by the spherical law of cosines.
      const double rad = 3.14159265358979323846 / 180;
      const double c = std::sin(moon.latitude * rad) * std::sin(p.latitude * rad) +
                       std::cos(moon.latitude * rad) * std::cos(p.latitude * rad) *
                           std::cos((p.longitude - moon.longitude) * rad);
      // Rounding can push the cosine slightly past 1, for which acos gives NaN, so it is clamped
      // first.
      const double arc = std::acos(std::clamp(c, -1.0, 1.0)) / rad;
      // The Moon's parallax (about 0.95 degrees) lowers it, refraction
      // (0.5667 degrees) lifts it: the horizon lies some 0.35 degrees inside 90.
      EXPECT_NEAR(arc, 89.65, 0.25);
    }
  }
}

TEST(LunarContactCurves, ACurveCrossingLongitude180IsSplitIntoNumberedRuns) {
  // The 8 November 2022 total eclipse peaked with the Moon over the central
  // Pacific, so its horizon circles cross the antimeridian.
  const auto shapes = lunarEclipseShapesForFile("tle_2022_11_08.kml");
  ASSERT_TRUE(shapes);
  // Counts the p1 runs and is also the number expected next, so runs must be numbered from 0 in
  // order and without gaps.
  int p1Runs = 0;
  for (const map::MapPolyline& line : shapes->polylines) {
    if (line.id.starts_with("eclipse_gen_p1_")) {
      EXPECT_EQ(line.id, "eclipse_gen_p1_" + std::to_string(p1Runs));
      ++p1Runs;
      EXPECT_EQ(line.colour, 0xB000FF00u);
      EXPECT_EQ(line.width, 2);
    }
  }
  // One crossing already gives two runs; a single one would mean a line drawn right across the
  // map.
  EXPECT_GE(p1Runs, 2);
}

TEST(LunarContactCurves, SphericalOffsetsAndLongitudes) {
  // Results lie above -180 and up to 180 inclusive: 190 becomes -170, and 540 loses a full turn
  // and stays at 180.
  EXPECT_DOUBLE_EQ(normalizeLongitude(190), -170);
  EXPECT_DOUBLE_EQ(normalizeLongitude(-190), 170);
  EXPECT_DOUBLE_EQ(normalizeLongitude(540), 180);
  EXPECT_DOUBLE_EQ(normalizeLongitude(-180), 180) << "the remainder is taken non-negative first";
  // The arguments are start latitude, start longitude, bearing in radians and distance in degrees.
  // Bearing 0 is north.
  const GeoPoint north = sphericalOffsetPoint(0, 0, 0, 10);
  EXPECT_NEAR(north.latitude, 10, 1e-12);
  EXPECT_NEAR(north.longitude, 0, 1e-12);
  // A quarter turn is due east, and 175 + 10 = 185 comes back as -175, so the offset normalizes
  // its longitude.
  const GeoPoint east = sphericalOffsetPoint(0, 175, 3.14159265358979323846 / 2, 10);
  EXPECT_NEAR(east.latitude, 0, 1e-12);
  EXPECT_NEAR(east.longitude, -175, 1e-9);
  const auto circle = greatestEclipseCircle(10, 20);
  ASSERT_EQ(circle.size(), 1u);
  // 72 steps and a closing point that repeats the first, within rounding, so the line ends where
  // it began.
  EXPECT_EQ(circle[0].size(), 73u);
  EXPECT_NEAR(circle[0].front().latitude, circle[0].back().latitude, 1e-12);
  EXPECT_NEAR(circle[0].front().longitude, circle[0].back().longitude, 1e-12);
}

}  // namespace
}  // namespace orvane::planning
