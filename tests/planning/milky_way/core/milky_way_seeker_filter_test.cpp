/*
 * Checks the filter that narrows the seeker's rows by local weekday, Moon phase, Moon position and
 * Moon gap. Values within one set are alternatives, a row has to satisfy each set that is not
 * empty, and an empty set is no condition. The tests build rows with one helper and vary a few
 * fields around each limit, calling the single matchers directly and then the whole filter. The
 * whole filter also takes a zone, because the weekday depends on local time.
 */
#include "planning/milky_way/core/milky_way_seeker_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/zoned_date_time.h"
#include "planning/milky_way/core/seeker_test_zone.h"

namespace orvane::planning {
namespace {

using Row = astro::MilkyWayCompositionRow;
// Used to pin how each dimension treats a value that is not a number: it matches no phase octant
// and no position, but it does fall in the widest gap bucket.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A row with the Moon at an altitude, azimuth and phase angle; the arches far off.
Row moonRow(double altitude, double azimuth, double phaseAngle = 180.0, double distanceKm = 384400.0,
            double gap = 90.0) {
  Row row{};
  row.timeMs = base::ZonedDateTime::utc(2026, 7, 6, 12).millisecondsSinceEpoch();  // a Monday
  row.moonAlt = altitude;
  row.moonAz = azimuth;
  row.moonPa = phaseAngle;
  row.moonDistKm = distanceKm;
  row.gap = gap;
  // An arch top at -10 degrees is outside the 20 to 60 that a galaxy eye needs, so a low Moon in
  // these rows cannot match an eye position by accident.
  row.sArE = row.wArE = -10.0;
  return row;
}

TEST(MilkyWaySeekerFilter, AnEmptyFilterPassesEveryRowAndCopiesReplaceOneSet) {
  const testing::SeekerTestZone zone(0);
  const MilkyWaySeekerFilter empty;
  EXPECT_FALSE(empty.isActive());
  // The rows include a Moon below the horizon and one made of NaN, which would fail many
  // conditions but meet none here.
  for (const Row& row : {moonRow(30, 90), moonRow(-40, 270, 0), moonRow(kNaN, kNaN, kNaN, kNaN, kNaN)}) {
    EXPECT_TRUE(rowPassesFilter(empty, row, zone));
  }
  // Each with call returns a changed copy, so the filters can be chained and the const one they
  // start from stays empty.
  const MilkyWaySeekerFilter some = empty.withWeekdays({1}).withMoonGaps({MoonGapBucket::over48});
  EXPECT_TRUE(some.isActive());
  EXPECT_EQ(some.weekdays, std::set<int>{1});
  EXPECT_EQ(some.moonGaps, std::set{MoonGapBucket::over48});
  EXPECT_TRUE(some.moonPhases.empty());
  // Clearing the sets again gives a filter equal to a fresh one, so nothing else remembers that
  // they were once set.
  EXPECT_EQ(some.withWeekdays({}).withMoonGaps({}), empty);
}

TEST(MilkyWaySeekerFilter, TheWeekdayIsTheRowsLocalWeekday) {
  // 2026-07-06 12:00 UTC is Monday noon in UTC and Tuesday 01:00 at UTC+13.
  const Row row = moonRow(10, 90);
  const testing::SeekerTestZone utc(0);
  const testing::SeekerTestZone tonga(13 * 3600);
  EXPECT_TRUE(rowPassesFilter(MilkyWaySeekerFilter{}.withWeekdays({1}), row, utc));
  EXPECT_FALSE(rowPassesFilter(MilkyWaySeekerFilter{}.withWeekdays({1}), row, tonga));
  // Weekday 1 is Monday and 2 is Tuesday. One match in the set is enough, so the 7 does no harm.
  EXPECT_TRUE(rowPassesFilter(MilkyWaySeekerFilter{}.withWeekdays({2, 7}), row, tonga));
  // Only the second row survives: the first is a new Moon, and the third has the full phase angle
  // but stands at -1 degree, where no phase octant applies.
  const std::vector<Row> rows = {moonRow(10, 90, 0), moonRow(10, 90, 180), moonRow(-1, 90, 180)};
  const std::vector<Row> kept = filteredRows(MilkyWaySeekerFilter{}.withMoonPhases({MoonPhaseBucket::full}), rows, utc);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].moonPa, 180.0);
}

TEST(MilkyWaySeekerFilter, PhaseOctantsAndTheirEdges) {
  struct Case {
    double phaseAngle;
    MoonPhaseBucket bucket;
  };
  // Each octant is 45 degrees wide and centred on a multiple of 45, with its lower edge included
  // and its upper edge not. New Moon therefore spans 337.5 to 22.5 across zero. Angles outside one
  // turn are wrapped first: -10 becomes 350, and 900 becomes 180.
  const Case cases[] = {
      {0, MoonPhaseBucket::newMoon},           {22.4999, MoonPhaseBucket::newMoon},
      {22.5, MoonPhaseBucket::waxingCrescent}, {67.4999, MoonPhaseBucket::waxingCrescent},
      {67.5, MoonPhaseBucket::firstQuarter},   {112.5, MoonPhaseBucket::waxingGibbous},
      {157.5, MoonPhaseBucket::full},          {202.4999, MoonPhaseBucket::full},
      {202.5, MoonPhaseBucket::waningGibbous}, {247.5, MoonPhaseBucket::lastQuarter},
      {292.5, MoonPhaseBucket::waningCrescent}, {337.4999, MoonPhaseBucket::waningCrescent},
      {337.5, MoonPhaseBucket::newMoon},       {359, MoonPhaseBucket::newMoon},
      {-10, MoonPhaseBucket::newMoon},         {720 + 180, MoonPhaseBucket::full},
  };
  for (const Case& c : cases) {
    // Trying all eight octants shows that the expected one matches and the other seven do not. The
    // cast relies on the octants holding the enum values 0 to 7.
    for (int i = 0; i < 8; ++i) {
      const auto bucket = static_cast<MoonPhaseBucket>(i);
      EXPECT_EQ(moonPhaseMatches(MilkyWaySeekerFilter{}.withMoonPhases({bucket}), moonRow(10, 90, c.phaseAngle)),
                bucket == c.bucket)
          << c.phaseAngle << " against " << i;
    }
  }
  // The two pointers in braces build the set from the first eight entries of the array, so NaN is
  // tried against those eight at once.
  EXPECT_FALSE(moonPhaseMatches(MilkyWaySeekerFilter{}.withMoonPhases({kMoonPhaseBuckets, kMoonPhaseBuckets + 8}),
                                moonRow(10, 90, kNaN)));
}

TEST(MilkyWaySeekerFilter, MoonDownAndSuperMoonOnBothSidesOfTheirLimits) {
  const MilkyWaySeekerFilter down = MilkyWaySeekerFilter{}.withMoonPhases({MoonPhaseBucket::moonDown});
  const MilkyWaySeekerFilter super = MilkyWaySeekerFilter{}.withMoonPhases({MoonPhaseBucket::superMoon});
  const MilkyWaySeekerFilter full = MilkyWaySeekerFilter{}.withMoonPhases({MoonPhaseBucket::full});
  // An altitude of exactly 0 counts as down. While the Moon is down, neither the full nor the
  // super Moon bucket matches, however close it is.
  EXPECT_TRUE(moonPhaseMatches(down, moonRow(0.0, 90, 180, 350000)));
  EXPECT_FALSE(moonPhaseMatches(super, moonRow(0.0, 90, 180, 350000)));
  EXPECT_FALSE(moonPhaseMatches(full, moonRow(0.0, 90, 180, 350000)));
  EXPECT_FALSE(moonPhaseMatches(down, moonRow(0.001, 90)));
  EXPECT_TRUE(moonPhaseMatches(full, moonRow(0.001, 90)));
  // The distance limit is inclusive: 360000 km still counts, and a tenth of a kilometre more does
  // not.
  EXPECT_TRUE(moonPhaseMatches(super, moonRow(5, 90, 180, 360000)));
  EXPECT_FALSE(moonPhaseMatches(super, moonRow(5, 90, 180, 360000.1)));
}

TEST(MilkyWaySeekerFilter, PositionBucketsOnEachSideOfTheirBandsAndOfEast) {
  struct Case {
    double altitude;
    double azimuth;
    std::optional<MoonPositionBucket> bucket;
  };
  using B = MoonPositionBucket;
  // The low band runs from -6 to 6 with both ends included, the middle one from above 6 to 12 and
  // the high one from above 12 to 24. Between 24 and 45 there is no bucket, and from 45 up the
  // Moon is simply high. Rising means an azimuth strictly between 0 and 180, so due north and due
  // south both count as setting.
  const Case cases[] = {
      {45, 270, B::high},          {44.999, 90, std::nullopt}, {30, 90, std::nullopt},
      {24, 90, B::risingHigh},     {24.001, 90, std::nullopt}, {12.001, 90, B::risingHigh},
      {12, 90, B::risingMid},      {6.001, 90, B::risingMid},  {6, 90, B::risingLow},
      {-6, 90, B::risingLow},      {-6.001, 90, std::nullopt}, {0, 270, B::settingLow},
      {10, 270, B::settingMid},    {20, 270, B::settingHigh},  {0, 0, B::settingLow},
      {0, 180, B::settingLow},     {0, 179.9, B::risingLow},   {0, 0.1, B::risingLow},
      {kNaN, 90, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(moonPositionBucketOf(c.altitude, c.azimuth), c.bucket) << c.altitude << " at " << c.azimuth;
  }
}

TEST(MilkyWaySeekerFilter, TheGalaxyEyeNeedsALowMoonUnderAnArchTopOf20To60Degrees) {
  Row row = moonRow(0, 150);
  row.sArE = 40;
  row.sArA = 180;
  // Both arches are given the same height, so only azimuth separates them: the Moon at 150 is 30
  // degrees from the summer top at 180 but 150 from the winter top at 0.
  row.wArE = 40;
  row.wArA = 0;
  EXPECT_TRUE(isGalaxyEye(row, false));
  EXPECT_FALSE(isGalaxyEye(row, true));
  const MilkyWaySeekerFilter eye = MilkyWaySeekerFilter{}.withMoonPositions({MoonPositionBucket::mwEye});
  const MilkyWaySeekerFilter winterEye = MilkyWaySeekerFilter{}.withMoonPositions({MoonPositionBucket::winterMwEye});
  EXPECT_TRUE(moonPositionMatches(eye, row));
  EXPECT_FALSE(moonPositionMatches(winterEye, row));
  struct Edge {
    double moonAlt, moonAz, apexElevation;
    bool eye;
  };
  // The altitude limits of 6 and -6 and the arch limits of 20 and 60 are included, while the
  // azimuth distance must stay below 45: 135.01 is 44.99 from the top and passes, 135 is exactly
  // 45 and fails. The arch cases put the Moon at 180, so only the height decides.
  const Edge edges[] = {{6, 150, 40, true},   {6.01, 150, 40, false}, {-6, 150, 40, true}, {-6.01, 150, 40, false},
                        {0, 135.01, 40, true}, {0, 135, 40, false},   {0, 180, 20, true},  {0, 180, 19.99, false},
                        {0, 180, 60, true},    {0, 180, 60.01, false}};
  for (const Edge& e : edges) {
    // Each case starts from a fresh copy, so one edge's values do not carry over to the next.
    Row r = row;
    r.moonAlt = e.moonAlt;
    r.moonAz = e.moonAz;
    r.sArE = e.apexElevation;
    EXPECT_EQ(isGalaxyEye(r, false), e.eye) << e.moonAlt << " " << e.moonAz << " " << e.apexElevation;
  }
  // A Moon at 30 degrees in the east matches no position bucket and no eye.
  const MilkyWaySeekerFilter all = MilkyWaySeekerFilter{}.withMoonPositions(
      {std::begin(kMoonPositionBuckets), std::end(kMoonPositionBuckets)});
  // 30 degrees lies in the gap between the high bands at 24 and the high bucket at 45, and is also
  // above the 6 degrees an eye allows.
  Row high = row;
  high.moonAlt = 30;
  high.moonAz = 90;
  EXPECT_FALSE(moonPositionMatches(all, high));
  // Azimuth 300 is past 180 and altitude 1 is within 6 degrees of the horizon, hence setting low.
  EXPECT_TRUE(moonPositionMatches(MilkyWaySeekerFilter{}.withMoonPositions({MoonPositionBucket::settingLow}),
                                  moonRow(1, 300)));
}

TEST(MilkyWaySeekerFilter, GapBucketsAndAzimuthDistance) {
  struct Case {
    double gap;
    MoonGapBucket bucket;
  };
  // Upper limits belong to the lower bucket: 12 is still under12, and 12.001 starts the next. NaN
  // lands in over48 and is not rejected.
  const Case cases[] = {{0, MoonGapBucket::under12},     {12, MoonGapBucket::under12},
                        {12.001, MoonGapBucket::from12to24}, {24, MoonGapBucket::from12to24},
                        {24.001, MoonGapBucket::from24to48}, {48, MoonGapBucket::from24to48},
                        {48.001, MoonGapBucket::over48},     {180, MoonGapBucket::over48},
                        {kNaN, MoonGapBucket::over48}};
  const testing::SeekerTestZone zone(0);
  for (const Case& c : cases) {
    EXPECT_EQ(moonGapBucketOf(c.gap), c.bucket) << c.gap;
    // The other three sets are empty, so the result depends on the gap alone.
    EXPECT_TRUE(rowPassesFilter(MilkyWaySeekerFilter{}.withMoonGaps({c.bucket}), moonRow(10, 90, 180, 384400, c.gap),
                                zone));
  }
  // The distance is taken the shorter way round: 10 and 350 differ by 340, which leaves 360 - 340
  // = 20. It cannot exceed 180, and full turns drop out, so 720 counts as 0.
  EXPECT_EQ(azimuthDistance(10, 350), 20);
  EXPECT_EQ(azimuthDistance(0, 180), 180);
  EXPECT_EQ(azimuthDistance(720, 90), 90);
  EXPECT_EQ(azimuthDistance(90, 90), 0);
}

TEST(MilkyWaySeekerFilter, TheFirstFailingDimensionRejectsTheRow) {
  const testing::SeekerTestZone zone(0);
  const Row row = moonRow(10, 90, 180, 384400, 30);  // Monday, full, rising mid, gap 24..48
  // Altitude 10 in the east is in the middle band and gap 30 lies between 24 and 48, so this
  // filter fits the row in all four dimensions.
  const MilkyWaySeekerFilter pass = MilkyWaySeekerFilter{}
                                        .withWeekdays({1})
                                        .withMoonPhases({MoonPhaseBucket::full})
                                        .withMoonPositions({MoonPositionBucket::risingMid})
                                        .withMoonGaps({MoonGapBucket::from24to48});
  // The control for the lines below: each of them replaces a single set of this passing filter, so
  // a rejection can only come from that dimension. Which dimension is tested first cannot be seen
  // from the result.
  EXPECT_TRUE(rowPassesFilter(pass, row, zone));
  EXPECT_FALSE(rowPassesFilter(pass.withWeekdays({2}), row, zone));
  EXPECT_FALSE(rowPassesFilter(pass.withMoonPhases({MoonPhaseBucket::newMoon}), row, zone));
  EXPECT_FALSE(rowPassesFilter(pass.withMoonPositions({MoonPositionBucket::settingMid}), row, zone));
  EXPECT_FALSE(rowPassesFilter(pass.withMoonGaps({MoonGapBucket::under12}), row, zone));
}

}  // namespace
}  // namespace orvane::planning
