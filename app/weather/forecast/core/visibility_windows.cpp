/*
 * Turns rated samples of a body into the windows in which it can be seen, and rates the comparison
 * models by their runs of clear and usable hours. summariseBodyVisibility sorts the samples,
 * splits them into windows, picks the longest and then asks for a summary per comparison model,
 * from that model's own samples or from its cloud at the body's hours. Both ways end in rateRuns,
 * which turns runs into minutes and a verdict. The functions after them reduce finished samples,
 * windows or summaries to a single value.
 */
#include "weather/forecast/core/visibility_windows.h"

#include <algorithm>
#include <cmath>

#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/core/hour_runs.h"

namespace orvane::weather {

namespace {

using base::DateTime;
using base::Duration;
using Run = std::vector<VisibilitySample>;

const DateTime& timeOf(const VisibilitySample& sample) { return sample.hour.localTime; }

// The run and window code reads neighbours, first and last elements as being in time order, so
// this has to come first. The sort is stable: samples of the same time keep the order they came
// in.
void sortByTime(std::vector<VisibilitySample>& samples) {
  std::stable_sort(samples.begin(), samples.end(), [](const VisibilitySample& a, const VisibilitySample& b) {
    return timeOf(a).isBefore(timeOf(b));
  });
}

std::int64_t minutesBetween(const DateTime& from, const DateTime& to) {
  // Whole minutes, with any remainder dropped: 75 minutes and 59 seconds count as 75 and so do not
  // yet exceed the gap limit.
  return (to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch()) / Duration::kMicrosecondsPerMinute;
}

// A run as the hours it covers: its first sample's time to an hour after its last.
std::int64_t runMinutes(const Run& run) {
  // Needs a non-empty run, which runsWhere guarantees. Samples at 21:00, 22:00 and 23:00 give 180
  // minutes; a single sample gives 60.
  return minutesBetween(timeOf(run.front()), timeOf(run.back()) + Duration::hours(1));
}

// The longest run, the earlier on equal lengths; null without runs.
const Run* longestRun(const std::vector<Run>& runs) {
  // Points into `runs`, so the result is valid only as long as that vector is.
  const Run* best = nullptr;
  for (const Run& run : runs) {
    if (best == nullptr || runMinutes(run) > runMinutes(*best)) best = &run;
  }
  return best;
}

// The mean absolute difference between the hour's total cloud and the model's value, so that over-
// and underestimates do not cancel. Hours without a model value are left out of both sum and
// count: 40 against 55 and 70 against 60 give (15 + 10) / 2 = 12.5.
std::optional<double> meanDeviation(const std::vector<VisibilitySample>& samples, std::string_view modelId) {
  double sum = 0;
  int count = 0;
  for (const VisibilitySample& sample : samples) {
    if (const auto total = forecastHourNumber(sample.hour, modelId)) {
      sum += std::abs(sample.hour.cloudTotal - *total);
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return sum / count;
}

// Best clear run, its minutes and the verdict from the clear and usable runs.
void rateRuns(ModelVisibility& summary, const std::vector<Run>& clearRuns, const std::vector<Run>& usableRuns) {
  if (const Run* best = longestRun(clearRuns)) {
    summary.bestRunMinutes = static_cast<int>(runMinutes(*best));
    summary.runStart = timeOf(best->front());
    summary.runEnd = timeOf(best->back()) + Duration::hours(1);
  }
  const Run* usable = longestRun(usableRuns);
  const std::int64_t usableMinutes = usable ? runMinutes(*usable) : 0;
  // In time order a run covers at least an hour, so one clear sample is enough for good and one
  // usable sample for fair. The run's start and end come from clear runs alone; a fair verdict
  // does not set them.
  if (summary.bestRunMinutes >= kModelVisibilityMinutes) {
    summary.verdict = Verdict::good;
  } else if (usableMinutes >= kModelVisibilityMinutes) {
    summary.verdict = Verdict::fair;
  } else {
    summary.verdict = Verdict::poor;
  }
}

}  // namespace

BodyVisibility summariseBodyVisibility(SkyBody body, std::vector<VisibilitySample> samples,
                                       const std::optional<DateTime>& spanStart,
                                       const std::optional<DateTime>& spanEnd,
                                       const std::map<std::string, std::vector<VisibilitySample>>& modelSamples) {
  sortByTime(samples);
  BodyVisibility result;
  result.body = body;

  // Adds the window of samples first..last, both inclusive. It looks at the whole sorted list to
  // tell whether the window touches either end of the span.
  const auto close = [&](std::size_t first, std::size_t last) {
    VisibilityWindow window;
    const DateTime& firstTime = timeOf(samples[first]);
    // The span start counts only when it is not before the first sample: with a sample at 20:00, a
    // span start of 20:20 moves the window's start to 20:20, while one of 19:40 leaves it at
    // 20:00.
    window.start = first == 0 && spanStart && !spanStart->isBefore(firstTime) ? *spanStart : firstTime;
    // The window holding the last sample ends at the span end whenever one is given: a last sample
    // at 04:00 and a span end of 04:35 give 04:35, not 05:00.
    window.end = last + 1 == samples.size() && spanEnd ? *spanEnd : timeOf(samples[last]) + Duration::hours(1);
    window.samples.assign(samples.begin() + static_cast<std::ptrdiff_t>(first),
                          samples.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    result.windows.push_back(std::move(window));
  };
  // The index of the open window's first sample; empty while no window is open.
  std::optional<std::size_t> runFirst;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].verdict == Verdict::poor) {
      if (runFirst) close(*runFirst, i - 1);
      runFirst.reset();
      continue;
    }
    // An open window means i is at least 1 and the previous sample belongs to it. Samples an hour
    // apart stay together; one missing hour makes 120 minutes and splits them, and the current
    // sample then opens the next window.
    if (runFirst && minutesBetween(timeOf(samples[i - 1]), timeOf(samples[i])) > kVisibilityGapMinutes) {
      close(*runFirst, i - 1);
      runFirst.reset();
    }
    if (!runFirst) runFirst = i;
  }
  // Closes a window that runs to the last sample, which no poor sample or gap has ended. Without
  // samples nothing is open, so size() - 1 is not reached.
  if (runFirst) close(*runFirst, samples.size() - 1);

  for (const VisibilityWindow& window : result.windows) {
    // Lengths are compared after the fit to the span ends, and the strict comparison keeps the
    // earlier window on a tie.
    if (!result.bestWindow ||
        minutesBetween(window.start, window.end) > minutesBetween(result.bestWindow->start, result.bestWindow->end)) {
      result.bestWindow = window;
    }
  }

  for (const std::string_view modelId : kComparisonModelIds) {
    const auto own = modelSamples.find(std::string(modelId));
    // A model with an empty list is treated like one that is absent. The cloud-based rating does
    // not sort, so it relies on the sort at the top.
    auto summary = own != modelSamples.end() && !own->second.empty()
                       ? modelVisibilityFromSamples(own->second, modelId)
                       : modelVisibilityFromCloud(samples, modelId);
    if (summary) result.modelSummaries.push_back(std::move(*summary));
  }

  result.start = spanStart;
  if (!result.start && !samples.empty()) result.start = timeOf(samples.front());
  result.end = spanEnd;
  if (!result.end && !samples.empty()) result.end = timeOf(samples.back()) + Duration::hours(1);
  // Moved last, because the model ratings and the fallbacks for start and end still read the
  // samples.
  result.samples = std::move(samples);
  return result;
}

std::optional<ModelVisibility> modelVisibilityFromSamples(std::vector<VisibilitySample> samples,
                                                          std::string_view modelId) {
  if (samples.empty()) return std::nullopt;
  sortByTime(samples);
  ModelVisibility summary;
  summary.modelId = std::string(modelId);
  rateRuns(summary,
           runsWhere<VisibilitySample>(samples, [](const VisibilitySample& s) { return s.verdict == Verdict::good; }),
           runsWhere<VisibilitySample>(samples, [](const VisibilitySample& s) { return s.verdict != Verdict::poor; }));
  double cloud = 0;
  for (const VisibilitySample& sample : samples) cloud += sample.cloud;
  // Here meanValue averages the cloud along the sight line; modelVisibilityFromCloud fills it with
  // the model's total cloud instead.
  summary.meanValue = cloud / static_cast<double>(samples.size());
  summary.meanDifference = meanDeviation(samples, modelId);
  return summary;
}

std::optional<ModelVisibility> modelVisibilityFromCloud(const std::vector<VisibilitySample>& samples,
                                                        std::string_view modelId) {
  double sum = 0;
  int count = 0;
  for (const VisibilitySample& sample : samples) {
    if (const auto total = forecastHourNumber(sample.hour, modelId)) {
      sum += *total;
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  ModelVisibility summary;
  summary.modelId = std::string(modelId);
  summary.meanDifference = meanDeviation(samples, modelId);
  // Returns a std::function because runsWhere deduces its element type from it, which a bare
  // lambda would not allow. The limit is captured by value since the test outlives this call. An
  // hour without a model value fails the test and so breaks a run.
  const auto within = [modelId](double limit) {
    return std::function<bool(const VisibilitySample&)>([modelId, limit](const VisibilitySample& s) {
      const auto total = forecastHourNumber(s.hour, modelId);
      return total && *total <= limit;
    });
  };
  rateRuns(summary, runsWhere(samples, within(30)), runsWhere(samples, within(65)));
  summary.meanValue = sum / count;
  return summary;
}

VisibleBadgeLevel visibleBadgeLevel(const std::vector<VisibilitySample>& samples) {
  const std::size_t n = samples.size();
  std::size_t good = 0;
  std::size_t poor = 0;
  for (const VisibilitySample& sample : samples) {
    if (sample.verdict == Verdict::good) ++good;
    if (sample.verdict == Verdict::poor) ++poor;
  }
  // Must come before the comparisons with n: without samples both counts equal n, and the result
  // would be fullyVisible.
  if (n == 0) return VisibleBadgeLevel::none;
  if (good == n) return VisibleBadgeLevel::fullyVisible;
  if (poor == n) return VisibleBadgeLevel::fullyBlocked;
  // More than half must be good: 3 of 5 is partly visible, 2 of 4 is partly blocked. Fair samples
  // enter neither count, so all fair also gives partlyBlocked.
  if (n < 2 * good) return VisibleBadgeLevel::partlyVisible;
  return VisibleBadgeLevel::partlyBlocked;
}

std::optional<ModelVisibility> bestModelWindow(const std::vector<ModelVisibility>& summaries) {
  const ModelVisibility* best = nullptr;
  for (const ModelVisibility& summary : summaries) {
    if (summary.verdict != Verdict::good || !summary.runStart || !summary.runEnd) continue;
    if (best == nullptr || summary.bestRunMinutes > best->bestRunMinutes) best = &summary;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

double windowMinCloud(const VisibilityWindow& window) {
  if (window.samples.empty()) return 0;
  // Starts from a real sample, since a start of 0 would stay the minimum for any positive cloud.
  double low = window.samples.front().cloud;
  for (const VisibilitySample& sample : window.samples) low = std::min(low, sample.cloud);
  return low;
}

double windowMeanCloud(const VisibilityWindow& window) {
  if (window.samples.empty()) return 0;
  double sum = 0;
  for (const VisibilitySample& sample : window.samples) sum += sample.cloud;
  return sum / static_cast<double>(window.samples.size());
}

double maxSightLineCloud(const VisibilityWindow& window) {
  if (window.samples.empty()) return 0;
  double high = window.samples.front().cloud;
  for (const VisibilitySample& sample : window.samples) high = std::max(high, sample.cloud);
  return high;
}

std::optional<double> windowMeanSpread(const VisibilityWindow& window) {
  double sum = 0;
  int count = 0;
  for (const VisibilitySample& sample : window.samples) {
    if (sample.hour.cloudSpread) {
      sum += *sample.hour.cloudSpread;
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return sum / count;
}

std::optional<VisibilitySample> windowPeakSample(const VisibilityWindow& window) {
  const VisibilitySample* peak = nullptr;
  for (const VisibilitySample& sample : window.samples) {
    if (peak == nullptr || sample.altitude > peak->altitude) peak = &sample;
  }
  if (peak == nullptr) return std::nullopt;
  return *peak;
}

bool isEmptyVisibility(const BodyVisibility& visibility) {
  // A span start without samples is not empty: the body's span is known even though no hour was
  // rated.
  return visibility.samples.empty() && !visibility.start;
}

}  // namespace orvane::weather
