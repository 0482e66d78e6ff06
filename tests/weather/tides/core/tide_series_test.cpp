#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "weather/tides/core/tide_series.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

DateTime utc(int day, int hour, int minute) { return DateTime::utc(2024, 6, day, hour, minute); }

// A pure semidiurnal tide: 1 m mean, 0.8 m amplitude, a 12 h 24 min period,
// high at 03:10 UTC on 1 June; highs every 744 min, lows 372 min after each.
constexpr double kMean = 1.0;
constexpr double kAmplitude = 0.8;
constexpr std::int64_t kPeriodMinutes = 744;
const DateTime kFirstHigh = utc(1, 3, 10);

double harmonic(const DateTime& t) {
  const double minutes = static_cast<double>(t.difference(kFirstHigh).inMicroseconds()) / 60e6;
  return kMean + kAmplitude * std::cos(2 * std::numbers::pi * minutes / kPeriodMinutes);
}

// The known waters of the harmonic tide over a week.
std::vector<TideExtreme> weekOfKnownExtremes() {
  std::vector<TideExtreme> extremes;
  for (std::int64_t k = 0; k * kPeriodMinutes / 2 <= 7 * 24 * 60; ++k) {
    const bool high = k % 2 == 0;
    extremes.push_back(TideExtreme{.time = kFirstHigh + Duration::minutes(k * kPeriodMinutes / 2),
                                   .height = high ? kMean + kAmplitude : kMean - kAmplitude,
                                   .isHigh = high});
  }
  return extremes;
}

TEST(TideInterpolation, HarmonicTideIsRebuiltOnTheWholeHours) {
  const std::vector<TideExtreme> extremes = weekOfKnownExtremes();
  const std::vector<TidePoint> series = interpolateTideExtremes(extremes);
  // Between a high and a low of a pure cosine the half cosine is the tide itself.
  std::size_t gridPoints = 0;
  for (std::size_t i = 0; i < series.size(); ++i) {
    if (i > 0) ASSERT_FALSE(series[i].time < series[i - 1].time) << "out of order at " << i;
    const DateTime& t = series[i].time;
    if (t.minute() == 0 && t.second() == 0) {
      ++gridPoints;
      EXPECT_NEAR(series[i].height, harmonic(t), 1e-9) << t.toIso8601String();
    }
  }
  // Every whole hour after the first water's hour up to the last water.
  const std::int64_t hours = extremes.back().time.difference(DateTime::utc(2024, 6, 1, 3)).inHours();
  EXPECT_EQ(gridPoints, static_cast<std::size_t>(hours));
  EXPECT_EQ(series.size(), gridPoints + extremes.size());
  // The waters themselves are points of the series.
  EXPECT_EQ(findLocalTideExtremes(series), std::vector<TideExtreme>(extremes.begin() + 1, extremes.end() - 1));
}

TEST(TideExtremeSearch, FindsTheKnownWatersOfAHarmonicTide) {
  const std::vector<TideExtreme> known = weekOfKnownExtremes();
  // Sampled every 6 minutes, so each water falls on a sample.
  std::vector<TidePoint> sampled;
  for (DateTime t = kFirstHigh - Duration::hours(1); !t.isAfter(known.back().time + Duration::hours(1));
       t = t + Duration::minutes(6)) {
    sampled.push_back(TidePoint{.time = t, .height = harmonic(t)});
  }
  const std::vector<TideExtreme> found = findLocalTideExtremes(sampled);
  ASSERT_EQ(found.size(), known.size());
  for (std::size_t i = 0; i < known.size(); ++i) {
    EXPECT_EQ(found[i].time, known[i].time) << i;
    EXPECT_NEAR(found[i].height, known[i].height, 1e-12) << i;
    EXPECT_EQ(found[i].isHigh, known[i].isHigh) << i;
  }
  // Sampled hourly, each water is found at the nearest whole hour.
  std::vector<TidePoint> hourly;
  for (DateTime t = DateTime::utc(2024, 6, 1, 2); t.isBefore(known.back().time + Duration::hours(2));
       t = t + Duration::hours(1)) {
    hourly.push_back(TidePoint{.time = t, .height = harmonic(t)});
  }
  const std::vector<TideExtreme> hourlyFound = findLocalTideExtremes(hourly);
  ASSERT_EQ(hourlyFound.size(), known.size());
  for (std::size_t i = 0; i < known.size(); ++i) {
    EXPECT_LE(std::abs(hourlyFound[i].time.difference(known[i].time).inMinutes()), 30) << i;
    EXPECT_EQ(hourlyFound[i].isHigh, known[i].isHigh) << i;
  }
}

TEST(TideInterpolation, HalfCosineBetweenAHighAndALow) {
  const std::vector<TidePoint> series = interpolateTideExtremes({
      TideExtreme{.time = utc(1, 16, 32), .height = 0.2, .isHigh = false},
      TideExtreme{.time = utc(1, 10, 20), .height = 1.8, .isHigh = true},
  });
  const std::vector<std::pair<int, double>> grid = {{11, 1.7548}, {12, 1.5313}, {13, 1.1743},
                                                    {14, 0.7734}, {15, 0.4296}, {16, 0.229}};
  ASSERT_EQ(series.size(), grid.size() + 2);
  EXPECT_EQ(series.front().time, utc(1, 10, 20));
  EXPECT_EQ(series.front().height, 1.8);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    EXPECT_EQ(series[i + 1].time, utc(1, grid[i].first, 0));
    EXPECT_NEAR(series[i + 1].height, grid[i].second, 5e-5) << grid[i].first;
  }
  EXPECT_EQ(series.back().time, utc(1, 16, 32));
  EXPECT_EQ(series.back().height, 0.2);
}

TEST(TideInterpolation, WatersOnWholeHoursAndDegenerateInput) {
  EXPECT_TRUE(interpolateTideExtremes({}).empty());
  EXPECT_TRUE(interpolateTideExtremes({TideExtreme{.time = utc(1, 3, 0), .height = 1, .isHigh = true}}).empty());
  // Two waters at one time: no grid points between them, only the two.
  EXPECT_EQ(interpolateTideExtremes({TideExtreme{.time = utc(1, 3, 30), .height = 1, .isHigh = true},
                                     TideExtreme{.time = utc(1, 3, 30), .height = 0, .isHigh = false}})
                .size(),
            2u);
  // The later water on a whole hour appears twice; the earlier one's hour
  // gets no grid point of its own.
  const std::vector<TidePoint> series = interpolateTideExtremes(
      {TideExtreme{.time = utc(1, 4, 0), .height = 2, .isHigh = true},
       TideExtreme{.time = utc(1, 7, 0), .height = 0, .isHigh = false}});
  ASSERT_EQ(series.size(), 5u);
  EXPECT_EQ(series[0], (TidePoint{utc(1, 4, 0), 2}));
  EXPECT_EQ(series[1].time, utc(1, 5, 0));
  EXPECT_NEAR(series[1].height, 1.5, 1e-12);
  EXPECT_NEAR(series[2].height, 0.5, 1e-12);
  EXPECT_EQ(series[3].time, utc(1, 7, 0));
  EXPECT_NEAR(series[3].height, 0, 1e-12);
  EXPECT_EQ(series[4], (TidePoint{utc(1, 7, 0), 0}));
}

std::vector<TidePoint> hourlySeries(const std::vector<double>& heights) {
  std::vector<TidePoint> series;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    series.push_back(TidePoint{.time = utc(2, static_cast<int>(i), 0), .height = heights[i]});
  }
  return series;
}

TEST(TideExtremeSearch, FlatTopsShortSeriesAndNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A flat top gives its last point.
  EXPECT_EQ(findLocalTideExtremes(hourlySeries({1, 2, 2, 1})),
            (std::vector<TideExtreme>{{utc(2, 2, 0), 2, true}}));
  EXPECT_EQ(findLocalTideExtremes(hourlySeries({2, 1, 1, 2})),
            (std::vector<TideExtreme>{{utc(2, 2, 0), 1, false}}));
  EXPECT_TRUE(findLocalTideExtremes(hourlySeries({1, 2})).empty());
  EXPECT_TRUE(findLocalTideExtremes(hourlySeries({1, 1, 1, 1})).empty());
  EXPECT_TRUE(findLocalTideExtremes(hourlySeries({1, nan, 1})).empty());
  EXPECT_EQ(findLocalTideExtremes(hourlySeries({1, 3, nan, 0, 2})), std::vector<TideExtreme>{});
  EXPECT_EQ(findLocalTideExtremes(hourlySeries({0, 1, 3, 2, nan})),
            (std::vector<TideExtreme>{{utc(2, 2, 0), 3, true}}));
}

TEST(TideClassification, HighWhenAboveThePreviousWater) {
  EXPECT_EQ(classifyTideExtremes({{utc(1, 5, 0), 0.4}}), (std::vector<TideExtreme>{{utc(1, 5, 0), 0.4, true}}));
  EXPECT_TRUE(classifyTideExtremes({}).empty());
  // Given out of order: sorted first, then compared with the neighbours.
  EXPECT_EQ(classifyTideExtremes({{utc(1, 11, 0), 1.9}, {utc(1, 5, 0), 0.3}, {utc(1, 17, 30), 0.5},
                                  {utc(1, 23, 40), 1.7}}),
            (std::vector<TideExtreme>{{utc(1, 5, 0), 0.3, false},
                                      {utc(1, 11, 0), 1.9, true},
                                      {utc(1, 17, 30), 0.5, false},
                                      {utc(1, 23, 40), 1.7, true}}));
  // The first is high when higher than the second; equal heights are lows.
  EXPECT_EQ(classifyTideExtremes({{utc(1, 5, 0), 2.0}, {utc(1, 11, 0), 0.1}})[0].isHigh, true);
  EXPECT_EQ(classifyTideExtremes({{utc(1, 5, 0), 1.0}, {utc(1, 11, 0), 1.0}}),
            (std::vector<TideExtreme>{{utc(1, 5, 0), 1.0, false}, {utc(1, 11, 0), 1.0, false}}));
}

TEST(TideWindow, StartsAtFromOrNowInUtc) {
  const DateTime now = DateTime::utc(2024, 3, 1, 0, 30);
  EXPECT_EQ(tideWindowStart(std::nullopt, now), now);
  const DateTime from = DateTime::fromMillisecondsSinceEpoch(now.millisecondsSinceEpoch() - 3600000, false);
  EXPECT_TRUE(tideWindowStart(from, now).isUtc());
  EXPECT_EQ(tideWindowStart(from, now).millisecondsSinceEpoch(), from.millisecondsSinceEpoch());
}

}  // namespace
}  // namespace orvane::weather
