/*
 * Checks the rules that judge a night sky for observing, from single limits up to whole nights.
 * The first tests probe values on or next to each limit, because what matters is which side the
 * limit itself belongs to. Later ones pick an hour out of a window by Sun altitude, filter sunset
 * sight lines against the current time and summarise a run of nights. Fixture hours are counted on
 * past midnight, so 25 means 01:00 on the following day.
 */
#include "weather/forecast/core/sight_line_assessment.h"
#include "weather/forecast/core/sky_clarity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "forecast_hour_fixtures.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using testing::at;
using testing::forecastOf;
using testing::hourAt;

// Comparisons with NaN are false, so passing it shows where a chain of limit checks ends: it must
// come out as the worst grade, never as a good one.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SkyClarityTest, SightHourRatingFollowsLowCloudVisibilityAndHaze) {
  struct Case {
    double low;
    std::optional<double> visibilityKm, aod;
    Verdict expected;
  };
  // Rows vary one input at a time, so a failure points at a single limit. An absent visibility or
  // aerosol value must not lower the verdict: the row with low cloud 35 and neither value is still
  // good.
  const Case cases[] = {
      {70, std::nullopt, std::nullopt, Verdict::fair},  // 70 is not above 70
      {70.1, std::nullopt, std::nullopt, Verdict::poor},
      {0, 2.9, std::nullopt, Verdict::poor},
      {0, 3, std::nullopt, Verdict::fair},             // 3 km is below 10
      {35, std::nullopt, std::nullopt, Verdict::good},  // 35 is not above 35
      {35.1, std::nullopt, std::nullopt, Verdict::fair},
      {0, std::nullopt, 0.45, Verdict::fair},
      {0, std::nullopt, 0.449, Verdict::good},
      {0, 9.9, std::nullopt, Verdict::fair},
      {0, 10, std::nullopt, Verdict::good},
  };
  for (const Case& c : cases) {
    ForecastHour hour = hourAt(20, -10);
    hour.cloudLow = c.low;
    hour.visibilityKm = c.visibilityKm;
    hour.aerosolOpticalDepth = c.aod;
    EXPECT_EQ(rateForecastHour(hour), c.expected) << c.low << " " << c.visibilityKm.value_or(-1) << " "
                                               << c.aod.value_or(-1);
  }
}

TEST(SkyClarityTest, SpreadConfidenceTurnsAtFifteenAndThirtyFive) {
  EXPECT_EQ(confidenceOfSpread(14.9), Confidence::high);
  EXPECT_EQ(confidenceOfSpread(15), Confidence::medium);
  EXPECT_EQ(confidenceOfSpread(34.9), Confidence::medium);
  EXPECT_EQ(confidenceOfSpread(35), Confidence::low);
  EXPECT_EQ(confidenceOfSpread(kNaN), Confidence::low);
}

// Only the hours are filled in; the window's other fields keep their defaults, so the tests using
// it depend on the hours alone.
WeatherWindow windowOf(std::vector<ForecastHour> hours) {
  WeatherWindow window;
  window.hours = std::move(hours);
  return window;
}

// The parameter `at` hides the fixture function at() inside this helper, so the hour number has to
// go through hourAt.
ForecastHour dewHour(int at, double sun, std::optional<double> temperature, std::optional<double> dewPoint) {
  ForecastHour hour = hourAt(at, sun);
  hour.temperature = temperature;
  hour.dewPoint = dewPoint;
  return hour;
}

TEST(SkyClarityTest, DewRiskNeedsASpreadOfAtMostTwoAndAHalfBelowCivilTwilight) {
  // Spread exactly 2.5 with the Sun at −7°: the risk starts.
  const auto risk = dewRiskHour(windowOf({dewHour(20, -3, 8, 7.9), dewHour(21, -7, 10, 7.5), dewHour(22, -9, 6, 6)}));
  // The 20:00 hour has a spread of only 0.1 but is passed over because the Sun is at −3°. The
  // 22:00 hour qualifies too, with spread 0, so the result is the first match and not the smallest
  // spread.
  ASSERT_TRUE(risk);
  EXPECT_EQ(risk->localTime, at(21));
  // The same hour with the Sun at −6° does not count.
  EXPECT_FALSE(dewRiskHour(windowOf({dewHour(21, -6, 10, 7.5)})));
  // A spread just above the limit does not either.
  EXPECT_FALSE(dewRiskHour(windowOf({dewHour(21, -10, 10, 7.4)})));
  // A missing temperature or dew point never triggers it.
  EXPECT_FALSE(dewRiskHour(windowOf({dewHour(21, -10, std::nullopt, 7), dewHour(22, -10, 7, std::nullopt)})));
}

TEST(SkyClarityTest, WindFromTwentyFiveKilometresAnHourIsShakySeeing) {
  EXPECT_TRUE(isShakySeeing(25));
  EXPECT_FALSE(isShakySeeing(24.9));
}

TEST(SkyClarityTest, DarkestHourTakesTheLowerSunAndTheLaterOnEqualAltitudes) {
  const ForecastHour a = hourAt(1, -20), b = hourAt(2, -20), c = hourAt(3, -25);
  // a and b tie at −20°, so the later one wins; in the next check c is lower and wins although it
  // is passed first.
  EXPECT_EQ(darkestHour(a, b).localTime, at(2));
  EXPECT_EQ(darkestHour(c, a).localTime, at(3));
  // The tie rule carries over to a whole window: hours 24 and 25 share −30°, and 25 is chosen.
  EXPECT_EQ(
      representativeDarkHour(windowOf({hourAt(23, -10), hourAt(24, -30), hourAt(25, -30), hourAt(26, -12)}))->localTime,
      at(25));
  EXPECT_FALSE(representativeDarkHour(windowOf({})));
}

TEST(SkyClarityTest, RepresentativeHourIsTheDarkestBelowAstronomicalElseTheMiddleHour) {
  // −18° itself is not astronomical night; −18.1° is.
  EXPECT_EQ(representativeDarkHour(windowOf({hourAt(21, -5), hourAt(22, -18.1), hourAt(23, -18)}))->localTime, at(22));
  // No hour below −18°: the middle one (index 4 / 2 = 2), not the darkest.
  EXPECT_EQ(representativeDarkHour(
                windowOf({hourAt(21, -5), hourAt(22, -17), hourAt(23, -12), hourAt(24, -18)}))->localTime,
            at(23));
  // With three hours the index is 3 / 2 = 1. That hour is also the darkest, so only the four-hour
  // case above tells the two rules apart.
  EXPECT_EQ(representativeDarkHour(windowOf({hourAt(21, -5), hourAt(22, -17), hourAt(23, -12)}))->localTime, at(22));
  EXPECT_EQ(representativeDarkHour(windowOf({hourAt(21, -5)}))->localTime, at(21));
}

TEST(SkyClarityTest, HazeLevelsAndBarVerdicts) {
  EXPECT_EQ(hazeLevelOf(std::nullopt), HazeLevel::none);
  EXPECT_EQ(hazeLevelOf(0.249), HazeLevel::clean);
  EXPECT_EQ(hazeLevelOf(0.25), HazeLevel::hazy);
  EXPECT_EQ(hazeLevelOf(0.499), HazeLevel::hazy);
  EXPECT_EQ(hazeLevelOf(0.5), HazeLevel::murky);

  EXPECT_EQ(cloudLayerVerdict(25), Verdict::good);
  EXPECT_EQ(cloudLayerVerdict(25.1), Verdict::fair);
  EXPECT_EQ(cloudLayerVerdict(60), Verdict::fair);
  EXPECT_EQ(cloudLayerVerdict(60.1), Verdict::poor);
  EXPECT_EQ(cloudLayerVerdict(kNaN), Verdict::poor);

  // The fraction grows with the aerosol depth, so a higher value means a worse sky. Multiplied by
  // 100 it can be judged by the cloud layer limits: 0.15 gives 25, the last good value. At 0.9 it
  // is capped at 1.
  EXPECT_DOUBLE_EQ(transparencyFraction(0.15), 0.25);
  EXPECT_EQ(cloudLayerVerdict(transparencyFraction(0.15) * 100), Verdict::good);
  EXPECT_EQ(cloudLayerVerdict(transparencyFraction(0.36) * 100), Verdict::fair);
  EXPECT_DOUBLE_EQ(transparencyFraction(0.9), 1.0);

  // The limit 0.45 itself is already poor, and 0.25 is already fair. With the flag false even 0.9
  // goes no lower than fair.
  EXPECT_EQ(moonVerdict(true, 0.45), Verdict::poor);
  EXPECT_EQ(moonVerdict(true, 0.44), Verdict::fair);
  EXPECT_EQ(moonVerdict(false, 0.9), Verdict::fair);  // never up: the phase stays 0 in a window
  EXPECT_EQ(moonVerdict(true, 0.25), Verdict::fair);
  EXPECT_EQ(moonVerdict(true, 0.249), Verdict::good);
}

SunsetSightLine sightLineAt(const DateTime& time) {
  SunsetSightLine line;
  line.event.localTime = time;
  line.event.direction = RiseSet::set;
  return line;
}

TEST(SkyClarityTest, SightLinesStayListedForNinetyMinutesAfterTheEvent) {
  const DateTime now = at(21);
  // Seen from 21:00, the row 100 minutes old is past the limit and the one 80 minutes old is kept.
  // The row nine hours ahead stays, but the one a full day ahead is left out, so not every coming
  // event is listed.
  const std::vector<SunsetSightLine> rows = {sightLineAt(now - Duration::minutes(100)),
                                             sightLineAt(now - Duration::minutes(80)), sightLineAt(at(30)),
                                             sightLineAt(at(45))};
  const std::vector<SunsetSightLine> shown = shownSunsetSightLines(rows, now);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].event.localTime, now - Duration::minutes(80));
  EXPECT_EQ(shown[1].event.localTime, at(30));
}

// Nights of Sun altitudes: `nights` evenings from 18:00, each dark from 21:00
// to 04:00, with clear skies.
PointForecast nightsForecast(int nights) {
  std::vector<double> sun;
  for (int day = 0; day < nights; ++day) {
    // Each block runs from noon to noon, which keeps a night in one piece. Hours 21 to 23 and 0 to
    // 4 get −25°, the other sixteen 10°. The forecast must therefore start at hour 12 too, or the
    // nights would shift.
    for (int h = 12; h < 36; ++h) {
      const int hour = h % 24;
      sun.push_back(hour >= 21 || hour <= 4 ? -25 : 10);
    }
  }
  return forecastOf(12, sun);
}

TEST(SkyClarityTest, BestNightsFollowEachOtherAndStopAtSix) {
  EXPECT_EQ(bestNightSummaries(nightsForecast(1), at(12)).size(), 1u);
  const std::vector<NightSummary> week = bestNightSummaries(nightsForecast(8), at(12));
  // Eight nights are on offer, so the result is cut by the limit and not by the length of the
  // forecast.
  ASSERT_EQ(week.size(), kBestNightCount);
  for (std::size_t i = 0; i < week.size(); ++i) {
    // The date of a night is its first dark hour, 21:00, and each entry lies exactly 24 hours
    // after the one before.
    EXPECT_EQ(week[i].date, at(21 + 24 * static_cast<int>(i))) << i;
    EXPECT_EQ(week[i].verdict, Verdict::good);
    EXPECT_TRUE(week[i].bestClearSpan);
    EXPECT_FALSE(week[i].cloudSpread);
  }
  // A Sun that stays up gives no night at all, hence an empty list.
  EXPECT_TRUE(bestNightSummaries(forecastOf(12, {10, 10, 10}), at(12)).empty());
}

}  // namespace
}  // namespace orvane::weather
