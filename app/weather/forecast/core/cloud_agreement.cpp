/*
 * Judges how far the cloud models agree over the eight hours from a given time. The mean of the
 * hourly spreads sets the confidence. The mean cloud of each model yields an order text, provided
 * at least two models have data and their means lie far enough apart.
 */
#include "weather/forecast/core/cloud_agreement.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>
#include <vector>

#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {
namespace {

constexpr std::array<std::string_view, 3> kComparedModels{"gfs_seamless", "icon_seamless", "ecmwf_ifs025"};
constexpr double kOrderRange = 15;  // cloudiest minus clearest mean
constexpr double kClearGap = 5;     // neighbours at least this far apart take ">"

// The list must not be empty, or this divides by zero; the callers below check first.
double mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

CloudAgreement computeCloudAgreement(const PointForecast& forecast, const base::DateTime& from) {
  const base::DateTime until = from + base::Duration::hours(8);
  std::vector<double> spreads;
  std::array<std::vector<double>, kComparedModels.size()> totals;
  for (const ForecastHour& hour : forecast.hours) {
    if (hour.localTime.isBefore(from)) continue;
    // Stopping here relies on hours in ascending order. Both ends count, so hourly rows from 20:00
    // to 04:00 are nine.
    if (hour.localTime.isAfter(until)) break;
    if (hour.cloudSpread) spreads.push_back(*hour.cloudSpread);
    for (std::size_t m = 0; m < kComparedModels.size(); ++m) {
      const auto found = hour.modelClouds.find(std::string(kComparedModels[m]));
      if (found != hour.modelClouds.end()) totals[m].push_back(found->second.total);
    }
  }
  // The confidence rests on the spreads alone, so without them the model totals are not used
  // either.
  if (spreads.empty()) return {Confidence::medium, std::nullopt};

  CloudAgreement agreement;
  const double spread = mean(spreads);
  agreement.confidence = confidenceOfSpread(spread);
  std::vector<std::pair<double, std::string_view>> means;
  for (std::size_t m = 0; m < kComparedModels.size(); ++m) {
    if (!totals[m].empty()) means.emplace_back(mean(totals[m]), kComparedModels[m]);
  }
  if (means.size() < 2) return agreement;
  // Cloudiest first; equal means keep the comparison order.
  std::stable_sort(means.begin(), means.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (means.front().first - means.back().first < kOrderRange) return agreement;
  std::string order = forecastModelShortLabel(std::string(means[0].second));
  for (std::size_t i = 1; i < means.size(); ++i) {
    // Means of 70, 52 and 50 span 20 and pass the range check; the gap of 18 gives " > " and the
    // gap of 2 gives " ≥ ".
    order += means[i - 1].first - means[i].first >= kClearGap ? " > " : " ≥ ";
    order += forecastModelShortLabel(std::string(means[i].second));
  }
  agreement.modelOrder = std::move(order);
  return agreement;
}

}  // namespace orvane::weather
