#include "planning/deep_sky/core/sky_target_ranking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"
#include "planning/deep_sky/core/night_target_rules.h"
#include "planning/deep_sky/core/night_window.h"

namespace orvane::planning {
namespace {

using common::MoonlightPolicy;

constexpr std::int64_t kHour = 3600000;
constexpr std::int64_t kMinute = 60000;
constexpr double kParisLat = 48.85;
constexpr double kParisLon = 2.35;

// Paris in winter (UTC+1).
base::ZonedDateTime parisTime(int year, int month, int day, int hour) {
  return base::ZonedDateTime::fromMillisecondsSinceEpoch(
      base::ZonedDateTime::utc(year, month, day, hour).millisecondsSinceEpoch() - kHour, 3600);
}

SkyTargetRankingSettings settingsWith(MoonlightPolicy policy, double minAltitude = 20) {
  return {.minTargetAltitude = minAltitude,
          .moonlight = {.policy = policy, .maxIllumination = 0.25, .minSeparation = 30},
          .statusGood = 0xFF00FF00u,
          .statusCaution = 0xFFFFFF00u,
          .statusBad = 0xFFFF0000u};
}

double moonAltitudeAt(std::int64_t ms, double latitude, double longitude) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(ms);
  const astro::Observer observer{latitude, longitude, 0};
  const auto moon = astro::computeEquatorial(astro::Body::Moon, time, observer, astro::EquatorEpoch::OfDate);
  return astro::computeHorizon(time, observer, moon.ra, moon.dec, astro::Refraction::Normal).altitude;
}

double sunAltitudeAt(std::int64_t ms, double latitude, double longitude) {
  const astro::Observer observer{latitude, longitude, 0};
  return astro::altitudeSearchFunction(astro::Body::Sun, observer, astro::Direction::Rise, 0, 0)(
      astro::astroTimeFromEpochMillis(ms));
}

TEST(NightWindow, MorningPlanningTimesGiveTheNightThatBeganTheEveningBefore) {
  const auto evening = computeNightWindow(parisTime(2026, 1, 15, 20), kParisLat, kParisLon, -18);
  const auto morning = computeNightWindow(parisTime(2026, 1, 16, 9), kParisLat, kParisLon, -18);
  const auto noon = computeNightWindow(parisTime(2026, 1, 16, 12), kParisLat, kParisLon, -18);
  ASSERT_TRUE(evening && morning && noon);
  EXPECT_EQ(morning->darkStartMs, evening->darkStartMs);
  EXPECT_EQ(morning->nightEndMs, evening->nightEndMs);
  EXPECT_NEAR(static_cast<double>(noon->darkStartMs - evening->darkStartMs) / kHour, 24, 0.1);
  // The evening of 15 January: +6° near 16:15 local, −18° near 19:12, then back by 06:45 and 08:55.
  EXPECT_LT(evening->nightStartMs, evening->darkStartMs);
  EXPECT_LT(evening->darkEndMs, evening->nightEndMs);
  EXPECT_NEAR(sunAltitudeAt(evening->darkStartMs, kParisLat, kParisLon), -18, 0.01);
  EXPECT_NEAR(sunAltitudeAt(evening->darkEndMs, kParisLat, kParisLon), -18, 0.01);
  EXPECT_NEAR(sunAltitudeAt(evening->nightStartMs, kParisLat, kParisLon), 6, 0.01);
  EXPECT_NEAR(sunAltitudeAt(evening->nightEndMs, kParisLat, kParisLon), 6, 0.01);
}

TEST(NightWindow, PolarDaysSpanFromNoonOrHaveNoWindow) {
  // Tromsø (UTC+1) at the winter solstice: the Sun never climbs to +6° and its noon height is near −3°.
  const auto solstice = base::ZonedDateTime::fromMillisecondsSinceEpoch(
      base::ZonedDateTime::utc(2026, 12, 21, 13).millisecondsSinceEpoch() - kHour, 3600);
  const std::int64_t noonMs = base::ZonedDateTime::utc(2026, 12, 21, 11).millisecondsSinceEpoch();
  const auto twilight = computeNightWindow(solstice, 69.65, 18.96, -6);
  ASSERT_TRUE(twilight.has_value());
  EXPECT_EQ(twilight->nightStartMs, noonMs);
  EXPECT_EQ(twilight->nightEndMs, noonMs + 24 * kHour);
  EXPECT_GT(twilight->darkStartMs, noonMs);
  // It never sets through −2°: no window, unlike the deep-sky night which runs noon to noon.
  EXPECT_FALSE(computeNightWindow(solstice, 69.65, 18.96, -2).has_value());
  // A white night at 60° N in June never reaches −18°.
  const auto june = base::ZonedDateTime::fromMillisecondsSinceEpoch(
      base::ZonedDateTime::utc(2026, 6, 21, 12).millisecondsSinceEpoch(), 7200);
  EXPECT_FALSE(computeNightWindow(june, 60, 10, -18).has_value());
}

TEST(NightWindow, MoonUpStepsAreTwelveMinutesEachAndOnlyWhileTheMoonIsUp) {
  // Near full Moon on 3 January 2026, nine hours from 18:00Z.
  const std::int64_t start = base::ZonedDateTime::utc(2026, 1, 2, 18).millisecondsSinceEpoch();
  const std::int64_t end = start + 9 * kHour;
  const auto intervals = computeMoonUpIntervals(start, end, kParisLat, kParisLon);
  ASSERT_FALSE(intervals.empty());
  int expectedUp = 0;
  for (int j = 0; j < 45; ++j) {
    const std::int64_t middle = start + std::llround((j + 0.5) / 45 * 9 * kHour);
    if (moonAltitudeAt(middle, kParisLat, kParisLon) > 0) ++expectedUp;
  }
  EXPECT_EQ(static_cast<int>(intervals.size()), expectedUp);
  for (const auto& interval : intervals) {
    EXPECT_NEAR(interval.endFraction - interval.startFraction, 1.0 / 45, 1e-12);
    EXPECT_GT(interval.illumination, 0.95);
    const std::int64_t middle =
        start + std::llround((interval.startFraction + interval.endFraction) / 2 * 9 * kHour);
    EXPECT_GT(moonAltitudeAt(middle, kParisLat, kParisLon), 0);
  }
  // A span under 12 minutes is one step.
  EXPECT_LE(computeMoonUpIntervals(start, start + 5 * kMinute, kParisLat, kParisLon).size(), 1u);
}

// A synthetic window of the given span, dark throughout.
NightWindow darkSpan(std::int64_t start, std::int64_t spanMs) {
  return NightWindow{.nightStartMs = start, .nightEndMs = start + spanMs, .darkStartMs = start,
                     .darkEndMs = start + spanMs, .moonUpIntervals = {}};
}

TEST(SkyTargetRanking, EveryTwentyMinuteStepOfUseIsItsOwnInterval) {
  const std::int64_t start = base::ZonedDateTime::utc(2026, 1, 18, 18).millisecondsSinceEpoch();
  const auto settings = settingsWith(MoonlightPolicy::unrestricted);
  // Polaris from Paris: always near 49° high. A nine-hour span has 27 steps and 28 samples.
  const auto nine = rankNightTarget(darkSpan(start, 9 * kHour), 89.26, kParisLat, kParisLon, 1.98, 37.95, settings);
  ASSERT_TRUE(nine.has_value());
  ASSERT_EQ(nine->intervals.size(), 28u);
  ASSERT_EQ(nine->intervalColours.size(), 28u);
  for (int k = 0; k < 27; ++k) {
    EXPECT_DOUBLE_EQ(nine->intervals[k].startFraction, k / 27.0);
    EXPECT_DOUBLE_EQ(nine->intervals[k].endFraction, (k + 1) / 27.0);
  }
  EXPECT_EQ(nine->intervals.back(), (UsableInterval{1, 1}));  // the last sample opens one closed at once
  // Usable at the first sample: no first start; usable to the end: no last end.
  EXPECT_FALSE(nine->firstStartMs.has_value());
  EXPECT_FALSE(nine->lastEndMs.has_value());
  EXPECT_DOUBLE_EQ(nine->score, targetSampleScore(nine->best, 1.98));
  // Under twenty minutes: one step, two samples.
  const auto brief = rankNightTarget(darkSpan(start, 15 * kMinute), 89.26, kParisLat, kParisLon, 1.98, 37.95,
                                     settings);
  ASSERT_TRUE(brief.has_value());
  EXPECT_EQ(brief->intervals.size(), 2u);
}

TEST(SkyTargetRanking, ARisingTargetStartsAtARefinedEdge) {
  // Arcturus rises high only late in a Paris January night (new Moon on 18 January).
  const auto window = computeNightWindow(parisTime(2026, 1, 18, 20), kParisLat, kParisLon, -18);
  ASSERT_TRUE(window.has_value());
  const auto settings = settingsWith(MoonlightPolicy::modeled);
  const auto arcturus = rankNightTarget(*window, 19.18, kParisLat, kParisLon, -0.05, 213.92, settings);
  ASSERT_TRUE(arcturus.has_value());
  ASSERT_TRUE(arcturus->firstStartMs.has_value());
  EXPECT_GT(arcturus->intervals.front().startFraction, 0);
  // The edge is where the star passes 20°, to within a second.
  const auto altitude = [](std::int64_t ms) {
    return astro::horizontalFromEquatorial(base::ZonedDateTime::fromMillisecondsSinceEpoch(ms), 19.18, kParisLat,
                                           kParisLon, 213.92)
        .second;
  };
  EXPECT_GE(altitude(*arcturus->firstStartMs), 20);
  EXPECT_LT(altitude(*arcturus->firstStartMs - 1000), 20);
  // Dawn ends its use before the span does.
  ASSERT_TRUE(arcturus->lastEndMs.has_value());
  EXPECT_NEAR(static_cast<double>(*arcturus->lastEndMs - window->darkEndMs) / 1000, 0, 1);
  // Never 20° high in the dark: Antares in January.
  EXPECT_FALSE(rankNightTarget(*window, -26.43, kParisLat, kParisLon, 1.06, 247.35, settings).has_value());
}

TEST(SkyTargetRanking, TheMoonRuleFollowsThePolicy) {
  // Near full Moon: the Moon is up all night from Paris on 2-3 January 2026.
  const auto window = computeNightWindow(parisTime(2026, 1, 2, 20), kParisLat, kParisLon, -18);
  ASSERT_TRUE(window.has_value());
  // Capella, far from the Moon in Gemini.
  const auto rank = [&](MoonlightPolicy policy) {
    return rankNightTarget(*window, 46.0, kParisLat, kParisLon, 0.08, 79.17, settingsWith(policy));
  };
  EXPECT_FALSE(rank(MoonlightPolicy::belowHorizon).has_value());
  const auto unrestricted = rank(MoonlightPolicy::unrestricted);
  ASSERT_TRUE(unrestricted.has_value());
  EXPECT_GT(unrestricted->best.moonAltitude, 0);
  EXPECT_LT(unrestricted->score, 0.9 * unrestricted->best.altitude - 7.5 * 0.08 + 0.05 * unrestricted->best.moonSeparation);
  EXPECT_FALSE(rank(MoonlightPolicy::lowMoonlight).has_value());  // a full Moon is brighter than 25 %
  // The intervals carry the moonlit colour, never plain good.
  for (std::uint32_t colour : unrestricted->intervalColours) EXPECT_NE(colour, 0xFF00FF00u);
}

TEST(SkyTargetRanking, MoonRuleTable) {
  struct Row {
    MoonlightPolicy policy;
    MoonGeometry moon;
    bool allowed;
  };
  // Moonlight is exactly the illumination with the Moon 65° up and on the target.
  const Row rows[] = {
      {MoonlightPolicy::modeled, {-0.1, 1, 0}, true},
      {MoonlightPolicy::modeled, {65, 0.58, 0}, true},  // exactly 0.58 is still allowed
      {MoonlightPolicy::modeled, {65, 0.59, 0}, false},
      {MoonlightPolicy::unrestricted, {65, 1, 0}, true},
      {MoonlightPolicy::belowHorizon, {0, 1, 0}, true},
      {MoonlightPolicy::belowHorizon, {0.1, 0.01, 170}, false},
      {MoonlightPolicy::lowMoonlight, {30, 0.25, 30}, true},
      {MoonlightPolicy::lowMoonlight, {30, 0.26, 30}, false},
      {MoonlightPolicy::lowMoonlight, {30, 0.25, 29.9}, false},
      {MoonlightPolicy::lowMoonlight, {NAN, 0.1, 90}, true},  // a NaN altitude counts as up
      {MoonlightPolicy::lowMoonlight, {30, NAN, 90}, false},
  };
  const NightWindow window = darkSpan(0, kHour);
  for (const Row& row : rows) {
    const SkyTargetRankingSettings settings = settingsWith(row.policy);
    const SkyTargetUsability usability(window, 0, 0, 0, 0, settings);
    EXPECT_EQ(usability.moonAllows(row.moon), row.allowed)
        << static_cast<int>(row.policy) << " " << row.moon.moonAltitude << " " << row.moon.moonIllumination << " "
        << row.moon.moonSeparation;
  }
}

TEST(SkyTargetRanking, IntervalColoursBlendFromGoodToTheMoonlitColour) {
  const auto settings = settingsWith(MoonlightPolicy::modeled);
  EXPECT_EQ(skyTargetIntervalColour(settings, 0), 0xFF00FF00u);
  // Caution blended 45 % towards bad: red 255, green round(255 × 0.55) = 140.
  EXPECT_EQ(skyTargetIntervalColour(settings, 0.58), 0xFFFF8C00u);
  EXPECT_EQ(skyTargetIntervalColour(settings, 0.9), 0xFFFF8C00u);
  EXPECT_EQ(skyTargetIntervalColour(settings, 0.29), 0xFF80C600u);
}

TEST(SkyTargetRanking, ScoreWeighsAltitudeMagnitudeSeparationAndMoonlight) {
  const TargetTimeSample dark{.timeMs = 0, .altitude = 50, .azimuth = 0, .moonAltitude = -10,
                              .moonSeparation = 100, .moonIllumination = 1};
  EXPECT_DOUBLE_EQ(targetSampleScore(dark, 2), 0.9 * 50 - 15 + 5);
  TargetTimeSample lit = dark;
  lit.moonAltitude = 65;
  lit.moonSeparation = 0;
  lit.moonIllumination = 0.5;
  EXPECT_DOUBLE_EQ(targetSampleScore(lit, 2), 0.9 * 50 - 15 - 42 * 0.5);
}

TEST(SkyTargetRanking, DarkWindowIncludesItsEnds) {
  const NightWindow window{.nightStartMs = 0, .nightEndMs = 100, .darkStartMs = 10, .darkEndMs = 90,
                           .moonUpIntervals = {}};
  EXPECT_FALSE(isWithinDarkWindow(window, 9));
  EXPECT_TRUE(isWithinDarkWindow(window, 10));
  EXPECT_TRUE(isWithinDarkWindow(window, 90));
  EXPECT_FALSE(isWithinDarkWindow(window, 91));
}

// The order of bright stars for a night under the night settings.
TEST(SkyTargetRanking, BrightStarOrderTable) {
  struct Star {
    std::string name;
    double raDegrees, dec, magnitude;
  };
  const Star stars[] = {{"Sirius", 101.29, -16.72, -1.46}, {"Vega", 279.23, 38.78, 0.03},
                        {"Capella", 79.17, 46.0, 0.08},    {"Antares", 247.35, -26.43, 1.06},
                        {"Canopus", 95.99, -52.70, -0.74}, {"Polaris", 37.95, 89.26, 1.98}};
  struct Row {
    std::string place;
    double latitude, longitude;
    int year, month, day;
    MoonlightPolicy policy;
    double minAltitude;
    std::string expectedOrder;  // usable stars, best first
  };
  const Row rows[] = {
      // Paris, new Moon in January: Capella near the zenith and bright Sirius lead; Vega, near 38° before
      // dawn, beats Polaris at 49° by its brightness; Antares and Canopus never rise high enough.
      {"Paris", kParisLat, kParisLon, 2026, 1, 18, MoonlightPolicy::modeled, 20, "Capella Sirius Vega Polaris"},
      // Higher limit: Sirius (about 24° at best) drops out.
      {"Paris", kParisLat, kParisLon, 2026, 1, 18, MoonlightPolicy::modeled, 30, "Capella Vega Polaris"},
      // Full Moon and only a Moon below the horizon: nothing.
      {"Paris", kParisLat, kParisLon, 2026, 1, 2, MoonlightPolicy::belowHorizon, 20, ""},
      // Sydney in July: Antares overhead, Canopus circumpolar; Vega peaks at 17° and Polaris never rises.
      {"Sydney", -33.87, 151.21, 2026, 7, 14, MoonlightPolicy::modeled, 20, "Antares Canopus"},
  };
  for (const Row& row : rows) {
    const int offset = row.longitude > 100 ? 36000 : 3600;
    const auto time = base::ZonedDateTime::fromMillisecondsSinceEpoch(
        base::ZonedDateTime::utc(row.year, row.month, row.day, 20).millisecondsSinceEpoch() - offset * 1000LL,
        offset);
    const auto window = computeNightWindow(time, row.latitude, row.longitude, -18);
    ASSERT_TRUE(window.has_value()) << row.place;
    const auto settings = settingsWith(row.policy, row.minAltitude);
    std::vector<std::pair<double, std::string>> ranked;
    for (const Star& star : stars) {
      const auto result =
          rankNightTarget(*window, star.dec, row.latitude, row.longitude, star.magnitude, star.raDegrees, settings);
      if (result) ranked.emplace_back(result->score, star.name);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string order;
    for (const auto& [score, name] : ranked) order += (order.empty() ? "" : " ") + name;
    EXPECT_EQ(order, row.expectedOrder) << row.place << " " << row.month << "/" << row.day;
  }
}

}  // namespace
}  // namespace orvane::planning
