#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_cross_section.h"
#include "weather/forecast/core/forecast_model_summary.h"
#include "weather/forecast/core/horizon_crossings.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// One hour of a body above the horizon, rated for how well it is seen
// through the cloud in front of it.
struct VisibilitySample {
  SkyBody body = SkyBody::sun;
  ForecastHour hour{};  // its localTime is the sample's time
  double altitude = 0;  // degrees
  double azimuth = 0;   // degrees
  Verdict verdict = Verdict::poor;
  double cloud = 0;  // percent along the sight line (the hour's low cloud without one)
  std::optional<CloudCrossSection> section{};  // the sight line's side view, when a profile rated it
};

// Consecutive samples in which the body can be seen.
struct VisibilityWindow {
  base::DateTime start{};
  base::DateTime end{};
  std::vector<VisibilitySample> samples{};
};

// One body's visibility over its span above the horizon.
struct BodyVisibility {
  SkyBody body = SkyBody::sun;
  std::optional<base::DateTime> start{};
  std::optional<base::DateTime> end{};
  std::vector<VisibilitySample> samples{};  // by time
  std::vector<VisibilityWindow> windows{};  // by time
  std::optional<VisibilityWindow> bestWindow{};
  std::vector<ModelVisibility> modelSummaries{};  // GFS, ICON, ECMWF, those with data
};

enum class VisibleBadgeLevel { fullyVisible, partlyVisible, partlyBlocked, fullyBlocked, none };

// Samples further apart than this start a new window.
inline constexpr std::int64_t kVisibilityGapMinutes = 75;
// Minutes a clear (or usable) run must last for a good (or fair) model.
inline constexpr std::int64_t kModelVisibilityMinutes = 60;

// The maximal runs of consecutive elements that pass the test, in order.
template <typename T>
std::vector<std::vector<T>> runsWhere(const std::vector<T>& items, const std::function<bool(const T&)>& test) {
  std::vector<std::vector<T>> runs;
  std::vector<T> current;
  for (const T& item : items) {
    if (test(item)) {
      current.push_back(item);
    } else if (!current.empty()) {
      runs.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) runs.push_back(std::move(current));
  return runs;
}

// The body's windows (split at poor samples and at gaps over 75 minutes, the
// first and last stretched to the span ends), its best window and the
// comparison models' ratings: from their own samples where given, else from
// their cloud at the body's samples.
BodyVisibility summariseBodyVisibility(SkyBody body, std::vector<VisibilitySample> samples,
                                       const std::optional<base::DateTime>& spanStart,
                                       const std::optional<base::DateTime>& spanEnd,
                                       const std::map<std::string, std::vector<VisibilitySample>>& modelSamples);

// A model's rating from its own sight-line samples; none without samples.
std::optional<ModelVisibility> modelVisibilityFromSamples(std::vector<VisibilitySample> samples,
                                                          std::string_view modelId);
// A model's rating from its total cloud at the body's samples (≤ 30 % clear,
// ≤ 65 % usable); none when it has no value at any of them.
std::optional<ModelVisibility> modelVisibilityFromCloud(const std::vector<VisibilitySample>& samples,
                                                        std::string_view modelId);

VisibleBadgeLevel visibleBadgeLevel(const std::vector<VisibilitySample>& samples);

// The good summary with both run ends and the most minutes, the first on
// equal minutes; none when none qualifies.
std::optional<ModelVisibility> bestModelWindow(const std::vector<ModelVisibility>& summaries);

// Sight-line cloud over a window's samples; 0 without samples.
double windowMinCloud(const VisibilityWindow& window);
double windowMeanCloud(const VisibilityWindow& window);
double maxSightLineCloud(const VisibilityWindow& window);
// The mean model spread of the samples that have one; none when none has.
std::optional<double> windowMeanSpread(const VisibilityWindow& window);
// The sample where the body stands highest, the earlier on ties.
std::optional<VisibilitySample> windowPeakSample(const VisibilityWindow& window);

// No samples and no start.
bool isEmptyVisibility(const BodyVisibility& visibility);

}  // namespace orvane::weather
