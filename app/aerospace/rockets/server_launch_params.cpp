/*
 * Fetches the rows of four backend classes for a set of launches, reads them and merges them into
 * the trajectory store's tables. refreshServerLaunchParams() does one such batch;
 * ensureServerLaunchParams() puts a 60 s throttle and a shared request in front of it, so callers
 * asking for the same launch at once cause a single refresh. The state lives in function-local
 * static maps keyed by launch id: the last refresh, the last attempt and the running requests with
 * their waiters. The maps take no lock, so the code relies on its callers sharing one thread.
 */
#include "aerospace/rockets/server_launch_params.h"

#include <QByteArray>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <memory>
#include <set>

#include "aerospace/rockets/core/server_launch_records.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/backend/backend_settings.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

// Escapes everything but letters, digits and "-._~", so the JSON quotes and braces and the commas
// of a key list survive in a query string: "launchId,name" becomes "launchId%2Cname".
std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : ",") + part;
  return out;
}

// An empty function means the real clock is used.
std::function<base::DateTime()>& testClock() {
  static std::function<base::DateTime()> clock;
  return clock;
}

// Used by the throttle only: refreshServerLaunchParams() reads the real clock for its batch times,
// so a test clock does not move those.
base::DateTime nowUtc() { return testClock() ? testClock()().toUtc() : base::DateTime::now().toUtc(); }

// Written whenever an on-demand request ends, even by timeout, which keeps a silent backend from
// being asked again at once.
std::map<std::string, base::DateTime>& lastEnsureAttempt() {
  static std::map<std::string, base::DateTime> table;
  return table;
}

// The callers waiting on the running on-demand refresh of a launch.
using EnsureWaiters = std::vector<platform::Completer<void>>;
// An entry exists while the request of that launch runs. The list is shared, so runEnsureRequest()
// can still reach the waiters after it has erased the entry.
std::map<std::string, std::shared_ptr<EnsureWaiters>>& ensureInFlight() {
  static std::map<std::string, std::shared_ptr<EnsureWaiters>> table;
  return table;
}

// The limit itself is outside the window: asked at 12:00:00, a launch counts as recent at 12:00:59
// and no longer at 12:01:00. An unknown id is never recent.
bool recentlyAsked(const std::map<std::string, base::DateTime>& table, const std::string& launchId,
                   const base::DateTime& now) {
  const auto found = table.find(launchId);
  if (found == table.end()) return false;
  const base::DateTime limit = found->second.add(base::Duration::seconds(kEnsureThrottle.count()));
  return now.isBefore(limit);
}

// The one request of a launch: the refresh with its wait limit, then the
// attempt is recorded and every waiter released.
QCoro::Task<> runEnsureRequest(std::string launchId, std::shared_ptr<EnsureWaiters> waiters) {
  try {
    // Only the timeout is caught here, as the refresh logs its own standard exceptions and returns
    // normally.
    co_await platform::withTimeout(refreshServerLaunchParams({launchId}, true), kEnsureWaitLimit);
  } catch (const platform::TimeoutError&) {
    // The refresh runs on and applies what it gets; the callers go on without it.
    platform::logLine("ensureServerLaunchParams: no answer within 4 s for " + launchId);
  }
  // The attempt is recorded and the entry erased before the waiters are released: one that asks
  // again on resuming then meets the throttle, not a request that has already ended.
  lastEnsureAttempt()[launchId] = nowUtc();
  ensureInFlight().erase(launchId);
  for (const auto& waiter : *waiters) waiter.complete();
}

}  // namespace

std::map<std::string, base::DateTime>& lastServerRefresh() {
  static std::map<std::string, base::DateTime> table;
  return table;
}

QCoro::Task<> ensureServerLaunchParams(std::string launchId) {
  const base::DateTime now = nowUtc();
  // The first table also covers refreshes started elsewhere, such as after publishing a track; the
  // second covers on-demand requests that brought no complete batch.
  if (recentlyAsked(lastServerRefresh(), launchId, now) || recentlyAsked(lastEnsureAttempt(), launchId, now)) {
    co_return;
  }
  platform::Completer<void> done;
  if (const auto running = ensureInFlight().find(launchId); running != ensureInFlight().end()) {
    running->second->push_back(done);
  } else {
    // The entry must be in the map before the request starts. With no backend configured the
    // refresh has nothing to wait for, and an erase that ran before the insert would leave an
    // entry on which later callers wait forever.
    auto waiters = std::make_shared<EnsureWaiters>(EnsureWaiters{done});
    ensureInFlight()[launchId] = waiters;
    platform::runDetached(runEnsureRequest(launchId, waiters));
  }
  co_await done;
}

bool ensureServerLaunchParamsInFlight(const std::string& launchId) { return ensureInFlight().contains(launchId); }

void setServerLaunchParamsClockForTesting(std::function<base::DateTime()> clock) { testClock() = std::move(clock); }

void resetServerLaunchParamsForTesting() {
  lastServerRefresh().clear();
  lastEnsureAttempt().clear();
}

QCoro::Task<common::CachedTextResult> queryLaunchClassRows(std::string className, std::vector<std::string> keys,
                                                           std::string order, int limit,
                                                           std::vector<std::string> sortedIds, bool force,
                                                           std::function<bool(const std::string&)> reads,
                                                           platform::HttpCancelToken cancel) {
  // The doubled braces make nlohmann build objects instead of arrays: ids A and B give
  // {"launchId":{"$in":["A","B"]}}. Sorted ids give the same URL for the same launches, whatever
  // order the caller named them in.
  const nlohmann::json where = {{"launchId", {{"$in", sortedIds}}}};
  const std::string url = common::backendBaseUrl() + "/classes/" + className + "?where=" + encoded(where.dump()) +
                          "&keys=" + encoded(joined(keys)) + "&order=" + encoded(order) +
                          "&limit=" + std::to_string(limit);
  // The 10 s limit is longer than the 4 s an on-demand caller waits, so a slow answer can still
  // reach the store after that caller has gone on.
  common::CachedFetchOptions options{.headers = common::backendKeyHeaders(),
                                     .maxAge = force ? base::Duration() : base::Duration::minutes(30),
                                     .timeout = std::chrono::milliseconds(10000),
                                     .accepts = std::move(reads),
                                     .cancelToken = std::move(cancel)};
  co_return co_await common::fetchCachedText(url, kRocketCacheKind, std::move(options));
}

QCoro::Task<> refreshServerLaunchParams(std::vector<std::string> launchIds, bool force,
                                        platform::HttpCancelToken cancel) {
  try {
    // The set drops duplicates and sorts: "b", "a", "b" becomes "a", "b", and n is 2.
    const std::set<std::string> idSet(launchIds.begin(), launchIds.end());
    // Without a configured backend there is nothing to ask.
    if (idSet.empty() || common::backendBaseUrl().empty()) co_return;
    const std::vector<std::string> ids(idSet.begin(), idSet.end());
    const int n = static_cast<int>(ids.size());
    // A QCoro task starts running when it is called, so these four queries overlap; awaiting each
    // one here would add up their waiting times. The row limits grow with the launches: 3 ids
    // allow 6 rows here and 60 zones.
    auto paramsQuery = queryLaunchClassRows(
        "RocketLaunchParams",
        {"updatedAt", "launchId", "name", "net", "padLat", "padLng", "sepS", "az", "inc", "insertionKm", "ascentMidS",
         "ascentWidthS", "climbKm", "flightS", "flightSequence", "trajectoryModel", "nativeAscent", "boosterApogeeKm",
         "boosterApogeeS", "boosterLandS", "boosterDownrangeKm", "track", "boosterTrack"},
        "updatedAt", 2 * n, ids, force,
        [](const std::string& body) { return readLaunchParamsResults(body).has_value(); }, cancel);
    auto zonesQuery = queryLaunchClassRows(
        "RocketNotamZone", {"launchId", "notamId", "kind", "from", "to", "ring"}, "notamId", 20 * n, ids, force,
        [](const std::string& body) { return readNotamZoneResults(body).has_value(); }, cancel);
    auto snapshotsQuery = queryLaunchClassRows(
        "RocketNotamAutoSnapshot", {"launchId", "source", "generatedAt", "expiresAt", "params", "zones"}, "updatedAt",
        2 * n, ids, force, [](const std::string& body) {
          return readNotamSnapshotResults(body, base::DateTime::now().toUtc()).has_value();
        }, cancel);
    auto profilesQuery = queryLaunchClassRows(
        "RocketProvisionalProfile",
        {"launchId", "version", "enabled", "launchDate", "sourceUrl", "sourceCommit", "sourceSha256", "inclinationDeg",
         "ascentEndS", "track", "manualBaseline", "licenseText"},
        "updatedAt", 2 * n, ids, force,
        [](const std::string& body) { return readProvisionalProfileResults(body).has_value(); }, cancel);
    // All four are in flight before the first wait.
    const common::CachedTextResult params = co_await std::move(paramsQuery);
    const common::CachedTextResult zones = co_await std::move(zonesQuery);
    const common::CachedTextResult snapshots = co_await std::move(snapshotsQuery);
    const common::CachedTextResult profiles = co_await std::move(profilesQuery);
    // Cached rows standing in for cancelled requests are no news.
    if (cancel.cancelled()) co_return;

    // Taken after the waits, so snapshots are read against the time at which they are merged.
    const base::DateTime now = base::DateTime::now().toUtc();
    ServerLaunchBatch batch;
    batch.params = readLaunchParamsResults(params.body);
    batch.zones = readNotamZoneResults(zones.body);
    // Classes depend on each other: profiles count only with readable params, snapshots only with
    // readable params and zones. If the zones body is unreadable, params and profiles still go in
    // while zones and snapshots stay unset.
    if (batch.params) batch.profiles = readProvisionalProfileResults(profiles.body);
    if (batch.params && batch.zones) batch.snapshots = readNotamSnapshotResults(snapshots.body, now);
    if (!batch.params && !batch.zones && !batch.profiles && !batch.snapshots) co_return;
    batch.batchTime = now;
    // A batch is as old as its oldest answer: three answers fetched at 12:00 and one cached at
    // 11:40 give 11:40. An answer without a fetch time counts as now.
    for (const auto* result : {&params, &zones, &snapshots, &profiles}) {
      const base::DateTime at = result->fetchedAt.value_or(now).toUtc();
      if (at.isBefore(batch.batchTime)) batch.batchTime = at;
    }
    RocketTrajectoryStore& store = RocketTrajectoryStore::instance();
    // The tables are read here, after the last wait, so changes made to them during the requests
    // are part of the merge. idSet also names the launches for which no row came back.
    store.replaceServerTables(mergeServerBatch(store.tables(), lastServerRefresh(), idSet, batch));
  } catch (const std::exception& error) {
    platform::logLine(std::string("refreshServerLaunchParams failed: ") + error.what());
  }
}

}  // namespace orvane::aerospace
