/*
 * Loads the user's markers inside a geographic box and turns the stored rows into marker entries.
 * With a database path, a background worker opens its own store, runs the query and closes the
 * store again. If that fails, or the store has no path, the same query runs on the caller's store.
 */
#include "user_data/markers/local_marker_box_query.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_opening.h"

namespace orvane::user_data {
namespace {

// The worker's answer: the failure is caught there so that only text crosses back.
struct WorkerAnswer {
  LocalMarkerBoxResult result;
  // Set only when the query failed; the result is then left at its defaults.
  std::optional<std::string> error;
};

}  // namespace

LocalMarkerBoxResult queryLocalMarkersInBox(UserDataStore& store, const LocalMarkerBoxQuery& query) {
  LocalMarkerBoxResult result;
  const std::vector<UserDataItem> items =
      queryUserDataItemsInBox(store, query.limit, query.north, query.east, query.south, query.west);
  // Counts the rows read before conversion, so it can exceed the number of markers: rows that give
  // no entry are skipped below.
  result.rows = static_cast<int>(items.size());
  for (const UserDataItem& item : items) {
    const common::StoredMarkerRow row{
        .sid = item.sid,
        .data = item.data,
        .title = item.title.value_or(std::string()),
        .iconId = item.iconId ? std::optional<int>(static_cast<int>(*item.iconId)) : std::nullopt,
        .lat = item.lat,
        .lng = item.lng};
    if (std::optional<common::UserMarkerEntry> entry = common::userMarkerEntryFromItem(row)) {
      result.markers.push_back(std::move(*entry));
    }
  }
  return result;
}

LocalMarkerBoxResult runLocalMarkerBoxQuery(const LocalMarkerBoxQuery& query) {
  if (!query.databasePath) throw std::invalid_argument("the local-marker box query has no database file");
  UserDataStore store = openWorkerUserDataStore(*query.databasePath);
  try {
    LocalMarkerBoxResult result = queryLocalMarkersInBox(store, query);
    closeUserDataStore(store);
    return result;
  } catch (...) {
    // The worker's store is closed on failure as well as on success, and the original exception
    // then goes on to the caller.
    closeUserDataStore(store);
    throw;
  }
}

QCoro::Task<LocalMarkerBoxResult> loadLocalMarkersInBox(UserDataStore& store, common::GeoBox box) {
  const LocalMarkerBoxQuery query{
      .databasePath = store.path(), .south = box.south, .north = box.north, .west = box.west, .east = box.east};
  if (query.databasePath) {
    // The worker gets a copy of the query and no reference to the caller's store.
    QCoro::Task<WorkerAnswer> running = platform::runInBackground([query]() -> WorkerAnswer {
      try {
        return {runLocalMarkerBoxQuery(query), std::nullopt};
      } catch (...) {
        return {{}, platform::describeError(std::current_exception())};
      }
    });
    WorkerAnswer answer = co_await std::move(running);
    if (!answer.error) co_return std::move(answer.result);
    platform::logLine("[markers] local-marker box isolate failed \u2014 " + *answer.error);
  }
  // The store is held by reference across the wait above, so it must outlive this task. An
  // exception from this query reaches the awaiting caller.
  co_return queryLocalMarkersInBox(store, query);
}

}  // namespace orvane::user_data
