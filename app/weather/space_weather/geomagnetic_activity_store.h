#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/net/source_result.h"
#include "common/state/coalesced_notifier.h"
#include "weather/space_weather/activity_load_gate.h"
#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {

// Day key (dayOfYearKey) -> that day's activity.
using GeomagneticDayMap = std::map<int, GeomagneticDay>;

// The geomagnetic activity per UTC calendar day, from three kinds of source
// kept apart: the six live products merged (liveDays), the backend's yearly
// Kp archive (archiveDays) and spans of the GFZ Kp index service (rangeDays).
// A day is looked up in that order. Every text is read through the card
// cache (kind "aurora_cal"); a failed request leaves the maps as they were,
// logs its error and is asked again next time. Listeners are notified after
// every change.
// Used on the UI loop; lives for the process.
class GeomagneticActivityStore : public common::CoalescedNotifier {
 public:
  // `clock` answers now (tests move it).
  explicit GeomagneticActivityStore(std::function<base::DateTime()> clock = &base::DateTime::now);
  // The process's store, made on first use.
  static GeomagneticActivityStore& instance();

  // The live day, else the archive day, else the span day of the date's UTC day.
  std::optional<GeomagneticDay> dayRecordFor(const SpaceWeatherDate& date) const;

  // Fetches the six live products at once and merges them as they arrive.
  // Ends as soon as an observed product (nowcast, daily indices) gave data, or
  // when all have answered; within 1 hour of a refresh with data, at once.
  // Concurrent callers share one refresh. Never fails.
  QCoro::Task<> refreshLiveActivity();
  // Loads the archive years of the set that lie within the archive's range
  // (1932 to this UTC year while it is unknown): past years once, this year
  // at most once an hour. Ends when every year started has loaded or failed.
  QCoro::Task<> ensureArchiveYears(std::set<int> years);
  // Loads the archive's span of years from the backend once; while one load
  // runs later callers share it; at once when the span is known.
  QCoro::Task<> loadKpArchiveMeta();
  // Loads the GFZ span from start to end (UTC days), cut to the last 400 days
  // up to today; a span that gave data is never fetched again.
  QCoro::Task<> ensureKpRange(SpaceWeatherDate start, SpaceWeatherDate end);

  // Forgets every day and load, as in a new process; loads still running
  // fill the maps when they end.
  void resetForTesting();

  const GeomagneticDayMap& liveDays() const { return liveDays_; }
  const GeomagneticDayMap& archiveDays() const { return archiveDays_; }
  const GeomagneticDayMap& rangeDays() const { return rangeDays_; }
  const std::optional<KpArchiveYears>& archiveYears() const { return archiveYears_; }
  const std::optional<base::DateTime>& lastLiveRefresh() const { return lastLiveRefresh_; }

  // The six live products by slot, as mergeLiveProducts reads them: the
  // nowcast, daily indices, 3-day, 27-day and 45-day forecasts and the EISN.
  using LiveTexts = std::array<std::optional<std::string>, 6>;
  // The days of the received products: the first source of a day wins (slot
  // order); EISN numbers fill days without a sunspot number. Empty when no
  // product gave a day. `currentYear` dates the 3-day forecast's range.
  static GeomagneticDayMap mergeLiveProducts(const LiveTexts& texts, int currentYear);

 private:
  struct LiveRefresh;
  QCoro::Task<> fetchLiveProducts(std::shared_ptr<LiveRefresh> refresh);
  QCoro::Task<> fetchLiveSlot(std::shared_ptr<LiveRefresh> refresh, std::size_t slot, std::string url);
  QCoro::Task<> fetchKpArchiveMeta(std::shared_ptr<ActivityLoadGate> gate);
  QCoro::Task<> loadArchiveYear(int year, std::shared_ptr<ActivityLoadGate> gate);
  QCoro::Task<common::SourceResult<std::string>> fetchArchiveYearText(int year);
  QCoro::Task<> fetchKpRange(SpaceWeatherDate start, SpaceWeatherDate end, std::string key,
                             std::shared_ptr<ActivityLoadGate> gate);

  std::function<base::DateTime()> clock_;
  GeomagneticDayMap liveDays_;
  std::optional<base::DateTime> lastLiveRefresh_;
  std::shared_ptr<LiveRefresh> liveRefresh_;
  GeomagneticDayMap archiveDays_;
  std::map<int, base::DateTime> archiveLoadedAt_;
  std::map<int, std::shared_ptr<ActivityLoadGate>> archiveLoads_;
  GeomagneticDayMap rangeDays_;
  std::set<std::string> fetchedRanges_;
  std::map<std::string, std::shared_ptr<ActivityLoadGate>> rangeLoads_;
  std::optional<KpArchiveYears> archiveYears_;
  std::shared_ptr<ActivityLoadGate> archiveYearsLoad_;
};

// The body of `url` through the card cache (kind "aurora_cal") no older than
// maxAge, or the error of `source` ("SWPC 3-day forecast") saying why there
// is none (an empty body is a bad reply). A body that `reads` (the product's
// reader) refuses is not kept: the stored one stands in for it, and without
// one it is a bad reply. Never throws.
QCoro::Task<common::SourceResult<std::string>> fetchActivityText(std::string source, std::string url,
                                                                 base::Duration maxAge,
                                                                 std::function<bool(const std::string&)> reads);

}  // namespace orvane::weather
