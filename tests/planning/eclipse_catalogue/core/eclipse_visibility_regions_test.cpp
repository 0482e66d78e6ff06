#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/local_eclipse.h"
#include "base/date_time.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/core/eclipse_visibility_regions.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseKind;
using base::ZonedDateTime;
using R = GeoRegion;

planning::EclipseEntry solarEntryNear(const ZonedDateTime& from) {
  const astro::GlobalSolarEclipseInfo e = astro::searchGlobalSolarEclipse(astro::toAstroTime(from));
  return {EclipseFamily::solar, e.kind, e.obscuration, astro::astroTimeToEpochMillis(e.peak)};
}

planning::EclipseEntry lunarEntryNear(const ZonedDateTime& from) {
  const astro::LunarEclipseInfo e = astro::searchLunarEclipse(astro::toAstroTime(from));
  return {EclipseFamily::lunar, e.kind, e.obscuration, astro::astroTimeToEpochMillis(e.peak)};
}

bool lists(const std::vector<GeoRegion>& regions, GeoRegion region) {
  return std::find(regions.begin(), regions.end(), region) != regions.end();
}

std::size_t tableIndex(GeoRegion region) {
  return static_cast<std::size_t>(std::find_if(kGeoRegionPoints.begin(), kGeoRegionPoints.end(),
                                               [&](const GeoRegionPoint& p) { return p.region == region; }) -
                                  kGeoRegionPoints.begin());
}

TEST(EclipseVisibilityRegions, RepresentativePointsAreTheWholeTableInOrder) {
  const std::vector<GeoRegionPoint> expected{
      {R::arctic, 78, 0},           {R::antarctica, -75, 0},     {R::northAmerica, 40, -100},
      {R::centralAmerica, 15, -90}, {R::southAmerica, -15, -60}, {R::europe, 50, 15},
      {R::africa, 5, 20},           {R::middleEast, 25, 45},     {R::centralAsia, 45, 70},
      {R::eastAsia, 35, 115},       {R::southAsia, 20, 78},      {R::southeastAsia, 5, 115},
      {R::australiaOceania, -25, 135}, {R::pacificOcean, 0, -160}, {R::atlanticOcean, 0, -25},
      {R::indianOcean, -15, 70}};
  ASSERT_EQ(kGeoRegionPoints.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kGeoRegionPoints[i].region, expected[i].region);
    EXPECT_EQ(kGeoRegionPoints[i].latitude, expected[i].latitude);
    EXPECT_EQ(kGeoRegionPoints[i].longitude, expected[i].longitude);
  }
}

// Each rule on both sides of its bounds, in the order the rules are tried.
TEST(EclipseVisibilityRegions, GroundPointsAreClassifiedByTheFirstRuleThatApplies) {
  struct Case {
    double latitude;
    double longitude;
    GeoRegion region;
  };
  const std::vector<Case> cases{
      {75, 15, R::arctic},           {74.99, 15, R::europe},        {80, -160, R::arctic},
      {-60, 0, R::antarctica},       {-59.99, 0, R::africa},        {-70, 135, R::antarctica},
      {15, -100, R::northAmerica},   {14.99, -100, R::centralAmerica}, {14.99, -100.01, R::pacificOcean},
      {-12, -90, R::centralAmerica}, {-12.01, -80, R::southAmerica}, {-12.01, -80.01, R::pacificOcean},
      {40, -170, R::northAmerica},   {40, -170.01, R::pacificOcean}, {40, -30.01, R::northAmerica},
      {40, -30, R::atlanticOcean},   {0, -18.01, R::atlanticOcean},  {40, -18, R::europe},
      {36, 20, R::europe},           {35.99, 20, R::africa},         {12, 32, R::middleEast},
      {11.99, 32, R::africa},        {20, 31.99, R::africa},         {20, 51.99, R::middleEast},
      {-20, 45, R::africa},          {20, 52, R::centralAsia},       {19.99, 52, R::southAsia},
      {12, 78, R::southAsia},        {11.99, 78, R::indianOcean},    {-34.99, 90, R::indianOcean},
      {-35, 90, R::southAsia},       {60, 99.99, R::centralAsia},    {30, 100, R::eastAsia},
      {19.99, 100, R::southeastAsia}, {-10.01, 110, R::australiaOceania}, {-10, 120, R::southeastAsia},
      {-47, 154.99, R::australiaOceania}, {-47.01, 130, R::southeastAsia}, {-30, 155, R::pacificOcean},
      {30, 149.99, R::eastAsia},     {30, 150, R::pacificOcean},     {0, 179.9, R::pacificOcean},
      {0, -179.9, R::pacificOcean},  {-30, 105, R::southeastAsia},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.latitude) + ", " + std::to_string(c.longitude));
    EXPECT_EQ(shadowGroundRegion(c.latitude, c.longitude), c.region);
  }
}

// Ground tracks sampled every 20 minutes; consecutive samples in one region add it once.
TEST(EclipseVisibilityRegions, SolarRegionsFollowTheCentralPath) {
  struct Case {
    const char* name;
    ZonedDateTime searchFrom;
    EclipseKind kind;
    std::vector<GeoRegion> regions;
  };
  const std::vector<Case> cases{
      // The axis misses the Zuzur throughout.
      {"2011-01-04 partial", ZonedDateTime::utc(2011, 1, 1), EclipseKind::Partial, {}},
      // From the open Pacific south of 15 degrees onto Mexico, the United States and Canada;
      // the samples after Newfoundland miss the Zuzur.
      {"2024-04-08 total", ZonedDateTime::utc(2024, 4, 1), EclipseKind::Total, {R::pacificOcean, R::northAmerica}},
      // North of 15 degrees from -135 to -54 degrees: one region for the whole track.
      {"2017-08-21 total", ZonedDateTime::utc(2017, 8, 15), EclipseKind::Total, {R::northAmerica}},
      // Indian Ocean, Java Sea, then across Australia to the Tasman Sea.
      {"2028-07-22 total", ZonedDateTime::utc(2028, 7, 15), EclipseKind::Total,
       {R::indianOcean, R::southeastAsia, R::australiaOceania, R::pacificOcean}},
      // India, China and Japan, then the Pacific.
      {"2009-07-22 total", ZonedDateTime::utc(2009, 7, 15), EclipseKind::Total,
       {R::centralAsia, R::eastAsia, R::pacificOcean}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const planning::EclipseEntry entry = solarEntryNear(c.searchFrom);
    ASSERT_EQ(entry.kind, c.kind);
    EXPECT_EQ(solarEclipseRegions(planning::eclipsePeakUtc(entry)), c.regions);
  }
}

// Where each eclipse is seen as partial, after the general descriptions of
// NASA's Five Millennium Canon of Solar Eclipses: the central path first,
// then the rest of the partial zone in table order.
TEST(EclipseVisibilityRegions, SolarRowsNameThePartialZoneAfterTheCentralPath) {
  struct Case {
    const char* name;
    ZonedDateTime searchFrom;
    std::vector<GeoRegion> seen;
    std::vector<GeoRegion> unseen;
  };
  const std::vector<Case> cases{
      // Totality from the Strait of Gibraltar to Somalia; partial over Europe,
      // North Africa, the Middle East and South Asia; night over the Americas.
      {"2027-08-02 total", ZonedDateTime::utc(2027, 7, 25), {R::europe, R::africa, R::middleEast, R::southAsia},
       {R::southAmerica, R::australiaOceania, R::pacificOcean, R::eastAsia}},
      // Partial only: Europe, North Africa, the Middle East and Central Asia.
      {"2011-01-04 partial", ZonedDateTime::utc(2011, 1, 1), {R::europe, R::middleEast, R::centralAsia},
       {R::northAmerica, R::australiaOceania, R::southAmerica}},
      // Partial over all of North and Central America; Europe has not seen the Sun eclipsed.
      {"2024-04-08 total", ZonedDateTime::utc(2024, 4, 1), {R::northAmerica, R::centralAmerica},
       {R::europe, R::africa, R::eastAsia}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZonedDateTime peak = planning::eclipsePeakUtc(solarEntryNear(c.searchFrom));
    const std::vector<GeoRegion> central = solarEclipseRegions(peak);
    const std::vector<GeoRegion> regions = solarVisibilityRegions(peak);
    ASSERT_GE(regions.size(), central.size());
    EXPECT_TRUE(std::equal(central.begin(), central.end(), regions.begin()));
    for (const GeoRegion r : c.seen) EXPECT_TRUE(lists(regions, r)) << static_cast<int>(r);
    for (const GeoRegion r : c.unseen) EXPECT_FALSE(lists(regions, r)) << static_cast<int>(r);
    const std::vector<GeoRegion> partial(regions.begin() + static_cast<std::ptrdiff_t>(central.size()), regions.end());
    EXPECT_TRUE(std::is_sorted(partial.begin(), partial.end(),
                               [](GeoRegion a, GeoRegion b) { return tableIndex(a) < tableIndex(b); }));
  }
}

TEST(EclipseVisibilityRegions, LunarRegionsSeeTheMoonUpInTableOrder) {
  // 2025-03-14 06:58 UTC: night over the Americas and the Pacific, midday over Central Asia.
  const planning::EclipseEntry entry = lunarEntryNear(ZonedDateTime::utc(2025, 3, 1));
  ASSERT_EQ(entry.kind, EclipseKind::Total);
  const ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  const std::vector<GeoRegion> regions = lunarEclipseRegions(peak, lunarSemiDurations(peak).penumbral);
  for (const GeoRegion seen : {R::northAmerica, R::centralAmerica, R::southAmerica, R::pacificOcean})
    EXPECT_TRUE(lists(regions, seen)) << static_cast<int>(seen);
  for (const GeoRegion unseen : {R::centralAsia, R::southAsia, R::indianOcean})
    EXPECT_FALSE(lists(regions, unseen)) << static_cast<int>(unseen);
  EXPECT_TRUE(std::is_sorted(regions.begin(), regions.end(),
                             [](GeoRegion a, GeoRegion b) { return tableIndex(a) < tableIndex(b); }));
}

TEST(EclipseVisibilityRegions, ZeroSemiDurationSamplesOnlyThePeak) {
  const planning::EclipseEntry entry = lunarEntryNear(ZonedDateTime::utc(2025, 3, 1));
  const ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  std::vector<GeoRegion> upAtPeak;
  for (const GeoRegionPoint& p : kGeoRegionPoints)
    if (astro::apparentMoonAltitude(astro::toAstroTime(peak), eclipseObserverAt(p.latitude, p.longitude)) > 0)
      upAtPeak.push_back(p.region);
  EXPECT_EQ(lunarEclipseRegions(peak, 0.0), upAtPeak);
  EXPECT_EQ(lunarEclipseRegions(peak, 0.4), upAtPeak);  // rounds to 0 minutes
  // A longer phase can only add regions that see the Moon rise or set during it.
  const std::vector<GeoRegion> longer = lunarEclipseRegions(peak, 200.0);
  for (const GeoRegion r : upAtPeak) EXPECT_TRUE(lists(longer, r));
  EXPECT_GT(longer.size(), upAtPeak.size());
}

TEST(EclipseVisibilityRegions, CacheKeepsEachEntryEmptyListsToo) {
  EclipseRegionCache cache;
  const planning::EclipseEntry lunar = lunarEntryNear(ZonedDateTime::utc(2025, 3, 1));
  const std::vector<GeoRegion>& first = cache.eclipseRegions(lunar);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(&cache.eclipseRegions(lunar), &first);
  // An empty list is kept like any other: the partial eclipse of 2011-07-01
  // fell only on the Southern Ocean off Antarctica, where no region point lies.
  const planning::EclipseEntry solarPartial = solarEntryNear(ZonedDateTime::utc(2011, 6, 25));
  ASSERT_EQ(solarPartial.kind, EclipseKind::Partial);
  EXPECT_TRUE(cache.eclipseRegions(solarPartial).empty());
  EXPECT_EQ(cache.size(), 2u);
  cache.clear();
  EXPECT_EQ(cache.size(), 0u);
}

// One decade of eclipses for three region points and two places inside
// central paths: the "visible here only" filter lists exactly the eclipses
// the local circumstances see, a lunar eclipse seen at a region point lists
// that region, and a solar eclipse seen from inside its central path lists
// the place's region.
TEST(EclipseVisibilityRegions, DecadeWalkAgreesWithLocalCircumstances) {
  struct Place {
    GeoRegionPoint point;
    bool representative;
  };
  const std::vector<Place> places{{kGeoRegionPoints[tableIndex(R::europe)], true},
                                  {kGeoRegionPoints[tableIndex(R::northAmerica)], true},
                                  {kGeoRegionPoints[tableIndex(R::australiaOceania)], true},
                                  // Inside the paths of 2026-08-12 and 2024-04-08.
                                  {{R::europe, 42.35, -3.69}, false},
                                  {{R::northAmerica, 32.78, -96.80}, false}};
  const std::int64_t from = ZonedDateTime::utc(2021, 1, 1).millisecondsSinceEpoch();
  const std::int64_t to = ZonedDateTime::utc(2031, 1, 1).millisecondsSinceEpoch();
  EclipseCatalogueFilters visibleOnly;
  visibleOnly.visibleHereOnly = true;
  const base::ZonedDateTime now = base::ZonedDateTime::utc(2026, 1, 1);

  int eclipses = 0;
  int seen = 0;
  int centralSeen = 0;
  for (const EclipseFamily family : {EclipseFamily::lunar, EclipseFamily::solar}) {
    planning::EclipseSequence sequence(family, from);
    for (planning::EclipseEntry entry = sequence.next(); entry.peakMs < to; entry = sequence.next()) {
      ++eclipses;
      SCOPED_TRACE(entry.peakMs);
      const std::vector<GeoRegion> regions =
          family == EclipseFamily::solar
              ? solarEclipseRegions(planning::eclipsePeakUtc(entry))
              : lunarEclipseRegions(planning::eclipsePeakUtc(entry), lunarSemiDurations(planning::eclipsePeakUtc(entry)).penumbral);
      if (family == EclipseFamily::solar) EXPECT_EQ(regions.empty(), entry.kind == EclipseKind::Partial);
      else EXPECT_FALSE(regions.empty());
      for (const auto& [place, representative] : places) {
        SCOPED_TRACE(std::to_string(place.latitude) + ", " + std::to_string(place.longitude));
        const astro::Observer observer = eclipseObserverAt(place.latitude, place.longitude);
        const SelectedEclipseCircumstances local = computeSelectedCircumstances(entry, observer);
        ASSERT_FALSE(local.failed) << local.failure;
        const bool visible = local.solar ? local.solar->visibleHere : local.lunar->visibleHere;
        const EclipseRowSummary row = computeEclipseRowSummary(entry, observer);
        EXPECT_EQ(row.visibleHere, visible);
        const EclipseMatchInputs inputs{
            .now = now,
            .visibleHere = [&row](const planning::EclipseEntry&) { return row.visibleHere; },
            .toDisplayZone = [](const base::DateTime& t) { return base::ZonedDateTime(t.toUtc()); },
        };
        EXPECT_EQ(entryMatchesFilters(entry, visibleOnly, inputs), visible);
        if (local.lunar && visible && representative) EXPECT_TRUE(lists(regions, place.region));
        if (local.solar && visible && representative)
          EXPECT_TRUE(lists(solarVisibilityRegions(planning::eclipsePeakUtc(entry)), place.region));
        if (local.solar && local.solar->centralDepth) {
          // Inside the central path with the Sun up: the axis crossed the place's own region.
          EXPECT_FALSE(regions.empty());
          if (visible) {
            EXPECT_TRUE(lists(regions, place.region));
            ++centralSeen;
          }
        }
        if (visible) ++seen;
      }
    }
  }
  EXPECT_GT(eclipses, 40);
  EXPECT_GT(seen, 0);
  EXPECT_EQ(centralSeen, 2);
}

}  // namespace
}  // namespace orvane::planning
