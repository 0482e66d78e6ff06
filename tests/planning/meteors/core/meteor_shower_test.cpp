/*
 * Tests how a shower record turns into dates and classes, and then the built-in table of records.
 * The peak of a year is the moment the Sun reaches the record's solar longitude, and the start and
 * end lie one half-width to either side, a width that follows from peak rate and slope. Dates are
 * checked by feeding the peak back into the engine's solar position, so the expected value does
 * not depend on the search that found it. Moon, speed and population classes are tested at their
 * bounds.
 */
#include "planning/meteors/core/meteor_shower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/season_search.h"
#include "base/zoned_date_time.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;

// Published shower parameters (IMO): peak solar longitude, ZHR, slope, speed, r.
MeteorShowerRecord perseids() {
  // Leaves out the IAU number, the radiant and the outburst flag, which the tests built on this
  // record do not check.
  return {.code = "PER",
          .peakSolarLongitude = 140,
          .peakZhr = 100,
          .activitySlope = 0.2,
          .velocity = 59,
          .populationIndex = 2.2,
          .parentEnglish = "109P/Swift–Tuttle",
          .parentChinese = "斯威夫特–塔特尔彗星"};
}

// Varies only the two fields that the half-width is computed from.
MeteorShowerRecord withRate(double zhr, double slope) {
  MeteorShowerRecord shower = perseids();
  shower.peakZhr = zhr;
  shower.activitySlope = slope;
  return shower;
}

// The width is log10(zhr / 0.5) / slope in degrees of solar longitude, divided by the Sun's mean
// 0.9856 degrees a day. A slope of 2.2 gives 1.08 days, raised to 3; a slope of 0.01 gives about
// 233 days, cut to 40. A rate at or below the fraction has no width to compute, and neither has a
// NaN slope, so both take the fixed 4 days.
TEST(MeteorShowerTest, HalfWidthFollowsTheRateAndSlopeWithinThreeToFortyDays) {
  const struct {
    double zhr;
    double slope;
    double days;
  } cases[] = {
      {100, 0.2, std::log10(200.0) / 0.2 / 0.9856},   // Perseids: 11.67 days
      {150, 0.39, std::log10(300.0) / 0.39 / 0.9856}, // Geminids: 6.44 days
      {110, 2.2, 3},                                  // Quadrantids: a sharp peak, held at 3
      {100, 0.01, 40},                                // a broad profile, held at 40
      {0.5, 0.2, 4},                                  // not above the fraction
      {0.2, 0.2, 4},
      {100, std::nan(""), 4},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(showerHalfWidthDays(withRate(c.zhr, c.slope), 0.5), c.days, 1e-9) << c.zhr << " " << c.slope;
  }
}

TEST(MeteorShowerTest, PeakIsWhenTheSunReachesTheShowersLongitude) {
  const orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime peak = showerPeakDate(perseids(), 2026);
  // showerPeakDate answers in local time, unlike showerPeakInstant, which stays in UTC. That is
  // why the peak is converted back before the engine sees it.
  EXPECT_FALSE(peak.isUtc());
  EXPECT_EQ(peak.year(), 2026);
  EXPECT_EQ(peak.month(), 8);
  EXPECT_GE(peak.day(), 12);
  EXPECT_LE(peak.day(), 13);
  const auto longitude = astro::sunEclipticPosition(astro::toAstroTime(base::ZonedDateTime(peak.toUtc()))).longitude;
  // The Sun moves about a degree a day, so 0.001 degrees allows an error of roughly a minute and a
  // half.
  EXPECT_NEAR(longitude, 140.0, 1e-3);
}

TEST(MeteorShowerTest, StartAndEndLieAHalfWidthAroundThePeakInWholeSeconds) {
  const orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  const MeteorShowerRecord shower = perseids();
  const DateTime peak = showerPeakDate(shower, 2026);
  // The start and end use the fraction 0.5. For the Perseids that is 11.67 days, rounded to a
  // whole second before it is added or subtracted, so the test has to round in the same way.
  const auto halfWidth = static_cast<std::int64_t>(std::round(showerHalfWidthDays(shower, 0.5) * 86400));
  EXPECT_EQ(peak.difference(showerStart(shower, 2026)).inSeconds(), halfWidth);
  EXPECT_EQ(showerEnd(shower, 2026).difference(peak).inSeconds(), halfWidth);
}

TEST(MeteorShowerTest, MoonConditionByLitFraction) {
  // Each bound belongs to the brighter class: 0.35 is already some and 0.7 already washed.
  const std::pair<double, MoonCondition> cases[] = {
      {0, MoonCondition::dark},     {0.3499, MoonCondition::dark},  {0.35, MoonCondition::some},
      {0.6999, MoonCondition::some}, {0.7, MoonCondition::washed},  {1, MoonCondition::washed},
  };
  for (const auto& [fraction, condition] : cases) EXPECT_EQ(moonConditionForFraction(fraction), condition) << fraction;
  // New moon on 12 August 2026 (the day of the total solar eclipse); full moon on 9 August 2025.
  EXPECT_EQ(moonConditionAtPeak(perseids(), 2026), MoonCondition::dark);
  // The peak comes three to four days after that full moon, when the waning disc is still more
  // than 0.7 lit.
  EXPECT_EQ(moonConditionAtPeak(perseids(), 2025), MoonCondition::washed);
}

TEST(MeteorShowerTest, SpeedAndPopulationClassesAtTheirBounds) {
  // Slow includes 35 and fast includes 60, leaving medium strictly between them. The Geminids at
  // 35 are therefore slow, and the Perseids at 59 just miss fast.
  const std::pair<double, MeteorSpeedClass> speeds[] = {
      {11, MeteorSpeedClass::slow},   {35, MeteorSpeedClass::slow},  {35.01, MeteorSpeedClass::medium},
      {59.9, MeteorSpeedClass::medium}, {60, MeteorSpeedClass::fast}, {71, MeteorSpeedClass::fast},
  };
  for (const auto& [speed, kind] : speeds) EXPECT_EQ(meteorSpeedClass(speed), kind) << speed;
  // Bright includes 2.2 and faint includes 2.8, so the Perseids at 2.2 still count as bright.
  const std::pair<double, MeteorPopulationClass> indices[] = {
      {2.0, MeteorPopulationClass::bright}, {2.2, MeteorPopulationClass::bright}, {2.21, MeteorPopulationClass::mixed},
      {2.79, MeteorPopulationClass::mixed}, {2.8, MeteorPopulationClass::faint},  {3.2, MeteorPopulationClass::faint},
  };
  for (const auto& [r, kind] : indices) EXPECT_EQ(meteorPopulationClass(r), kind) << r;
}

TEST(BuiltInMeteorShowersTest, TableHoldsTheElevenShowersInTieBreakingOrder) {
  std::vector<std::string> codes;
  for (const MeteorShowerRecord& shower : meteorShowerTable()) codes.push_back(shower.code);
  // The order is fixed by hand and is not a sort by longitude: CAP at 127 stands before SDA at
  // 125. Other tests take the Perseids by index 5 and the Quadrantids as the first entry, so
  // moving a row breaks them too.
  EXPECT_EQ(codes, (std::vector<std::string>{"QUA", "LYR", "ETA", "CAP", "SDA", "PER", "DRA", "ORI", "LEO", "GEM",
                                             "URS"}));
}

TEST(BuiltInMeteorShowersTest, EveryRowCarriesEveryColumnInItsField) {
  // Repeats the table as literals, so a value that slips into a neighbouring column or is mistyped
  // fails with the shower's code.
  const struct {
    std::string_view code;
    int iau;
    double longitude, zhr, slope, ra, dec, speed, r;
    std::string_view parent, parentChinese;
    bool outbursts;
  } rows[] = {
      {"QUA", 10, 283.15, 110, 2.2, 230, 49, 41, 2.1, "(196256) 2003 EH1", "小行星 2003 EH1", true},
      {"LYR", 6, 32.32, 18, 0.22, 271, 34, 49, 2.1, "C/1861 G1 (Thatcher)", "撒切尔彗星 (C/1861 G1)", true},
      {"ETA", 31, 45.5, 50, 0.08, 338, -1, 66, 2.4, "1P/Halley", "哈雷彗星 (1P)", false},
      {"CAP", 1, 127.0, 5, 0.041, 307, -10, 23, 2.5, "169P/NEAT", "169P/NEAT", false},
      {"SDA", 5, 125.0, 25, 0.091, 340, -16, 41, 3.2, "96P/Machholz (likely)", "96P/麦克霍尔兹彗星", false},
      {"PER", 7, 140.0, 100, 0.2, 48, 58, 59, 2.2, "109P/Swift–Tuttle", "斯威夫特－塔特尔彗星 (109P)", false},
      {"DRA", 9, 195.4, 10, 0.9, 262, 54, 20, 2.6, "21P/Giacobini–Zinner", "贾科比尼－津纳彗星 (21P)", true},
      {"ORI", 8, 208.0, 20, 0.12, 95, 16, 66, 2.5, "1P/Halley", "哈雷彗星 (1P)", false},
      {"LEO", 13, 235.27, 15, 0.55, 152, 22, 71, 2.5, "55P/Tempel–Tuttle", "坦普尔－塔特尔彗星 (55P)", true},
      {"GEM", 4, 262.2, 150, 0.39, 112, 33, 35, 2.6, "(3200) Phaethon", "小行星 3200 法厄同", false},
      {"URS", 15, 270.7, 10, 0.9, 217, 76, 33, 3.0, "8P/Tuttle", "塔特尔彗星 (8P)", false},
  };
  // Stops the test on a length mismatch, because the loop indexes the table by the number of rows
  // here.
  ASSERT_EQ(meteorShowerTable().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& c = rows[i];
    const MeteorShowerRecord& shower = meteorShowerTable()[i];
    EXPECT_EQ(shower.code, c.code) << i;
    EXPECT_EQ(shower.iauNumber, c.iau) << c.code;
    // Exact comparison of doubles works because these are plain stored values with no arithmetic
    // in between.
    EXPECT_EQ(shower.peakSolarLongitude, c.longitude) << c.code;
    EXPECT_EQ(shower.peakZhr, c.zhr) << c.code;
    EXPECT_EQ(shower.activitySlope, c.slope) << c.code;
    EXPECT_EQ(shower.radiantRightAscension, c.ra) << c.code;
    EXPECT_EQ(shower.radiantDeclination, c.dec) << c.code;
    EXPECT_EQ(shower.velocity, c.speed) << c.code;
    EXPECT_EQ(shower.populationIndex, c.r) << c.code;
    EXPECT_EQ(shower.parentEnglish, c.parent) << c.code;
    EXPECT_EQ(shower.parentChinese, c.parentChinese) << c.code;
    EXPECT_EQ(shower.knownForOutbursts, c.outbursts) << c.code;
  }
}

TEST(BuiltInMeteorShowersTest, EveryPeakFallsInItsOwnYearWhereTheSunReachesItsLongitude) {
  // The Quadrantids' longitude is passed in the first days of January: the
  // peak of a year is that January's, never the next one's.
  for (const int year : {2024, 2025, 2026, 2027}) {
    for (const MeteorShowerRecord& shower : meteorShowerTable()) {
      const DateTime peak = showerPeakInstant(shower, year);
      EXPECT_TRUE(peak.isUtc());
      EXPECT_EQ(peak.year(), year) << shower.code;
      const auto longitude = astro::sunEclipticPosition(astro::toAstroTime(base::ZonedDateTime(peak))).longitude;
      EXPECT_NEAR(longitude, shower.peakSolarLongitude, 1e-3) << shower.code << " " << year;
    }
    // The Quadrantids have the highest longitude in the table, 283.15 against 270.7 for the Ursids
    // in December, yet come first in the calendar year. They are the row most easily placed a year
    // off, so their date is also held to 3 or 4 January UTC.
    const DateTime quadrantids = showerPeakInstant(meteorShowerTable().front(), year);
    EXPECT_EQ(quadrantids.month(), 1);
    EXPECT_GE(quadrantids.day(), 3);
    EXPECT_LE(quadrantids.day(), 4);
  }
}

}  // namespace
}  // namespace orvane::planning
