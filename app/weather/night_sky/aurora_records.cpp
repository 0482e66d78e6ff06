/*
 * Fetches aurora grids and keeps one for display. refreshAuroraGrid picks the archive or the live
 * feed by how far the requested time lies from now. The archive path finds a row, resolves its
 * "json" field to a document and parses that; the live path parses the feed's reply directly. The
 * result lands in one process-wide state which the getters expose by reference, and a revision
 * counter tells listeners about it. That state has no lock, so everything here belongs on one
 * thread.
 */
#include "weather/night_sky/aurora_records.h"

#include <chrono>
#include <cstdlib>
#include <exception>

#include "common/backend/backend_file_download.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "weather/night_sky/core/night_sky_tiles.h"
#include "weather/night_sky/sky_record_requests.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::weather {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kArchiveTimeout = 20s;
constexpr std::chrono::milliseconds kLiveTimeout = 25s;
constexpr std::int64_t kLiveReuseMicros = 15LL * 60 * 1'000'000;
constexpr std::int64_t kArchiveDistanceMicros = 45LL * 60 * 1'000'000;

// `grid` and `key` change together. `liveGrid` is a separate cache, so storing an archived grid
// for display does not discard the last live one.
struct AuroraState {
  std::optional<AuroraGrid> grid;
  std::string key;
  bool loading = false;
  std::optional<AuroraGrid> liveGrid;
  std::optional<base::DateTime> liveFetchedAt;
};

AuroraState& state() {
  static AuroraState value;
  return value;
}

// Drops one trailing slash because the path appended later begins with one. A missing preference
// gives empty text, on which the live fetch stops.
std::string spaceWeatherHost() {
  std::string host = platform::Preferences::instance().getString(kSpaceWeatherHostKey).value_or("");
  if (host.ends_with('/')) host.pop_back();
  return host;
}

}  // namespace

// The row is taken by value so that the coroutine's own frame holds it while the download is
// suspended.
QCoro::Task<std::optional<nlohmann::json>> auroraRecordDocument(common::BackendJson row) {
  const std::string source = "backend record " + row.value("objectId", std::string("?"));
  const auto field = row.find("json");
  if (field == row.end()) co_return std::nullopt;
  if (field->is_string()) co_return decodeAuroraDocument(field->get<std::string>(), source);
  if (!field->is_object()) co_return std::nullopt;
  // An object not marked as a file is already the document and is copied out as it is.
  if (field->value("__type", std::string()) != "File") co_return nlohmann::json(*field);
  const auto url = field->find("url");
  if (url == field->end() || !url->is_string() || url->get<std::string>().empty()) co_return std::nullopt;
  const std::string address = url->get<std::string>();
  const platform::HttpResponse response = co_await common::downloadBackendFile({}, address, kArchiveTimeout);
  if (response.status != 200) co_return std::nullopt;
  co_return decodeAuroraDocument(response.body, address);
}

const std::optional<AuroraGrid>& loadedAuroraGrid() { return state().grid; }
const std::string& loadedAuroraTimeKey() { return state().key; }
bool auroraGridLoading() { return state().loading; }

platform::ValueNotifier<int>& auroraGridRevision() {
  // Never deleted, so the notifier stays valid for listeners that go away during program exit.
  static auto* revision = new platform::ValueNotifier<int>(0);
  return *revision;
}

QCoro::Task<> refreshAuroraGrid(base::DateTime time) {
  AuroraState& aurora = state();
  const base::DateTime now = base::DateTime::now();
  const std::string key = auroraDataKey(time.millisecondsSinceEpoch(), now.microsecondsSinceEpoch());
  // A call made while a load runs returns at once, even for another time; it is not queued.
  if ((key == aurora.key && aurora.grid) || aurora.loading) co_return;
  // Set before the first co_await, so that a second call arriving during the suspension sees it.
  aurora.loading = true;
  try {
    // The distance counts both ways: a time 50 minutes ahead goes to the archive just like one 50
    // minutes ago.
    const bool archived =
        std::llabs(now.microsecondsSinceEpoch() - time.microsecondsSinceEpoch()) >= kArchiveDistanceMicros;
    std::optional<AuroraGrid> grid;
    if (archived) {
      grid = co_await fetchAuroraGridAt(time);
    } else {
      grid = co_await fetchLiveAuroraGrid();
    }
    // Without a grid the old one keeps its old key, so the next call for this time tries again.
    if (grid) {
      aurora.grid = std::move(grid);
      aurora.key = key;
      // Raised last, so that listeners already read the new grid and key.
      auroraGridRevision().setValue(auroraGridRevision().value() + 1);
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[aurora] loading the grid for ") + key + " failed: " + error.what());
  }
  // Reached after success, an empty result and a caught exception alike; a flag left set would
  // make later refreshes return early.
  aurora.loading = false;
}

QCoro::Task<std::optional<common::BackendJson>> queryAuroraRecord(base::DateTime time, bool before) {
  // Without a backend there is no archive to ask.
  if (common::backendBaseUrl().empty()) co_return std::nullopt;
  const common::BackendJson where = backendDateCondition("updatedAt", before ? "$lte" : "$gte", time);
  // The sort direction follows the comparison so that a limit of 1 yields the closest row. With
  // rows at 10:00, 10:20 and 10:40 and a time of 10:30, `before` gives 10:20 and otherwise 10:40.
  const std::string url = common::backendClassQueryUrl("Aurora", {{"where", where.dump()},
                                                          {"order", before ? "-updatedAt" : "updatedAt"},
                                                          {"keys", "updatedAt,json"},
                                                          {"limit", "1"}});
  const platform::HttpResponse response =
      co_await platform::HttpClient{}.get(url, common::backendAuthHeaders(), kArchiveTimeout);
  if (response.status != 200) co_return std::nullopt;
  const nlohmann::json reply = decodeAuroraDocument(response.body, "the backend's aurora archive");
  // A reply that is not an object takes the end iterator, so the next check covers both cases.
  const auto results = reply.is_object() ? reply.find("results") : reply.end();
  if (results == reply.end() || !results->is_array() || results->empty() || !results->front().is_object()) {
    co_return std::nullopt;
  }
  co_return common::BackendJson(results->front());
}

QCoro::Task<std::optional<AuroraGrid>> fetchAuroraGridAt(base::DateTime time) {
  // An earlier record wins even when a later one is closer: for 10:30, a row from 09:00 is
  // preferred to one from 10:31.
  std::optional<common::BackendJson> row = co_await queryAuroraRecord(time, true);
  if (!row) row = co_await queryAuroraRecord(time, false);
  if (!row) co_return std::nullopt;
  const std::optional<nlohmann::json> document = co_await auroraRecordDocument(*row);
  if (!document) co_return std::nullopt;
  co_return parseOvationGrid(*document);
}

QCoro::Task<std::optional<AuroraGrid>> fetchLiveAuroraGrid() {
  AuroraState& aurora = state();
  const base::DateTime now = base::DateTime::now();
  if (aurora.liveGrid && aurora.liveFetchedAt &&
      now.microsecondsSinceEpoch() - aurora.liveFetchedAt->microsecondsSinceEpoch() < kLiveReuseMicros) {
    co_return std::optional<AuroraGrid>(aurora.liveGrid);  // a copy: the task would move the kept grid out
  }
  const std::string host = spaceWeatherHost();
  if (host.empty()) co_return std::nullopt;
  const std::string url = host + "/json/ovation_aurora_latest.json";
  const platform::HttpResponse response = co_await platform::HttpClient{}.get(url, {}, kLiveTimeout);
  if (response.status != 200) co_return std::nullopt;
  std::optional<AuroraGrid> grid = parseOvationGrid(decodeAuroraDocument(response.body, url));
  if (grid) {
    aurora.liveGrid = grid;
    // Taken after the download, so the 15 minutes run from the arrival of the grid, not from the
    // request.
    aurora.liveFetchedAt = base::DateTime::now();
  }
  co_return grid;
}

void forgetAuroraStateForTesting() { state() = AuroraState{}; }

}  // namespace orvane::weather
