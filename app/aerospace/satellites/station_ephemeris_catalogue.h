#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/tle_catalog_rows.h"
#include "aerospace/station_transits/core/station_entry.h"
#include "base/date_time.h"
#include "platform/core/http_client.h"

namespace orvane::aerospace {

// The archive of element-set catalogues for planning times more than 6
// hours in the past: the sky views' historical trackers, the live layer's
// catalogue text of a moment and the station transits' historical
// candidates. Times within 6 hours or ahead are left to the current element
// sets. One instance for the process; used on the UI loop, the extraction of
// element sets from a catalogue text runs in a background worker.
class StationEphemerisCatalogue {
 public:
  using Clock = std::function<base::DateTime()>;

  static StationEphemerisCatalogue& instance();

  // The row id and catalogue text of the archive row for `time` (now when it
  // lies ahead), none without a row. Throws std::logic_error "TLE catalog
  // download failed" when the row's file cannot be read; network errors pass
  // on.
  QCoro::Task<std::optional<std::pair<std::string, std::string>>> catalogueForTime(base::DateTime time);
  // The row's catalogue text, downloaded once and kept (at most 3 rows).
  QCoro::Task<std::optional<std::string>> catalogueText(StationDataCache row);
  // The body of an address, downloaded once and kept (at most 6 texts); none
  // for any status but 200.
  QCoro::Task<std::optional<std::string>> fetchCatalogueText(std::string url);
  // The station's OEM-based element sets of the row, in file order; none
  // without the station's file address, for a failed download or an empty
  // file. Throws TleFormatError for a file that is not an element-set list.
  QCoro::Task<std::optional<std::vector<TleRecord>>> loadOemElementSets(StationDataCache row, SpaceStation station);

  // Installs the archived trackers of the planning time in the sky views'
  // historical slot, or removes them for a time within 6 hours. Reuses a load
  // for the same selection within 30 minutes; after a failure waits 2 minutes.
  QCoro::Task<> syncHistoricalElementSets(base::DateTime time);
  // The entries of the selection (the two stations when empty) from the row
  // that stands for `time`, each station followed by its OEM-based series
  // (named " (TLE)" and " (OEM)") when asked for and the row has one; the OEM
  // entry's element set is the series' set nearest to the time. None without
  // a row or a match.
  QCoro::Task<std::optional<std::vector<StationEntry>>> stationReadyEntries(
      bool includeOem, std::vector<SatelliteCatalogEntry> selection, base::DateTime time);
  // The same for a past time; none for a time within 6 hours or ahead.
  QCoro::Task<std::optional<std::vector<StationEntry>>> historicalTransitCandidates(
      bool includeOem, std::vector<SatelliteCatalogEntry> selection, base::DateTime time);
  // Removes installed historical trackers and forgets the last load.
  void resetHistoricalElementSets();

  bool loading() const { return loading_; }
  bool historicalInstalled() const { return historicalInstalled_; }
  const std::optional<base::DateTime>& loadedForTime() const { return loadedForTime_; }
  const std::optional<std::string>& loadedSelectionKey() const { return loadedSelectionKey_; }
  const std::optional<std::string>& loadedRowId() const { return loadedRowId_; }
  const std::optional<base::DateTime>& lastFailureAt() const { return lastFailureAt_; }
  // The kept texts' keys, oldest first.
  std::vector<std::string> textCacheKeys() const;

  // Tests: a clock of their own and a fresh state.
  void setClockForTesting(Clock clock);
  void resetForTesting();

 private:
  StationEphemerisCatalogue();
  base::DateTime now() const { return clock_(); }
  QCoro::Task<> loadHistoricalElementSets(base::DateTime time, std::string key);
  void remember(std::string key, std::string text, std::size_t limit);
  const std::string* cached(const std::string& key) const;

  Clock clock_;
  platform::HttpClient http_;
  bool loading_ = false;
  bool historicalInstalled_ = false;
  std::optional<base::DateTime> loadedForTime_;
  std::optional<std::string> loadedSelectionKey_;
  std::optional<std::string> loadedRowId_;
  std::optional<base::DateTime> lastFailureAt_;
  std::vector<std::pair<std::string, std::string>> textCache_;  // insertion order
};

}  // namespace orvane::aerospace
