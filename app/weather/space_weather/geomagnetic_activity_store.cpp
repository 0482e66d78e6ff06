/*
 * Fetches geomagnetic texts, parses them into day records and keeps these in three maps that
 * dayRecordFor searches. The public loaders first check whether the data at hand will do, then
 * join a running load or start a detached one, and wait on its gate. A detached load stores what
 * it got and ends, on failure too, by clearing its own entry and opening the gate, since its
 * waiters would otherwise hang. The state is shared without locks on one event loop, so other code
 * can change it only while a coroutine is suspended at a co_await.
 */
#include "weather/space_weather/geomagnetic_activity_store.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "common/backend/backend_file_download.h"
#include "common/backend/backend_settings.h"
#include "common/net/cached_fetch.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "weather/space_weather/core/eisn_sunspots.h"
#include "weather/space_weather/core/gfz_kp_series.h"
#include "weather/space_weather/core/gfz_kp_texts.h"
#include "weather/space_weather/core/noaa_geomagnetic_products.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {
namespace {

constexpr const char* kCacheKind = "aurora_cal";
// The live products' sources by slot (see LiveTexts).
constexpr std::array<const char*, 6> kLiveSources = {
    "GFZ Kp nowcast",      "SWPC daily geomagnetic indices", "SWPC 3-day forecast",
    "SWPC 27-day outlook", "SWPC 45-day ap forecast",        "SIDC EISN",
};

// The answer (a JSON map) of the backend's class query `pathAndQuery`
// ("/classes/KpArchive?..."); not configured without a backend address.
QCoro::Task<common::SourceResult<nlohmann::json>> fetchBackendJson(std::string source, std::string pathAndQuery,
                                                                  base::Duration maxAge) {
  const std::string base = common::backendBaseUrl();
  if (base.empty()) {
    co_return common::SourceError{.kind = common::SourceErrorKind::notConfigured,
                                  .source = std::move(source),
                                  .detail = "no backend address is set"};
  }
  common::CachedFetchOptions options{.headers = common::backendAuthHeaders(), .maxAge = maxAge};
  co_return co_await common::fetchSourceJsonMap(std::move(source), base + pathAndQuery, kCacheKind,
                                                std::move(options));
}

// The first result of a backend class query, when it is a map.
common::SourceResult<nlohmann::json> firstResult(const common::SourceResult<nlohmann::json>& json,
                                                 const std::string& source) {
  // An earlier error passes through unchanged, so callers test one result for both a failed
  // request and an unusable answer.
  if (!json) return json;
  const auto results = json->find("results");
  // The order matters: [0] is read only once the value is known to be a non-empty array.
  if (results == json->end() || !results->is_array() || results->empty() || !(*results)[0].is_object()) {
    return common::SourceError{
        .kind = common::SourceErrorKind::badReply, .source = source, .detail = "the answer holds no result"};
  }
  return (*results)[0];
}

// A failure is logged; a source that is not configured asked nothing, so it
// has nothing to report.
void logFailure(const common::SourceError& error) {
  if (error.kind != common::SourceErrorKind::notConfigured) platform::logLine("[aurora_cal] " + error.text());
}

// Turns a failure into a log line and an empty optional, so one missing product does not stop the
// others from being used.
std::optional<std::string> textOrLogged(common::SourceResult<std::string> text) {
  if (!text) logFailure(text.error());
  return std::move(text).valueOrNone();
}

std::string percentEncoded(const std::string& text) {
  return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

SpaceWeatherDate utcDateOf(const base::DateTime& time) {
  return SpaceWeatherDate::ofMilliseconds(time.millisecondsSinceEpoch());
}

// Whether the live product of `slot` (as in kLiveSources) gives anything, by
// its reader in mergeLiveProducts.
bool liveTextReads(std::size_t slot, const std::string& text, int currentYear) {
  // The case numbers must stay in step with kLiveSources, the urls in fetchLiveProducts and the
  // slots in mergeLiveProducts; slot 5 is handled by the default.
  switch (slot) {
    case 0:
      return !parseGfzNowcast(text).empty();
    case 1:
      return !parseDailyGeomagneticIndices(text).empty();
    case 2:
      return !parseThreeDayForecast(text, currentYear).empty();
    case 3:
      return !parseTwentySevenDayOutlook(text).empty();
    case 4:
      return !parseFortyFiveDayForecast(text).empty();
    default:
      return !parseEisn(text).empty();
  }
}

// Whether a GFZ series answer holds a value of the series `name`.
bool gfzSeriesReads(const std::string& text, const char* name) {
  // The parser hands over values through a callback, so a single call is enough to show that the
  // series is there.
  bool any = false;
  parseGfzSeries(text, name, [&any](const base::DateTime&, double) { any = true; });
  return any;
}

}  // namespace

QCoro::Task<common::SourceResult<std::string>> fetchActivityText(std::string source, std::string url,
                                                                 base::Duration maxAge,
                                                                 std::function<bool(const std::string&)> reads) {
  common::CachedFetchOptions options{.maxAge = maxAge, .accepts = std::move(reads)};
  co_return co_await common::fetchSourceText(std::move(source), std::move(url), kCacheKind, std::move(options));
}

// The state of one refresh, shared by its six slot fetches and by the callers waiting for it. The
// texts stay here until the refresh ends because each arrival merges all of them again.
struct GeomagneticActivityStore::LiveRefresh {
  LiveTexts texts{};
  std::size_t answered = 0;
  ActivityLoadGate callers;
};

GeomagneticActivityStore::GeomagneticActivityStore(std::function<base::DateTime()> clock) : clock_(std::move(clock)) {}

GeomagneticActivityStore& GeomagneticActivityStore::instance() {
  // Allocated once and never deleted, so no destructor runs at process exit while detached loads
  // may still use the store.
  static GeomagneticActivityStore* store = new GeomagneticActivityStore();
  return *store;
}

// Dropping the entries does not destroy the gates of running loads, because each load holds its
// own shared pointer. When such a load ends, it compares that pointer with the current entry and
// so leaves a newer load's entry alone.
void GeomagneticActivityStore::resetForTesting() {
  liveDays_.clear();
  lastLiveRefresh_.reset();
  liveRefresh_.reset();
  archiveDays_.clear();
  archiveLoadedAt_.clear();
  archiveLoads_.clear();
  rangeDays_.clear();
  fetchedRanges_.clear();
  rangeLoads_.clear();
  archiveYears_.reset();
  archiveYearsLoad_.reset();
}

std::optional<GeomagneticDay> GeomagneticActivityStore::dayRecordFor(const SpaceWeatherDate& date) const {
  // The maps are filled under year * 1000 + dayOfYear, so day 32 of 2024 is 2024032; dayOfYearKey
  // has to give the same number for a lookup to hit.
  const int key = dayOfYearKey(date);
  for (const GeomagneticDayMap* map : {&liveDays_, &archiveDays_, &rangeDays_}) {
    if (const auto found = map->find(key); found != map->end()) return found->second;
  }
  return std::nullopt;
}

GeomagneticDayMap GeomagneticActivityStore::mergeLiveProducts(const LiveTexts& texts, int currentYear) {
  GeomagneticDayMap merged;
  const auto addAll = [&](const std::vector<GeomagneticDay>& days) {
    // try_emplace leaves a day that is already present untouched, so the order of the addAll calls
    // below is the priority of the sources.
    for (const auto& day : days) merged.try_emplace(day.year * 1000 + day.dayOfYear, day);
  };
  if (texts[0]) addAll(parseGfzNowcast(*texts[0]));
  if (texts[1]) addAll(parseDailyGeomagneticIndices(*texts[1]));
  if (texts[2]) {
    for (const auto& day : parseThreeDayForecast(*texts[2], currentYear)) addAll({breakdownToDay(day)});
  }
  if (texts[3]) {
    for (const auto& day : parseTwentySevenDayOutlook(*texts[3])) addAll({outlookToDay(day)});
  }
  if (texts[4]) {
    for (const auto& day : parseFortyFiveDayForecast(*texts[4])) addAll({outlookToDay(day)});
  }
  // Runs last because it only completes days the other products made: a key without a day is
  // skipped, so this text alone gives an empty map. A stored -1 counts as no number and is
  // replaced.
  if (texts[5]) {
    for (const auto& [key, sunspots] : parseEisn(*texts[5])) {
      const auto found = merged.find(key);
      if (found == merged.end()) continue;
      auto& current = found->second.sunspotNumber;
      if (!current || *current == -1) current = sunspots;
    }
  }
  return merged;
}

QCoro::Task<> GeomagneticActivityStore::refreshLiveActivity() {
  // No stamp is set while there is no live day at all, so after a first refresh without data the
  // next call starts another one.
  if (lastLiveRefresh_ && clock_().difference(*lastLiveRefresh_) < base::Duration::hours(1)) co_return;
  // Held here: a refresh answered wholly from the cache ends before
  // runDetached returns and clears liveRefresh_.
  std::shared_ptr<LiveRefresh> refresh = liveRefresh_;
  if (!refresh) {
    // Stored in the member before the fetch starts, so that callers arriving meanwhile find it and
    // fetchLiveProducts can recognise it as its own.
    refresh = liveRefresh_ = std::make_shared<LiveRefresh>();
    platform::runDetached(fetchLiveProducts(refresh));
  }
  co_await refresh->callers.wait();
}

QCoro::Task<> GeomagneticActivityStore::fetchLiveProducts(std::shared_ptr<LiveRefresh> refresh) {
  const std::string gfz = spaceWeatherServiceAddress(kGfzKpBaseUrlKey, kDefaultGfzKpBaseUrl);
  const std::string swpc = spaceWeatherServiceAddress(kSwpcBaseUrlKey, kDefaultSwpcBaseUrl);
  const std::string sidc = spaceWeatherServiceAddress(kSidcBaseUrlKey, kDefaultSidcBaseUrl);
  const std::array<std::string, 6> urls = {
      gfz + "/app/files/Kp_ap_nowcast.txt",        swpc + "/text/daily-geomagnetic-indices.txt",
      swpc + "/text/3-day-forecast.txt",           swpc + "/text/27-day-outlook.txt",
      swpc + "/text/45-day-ap-forecast.txt",       sidc + "/SILSO/DATA/EISN/EISN_current.txt",
  };
  // All six start now; each merges when it arrives.
  std::vector<QCoro::Task<>> fetches;
  // A QCoro task starts running when it is created, so this loop launches the requests; the awaits
  // below only collect their ends, in slot order, without delaying any merge.
  for (std::size_t slot = 0; slot < urls.size(); ++slot) fetches.push_back(fetchLiveSlot(refresh, slot, urls[slot]));
  for (auto& fetch : fetches) co_await fetch;
  if (!liveDays_.empty()) lastLiveRefresh_ = clock_();
  // Releases the callers when neither observed product gave data, for example after six failures.
  refresh->callers.open();
  // After a reset a newer refresh may be stored here, and clearing that one would let a later
  // caller start a duplicate.
  if (liveRefresh_ == refresh) liveRefresh_.reset();
}

QCoro::Task<> GeomagneticActivityStore::fetchLiveSlot(std::shared_ptr<LiveRefresh> refresh, std::size_t slot,
                                                      std::string url) {
  const int currentYear = static_cast<int>(clock_().toLocal().year());
  common::SourceResult<std::string> text =
      co_await fetchActivityText(kLiveSources[slot], std::move(url), base::Duration::hours(1),
                                 [slot, currentYear](const std::string& body) {
                                   return liveTextReads(slot, body, currentYear);
                                 });
  // From here to the end nothing suspends, so two slots that arrive together cannot interleave
  // their merges.
  refresh->texts[slot] = textOrLogged(std::move(text));
  ++refresh->answered;
  // Merged anew from all texts received so far, because priority goes by slot and not by arrival:
  // a nowcast that comes after the 27-day outlook still wins the days they share. The year is read
  // again since the fetch may have run past New Year.
  GeomagneticDayMap merged = mergeLiveProducts(refresh->texts, static_cast<int>(clock_().toLocal().year()));
  // An empty merge keeps the days already held; any other replaces the whole map.
  if (!merged.empty()) {
    liveDays_ = std::move(merged);
    notifyChanged();
  }
  // The callers' wait ends once an observed product gave data.
  if (slot <= 1 && !liveDays_.empty()) refresh->callers.open();
}

QCoro::Task<> GeomagneticActivityStore::ensureArchiveYears(std::set<int> years) {
  // Awaited first because the year limits below depend on it. If it fails, archiveYears_ stays
  // empty and the fallback limits apply.
  co_await loadKpArchiveMeta();
  const base::DateTime now = clock_();
  const int thisYear = static_cast<int>(now.toUtc().year());
  const int lowest = archiveYears_ ? archiveYears_->minYear : 1932;
  const int highest = archiveYears_ ? archiveYears_->maxYear : thisYear;
  std::vector<std::shared_ptr<ActivityLoadGate>> loads;
  for (const int year : years) {
    if (year < lowest || year > highest) continue;
    if (const auto loaded = archiveLoadedAt_.find(year); loaded != archiveLoadedAt_.end()) {
      // With 2024 as this year, a loaded 2020 is skipped for good, while 2024 is skipped 40
      // minutes after its load and loaded again after 60.
      if (year != thisYear || now.difference(loaded->second) < base::Duration::hours(1)) continue;
    }
    // operator[] adds a null entry for a new year, which is filled just below. The local pointer
    // keeps the gate alive even if the load ends and erases its entry before the wait begins.
    std::shared_ptr<ActivityLoadGate> load = archiveLoads_[year];
    if (!load) {
      load = archiveLoads_[year] = std::make_shared<ActivityLoadGate>();
      platform::runDetached(loadArchiveYear(year, load));
    }
    loads.push_back(std::move(load));
  }
  // Waiting starts only after all loads have been started, so the years load side by side.
  for (const auto& load : loads) co_await load->wait();
}

// A failed load leaves archiveYears_ empty and clears archiveYearsLoad_, so the next call asks
// again.
QCoro::Task<> GeomagneticActivityStore::loadKpArchiveMeta() {
  if (archiveYears_) co_return;
  std::shared_ptr<ActivityLoadGate> load = archiveYearsLoad_;
  if (!load) {
    load = archiveYearsLoad_ = std::make_shared<ActivityLoadGate>();
    platform::runDetached(fetchKpArchiveMeta(load));
  }
  co_await load->wait();
}

QCoro::Task<> GeomagneticActivityStore::fetchKpArchiveMeta(std::shared_ptr<ActivityLoadGate> gate) {
  // Without a configured backend the archive's range stays unknown.
  const char* source = "Kp archive range";
  const auto answer = co_await fetchBackendJson(
      source, "/classes/KpArchiveMeta?limit=1&keys=minYear,maxYear,latestDate", base::Duration::hours(6));
  const auto first = firstResult(answer, source);
  if (first) {
    const auto minYear = first->find("minYear");
    const auto maxYear = first->find("maxYear");
    // The bound keeps the casts to int defined, as converting a double outside int's range is
    // undefined behaviour. It also turns away NaN, for which the comparison is false.
    if (minYear != first->end() && maxYear != first->end() && minYear->is_number() && maxYear->is_number() &&
        std::abs(minYear->get<double>()) < 1e6 && std::abs(maxYear->get<double>()) < 1e6) {
      archiveYears_ = KpArchiveYears{static_cast<int>(minYear->get<double>()),
                                     static_cast<int>(maxYear->get<double>())};
    } else {
      logFailure(
          {.kind = common::SourceErrorKind::badReply, .source = source, .detail = "the range holds no years"});
    }
  } else {
    logFailure(first.error());
  }
  // Cleared before the gate opens, so that a waiter that resumes and asks again does not join this
  // finished load.
  if (archiveYearsLoad_ == gate) archiveYearsLoad_.reset();
  gate->open();
}

QCoro::Task<> GeomagneticActivityStore::loadArchiveYear(int year, std::shared_ptr<ActivityLoadGate> gate) {
  const common::SourceResult<std::string> text = co_await fetchArchiveYearText(year);
  if (text) {
    for (auto& day : parseKpArchiveText(*text)) {
      const int key = day.year * 1000 + day.dayOfYear;
      // Overwrites, because a repeated load of this year can bring newer values for days already
      // held.
      archiveDays_.insert_or_assign(key, std::move(day));
    }
    // A failed fetch sets no stamp, so the next ensureArchiveYears asks for the year again.
    archiveLoadedAt_[year] = clock_();
    notifyChanged();
  } else {
    logFailure(text.error());
  }
  if (const auto entry = archiveLoads_.find(year); entry != archiveLoads_.end() && entry->second == gate) {
    archiveLoads_.erase(entry);
  }
  gate->open();
}

// Gets a year's text in two stages: the backend record may carry it inline in "data", which is
// preferred, or else point to a file by URL, which is then fetched.
QCoro::Task<common::SourceResult<std::string>> GeomagneticActivityStore::fetchArchiveYearText(int year) {
  const std::string source = "Kp archive " + std::to_string(year);
  // The JSON filter holds characters that a query string may not carry as they are: {"year":2003}
  // becomes %7B%22year%22%3A2003%7D.
  const std::string where = percentEncoded("{\"year\":" + std::to_string(year) + "}");
  // ensureArchiveYears already holds this year to one load an hour, so its request does not ask
  // for the long cache age of past years.
  const bool thisYear = year == clock_().toUtc().year();
  const auto answer = co_await fetchBackendJson(source, "/classes/KpArchive?where=" + where + "&limit=1&keys=year,file,data",
                                                thisYear ? base::Duration{} : base::Duration::hours(72));
  const auto first = firstResult(answer, source);
  if (!first) co_return first.error();
  if (const auto data = first->find("data"); data != first->end() && data->is_string() && !data->get_ref<const std::string&>().empty()) {
    co_return data->get<std::string>();
  }
  std::string url;
  if (const auto file = first->find("file"); file != first->end() && file->is_object()) {
    if (const auto address = file->find("url"); address != file->end() && address->is_string()) {
      url = address->get<std::string>();
    }
  }
  if (url.empty()) {
    co_return common::SourceError{.kind = common::SourceErrorKind::badReply,
                                  .source = source,
                                  .detail = "the year holds neither data nor a file"};
  }
  // The URL comes from the reply, so it is checked before it is requested. A refusal is caught
  // here because an exception leaving this coroutine would end loadArchiveYear before it opens its
  // gate.
  try {
    common::requireBackendFileDownloadUrl(url);
  } catch (const common::BackendFileHostError& refused) {
    co_return common::SourceError{.kind = common::SourceErrorKind::badReply, .source = source, .detail = refused.what()};
  }
  co_return co_await fetchActivityText(source + " file", std::move(url), base::Duration::days(365),
                                       [](const std::string& body) { return !parseKpArchiveText(body).empty(); });
}

QCoro::Task<> GeomagneticActivityStore::ensureKpRange(SpaceWeatherDate start, SpaceWeatherDate end) {
  const SpaceWeatherDate today = utcDateOf(clock_());
  const SpaceWeatherDate earliest = today.plusDays(-400);
  if (start < earliest) start = earliest;
  if (end > today) end = today;
  // After the cuts, a span wholly in the future or wholly older than 400 days is inverted: today +
  // 2 to today + 5 becomes today + 2 to today.
  if (start > end) co_return;
  // Built from the cut dates, so requests that reduce to the same days share one load. Only an
  // exact match counts: an overlapping span with another start or end is fetched separately.
  const std::string key = std::to_string(dayOfYearKey(start)) + "-" + std::to_string(dayOfYearKey(end));
  if (fetchedRanges_.contains(key)) co_return;
  std::shared_ptr<ActivityLoadGate> load = rangeLoads_[key];
  if (!load) {
    load = rangeLoads_[key] = std::make_shared<ActivityLoadGate>();
    platform::runDetached(fetchKpRange(start, end, key, load));
  }
  co_await load->wait();
}

// Runs detached from its caller, so it takes its arguments by value and keeps them in its own
// frame.
QCoro::Task<> GeomagneticActivityStore::fetchKpRange(SpaceWeatherDate start, SpaceWeatherDate end, std::string key,
                                                     std::shared_ptr<ActivityLoadGate> gate) {
  const std::string base = spaceWeatherServiceAddress(kGfzKpBaseUrlKey, kDefaultGfzKpBaseUrl);
  const base::DateTime first = base::DateTime::fromMillisecondsSinceEpoch(start.millisecondsSinceEpoch(), true);
  // Kp has eight three-hour slots a day, and the last begins at 21:00; adding 21 hours to the end
  // day's midnight includes all of that day.
  const base::DateTime lastSlot =
      base::DateTime::fromMillisecondsSinceEpoch(end.millisecondsSinceEpoch() + 21 * 3'600'000LL, true);
  const std::string query = "/app/json/?start=" + gfzHourStamp(first) + "&end=" + gfzHourStamp(lastSlot) + "&index=";
  // The three series are asked at once.
  const auto series = [](const char* name) {
    // Capturing the bare pointer is enough, since the names passed in are string literals, which
    // live as long as the program.
    return [name](const std::string& body) { return gfzSeriesReads(body, name); };
  };
  auto kpTask = fetchActivityText("GFZ Kp series", base + query + "Kp", base::Duration::hours(6), series("Kp"));
  auto apTask = fetchActivityText("GFZ ap series", base + query + "ap", base::Duration::hours(6), series("ap"));
  auto snTask = fetchActivityText("GFZ sunspot series", base + query + "SN", base::Duration::hours(6), series("SN"));
  const std::optional<std::string> kp = textOrLogged(co_await kpTask);
  const std::optional<std::string> ap = textOrLogged(co_await apTask);
  const std::optional<std::string> sn = textOrLogged(co_await snTask);
  // Only Kp is required: ap and SN may be missing and are then passed on as empty. Without Kp the
  // key is not recorded, so the span can be asked for again.
  if (kp) {
    for (auto& day : buildGfzRangeDays(kp, ap, sn)) {
      const int dayKey = day.year * 1000 + day.dayOfYear;
      rangeDays_.insert_or_assign(dayKey, std::move(day));
    }
    fetchedRanges_.insert(key);
    notifyChanged();
  }
  // The entry may be gone or belong to a newer load after a reset, hence the comparison with this
  // load's gate.
  if (const auto entry = rangeLoads_.find(key); entry != rangeLoads_.end() && entry->second == gate) {
    rangeLoads_.erase(entry);
  }
  gate->open();
}

}  // namespace orvane::weather
