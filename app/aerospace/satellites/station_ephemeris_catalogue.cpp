/*
 * Picks the archived element-set text that stands for a past moment and turns it into trackers for
 * the sky views or into entries for transit predictions. Each path asks the backend for the newest
 * row at or before the moment, gets that row's text through a shared in-memory cache, and has the
 * wanted satellites' sets extracted in a worker. The sky-view path also keeps what it last loaded,
 * for which time, selection and row, so that small time changes cost no request. That state has no
 * lock, so the methods must be called from one thread.
 */
#include "aerospace/satellites/station_ephemeris_catalogue.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "aerospace/satellites/core/archived_element_sets.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/satellite_propagator_slots.h"
#include "aerospace/satellites/selected_satellites.h"
#include "common/backend/backend_file_download.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// The LL suffix matters: six hours are 21,600,000,000 microseconds, more than a 32-bit int holds.
constexpr std::int64_t kHistoricalMicroseconds = 6LL * 3600 * 1'000'000;
constexpr std::int64_t kReuseMicroseconds = 30LL * 60 * 1'000'000;
constexpr std::int64_t kRetryMicroseconds = 2LL * 60 * 1'000'000;
constexpr std::size_t kRowTextLimit = 2;
constexpr std::size_t kDownloadLimit = 5;

std::set<int> selectedNumbers() {
  std::set<int> numbers;
  for (const auto& entry : SelectedSatellites::instance().satellites()) {
    numbers.insert(static_cast<int>(entry.catalogNumber));
  }
  return numbers;
}

// Of the catalogue text, the sets of the wanted numbers, read in a
// background worker (the text can be megabytes).
QCoro::Task<std::vector<TleRecord>> extractCatalogueElementSets(std::string text, std::set<int> numbers) {
  // The worker's lambda owns the text and the numbers, so nothing it reads depends on the caller
  // while this coroutine is suspended. Only the matching lines come back, and they are parsed
  // after the resume.
  const auto lines = co_await platform::runInBackground(
      [text = std::move(text), numbers = std::move(numbers)] { return selectArchivedElementLines(text, numbers); });
  std::vector<TleRecord> records;
  for (const auto& [name, line1, line2] : lines) records.push_back(parseTle(name + "\n" + line1 + "\n" + line2));
  co_return records;
}

// Requires a non-empty list; loadOemElementSets ensures this by giving none for an empty one. The
// position comes from pointer arithmetic, so it relies on nearestEpochElementSet returning a
// reference into `sets`, not a copy. The result refers into `records` and lives no longer than
// they do.
const TleRecord& nearestEpochRecord(const std::vector<TleRecord>& records, const base::DateTime& time) {
  std::vector<ElementSet> sets;
  sets.reserve(records.size());
  for (const TleRecord& record : records) sets.push_back({record.name, record.line1, record.line2});
  const ElementSet& nearest =
      nearestEpochElementSet(sets, ElementSetTime{std::chrono::microseconds(time.toUtc().microsecondsSinceEpoch())});
  return records[static_cast<std::size_t>(&nearest - sets.data())];
}

}  // namespace

StationEphemerisCatalogue& StationEphemerisCatalogue::instance() {
  static StationEphemerisCatalogue catalogue;
  return catalogue;
}

StationEphemerisCatalogue::StationEphemerisCatalogue() : clock_([] { return base::DateTime::now().toUtc(); }) {}

void StationEphemerisCatalogue::setClockForTesting(Clock clock) { clock_ = std::move(clock); }

// Clears only this object's memory. The propagator slots are not touched, so trackers installed
// earlier stay there although historicalInstalled_ turns false.
void StationEphemerisCatalogue::resetForTesting() {
  clock_ = [] { return base::DateTime::now().toUtc(); };
  loading_ = historicalInstalled_ = false;
  loadedForTime_.reset();
  loadedSelectionKey_.reset();
  loadedRowId_.reset();
  lastFailureAt_.reset();
  textCache_.clear();
}

std::vector<std::string> StationEphemerisCatalogue::textCacheKeys() const {
  std::vector<std::string> keys;
  for (const auto& entry : textCache_) keys.push_back(entry.first);
  return keys;
}

// The pointer leads into textCache_ and holds only until the next remember or reset; callers copy
// the text before they suspend or add an entry.
const std::string* StationEphemerisCatalogue::cached(const std::string& key) const {
  const auto it = std::find_if(textCache_.begin(), textCache_.end(), [&](const auto& e) { return e.first == key; });
  return it == textCache_.end() ? nullptr : &it->second;
}

// The size is tested before the insertion, so a limit of 5 lets six texts stand: the seventh first
// pushes out the oldest. Row ids and addresses share the list, at most one entry leaves per call,
// and a cache hit does not renew an entry's place.
void StationEphemerisCatalogue::remember(std::string key, std::string text, std::size_t limit) {
  if (textCache_.size() > limit) textCache_.erase(textCache_.begin());
  textCache_.emplace_back(std::move(key), std::move(text));
}

QCoro::Task<std::optional<std::string>> StationEphemerisCatalogue::fetchCatalogueText(std::string url) {
  if (const std::string* text = cached(url)) {
    std::string copy = *text;
    co_return copy;
  }
  // The address comes from a backend row: only the backend's own file hosts.
  if (!common::isBackendFileDownloadUrl(url)) {
    platform::logLine("TLE archive: " + platform::redactedUrl(url) + " is not a file of the backend");
    co_return std::nullopt;
  }
  const platform::HttpResponse response = co_await http_.get(url);
  if (response.status != 200) {
    platform::logLine("TLE archive: " + platform::redactedUrl(url) + " answered " + std::to_string(response.status));
    co_return std::nullopt;
  }
  // Stored only after a 200, so a failed download is tried again at the next request instead of
  // being remembered.
  remember(url, response.body, kDownloadLimit);
  std::string copy = response.body;
  co_return copy;
}

QCoro::Task<std::optional<std::string>> StationEphemerisCatalogue::catalogueText(StationDataCache row) {
  if (const std::string* text = cached(row.objectId)) {
    std::string copy = *text;
    co_return copy;
  }
  // The row id is looked up before the address, and a miss here can still be answered from the
  // text kept under the address. After a download the same text is held under both keys.
  std::optional<std::string> text = co_await fetchCatalogueText(row.activeUrl);
  if (!text) co_return std::nullopt;
  remember(row.objectId, *text, kRowTextLimit);
  co_return text;
}

QCoro::Task<std::optional<std::pair<std::string, std::string>>> StationEphemerisCatalogue::catalogueForTime(
    base::DateTime time) {
  const base::DateTime current = now();
  // The archive cannot hold a row for a moment still ahead, so a later time is asked as now.
  const base::DateTime query = time.isAfter(current) ? current : time.toUtc();
  const std::optional<StationDataCache> row = co_await latestTleCatalogRowBefore(query);
  if (!row) co_return std::nullopt;
  const std::optional<std::string> text = co_await catalogueText(*row);
  // A missing row is an ordinary empty answer, while a row whose file cannot be had is an error;
  // callers can tell the two apart.
  if (!text) throw std::logic_error("TLE catalog download failed");
  co_return std::make_pair(row->objectId, *text);
}

void StationEphemerisCatalogue::resetHistoricalElementSets() {
  // Without installed trackers the remembered load stays, so a time already found to have no row
  // or no matching sets is not asked for again within the reuse window.
  if (!historicalInstalled_) return;
  SatellitePropagatorSlots::instance().installHistoricalTrackers(std::nullopt);
  historicalInstalled_ = false;
  loadedForTime_.reset();
  loadedSelectionKey_.reset();
  loadedRowId_.reset();
}

QCoro::Task<> StationEphemerisCatalogue::syncHistoricalElementSets(base::DateTime time) {
  // With explicit propagators set, archived trackers are neither installed nor removed.
  if (SatellitePropagatorSlots::instance().hasExplicitPropagators()) co_return;
  const base::DateTime current = now();
  // A time ahead gives a negative difference and so also takes this branch. Exactly six hours
  // still counts as current.
  if (current.difference(time).inMicroseconds() <= kHistoricalMicroseconds) {
    resetHistoricalElementSets();
    co_return;
  }
  const std::string key = satelliteSelectionKey(selectedNumbers());
  // Measured in both directions from the last loaded time: after a load for 10:00, 10:29 and 09:31
  // are reused, while 10:30 asks the archive again.
  if (loadedSelectionKey_ == key && loadedForTime_ &&
      std::llabs(loadedForTime_->difference(time).inMicroseconds()) < kReuseMicroseconds) {
    co_return;
  }
  // A call made while another load is suspended is dropped, not queued; its time is taken up only
  // when sync is called again.
  if (loading_) co_return;
  // The wait holds for every time and selection, not just the one that failed. Trackers from an
  // earlier load stay installed meanwhile.
  if (lastFailureAt_ && current.difference(*lastFailureAt_).inMicroseconds() < kRetryMicroseconds) co_return;
  loading_ = true;
  try {
    co_await loadHistoricalElementSets(time, key);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Archived element sets not loaded: ") + error.what());
    lastFailureAt_ = now();
  }
  loading_ = false;
}

QCoro::Task<> StationEphemerisCatalogue::loadHistoricalElementSets(base::DateTime time, std::string key) {
  const std::optional<StationDataCache> row = co_await latestTleCatalogRowBefore(time);
  // The time has left the reuse window but the same row still stands for it, so the installed
  // trackers remain right. Moving loadedForTime_ starts a new window around this time without a
  // download.
  if (row && loadedRowId_ == row->objectId && loadedSelectionKey_ == key) {
    loadedForTime_ = time;
    co_return;
  }
  if (!row) {
    // The reset comes first because it may clear the loaded fields, which are then set to record
    // that this time and selection have no row.
    resetHistoricalElementSets();
    loadedForTime_ = time;
    loadedSelectionKey_ = key;
    loadedRowId_.reset();
    co_return;
  }
  std::optional<std::string> text = co_await catalogueText(*row);
  // A failed download throws nothing here, so the retry wait has to be started by hand; the catch
  // in syncHistoricalElementSets would not see it.
  if (!text) {
    lastFailureAt_ = now();
    co_return;
  }
  const std::vector<TleRecord> records =
      co_await extractCatalogueElementSets(std::move(*text), selectedSatelliteNumbers(selectedNumbers()));
  // Keyed by name, with fixed names for the two stations whatever the catalogue calls them. When
  // two sets share a name, the later one in the text wins.
  std::map<std::string, TleRecord> sets;
  for (const TleRecord& record : records) {
    const std::int64_t number = tleCatalogNumber(record);
    const std::string name = number == 25544 ? "ISS" : number == 48274 ? "CSS" : record.name;
    sets.insert_or_assign(name, record);
  }
  if (sets.empty()) {
    resetHistoricalElementSets();
  } else {
    SatellitePropagatorSlots::instance().installHistoricalTrackers(sets);
    historicalInstalled_ = true;
  }
  // Set after the reset or installation above, since a reset would wipe them. An empty result is
  // recorded too, which keeps the same row from being extracted again.
  loadedForTime_ = time;
  loadedSelectionKey_ = key;
  loadedRowId_ = row->objectId;
}

// The row is taken by value: `url` refers into it and is used after the coroutine may have been
// suspended.
QCoro::Task<std::optional<std::vector<TleRecord>>> StationEphemerisCatalogue::loadOemElementSets(StationDataCache row,
                                                                                          SpaceStation station) {
  const std::optional<std::string>& url = station == SpaceStation::css ? row.cssOemUrl : row.issOemUrl;
  if (!url) co_return std::nullopt;
  const std::optional<std::string> text = co_await fetchCatalogueText(*url);
  if (!text) co_return std::nullopt;
  std::vector<TleRecord> list;
  try {
    list = parseTleList(*text);
  } catch (const std::out_of_range&) {
    // A line too short for its columns is bad data like any other.
    throw TleFormatError("OEM-based element sets of " + std::string(stationDisplayName(station)) +
                         ": a line is too short");
  }
  if (list.empty()) co_return std::nullopt;
  co_return list;
}

QCoro::Task<std::optional<std::vector<StationEntry>>> StationEphemerisCatalogue::historicalTransitCandidates(
    bool includeOem, std::vector<SatelliteCatalogEntry> selection, base::DateTime time) {
  if (now().difference(time).inMicroseconds() <= kHistoricalMicroseconds) co_return std::nullopt;
  co_return co_await stationReadyEntries(includeOem, std::move(selection), time);
}

QCoro::Task<std::optional<std::vector<StationEntry>>> StationEphemerisCatalogue::stationReadyEntries(
    bool includeOem, std::vector<SatelliteCatalogEntry> selection, base::DateTime time) {
  const base::DateTime current = now();
  const std::optional<StationDataCache> row = co_await latestTleCatalogRowBefore(time.isAfter(current) ? current : time);
  if (!row) co_return std::nullopt;
  std::vector<std::int64_t> numbers;
  std::map<std::int64_t, std::string> labels;
  for (const SatelliteCatalogEntry& entry : selection) {
    // A number selected twice keeps its first position and gives one entry, but the label comes
    // from its last occurrence.
    if (std::find(numbers.begin(), numbers.end(), entry.catalogNumber) == numbers.end()) {
      numbers.push_back(entry.catalogNumber);
    }
    labels[entry.catalogNumber] = normalizeStationName(entry.name);
  }
  if (selection.empty()) {
    numbers = {25544, 48274};
    labels = {{25544, "ISS"}, {48274, "CSS"}};
  }
  std::optional<std::string> text = co_await catalogueText(*row);
  if (!text) co_return std::nullopt;
  std::set<int> wanted;
  for (const std::int64_t number : numbers) wanted.insert(static_cast<int>(number));
  std::map<std::int64_t, TleRecord> byNumber;
  for (TleRecord& record : co_await extractCatalogueElementSets(std::move(*text), wanted)) {
    const std::int64_t number = tleCatalogNumber(record);
    byNumber.insert_or_assign(number, std::move(record));
  }
  if (byNumber.empty()) co_return std::nullopt;
  std::vector<StationEntry> entries;
  for (const std::int64_t number : numbers) {
    const auto found = byNumber.find(number);
    // A satellite missing from the catalogue text gets no entry at all, and for a station its OEM
    // file is not asked for either.
    if (found == byNumber.end()) continue;
    const std::optional<SpaceStation> station = stationByCatalogNumber(number);
    std::string label = labels.contains(number) ? labels[number]
                        : station                ? std::string(stationDisplayName(*station))
                                                 : found->second.name;
    std::optional<std::vector<TleRecord>> oem;
    if (station && includeOem) {
      // Only a format error is absorbed; a network error leaves the whole call. When the file is
      // missing or empty, `oem` stays none and the label keeps its plain form without " (TLE)".
      try {
        oem = co_await loadOemElementSets(*row, *station);
      } catch (const TleFormatError& error) {
        // One unreadable series leaves the station with its catalogue set only.
        platform::logLine("TLE archive: OEM-based element sets of " + label + " not read: " + error.what());
      }
    }
    entries.push_back({.name = oem ? label + " (TLE)" : label,
                       .elements = found->second,
                       .fetchedAt = row->createdAt,
                       .sizeKm = stationEntrySizeKm(station)});
    // `elements` carries the one set nearest to the requested time, while `elementSets` carries
    // the whole series.
    if (oem) {
      entries.push_back({.name = label + " (OEM)",
                         .elements = nearestEpochRecord(*oem, time),
                         .fetchedAt = row->createdAt,
                         .sizeKm = stationEntrySizeKm(station),
                         .elementSets = oem});
    }
  }
  if (entries.empty()) co_return std::nullopt;
  co_return entries;
}

}  // namespace orvane::aerospace
