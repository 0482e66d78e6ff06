/*
 * Checks the polygons that tint a map by the altitude of the Sun, together with the helpers around
 * them: altitude range, clipping, longitude wrapping and the subsolar point. The larger tests
 * build a polygon list, pass it to expectEngineSafe for the limits on ids, longitudes and style,
 * and then to expectCoverage, which compares random places with solarAltitudeAt. Band numbers are
 * read back from the polygon ids and index the table from wholeWorldLevels, so the id format, the
 * band order and that table have to change together.
 */
#include "map/overlays/day_night/core/day_night_polygons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

namespace orvane::map {
namespace {

// The Web Mercator square ends at this latitude, atan(sinh(pi)) in degrees, so the whole-world
// samples stay between it and its negative.
constexpr double kMercatorLimit = 85.05112878;

// Even-odd test: each edge that crosses the place's parallel to the east of it flips the answer.
// It works on plain degrees without wrapping, so a ring must not run across the antimeridian. For
// an empty ring the start value of j wraps round, but the loop body never runs and the result is
// false.
bool contains(const GeoRing& ring, double latitude, double longitude) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const common::GeoPoint& a = ring[i];
    const common::GeoPoint& b = ring[j];
    // Comparing with > on both ends counts a vertex lying exactly on the parallel for one side
    // only, and skips edges along a parallel, so the division below never has a zero divisor. For
    // the place (5, 2) and an edge from (0, 0) to (10, 10) the crossing is at longitude 5, east of
    // 2, and the answer flips.
    if ((a.latitude > latitude) != (b.latitude > latitude)) {
      const double crossing =
          a.longitude + (latitude - a.latitude) / (b.latitude - a.latitude) * (b.longitude - a.longitude);
      if (longitude < crossing) inside = !inside;
    }
  }
  return inside;
}

// stoi stops at the first character that is not a digit, so "day_night_19_-1_0_0" gives 19. An id
// starting with "day_night_uniform_" makes it throw, so this must be called for banded polygons
// only.
int bandOf(const std::string& id) {
  // "day_night_<band>_<side>_<strip>_<copy>"
  return std::stoi(id.substr(std::string("day_night_").size()));
}

// A failed ASSERT leaves this helper but not the test that called it, so the caller goes on with
// its own checks.
void expectEngineSafe(const std::vector<MapPolygon>& polygons, const std::string& what) {
  std::set<std::string> ids;
  for (const MapPolygon& polygon : polygons) {
    EXPECT_TRUE(ids.insert(polygon.id).second) << what << ": duplicate id " << polygon.id;
    ASSERT_GE(polygon.outerRing.size(), 3u) << what << " " << polygon.id;
    // Start values beyond any longitude, so that the first vertex replaces both.
    double west = 1e9;
    double east = -1e9;
    for (const common::GeoPoint& p : polygon.outerRing) {
      west = std::min(west, p.longitude);
      east = std::max(east, p.longitude);
    }
    EXPECT_GE(west, -180.0) << what << " " << polygon.id;
    EXPECT_LE(east, 180.0) << what << " " << polygon.id;
    // The span is a difference of two computed longitudes and gets a little slack for rounding,
    // while the limits at -180 and 180 are held exactly.
    EXPECT_LE(east - west, 90.0 + 1e-9) << what << " " << polygon.id;
    EXPECT_EQ(polygon.strokeColour, 0u) << polygon.id;
    EXPECT_EQ(polygon.strokeWidth, 0.0) << polygon.id;
    EXPECT_EQ(polygon.drawingOrder, 0) << polygon.id;
    EXPECT_TRUE(polygon.holes.empty()) << polygon.id;
    EXPECT_FALSE(polygon.labelPoint.has_value()) << polygon.id;
  }
}

// Every sampled place where the Sun is below the tint's top (6 degrees) lies
// in exactly one polygon, and, when the levels are known, that band holds the
// place's solar altitude.
void expectCoverage(const std::vector<MapPolygon>& polygons, const SubsolarPoint& sun, const MapViewBox& area,
                    const std::vector<double>& levels, const std::string& what) {
  // The fixed seed repeats the same places on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> latitudeOf(area.south, area.north);
  std::uniform_real_distribution<double> longitudeOf(area.west, area.east);
  int checked = 0;
  for (int i = 0; i < 3000; ++i) {
    const double latitude = latitudeOf(random);
    const double unwrapped = longitudeOf(random);
    // The box may run past 180 while the rings do not: a sample at 200 in a box from 150 to 210
    // has to be looked up at -160.
    const double longitude = wrapLongitude(unwrapped);
    const double altitude = solarAltitudeAt(latitude, longitude, sun);
    std::vector<const MapPolygon*> hits;
    for (const MapPolygon& polygon : polygons) {
      if (contains(polygon.outerRing, latitude, longitude)) hits.push_back(&polygon);
    }
    // This holds for daylight samples too, since two overlapping translucent polygons would tint a
    // place twice.
    ASSERT_LE(hits.size(), 1u) << what << " at " << latitude << "," << longitude;
    // Ring edges are straight pieces along a curved line, so samples within 0.3 degrees of the top
    // may fall on either side. At altitude 5.8 a missing polygon is accepted, at 5.6 it is not.
    if (altitude < 6 - 0.3) {
      ASSERT_EQ(hits.size(), 1u) << what << " at " << latitude << "," << longitude << " altitude " << altitude;
      ++checked;
      if (levels.empty()) continue;
      const int band = bandOf(hits.front()->id);
      // Band b reaches from levels[b] to levels[b + 1], widened by the same 0.3. Band 19, from
      // -0.83 to 0, therefore accepts altitudes from -1.13 to 0.3.
      EXPECT_GE(altitude, levels[static_cast<std::size_t>(band)] - 0.3) << what << " " << hits.front()->id;
      EXPECT_LE(altitude, levels[static_cast<std::size_t>(band) + 1] + 0.3) << what << " " << hits.front()->id;
    }
  }
  // Without this, a box entirely in daylight would pass without having tested anything.
  EXPECT_GT(checked, 0) << what;
}

// Band edges in rising order: 1 + 18 + 1 + 7 = 27 values, which bound 26 bands. The extra edge at
// -0.83 shifts the later indices by one, so 0 sits at index 20 and 6 at index 26.
std::vector<double> wholeWorldLevels() {
  std::vector<double> levels{-90};
  for (int level = -18; level <= -1; ++level) levels.push_back(level);
  levels.push_back(-0.83);
  for (int level = 0; level <= 6; ++level) levels.push_back(level);
  return levels;
}

TEST(DayNightPolygonsTest, WholeWorldIsShadedInTwentySixBands) {
  const std::vector<double> levels = wholeWorldLevels();
  ASSERT_EQ(levels.size(), 27u);
  // The last two suns stand at or next to the antimeridian, where the day side has to be split
  // between both ends of the longitude range.
  const SubsolarPoint suns[] = {{23.44, -120.0}, {0.0, 0.0}, {-20.0, 179.5}, {5.0, -180.0}};
  for (const SubsolarPoint& sun : suns) {
    const std::string what = "sun " + std::to_string(sun.declination) + "," + std::to_string(sun.longitude);
    const std::vector<MapPolygon> polygons = dayNightPolygons(std::nullopt, std::nullopt, sun);
    expectEngineSafe(polygons, what);
    std::set<int> bands;
    for (const MapPolygon& polygon : polygons) {
      const int band = bandOf(polygon.id);
      bands.insert(band);
      // A band has one flat colour, taken at the middle of its altitudes: band 0 uses (-90 - 18) /
      // 2 = -54 and band 20 uses 0.5.
      const double middle = (levels[static_cast<std::size_t>(band)] + levels[static_cast<std::size_t>(band) + 1]) / 2;
      EXPECT_EQ(polygon.fillColour, shadeColourForAltitude(middle).argb()) << polygon.id;
      EXPECT_TRUE(polygon.id.ends_with("_0")) << "one view copy only: " << polygon.id;
    }
    EXPECT_EQ(bands.size(), 26u) << what;
    expectCoverage(polygons, sun, {-kMercatorLimit, kMercatorLimit, -180, 180}, levels, what);
  }
}

TEST(DayNightPolygonsTest, PolygonsAreOrderedByBandSideStripAndCopy) {
  const std::vector<MapPolygon> polygons = dayNightPolygons(std::nullopt, std::nullopt, {10.0, 30.0});
  ASSERT_FALSE(polygons.empty());
  // Starting below 0 lets band 0 come first. Equal neighbours are allowed, because a band is made
  // of several sides and strips.
  int previousBand = -1;
  for (const MapPolygon& polygon : polygons) {
    const int band = bandOf(polygon.id);
    EXPECT_GE(band, previousBand) << polygon.id;
    previousBand = band;
  }
  EXPECT_TRUE(polygons.front().id.starts_with("day_night_0_-1_")) << polygons.front().id;
}

TEST(DayNightPolygonsTest, EquinoxTerminatorRunsAlongMeridians) {
  // With the Sun on the equator at longitude 0, the altitude is 0 on the
  // meridians 90 and -90: no vertex of the bands next to it lies beyond them.
  const std::vector<double> levels = wholeWorldLevels();
  const std::vector<MapPolygon> polygons = dayNightPolygons(std::nullopt, std::nullopt, {0.0, 0.0});
  const int justBelow = 19;  // -0.83 to 0
  const int justAbove = 20;  // 0 to 1
  // Ties the two fixed indices to the table, so that a changed list of levels fails here and not
  // in the vertex checks below.
  ASSERT_DOUBLE_EQ(levels[justBelow + 1], 0.0);
  int seen = 0;
  for (const MapPolygon& polygon : polygons) {
    const int band = bandOf(polygon.id);
    if (band != justBelow && band != justAbove) continue;
    ++seen;
    for (const common::GeoPoint& p : polygon.outerRing) {
      // With the Sun at longitude 0 the absolute value is the distance from its meridian, so 95
      // and -95 count alike as night side.
      const double fromSun = std::abs(p.longitude);
      if (band == justBelow) {
        EXPECT_GE(fromSun, 90.0 - 1e-9) << polygon.id;
      } else {
        EXPECT_LE(fromSun, 90.0 + 1e-9) << polygon.id;
      }
    }
  }
  EXPECT_GT(seen, 0);
}

TEST(DayNightPolygonsTest, ViewBoxesAreCoveredOnceAndStayInRange) {
  struct Case {
    SubsolarPoint sun;
    MapViewBox padded;
    const char* what;
  };
  // Boxes are given as south, north, west, east. In the last case the longitudes lie 85 to 96
  // degrees from the Sun, so the altitude on the equator falls from 5 to -6 and several bands are
  // needed.
  const Case cases[] = {
      {{20.0, 100.0}, {10, 70, -60, 40}, "terminator across Europe"},
      {{-10.0, -30.0}, {-40, 20, 150, 210}, "across the antimeridian eastwards"},
      {{-10.0, 90.0}, {-40, 20, -220, -150}, "across the antimeridian westwards"},
      {{23.0, 0.0}, {40, 85, -170, 170}, "polar summer"},
      {{0.0, 10.0}, {-5, 5, 95, 106}, "a narrow view at dusk"},
  };
  for (const Case& c : cases) {
    const std::vector<MapPolygon> polygons = dayNightPolygons(c.padded, c.padded, c.sun);
    ASSERT_FALSE(polygons.empty()) << c.what;
    expectEngineSafe(polygons, c.what);
    for (const MapPolygon& polygon : polygons) {
      EXPECT_FALSE(polygon.id.starts_with("day_night_uniform_")) << c.what;
      // Latitudes can be compared with the box directly. Longitudes can not, as a box from 150 to
      // 210 yields vertices such as -170.
      for (const common::GeoPoint& p : polygon.outerRing) {
        EXPECT_GE(p.latitude, c.padded.south - 1e-9) << c.what;
        EXPECT_LE(p.latitude, c.padded.north + 1e-9) << c.what;
      }
    }
    // The empty list leaves out the altitude check, so the bands of a view need not match the
    // whole-world table.
    expectCoverage(polygons, c.sun, c.padded, {}, c.what);
  }
}

TEST(DayNightPolygonsTest, ShortcutsForDaylightNightAndUniformViews) {
  // Around the subsolar point: daylight everywhere.
  EXPECT_TRUE(dayNightPolygons(std::nullopt, MapViewBox{-10, 10, -10, 10}, {0.0, 0.0}).empty());
  // Around the antisolar point: deep night only, in black at 0.48.
  const MapViewBox night{-20, 20, 160, 200};
  // The corners of this box are nearest to daylight, and there the Sun is still asin(cos 20 x cos
  // 20), about 62 degrees, below the horizon.
  const std::vector<MapPolygon> dark = dayNightPolygons(std::nullopt, night, {0.0, 0.0});
  ASSERT_FALSE(dark.empty());
  for (const MapPolygon& polygon : dark) {
    EXPECT_TRUE(polygon.id.starts_with("day_night_uniform_")) << polygon.id;
    EXPECT_EQ(polygon.fillColour, 0x7A000000u) << polygon.id;
  }
  // A tiny view whose altitudes differ by less than 0.1 degree: one colour.
  const MapViewBox tiny{0, 0.01, 89.99, 90.0};
  // The altitudes here run from 0 to about 0.01 degrees, and the colour is taken at the middle of
  // that range.
  const std::vector<MapPolygon> uniform = dayNightPolygons(tiny, tiny, {0.0, 0.0});
  ASSERT_EQ(uniform.size(), 1u);
  EXPECT_EQ(uniform.front().id, "day_night_uniform_0_0");
  const SunAltitudeRange range = sunAltitudeRangeInBox(tiny, {0.0, 0.0});
  EXPECT_EQ(uniform.front().fillColour, shadeColourForAltitude((range.highest + range.lowest) / 2).argb());
  // The tight box decides the shortcut; the padded box is what is covered.
  const std::vector<MapPolygon> padded = dayNightPolygons(MapViewBox{-1, 1, 179, 181}, night, {0.0, 0.0});
  ASSERT_FALSE(padded.empty());
  // Rings start at the south-west corner, so the first latitude tells which box was used: -20 is
  // the padded one, -1 would be the tight one.
  EXPECT_EQ(padded.front().outerRing.front().latitude, -20.0);
}

TEST(DayNightPolygonsTest, UniformRectanglesCoverEachPartOnce) {
  struct Case {
    MapViewBox box;
    std::vector<std::pair<double, double>> pieces;
  };
  // Pieces are cut at multiples of 90 degrees and brought back between -180 and 180. The box from
  // -200 to -170 is cut at -180, and its western part from -200 to -180 becomes 160 to 180.
  const Case cases[] = {
      {{-10, 10, -30, 30}, {{-30, 0}, {0, 30}}},
      {{-10, 10, 150, 210}, {{-180, -150}, {150, 180}}},
      {{-10, 10, -200, -170}, {{-180, -170}, {160, 180}}},
      {{-10, 10, 10, 20}, {{10, 20}}},
  };
  for (const Case& c : cases) {
    const std::vector<MapPolygon> polygons = uniformShadePolygons(c.box, {0, 0, 0, 0.48});
    std::vector<std::pair<double, double>> pieces;
    for (const MapPolygon& polygon : polygons) {
      ASSERT_EQ(polygon.outerRing.size(), 4u);
      const auto& ring = polygon.outerRing;
      // The corners run south-west, north-west, north-east, south-east. Taking the longitudes from
      // corners 0 and 2 also proves that each side follows a single meridian.
      EXPECT_EQ(ring[0], (common::GeoPoint{c.box.south, ring[0].longitude}));
      EXPECT_EQ(ring[1], (common::GeoPoint{c.box.north, ring[0].longitude}));
      EXPECT_EQ(ring[2], (common::GeoPoint{c.box.north, ring[2].longitude}));
      EXPECT_EQ(ring[3], (common::GeoPoint{c.box.south, ring[2].longitude}));
      EXPECT_EQ(polygon.fillColour, 0x7A000000u);
      pieces.emplace_back(ring[0].longitude, ring[2].longitude);
    }
    // The pieces are compared as a set ordered by west edge, so the order in which they are
    // produced does not matter here.
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces, c.pieces) << c.box.west << ".." << c.box.east;
  }
  const std::vector<MapPolygon> named = uniformShadePolygons({-10, 10, 150, 210}, {});
  ASSERT_EQ(named.size(), 2u);
  // The first number is the 90-degree strip, with -2 starting at -180 and 1 at 90. The second is
  // the world copy: the part from 180 to 210 is moved by one turn and gets -1.
  EXPECT_EQ(named[0].id, "day_night_uniform_-2_-1");
  EXPECT_EQ(named[1].id, "day_night_uniform_1_0");
}

TEST(DayNightPolygonsTest, AltitudeRangeMatchesASampledBox) {
  struct Case {
    SubsolarPoint sun;
    MapViewBox box;
  };
  const Case cases[] = {
      {{23.44, 0.0}, {-10, 40, -20, 30}},    // holds the subsolar point
      {{-15.0, 170.0}, {-60, -10, -200, -150}},  // holds the antisolar meridian side
      {{5.0, -40.0}, {50, 80, 100, 250}},
      {{0.0, 0.0}, {-85, 85, -180, 180}},
  };
  for (const Case& c : cases) {
    const SunAltitudeRange range = sunAltitudeRangeInBox(c.box, c.sun);
    // Each start value is the opposite extreme, so the first sample replaces both.
    double highest = -90;
    double lowest = 90;
    for (int i = 0; i <= 400; ++i) {
      for (int j = 0; j <= 400; ++j) {
        const double altitude = solarAltitudeAt(c.box.south + (c.box.north - c.box.south) * i / 400.0,
                                                c.box.west + (c.box.east - c.box.west) * j / 400.0, c.sun);
        highest = std::max(highest, altitude);
        lowest = std::min(lowest, altitude);
      }
    }
    // The range has to enclose the samples, yet exceed them by at most half a degree. The grid can
    // miss the true extreme, as its steps reach 360 / 400 = 0.9 degrees of longitude in the widest
    // box.
    EXPECT_GE(range.highest, highest - 1e-9);
    EXPECT_LE(range.lowest, lowest + 1e-9);
    EXPECT_NEAR(range.highest, highest, 0.5);
    EXPECT_NEAR(range.lowest, lowest, 0.5);
  }
}

TEST(DayNightPolygonsTest, ClippingAndCollinearVertices) {
  // Points are written latitude first, so this square runs north along longitude 0 and returns
  // along longitude 10.
  const GeoRing square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(clipRingAtLongitude({}, true, 5).empty());
  // True keeps the part east of the cut, false the part west of it. The vertex order counts too:
  // the result starts where the closing edge from (0, 10) to (0, 0) meets the cut, at (0, 5).
  EXPECT_EQ(clipRingAtLongitude(square, true, 5), (GeoRing{{0, 5}, {10, 5}, {10, 10}, {0, 10}}));
  EXPECT_EQ(clipRingAtLongitude(square, false, 5), (GeoRing{{0, 5}, {0, 0}, {10, 0}, {10, 5}}));
  EXPECT_EQ(clipRingAtLongitude(square, true, -5), square) << "all inside";
  EXPECT_TRUE(clipRingAtLongitude(square, true, 20).empty()) << "all outside";
  // A triangle cut through two edges.
  const GeoRing triangle{{0, 0}, {10, 5}, {0, 10}};
  // The edge from (0, 0) to (10, 5) reaches longitude 2.5 half-way, at latitude 5.
  EXPECT_EQ(clipRingAtLongitude(triangle, false, 2.5), (GeoRing{{0, 2.5}, {0, 0}, {5, 2.5}}));

  // The vertex (5, 0) lies on the line between its neighbours and goes; the true corners stay in
  // order.
  EXPECT_EQ(dropCollinearVertices(GeoRing{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}),
            (GeoRing{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(dropCollinearVertices(GeoRing{{0, 0}, {1, 1}}), (GeoRing{{0, 0}, {1, 1}})) << "too short to judge";
  EXPECT_EQ(dropCollinearVertices(GeoRing{{0, 0}, {0, 5}, {0, 10}}).size(), 0u) << "a degenerate ring vanishes";
  EXPECT_EQ(dropCollinearVertices(square), square);
}

TEST(DayNightPolygonsTest, SubsolarPointOfKnownInstants) {
  struct Case {
    base::DateTime instant;
    double declination;
    double declinationTolerance;
    double longitude;
    double longitudeTolerance;
  };
  // Without the Sun's own deviation the longitude is 15 x (12 - hours UTC). For the June case that
  // is 15 x (12 - 20.85) = -132.75, and the remaining 0.45 degrees are a Sun 1.8 minutes slow.
  const Case cases[] = {
      // The March equinox of 2024, 03:06 UTC: on the equator; the Sun, 7.5
      // minutes slow, stands 1.9 degrees east of 15 x (12 - 3.1).
      {base::DateTime::utc(2024, 3, 20, 3, 6), 0.0, 0.01, 135.4, 0.3},
      // The June solstice of 2024, 20:51 UTC: the obliquity of the ecliptic.
      {base::DateTime::utc(2024, 6, 20, 20, 51), 23.44, 0.01, -132.3, 0.3},
      // Noon UTC, early November: the Sun, 16.4 minutes fast, is already 4.1 degrees west.
      {base::DateTime::utc(2024, 11, 3, 12, 0), -15.2, 0.3, -4.1, 0.2},
      // Noon UTC, mid February: 14.2 minutes slow, 3.55 degrees east.
      {base::DateTime::utc(2024, 2, 12, 12, 0), -13.8, 0.3, 3.55, 0.2},
  };
  for (const Case& c : cases) {
    const SubsolarPoint sun = subsolarPoint(c.instant);
    EXPECT_NEAR(sun.declination, c.declination, c.declinationTolerance) << c.instant.toIso8601String();
    EXPECT_NEAR(sun.longitude, c.longitude, c.longitudeTolerance) << c.instant.toIso8601String();
    EXPECT_GE(sun.longitude, -180.0);
    EXPECT_LT(sun.longitude, 180.0);
  }
}

TEST(DayNightPolygonsTest, LongitudesWrapIntoOneTurn) {
  struct Case {
    double in;
    double out;
  };
  // The range includes -180 and excludes 180, so 180 and 540 both give -180. Whole turns are
  // removed in either direction: -720.5 + 720 = -0.5.
  const Case cases[] = {{0, 0}, {180, -180}, {-180, -180}, {190, -170}, {-190, 170}, {540, -180}, {-720.5, -0.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(wrapLongitude(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace orvane::map
