/*
 * Checks how solar and moonlit firefall candidates are found, scored and ranked, using a made-up
 * sky in place of real astronomy. Scene holds the positions a test wants and sky() wraps them in
 * the callbacks that the scoring code asks for the Sun, the Moon, its illumination and the sunset.
 * Solar days are scored once per date at sunset, while the moonlight scan walks in ten-minute
 * steps and keeps the best step of each date. parseFirefallForecast joins both kinds with a
 * weather answer into one ranked list, and the last test covers picking from such a list. Expected
 * scores are written as weighted sums so that each weight can be read off.
 */
#include "weather/firefall/core/firefall_forecast.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "weather/firefall/core/firefall_scores.h"
#include "weather/firefall/core/pacific_test_zone.h"

namespace orvane::weather {
namespace {

using astro::AltAz;
using astro::Body;
using nlohmann::json;
using testing::pacificZone;

// Instants are in milliseconds. This must equal the scan's step, since the fake Moon sinks exactly
// this long after each set instant.
constexpr std::int64_t kTenMinutes = 600000;

std::int64_t instantOf(const base::WallClock& time) { return losAngelesInstantOf(pacificZone(), time); }

// A sky the test sets: every sunset at 17:40 with the Sun where `sunAtSunset`
// says; at night the Sun deep down; the Moon below the horizon except at the
// instants of `moon`, each followed ten minutes later by a Moon 0.1 degrees
// lower and far off the bearing; the Moon lit by `illumination`.
struct Scene {
  // By default 3 degrees off the bearing of 255 and 0.8 degrees up, which is just inside both
  // full-score bands, so the geometry score is 1 and the other parts of a score stand out.
  AltAz sunAtSunset{0.8, 258};
  std::map<std::int64_t, AltAz> moon;
  std::map<std::int64_t, double> sunAt;  // the Sun's altitude at an instant of `moon`
  double illumination = 1.0;

  // The default Sun altitude of -20 is well below the scan's limit of -8, so darkness never rules
  // out a step unless a test asks for it.
  void setMoon(const base::WallClock& time, AltAz position, double sunAltitude = -20) {
    moon[instantOf(time)] = position;
    sunAt[instantOf(time)] = sunAltitude;
  }

  // The callbacks hold a pointer to this Scene and read it when called, so the FallSky must not
  // outlive the Scene, and changes made to the Scene later still show through.
  FallSky sky() const {
    return FallSky{.zone = &pacificZone(),
                   .bodyAltAz =
                       [this](Body body, std::int64_t instant) {
                         // Lookups match the exact instant. At any other time the Sun stands at
                         // sunAtSunset, by default above the horizon, so a step without its own
                         // entry is also too bright for the moonlight scan.
                         if (body == Body::Sun) {
                           if (const auto it = sunAt.find(instant); it != sunAt.end()) return AltAz{it->second, 250};
                           return sunAtSunset;
                         }
                         // The exact entry goes before the derived one ten minutes later, so a
                         // test can set two neighbouring steps itself and decide whether the Moon
                         // sinks between them.
                         if (const auto it = moon.find(instant); it != moon.end()) return it->second;
                         if (const auto it = moon.find(instant - kTenMinutes); it != moon.end()) {
                           // Lower by 0.1 so that the step before counts as sinking. Azimuth 0 is
                           // 105 degrees off the bearing, so this follow-up step is not kept as a
                           // candidate of its own.
                           return AltAz{it->second.altitude - 0.1, 0};
                         }
                         return AltAz{-30, 0};
                       },
                   .moonIllumination = [this](std::int64_t) { return illumination; },
                   .sunset =
                       [](const base::WallClock& day) {
                         // Only the date of the argument is used; whatever hour it carries, sunset
                         // is 17:40 of that day.
                         const base::WallClock evening{day.year, day.month, day.day, 17, 40};
                         return FallTime{evening, instantOf(evening)};
                       }};
  }
};

base::WallClock clock(int month, int day, int hour = 0, int minute = 0) {
  return base::WallClock{2027, month, day, hour, minute};
}

TEST(FirefallForecast, ASolarDayWithoutWeatherScoresItsGeometryWithNeutralWeather) {
  const Scene scene;
  const FirefallDay day = scoreSolarFirefallDay(scene.sky(), clock(2, 14), FirefallWeather{});
  EXPECT_EQ(day.kind, FirefallKind::sun);
  EXPECT_EQ(day.time, clock(2, 14, 17, 40));
  EXPECT_EQ(day.bodyAzimuth, 258);
  EXPECT_NEAR(day.azimuthError, 3, 1e-9);
  EXPECT_FALSE(day.weatherKnown);
  // Unknown weather reports full cloud while the clear-sky score is a neutral 0.55, so
  // weatherKnown has to be read before the cloud cover means anything.
  EXPECT_EQ(day.cloudCover, 100);
  EXPECT_EQ(day.moonIllumination, 0);
  EXPECT_NEAR(day.geometryScore, 1.0, 1e-12);
  EXPECT_EQ(day.clearSkyScore, 0.55);
  EXPECT_EQ(day.flowScore, 0.55);
  // Without weather the geometry weighs 0.78 and the neutral 0.55 the remaining 0.22, giving
  // 0.901. The weights used with weather, 0.48, 0.34 and 0.18, would give only 0.766.
  EXPECT_NEAR(day.score, 0.78 + 0.121, 1e-12);
}

TEST(FirefallForecast, ASolarDayWithWeatherTakesTheDailyWaterAndWarmthElseTheHours) {
  const Scene scene;
  FirefallWeather weather;
  weather.times = {"2027-02-14T12:00", "2027-02-14T18:00", "2027-02-15T18:00"};
  weather.cloudCover = {0, 35, 70};
  weather.precipitation = {2, 3, 0};
  weather.snowfall = {1, 0, 0};
  weather.temperature = {6, 4.5, 2};
  // The numbers are indexes into the hourly lists above, so they must follow any change to the
  // order of times. Daily values exist only for the 15th, which makes the 14th fall back to its
  // hours.
  weather.hoursByDate = {{"2027-02-14", {0, 1}}, {"2027-02-15", {2}}};
  weather.dailyPrecipitation = {{"2027-02-15", 9}};
  weather.dailyMaxTemperature = {{"2027-02-15", 8}};

  // 14 February: water 2 + 3 + 1 from the hours, warmth of the nearest hour.
  const FirefallDay hourly = scoreSolarFirefallDay(scene.sky(), clock(2, 14), weather);
  EXPECT_TRUE(hourly.weatherKnown);
  // Sunset at 17:40 is 20 minutes from the 18:00 entry and over five hours from the 12:00 one, so
  // cloud 35 is taken rather than 0.
  EXPECT_EQ(hourly.cloudCover, 35);
  EXPECT_NEAR(hourly.clearSkyScore, 0.5, 1e-12);
  EXPECT_NEAR(hourly.flowScore, flowScore(6, 4.5), 1e-12);
  // With flowScore(6, 4.5) at about 0.567 this comes to 0.48 + 0.17 + 0.102 = 0.752.
  EXPECT_NEAR(hourly.score, 0.48 + 0.34 * 0.5 + 0.18 * flowScore(6, 4.5), 1e-12);
  // 15 February: the daily sums stand in for the hours.
  const FirefallDay daily = scoreSolarFirefallDay(scene.sky(), clock(2, 15), weather);
  EXPECT_EQ(daily.clearSkyScore, 0);
  EXPECT_NEAR(daily.flowScore, flowScore(9, 8), 1e-12);
  EXPECT_NEAR(daily.score, 0.48 + 0.18 * flowScore(9, 8), 1e-12);
}

TEST(FirefallForecast, TheSeasonTurnsToNextYearAfterTheLastMinuteOfFebruaryTheTwentyEighth) {
  struct Case {
    base::WallClock now;
    std::int64_t seasonYear;
  };
  // The turn is exact to the second: 23:59:00 on the 28th still belongs to the running season, and
  // 30 seconds later the next year's applies.
  const Case cases[] = {
      {base::WallClock{2027, 1, 1}, 2027},
      {base::WallClock{2027, 2, 28, 23, 59}, 2027},
      {base::WallClock{2027, 2, 28, 23, 59, 30}, 2028},
      {base::WallClock{2027, 3, 1}, 2028},
      {base::WallClock{2028, 2, 29, 12}, 2029},  // a leap day is after the 28th
      {base::WallClock{2027, 12, 31, 23, 59}, 2028},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firefallSeasonStart(c.now), (base::WallClock{c.seasonYear, 2, 10}))
        << c.now.year << "-" << c.now.month << "-" << c.now.day;
  }
}

TEST(FirefallForecast, TheSolarDaysAreTheTenthToTheTwentyEighthOfFebruaryNeverTheLeapDay) {
  const Scene scene;
  // Starting on 1 March 2027 moves the season to 2028, a leap year, so a loop running to the end
  // of February would give 20 days instead of 19.
  const std::vector<FirefallDay> days = solarFirefallDays(scene.sky(), base::WallClock{2027, 3, 1}, {});
  ASSERT_EQ(days.size(), 19u);
  for (std::size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(days[i].time, (base::WallClock{2028, 2, static_cast<std::int64_t>(10 + i), 17, 40})) << i;
  }
}

// One moonlit step at 21:00 on 5 January and what the scan makes of it.
struct MoonStep {
  double altitude;
  // The altitude one scan step later; the step counts only if this is strictly lower.
  double altitudeLater;
  double azimuth;
  double illumination;
  double sunAltitude;
  bool kept;
};

TEST(FirefallForecast, AMoonlitStepIsKeptOnlyInsideEveryWindowOfTheScan) {
  // The first row passes every check, and the others move one condition to its limit or just past
  // it, so a wrong result points at a single window. All limits are inclusive except the sinking
  // test.
  const MoonStep steps[] = {
      {3, 2.9, 255, 0.9, -20, true},
      {-0.5, -0.6, 255, 0.9, -20, true},   // the altitude window's lower edge
      {-0.51, -0.6, 255, 0.9, -20, false},
      {6, 5.9, 255, 0.9, -20, true},       // its upper edge
      {6.01, 5.9, 255, 0.9, -20, false},
      {3, 3, 255, 0.9, -20, false},        // not sinking
      {3, 3.1, 255, 0.9, -20, false},      // rising
      {3, 2.9, 261, 0.9, -20, true},       // 6 degrees off the bearing, either side
      {3, 2.9, 249, 0.9, -20, true},
      {3, 2.9, 261.01, 0.9, -20, false},
      {3, 2.9, 248.99, 0.9, -20, false},
      {3, 2.9, 255, 0.65, -20, true},      // lit enough
      {3, 2.9, 255, 0.6499, -20, false},
      {3, 2.9, 255, 0.9, -8, true},        // dark enough
      {3, 2.9, 255, 0.9, -7.99, false},
  };
  const base::WallClock night = clock(1, 5, 21);
  for (const MoonStep& step : steps) {
    Scene scene;
    scene.illumination = step.illumination;
    // The maps are filled directly because setMoon would always make the Moon sink by 0.1. The
    // later entry's azimuth of 0 keeps it from becoming a second candidate.
    scene.moon[instantOf(night)] = AltAz{step.altitude, step.azimuth};
    scene.moon[instantOf(night) + kTenMinutes] = AltAz{step.altitudeLater, 0};
    scene.sunAt[instantOf(night)] = step.sunAltitude;
    const std::vector<FirefallDay> nights = scanMoonlitFirefall(scene.sky(), clock(1, 5, 8), {});
    const std::string label = "altitude " + std::to_string(step.altitude) + " then " +
                              std::to_string(step.altitudeLater) + ", azimuth " + std::to_string(step.azimuth) +
                              ", lit " + std::to_string(step.illumination) + ", Sun " +
                              std::to_string(step.sunAltitude);
    ASSERT_EQ(nights.size(), step.kept ? 1u : 0u) << label;
    // A step that is meant to be dropped leaves the list empty, and front() below needs an
    // element.
    if (!step.kept) continue;
    const FirefallDay& moon = nights.front();
    EXPECT_EQ(moon.kind, FirefallKind::moon) << label;
    EXPECT_EQ(moon.time, night) << label;
    EXPECT_EQ(moon.bodyAzimuth, step.azimuth) << label;
    EXPECT_NEAR(moon.azimuthError, firefallAzimuthError(step.azimuth), 1e-12) << label;
    EXPECT_EQ(moon.moonIllumination, step.illumination) << label;
    // Water flow plays no part in a moonlit score, so it stays 0 instead of the neutral 0.55 of a
    // solar day.
    EXPECT_EQ(moon.flowScore, 0) << label;
    EXPECT_FALSE(moon.weatherKnown) << label;
    EXPECT_EQ(moon.clearSkyScore, 0.55) << label;
    const double geometry = geometryScore(moon.azimuthError, step.altitude);
    EXPECT_NEAR(moon.geometryScore, geometry, 1e-12) << label;
    // For the first row, geometry is 0.78 + 0.22 * 4/6 = 0.927 and moonlight 0.25 / 0.35 = 0.714,
    // so the score is about 0.859.
    EXPECT_NEAR(moon.score, 0.68 * geometry + 0.32 * (step.illumination - 0.65) / 0.35, 1e-12) << label;
  }
}

TEST(FirefallForecast, AMoonlitNightWithKnownWeatherWeighsTheClearSky) {
  Scene scene;
  scene.illumination = 0.66;
  scene.setMoon(clock(1, 5, 21), AltAz{0.8, 258});
  FirefallWeather weather;
  // Times and cloud cover are enough here; hoursByDate stays empty, as it is not needed to find
  // the hour of a moonlit step.
  weather.times = {"2027-01-05T21:00"};
  weather.cloudCover = {35};
  const std::vector<FirefallDay> nights = scanMoonlitFirefall(scene.sky(), clock(1, 5, 8), weather);
  ASSERT_EQ(nights.size(), 1u);
  EXPECT_TRUE(nights[0].weatherKnown);
  EXPECT_EQ(nights[0].cloudCover, 35);
  EXPECT_NEAR(nights[0].clearSkyScore, 0.5, 1e-12);
  // Geometry is 1 and moonlight only 0.029, so the score is 0.48 + 0.135 + 0.007, about 0.622.
  EXPECT_NEAR(nights[0].score, 0.48 + 0.27 * 0.5 + 0.25 * moonlightScore(0.66), 1e-12);
}

TEST(FirefallForecast, EachDateKeepsItsBestStepAndOnEqualScoresTheEarlier) {
  struct Case {
    double firstAltitude;
    double secondAltitude;
    base::WallClock kept;
  };
  // Under a full Moon on the bearing only height matters: 5 degrees up gives geometry 0.853 and
  // score 0.900, while 0.5 degrees lies in the full band and gives 1.
  const Case cases[] = {
      {5, 0.5, clock(1, 5, 22)},    // the later step is better
      {0.5, 5, clock(1, 5, 20)},    // the earlier step is better
      {0.5, 0.5, clock(1, 5, 20)},  // equal: the earlier stays
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.setMoon(clock(1, 5, 20), AltAz{c.firstAltitude, 255});
    scene.setMoon(clock(1, 5, 22), AltAz{c.secondAltitude, 255});
    scene.setMoon(clock(1, 6, 1), AltAz{3, 255});  // after midnight: the next date
    const std::vector<FirefallDay> nights = scanMoonlitFirefall(scene.sky(), clock(1, 5, 8), {});
    ASSERT_EQ(nights.size(), 2u);
    EXPECT_EQ(nights[0].time, c.kept) << c.firstAltitude << " then " << c.secondAltitude;
    EXPECT_EQ(nights[1].time, clock(1, 6, 1));
  }
}

TEST(FirefallForecast, TheScanKeepsTheFirstTwelveDatesFromTheStartOfTodayWithinOneHundredTwentyDays) {
  Scene scene;
  scene.setMoon(clock(1, 4, 23, 50), AltAz{3, 255});  // the evening before the scan starts
  for (int day = 5; day <= 24; ++day) scene.setMoon(clock(1, day, 0, 10), AltAz{3, 255});
  // It is 15:00, yet the step at 00:10 of the same day is kept, because the scan begins at
  // midnight. Twenty dates qualify, so the limit of twelve is what ends the list.
  const std::vector<FirefallDay> nights = scanMoonlitFirefall(scene.sky(), clock(1, 5, 15), {});
  ASSERT_EQ(nights.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(nights[i].time, clock(1, 5 + i, 0, 10)) << "from 00:00 of today, by time";

  Scene edge;
  edge.setMoon(clock(5, 4, 23, 50), AltAz{3, 255});  // the last step: 120 days less 10 minutes on
  edge.setMoon(clock(5, 5, 0, 0), AltAz{2.9, 255});  // 120 days on: not scanned
  const std::vector<FirefallDay> last = scanMoonlitFirefall(edge.sky(), clock(1, 5, 15), {});
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].time, clock(5, 4, 23, 50));
}

TEST(FirefallForecast, TheForecastListsTheBestFirstAndKeepsSolarDaysAheadOnEqualScores) {
  Scene scene;
  scene.setMoon(clock(2, 3, 21), AltAz{0.8, 255});  // full marks: score 1
  scene.setMoon(clock(2, 4, 21), AltAz{3, 261});    // a weaker night
  // No cloud, 18 mm and 8 degrees are the points where the clear-sky and flow scores reach 1, so
  // 12 February scores 0.48 + 0.34 + 0.18 = 1 and ties with the night of 3 February.
  const json answer = json::parse(R"({
    "hourly": {"time": ["2027-02-12T18:00"], "cloud_cover": [0], "temperature_2m": [3]},
    "daily": {"time": ["2027-02-12"], "precipitation_sum": [18], "temperature_2m_max": [8]}})");
  const FirefallForecast forecast = parseFirefallForecast(answer, clock(2, 1, 8), scene.sky());
  ASSERT_EQ(forecast.candidates.size(), 19u + 2u);
  EXPECT_EQ(forecast.candidates[0].time, clock(2, 12, 17, 40)) << "a perfect solar day";
  EXPECT_EQ(forecast.candidates[0].score, 1.0);
  // The night is nine days earlier than the solar day it ties with, so ties are settled by kind
  // and not by time.
  EXPECT_EQ(forecast.candidates[1].kind, FirefallKind::moon) << "an equally perfect night after it";
  EXPECT_EQ(forecast.candidates[1].score, 1.0);
  // Then the solar days without weather (0.901) by date, then the weaker night.
  int expectedDay = 10;
  // Places 2 to 19 hold the 18 other solar days. The 12th already leads the list, so the expected
  // day jumps from 11 to 13.
  for (std::size_t i = 2; i < 20; ++i, ++expectedDay) {
    if (expectedDay == 12) ++expectedDay;
    EXPECT_EQ(forecast.candidates[i].time, clock(2, expectedDay, 17, 40)) << i;
  }
  EXPECT_EQ(forecast.candidates[20].time, clock(2, 4, 21));
  EXPECT_THROW(parseFirefallForecast(json::parse(R"({"hourly": 1})"), clock(2, 1), scene.sky()),
               FirefallAnswerError);
}

TEST(FirefallForecast, TheBestCandidateAndTheCandidatesOfAKind) {
  auto candidate = [](FirefallKind kind, int day, double score) {
    return FirefallDay{.kind = kind, .time = clock(2, day), .score = score};
  };
  // The scores are out of order on purpose: the best one is last, which tells a search for the
  // highest score from simply taking the front.
  const FirefallForecast forecast{{candidate(FirefallKind::sun, 1, 0.9), candidate(FirefallKind::moon, 2, 0.9),
                                   candidate(FirefallKind::moon, 3, 0.5), candidate(FirefallKind::sun, 4, 0.95)}};
  EXPECT_EQ(bestFirefallCandidate(forecast.candidates)->time, clock(2, 4));
  EXPECT_EQ(bestFirefallCandidate({forecast.candidates[0], forecast.candidates[1]})->time, clock(2, 1))
      << "the first on ties";
  EXPECT_EQ(bestFirefallCandidate({}), std::nullopt);
  const std::vector<FirefallDay> moons = firefallCandidatesOfKind(forecast, FirefallKind::moon);
  ASSERT_EQ(moons.size(), 2u);
  EXPECT_EQ(moons[0].time, clock(2, 2));
  EXPECT_EQ(moons[1].time, clock(2, 3));
  EXPECT_TRUE(firefallCandidatesOfKind(FirefallForecast{}, FirefallKind::sun).empty());

  EXPECT_EQ(firefallShownCandidate(forecast, FirefallKind::moon)->time, clock(2, 2)) << "the kind's first";
  // The 4th scores 0.95 but the 1st is shown: the first of the kind is taken as it stands, which
  // gives the best one only when the list is ranked, as parseFirefallForecast leaves it.
  EXPECT_EQ(firefallShownCandidate(forecast, FirefallKind::sun)->time, clock(2, 1)) << "in forecast order";
  const FirefallForecast solarOnly{{candidate(FirefallKind::sun, 5, 0.4), candidate(FirefallKind::sun, 6, 0.6)}};
  EXPECT_EQ(firefallShownCandidate(solarOnly, FirefallKind::moon)->time, clock(2, 6)) << "without the kind: the best";
  EXPECT_EQ(firefallShownCandidate(FirefallForecast{}, FirefallKind::sun), std::nullopt);
}

}  // namespace
}  // namespace orvane::weather
