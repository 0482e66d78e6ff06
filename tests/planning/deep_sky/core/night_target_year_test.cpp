#include "planning/deep_sky/core/night_target_year.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "astronomy/engine/erfa_reference.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "base/zoned_date_time.h"
#include "planning/deep_sky/core/body_track.h"
#include "planning/deep_sky/core/night_target_year_tables.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kHour = 3600000;
constexpr std::int64_t kDay = 24 * kHour;

TEST(YearVisibilityKeys, RulesAndRequestKeysKeepTheirTextForms) {
  EXPECT_EQ(nightLimitsKey({20, -18, false}), "20.0|-18.0|e");
  EXPECT_EQ(nightLimitsKey({0, -4, true}), "0.0|-4.0|p");
  EXPECT_EQ(nightLimitsKey({22.5, -12.25, false}), "22.5|-12.25|e");
  const SkyTargetRef m31{.body = std::nullopt, .id = "dso:M31", .raDegrees = 10.6847, .decDegrees = 41.2687};
  EXPECT_EQ(yearVisibilityKeyFor(m31, 2025, 48.8566, 2.3522, {20, -18, false}, 3),
            "dso:M31|10.6847|41.2687||2025|48.8566|2.3522|20.0|-18.0|e|3");
  const SkyTargetRef mars{.body = astro::Body::Mars, .id = "body:Mars", .raDegrees = 0, .decDegrees = 0};
  EXPECT_EQ(yearVisibilityKeyFor(mars, 2026, 0, 0, {0, -4, true}, 0),
            "body:Mars|0.0|0.0|Mars|2026|0.0000|0.0000|0.0|-4.0|p|0");
}

TEST(YearVisibilityKeys, TargetReferencesCarryTheirKindPrefix) {
  const common::DeepSkyObject m42{.id = "NGC1976", .raDeg = 83.82, .decDeg = -5.39, .constellation = "Ori",
                                  .aliases = {}, .magnitude = 4};
  EXPECT_EQ(deepSkyTargetRef(m42), (SkyTargetRef{std::nullopt, "dso:NGC1976", 83.82, -5.39}));
  // The catalogue's id stands as it is: no trimming, no change of case.
  common::DeepSkyObject lower = m42;
  lower.id = " ngc1976";
  EXPECT_EQ(deepSkyTargetRef(lower).id, "dso: ngc1976");
  lower.id = "Ngc1976";
  EXPECT_NE(deepSkyTargetRef(lower).id, deepSkyTargetRef(m42).id);
  EXPECT_EQ(starTargetRef("Vega", 18.6, 38.78), (SkyTargetRef{std::nullopt, "star:Vega", 279, 38.78}));
  EXPECT_EQ(constellationTargetRef("Ori", 5.92, 7.41).id, "con:Ori");
  EXPECT_NE(starTargetRef("Vega", 18.6, 38.78), starTargetRef("Vega", 18.6, 38.79));
  SkyTargetRef body{astro::Body::Mars, "body:Mars", 0, 0};
  SkyTargetRef other = body;
  other.body = astro::Body::Venus;
  EXPECT_NE(body, other);
}

TEST(BestWeekPieces, OrderAndSpacing) {
  EXPECT_TRUE(compareWeekSums({5, 100}, {1, 90}));
  EXPECT_FALSE(compareWeekSums({1, 90}, {5, 100}));
  EXPECT_TRUE(compareWeekSums({1, 90}, {5, 90}));  // equal sums: the earlier first night
  EXPECT_FALSE(compareWeekSums({5, 90}, {1, 90}));
  EXPECT_TRUE(weekIsNear(20, 33));
  EXPECT_FALSE(weekIsNear(20, 34));
  EXPECT_TRUE(weekIsNear(20, 7));
  EXPECT_FALSE(weekIsNear(20, 6));
  const NightTargetDay night{.startTimeMs = 0, .darkMinutes = 300, .moonlessMinutes = 100,
                                  .moonlitMinutes = 50, .peakInDarkness = 40, .moonFraction = 0.5,
                                  .bestTimeMs = std::nullopt};
  EXPECT_EQ(nightScore(night, false), 100);
  EXPECT_EQ(nightScore(night, true), 150);
}

TEST(NightIndexAt, NightsRunFromTheirStartToTheNextStart) {
  NightTargetYear visibility;
  EXPECT_FALSE(nightIndexAt(visibility, 0).has_value());
  for (std::int64_t start : {1000 * kDay, 1001 * kDay, 1002 * kDay - kHour}) {  // a short night before the last
    NightTargetDay night;
    night.startTimeMs = start;
    visibility.nights.push_back(night);
  }
  struct Case {
    std::int64_t instant;
    std::optional<int> night;
  };
  const Case cases[] = {
      {1000 * kDay - 1, std::nullopt}, {1000 * kDay, 0},        {1001 * kDay - 1, 0},
      {1001 * kDay, 1},                {1002 * kDay - kHour - 1, 1}, {1002 * kDay - kHour, 2},
      {1003 * kDay - kHour - 1, 2},    {1003 * kDay - kHour, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(nightIndexAt(visibility, c.instant), c.night) << c.instant;
}

std::vector<NightTargetDay> nightsWithPeaks(int count, double base) {
  std::vector<NightTargetDay> nights(count);
  for (auto& night : nights) night.peakInDarkness = base;
  return nights;
}

TEST(BestStretch, FindsTheRunAroundThePeakAndWraps) {
  auto nights = nightsWithPeaks(365, 10);
  nights[2].peakInDarkness = 50;
  for (int j : {360, 361, 362, 363, 364, 0, 1, 3, 4, 5}) nights[j].peakInDarkness = 49.2;
  const BestStretch wrapped = bestStretch(nights);
  EXPECT_EQ(wrapped.peak, 50);
  EXPECT_EQ(wrapped.start, 360);
  EXPECT_EQ(wrapped.end, 5);
  // A neighbour exactly 1° lower still belongs; the first of equal maxima wins.
  auto flat = nightsWithPeaks(10, 0);
  flat[4].peakInDarkness = 20;
  flat[5].peakInDarkness = 19;
  flat[7].peakInDarkness = 20;
  const BestStretch run = bestStretch(flat);
  EXPECT_EQ(run.start, 4);
  EXPECT_EQ(run.end, 5);
  // Every night within the degree: the walk stops after nights − 1 steps.
  const BestStretch all = bestStretch(nightsWithPeaks(5, 30));
  EXPECT_EQ(all.start, 1);
  EXPECT_EQ(all.end, 0);
  // No darkness at all.
  const BestStretch none = bestStretch(std::vector<NightTargetDay>(5));
  EXPECT_FALSE(none.peak.has_value());
  EXPECT_EQ(none.start, -1);
  EXPECT_EQ(none.end, -1);
}

TEST(BodyTrack, FollowsTheMoonAndInterpolatesBeyondItsEnds) {
  const astro::Observer paris{48.85, 2.35, 0};
  const std::int64_t start = base::ZonedDateTime::utc(2025, 3, 1).millisecondsSinceEpoch();
  const BodyTrack table = sampleBodyTrack(astro::Body::Moon, paris, start, start + 10 * kDay, kHour);
  ASSERT_EQ(table.raHours.size(), 242u);  // 240 steps plus 2
  for (std::size_t j = 1; j < table.raHours.size(); ++j) EXPECT_LT(std::abs(table.raHours[j] - table.raHours[j - 1]), 12);
  // Against the engine's topocentric Moon of date, half-way between entries.
  const std::int64_t t = start + 100 * kHour + kHour / 2;
  const auto direct = astro::computeEquatorial(astro::Body::Moon, astro::astroTimeFromEpochMillis(t), paris,
                                               astro::EquatorEpoch::OfDate);
  const InterpolatedDirection between = bodyTrackPosition(table, t);
  EXPECT_NEAR(std::remainder(between.raDegrees - direct.ra * 15, 360), 0, 0.02);
  EXPECT_NEAR(std::asin(between.sinDec) * 180 / M_PI, direct.dec, 0.02);
  // Before the start: the first two entries extrapolate; after the end the last two.
  const InterpolatedDirection before = bodyTrackPosition(table, start - kHour);
  EXPECT_NEAR(before.raDegrees, (2 * table.raHours[0] - table.raHours[1]) * 15, 1e-9);
  const std::size_t last = table.raHours.size() - 1;
  const InterpolatedDirection after = bodyTrackPosition(table, start + static_cast<std::int64_t>(last + 1) * kHour);
  EXPECT_NEAR(after.raDegrees, (2 * table.raHours[last] - table.raHours[last - 1]) * 15, 1e-9);
}

// Night starts at 12:00 in UTC+1 for every day of the year and the next 1 January.
NightTargetYearInput parisInput(int year, double raDegrees, double decDegrees) {
  NightTargetYearInput input;
  input.raDegrees = raDegrees;
  input.decDegrees = decDegrees;
  input.latitude = 48.85;
  input.longitude = 2.35;
  input.year = year;
  input.rules = {20, -18, false};
  const std::int64_t first = base::ZonedDateTime::utc(year, 1, 1, 11).millisecondsSinceEpoch();
  const int days = (year % 4 == 0) ? 366 : 365;
  for (int j = 0; j <= days; ++j) input.nightStartsMs.push_back(first + j * kDay);
  return input;
}

TEST(YearVisibilityComputation, AndromedaFromParis) {
  const NightTargetYear year = computeNightTargetYearTables(parisInput(2025, 10.6847, 41.2687));
  ASSERT_EQ(year.nights.size(), 365u);
  EXPECT_EQ(year.targetGrid.size(), 365u * 288);
  EXPECT_EQ(year.sunGrid.size(), year.targetGrid.size());
  EXPECT_EQ(year.moonGrid.size(), year.targetGrid.size());
  // It culminates at 90 − (48.85 − 41.27) ≈ 82.4° and does so in darkness in autumn.
  ASSERT_TRUE(year.peakInDarkness.has_value());
  EXPECT_NEAR(*year.peakInDarkness, 82.4, 0.4);
  // Mid-January at Paris: dark from about 19:12 to 06:45 local, some 11.5 hours.
  EXPECT_NEAR(year.nights[14].darkMinutes, 690, 15);
  EXPECT_LE(year.nights[14].moonlessMinutes + year.nights[14].moonlitMinutes, year.nights[14].darkMinutes);
  // Best in the autumn months, never in the short summer nights of June.
  ASSERT_EQ(year.bestMonths.size(), 3u);
  EXPECT_GE(year.bestMonths.front(), 8);
  EXPECT_LE(year.bestMonths.front(), 11);
  ASSERT_EQ(year.bestWeeks.size(), 3u);
  for (std::size_t a = 0; a < 3; ++a) {
    for (std::size_t b = a + 1; b < 3; ++b) {
      EXPECT_FALSE(weekIsNear(year.bestWeeks[a].firstNight, year.bestWeeks[b].firstNight));
    }
    const NightTargetWeek& week = year.bestWeeks[a];
    EXPECT_GE(week.bestNight, week.firstNight);
    EXPECT_LE(week.bestNight, week.firstNight + 6);
  }
  EXPECT_GE(year.bestWeeks[0].minutesPerNight, year.bestWeeks[1].minutesPerNight);
  // About one new Moon a month, each near zero illumination.
  EXPECT_GE(year.newMoonNights.size(), 12u);
  EXPECT_LE(year.newMoonNights.size(), 13u);
  for (int night : year.newMoonNights) EXPECT_LT(year.nights[night].moonFraction, 0.05);
  // The drawn slots start and end on whole hours and hold the whole night.
  EXPECT_EQ(year.firstSlot % 12, 0);
  EXPECT_EQ(year.endSlot % 12, 0);
  EXPECT_LT(year.firstSlot, 96);   // sunset is before 20:00 all year
  EXPECT_GT(year.endSlot, 216);    // sunrise after 06:00 in winter
  // A moonless best moment lies in the dark with the target above 20°.
  const NightTargetDay& october = year.nights[280];
  ASSERT_TRUE(october.bestTimeMs.has_value());
  const int slot = static_cast<int>((*october.bestTimeMs - october.startTimeMs) / kYearVisibilitySlotMs);
  EXPECT_GT(year.targetGrid[280 * 288 + slot], 0);
  EXPECT_GT(year.sunGrid[280 * 288 + slot], 0);
}

TEST(YearVisibilityComputation, TargetsThatNeverShowAndEmptyYears) {
  const NightTargetYear hidden = computeNightTargetYearTables(parisInput(2025, 100, -80));
  ASSERT_EQ(hidden.nights.size(), 365u);
  ASSERT_TRUE(hidden.peakInDarkness.has_value());  // it has a (negative) height in darkness
  EXPECT_LT(*hidden.peakInDarkness, 0);
  EXPECT_TRUE(hidden.bestWeeks.empty());
  EXPECT_TRUE(hidden.bestMonths.empty());
  for (const auto& night : hidden.nights) EXPECT_EQ(night.moonlessMinutes + night.moonlitMinutes, 0);

  NightTargetYearInput empty = parisInput(2025, 10, 40);
  empty.nightStartsMs.resize(1);
  const NightTargetYear none = computeNightTargetYearTables(empty);
  EXPECT_EQ(nightCount(empty), 0);
  EXPECT_TRUE(none.nights.empty() && none.targetGrid.empty() && none.bestWeeks.empty());
  EXPECT_EQ(none.firstSlot, 0);
  EXPECT_EQ(none.endSlot, 288);
  EXPECT_FALSE(none.peakInDarkness.has_value());
  EXPECT_EQ(none.peakStart, -1);
  EXPECT_EQ(none.peakEnd, -1);

  // A white summer at 70° N with a −18° night: no darkness in June.
  NightTargetYearInput arctic = parisInput(2025, 10, 40);
  arctic.latitude = 70;
  const NightTargetYear north = computeNightTargetYearTables(arctic);
  EXPECT_EQ(north.nights[171].darkMinutes, 0);
  EXPECT_FALSE(north.nights[171].peakInDarkness.has_value());
}

TEST(YearVisibilityComputation, PlanetsCountMoonlitTimeAndIgnoreTheHorizonProfile) {
  NightTargetYearInput input = parisInput(2026, 0, 0);
  input.body = astro::Body::Jupiter;
  input.rules = {0, -4, true};
  input.horizonProfile.assign(360, 45);  // would hide everything below 45° for a fixed target
  const NightTargetYear jupiter = computeNightTargetYearTables(input);
  int moonlit = 0;
  for (const auto& night : jupiter.nights) moonlit += night.moonlitMinutes;
  EXPECT_GT(moonlit, 0);
  ASSERT_FALSE(jupiter.bestWeeks.empty());
  int sum = 0;
  for (int k = 0; k < 7; ++k) sum += nightScore(jupiter.nights[jupiter.bestWeeks[0].firstNight + k], true);
  EXPECT_DOUBLE_EQ(jupiter.bestWeeks[0].minutesPerNight, sum / 7.0);

  NightTargetYearInput fixed = parisInput(2026, 10.6847, 41.2687);
  const NightTargetYear open = computeNightTargetYearTables(fixed);
  fixed.horizonProfile.assign(360, 45);
  const NightTargetYear walled = computeNightTargetYearTables(fixed);
  int openMinutes = 0;
  int walledMinutes = 0;
  for (int j = 0; j < 365; ++j) {
    openMinutes += open.nights[j].moonlessMinutes;
    walledMinutes += walled.nights[j].moonlessMinutes;
  }
  EXPECT_LT(walledMinutes, openMinutes);
  EXPECT_GT(walledMinutes, 0);
}


// Nights that only carry what the summaries read.
std::vector<NightTargetDay> nightsScoring(const std::vector<int>& moonless) {
  std::vector<NightTargetDay> nights(moonless.size());
  for (std::size_t j = 0; j < moonless.size(); ++j) nights[j].moonlessMinutes = moonless[j];
  return nights;
}

TEST(NightTargetYearSummaries, BestMonthsWrapAndTheEarliestWinsATie) {
  // 2025: November starts at night 304, December at 334; the next January at 365.
  std::vector<int> scores(365 + 31, 0);
  for (int j = 304; j < 365 + 31; ++j) scores[j] = 10;
  EXPECT_EQ(bestMonths(nightsScoring(scores), 2025, false), (std::vector<int>{11, 12, 1}));
  // Every night equal: the first window of 92 nights, March to May (July to
  // September and October to December tie with it later).
  EXPECT_EQ(bestMonths(nightsScoring(std::vector<int>(365, 5)), 2025, false), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(bestMonths(nightsScoring(std::vector<int>(365, 0)), 2025, false).empty());
  // Moonlit minutes count only for bodies.
  std::vector<NightTargetDay> moonlit(365);
  moonlit[200].moonlitMinutes = 30;  // 20 July 2025
  EXPECT_TRUE(bestMonths(moonlit, 2025, false).empty());
  EXPECT_EQ(bestMonths(moonlit, 2025, true), (std::vector<int>{5, 6, 7}));
}

TEST(NightTargetYearSummaries, NewMoonNightsAreStrictBeforeAndLooseAfter) {
  std::vector<NightTargetDay> nights(7);
  const double fractions[] = {0.5, 0.2, 0.2, 0.3, 0.1, 0.1, 0.05};
  for (int j = 0; j < 7; ++j) nights[j].moonFraction = fractions[j];
  // 1: below 0.5, equal to the next; 2: equal to the night before; 4: below, equal after;
  // 5: equal before; the last night is never one.
  EXPECT_EQ(newMoonNights(nights), (std::vector<int>{1, 4}));
  nights.resize(2);
  EXPECT_TRUE(newMoonNights(nights).empty());
}

TEST(NightTargetYearSummaries, TopWeeks) {
  EXPECT_TRUE(topWeeks(nightsScoring({9, 9, 9, 9, 9, 9}), false).empty());
  std::vector<int> scores(60, 0);
  scores[3] = 70;   // weeks starting 0..3 hold it
  scores[30] = 35;  // the weeks starting 25..30 hold both of these
  scores[31] = 35;
  std::vector<NightTargetDay> nights = nightsScoring(scores);
  nights[3].peakInDarkness = 55;
  nights[5].peakInDarkness = 61;
  const std::vector<NightTargetWeek> weeks = topWeeks(nights, false);
  ASSERT_EQ(weeks.size(), 2u);  // the others start within 14 nights of these or sum to 0
  EXPECT_EQ(weeks[0], (NightTargetWeek{.firstNight = 0, .bestNight = 3, .minutesPerNight = 10, .peak = 61}));
  EXPECT_EQ(weeks[1], (NightTargetWeek{.firstNight = 25, .bestNight = 30, .minutesPerNight = 10, .peak = -90}));
}

// Polar night at 80° N in December: dark all day under a −12° limit, with a
// target near the pole always high. Every sample before the next boundary counts.
TEST(YearVisibilityComputation, ShortAndLongNightsCountOnlyUpToTheNextBoundary) {
  NightTargetYearInput input;
  input.raDegrees = 40;
  input.decDegrees = 89;
  input.latitude = 80;
  input.longitude = 15;
  input.year = 2025;
  input.rules = {20, -12, false};
  const std::int64_t start = base::ZonedDateTime::utc(2025, 12, 10, 11).millisecondsSinceEpoch();
  input.nightStartsMs = {start, start + 23 * kHour, start + 48 * kHour, start + 72 * kHour};
  const NightTargetYear year = computeNightTargetYearTables(input);
  ASSERT_EQ(year.nights.size(), 3u);
  const int expected[] = {23 * 60, 25 * 60 - 60, 24 * 60};  // the 25-hour night's last hour is never sampled
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(year.nights[j].darkMinutes, expected[j]);
    EXPECT_EQ(year.nights[j].moonlessMinutes + year.nights[j].moonlitMinutes, expected[j]);
  }
  // The short night's last hour still fills the tables.
  for (int slot = 276; slot < 288; ++slot) {
    EXPECT_GT(year.targetGrid[slot], 5000);
    EXPECT_GT(year.sunGrid[slot], 0);
  }
  // The Sun never rises: the chart shows the whole day.
  EXPECT_EQ(year.firstSlot, 0);
  EXPECT_EQ(year.endSlot, 288);
}

// Midsummer at 78° N: the Sun stays above 0° all day, so the chart shows the
// whole day and no minute is dark.
TEST(YearVisibilityComputation, APolarSummerChartsTheWholeDay) {
  NightTargetYearInput input = parisInput(2025, 10.6847, 41.2687);
  input.latitude = 78.2;
  input.longitude = 15.6;
  const std::int64_t start = base::ZonedDateTime::utc(2025, 6, 20, 11).millisecondsSinceEpoch();
  input.nightStartsMs = {start, start + kDay, start + 2 * kDay, start + 3 * kDay};
  const NightTargetYear year = computeNightTargetYearTables(input);
  ASSERT_EQ(year.nights.size(), 3u);
  EXPECT_EQ(year.firstSlot, 0);
  EXPECT_EQ(year.endSlot, 288);
  for (const NightTargetDay& night : year.nights) {
    EXPECT_EQ(night.darkMinutes, 0);
    EXPECT_EQ(night.moonlessMinutes + night.moonlitMinutes, 0);
  }
  for (const std::int16_t margin : year.sunGrid) EXPECT_LT(margin, 0) << "never dark";
}

// A horizon profile of one entry is that altitude in every direction: the
// same tables and minutes as a full circle of it.
TEST(YearVisibilityComputation, AOneEntryHorizonProfileHoldsAllRound) {
  NightTargetYearInput single = parisInput(2025, 83.8221, -5.3911);  // M42, low from Paris
  single.nightStartsMs.resize(32);
  single.horizonProfile = {30};
  NightTargetYearInput circle = single;
  circle.horizonProfile.assign(360, 30);
  const NightTargetYear one = computeNightTargetYearTables(single);
  const NightTargetYear all = computeNightTargetYearTables(circle);
  EXPECT_EQ(one.targetGrid, all.targetGrid);
  ASSERT_EQ(one.nights.size(), all.nights.size());
  int counted = 0;
  for (std::size_t j = 0; j < one.nights.size(); ++j) {
    EXPECT_EQ(one.nights[j].moonlessMinutes, all.nights[j].moonlessMinutes) << j;
    EXPECT_EQ(one.nights[j].moonlitMinutes, all.nights[j].moonlitMinutes) << j;
    counted += one.nights[j].moonlessMinutes + one.nights[j].moonlitMinutes;
  }
  // M42 culminates near 35.8° at Paris, so a 30° horizon leaves little of January.
  const NightTargetYear open = computeNightTargetYearTables([&] {
    NightTargetYearInput none = single;
    none.horizonProfile.clear();
    return none;
  }());
  int openCounted = 0;
  for (const NightTargetDay& night : open.nights) openCounted += night.moonlessMinutes + night.moonlitMinutes;
  EXPECT_GT(counted, 0);
  EXPECT_LT(counted, openCounted);
}

TEST(YearVisibilityComputation, TableCellsAreClampedToTheirRange) {
  NightTargetYearInput input = parisInput(2025, 10.6847, 41.2687);
  input.nightStartsMs.resize(3);
  for (const auto& [sunAltitude, cell] : {std::pair{400.0, 32000}, std::pair{-400.0, -32000}}) {
    input.rules = {20, sunAltitude, false};
    const NightTargetYear year = computeNightTargetYearTables(input);
    ASSERT_EQ(year.sunGrid.size(), 2u * 288);
    for (std::int16_t value : year.sunGrid) ASSERT_EQ(value, cell) << sunAltitude;
  }
  // Inside the range a cell keeps its value: 250° less the Sun's altitude
  // (−65° to 20° in January at Paris).
  input.rules = {20, 250, false};
  const NightTargetYear inside = computeNightTargetYearTables(input);
  for (std::int16_t value : inside.sunGrid) {
    EXPECT_GT(value, 22900);
    EXPECT_LT(value, 31600);
  }
}


// The Sun's and the Moon's altitudes in the tables against ERFA's, across
// nights and through each night: the tracks' interpolation and the sidereal
// angle stay within a few hundredths of a degree.
TEST(YearVisibilityComputation, SunAndMoonAltitudesAgreeWithErfa) {
  NightTargetYearInput input = parisInput(2025, 10.6847, 41.2687);
  input.nightStartsMs.resize(41);
  const NightTargetYear year = computeNightTargetYearTables(input);
  const astro::Observer paris{input.latitude, input.longitude, 0};
  for (int night : {0, 13, 27, 39}) {
    for (int slot : {0, 37, 100, 151, 200, 287}) {
      SCOPED_TRACE(testing::Message() << "night " << night << " slot " << slot);
      const std::int64_t t = input.nightStartsMs[night] + slot * kYearVisibilitySlotMs;
      const double ut = static_cast<double>(t - 946728000000LL) / 86400000.0;
      const double sun = astro::testing::erfaHorizon(astro::Body::Sun, ut, paris).altitude;
      const double moon = astro::testing::erfaHorizon(astro::Body::Moon, ut, paris).altitude;
      const std::size_t cell = static_cast<std::size_t>(night) * 288 + slot;
      EXPECT_NEAR(year.sunGrid[cell] / 100.0, -18 - sun, 0.05);
      EXPECT_NEAR(year.moonGrid[cell] / 100.0, moon + astro::refractionAngle(astro::Refraction::Normal, moon), 0.1);
    }
  }
}

}  // namespace
}  // namespace orvane::planning
