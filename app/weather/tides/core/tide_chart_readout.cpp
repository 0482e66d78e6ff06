/*
 * Works out the values shown with a tide chart: the header height, the next water, datum lines,
 * the nearest sample and a split wait. Both headers read the height at the reference time and 30
 * minutes later, and readoutFrom compares the two. coveredValueAt guards these readings, because
 * tideHeightAt goes on giving the end heights outside the series. The functions keep no state
 * between calls.
 */
#include "weather/tides/core/tide_chart_readout.h"

#include <cstdlib>

#include "weather/tides/core/tide_chart_window.h"
#include "weather/tides/core/tide_search_engine.h"

namespace orvane::weather {

namespace {

std::int64_t wholeMinutesBetween(const base::DateTime& later, const base::DateTime& earlier) {
  // Duration::inMinutes truncates toward zero, as the rule asks.
  return later.difference(earlier).inMinutes();
}

TideHeightReadout readoutFrom(std::optional<double> height, std::optional<double> later, bool covered) {
  TideHeightReadout readout;
  readout.shownValue = height;
  // Needs both heights, so within the last 30 minutes of the series it is false whatever the tide
  // does.
  readout.rising = height && later && *height < *later;
  readout.covered = covered;
  return readout;
}

}  // namespace

std::optional<double> coveredValueAt(const std::vector<TidePoint>& coverage, const std::vector<TidePoint>& series,
                                     const base::DateTime& t) {
  if (!seriesCoversTime(coverage, t)) return std::nullopt;
  return tideHeightAt(series, t);
}

TideHeightReadout stationHeightReadout(const TideDataSet& data, const base::DateTime& t, const base::DateTime& now) {
  // Counts in either direction: 29 min 59 s is 29 and still near, 30 min is not.
  const bool nearNow = std::llabs(wholeMinutesBetween(t, now)) < 30;
  const bool observedFresh = nearNow && data.observedHeight && data.observedAt &&
                             std::llabs(wholeMinutesBetween(now, *data.observedAt)) < 60;
  const std::optional<double> height = coveredValueAt(data.series, data.series, t);
  const std::optional<double> later = coveredValueAt(data.series, data.series, t.add(base::Duration::minutes(30)));
  TideHeightReadout readout = readoutFrom(height, later, seriesCoversTime(data.series, t));
  // Only the shown value is replaced; rising and covered still come from the series, so an
  // observation can be shown while covered is false.
  if (observedFresh) {
    readout.shownValue = data.observedHeight;
    readout.observedFresh = true;
  }
  return readout;
}

TideHeightReadout modelHeightReadout(const std::vector<TidePoint>& seaLevel, const base::DateTime& t) {
  return readoutFrom(coveredValueAt(seaLevel, seaLevel, t),
                     coveredValueAt(seaLevel, seaLevel, t.add(base::Duration::minutes(30))),
                     seriesCoversTime(seaLevel, t));
}

std::optional<TideExtreme> nextExtremeAfter(const std::vector<TideExtreme>& extremes, const base::DateTime& time) {
  for (const TideExtreme& extreme : extremes) {
    // This is the next extreme in time only if the list is in time order.
    if (extreme.time.isAfter(time)) return extreme;
  }
  return std::nullopt;
}

std::vector<TideDatumLine> chartDatumLines(const std::optional<NoaaStationDatums>& datums) {
  std::vector<TideDatumLine> lines;
  if (!datums) return lines;
  if (datums->mslAboveMllw) lines.push_back({"MSL", *datums->mslAboveMllw});
  if (datums->mhhwAboveMllw) lines.push_back({"MHHW", *datums->mhhwAboveMllw});
  return lines;
}

std::optional<double> nearestSampleValue(const std::vector<TidePoint>& series, const base::DateTime& time) {
  std::optional<double> best;
  std::int64_t bestGap = 0;
  for (const TidePoint& point : series) {
    const std::int64_t gap = std::llabs(point.time.millisecondsSinceEpoch() - time.millisecondsSinceEpoch());
    // With "<=" a tie would go to the later sample.
    if (!best || gap < bestGap) {
      best = point.height;
      bestGap = gap;
    }
  }
  return best;
}

TimeUntilParts splitTimeUntil(base::Duration duration) {
  // A time already past gives zero; 135 minutes give 2 hours and 15 minutes.
  const std::int64_t totalMinutes = duration.inMinutes() < 0 ? 0 : duration.inMinutes();
  return {totalMinutes / 60, totalMinutes % 60};
}

}  // namespace orvane::weather
