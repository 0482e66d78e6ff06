#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/markers/user_marker_items.h"

namespace orvane::user_data {

class UserDataStore;

// The read of the user's markers inside a map box, made by a short-lived
// background worker on its own connection so that a large store does not
// hold up the map. Both records hold plain values only: they cross the
// worker boundary.

inline constexpr int kLocalMarkerBoxLimit = 3000;

struct LocalMarkerBoxQuery {
  // The store's file; none for a store without one (the query then runs on
  // the main connection).
  std::optional<std::filesystem::path> databasePath{};
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;
  int limit = kLocalMarkerBoxLimit;
};

struct LocalMarkerBoxResult {
  std::vector<common::UserMarkerEntry> markers{};
  // The rows the query returned, unreadable ones included: above limit - 1
  // the box holds more markers than were read.
  int rows = 0;
};

// The not-deleted markers with south <= lat <= north and west <= lng <= east,
// most recently changed first, at most the query's limit, read into marker
// entries (rows that give none are dropped). Store errors propagate.
LocalMarkerBoxResult queryLocalMarkersInBox(UserDataStore& store, const LocalMarkerBoxQuery& query);

// The worker's job: opens its own connection to the query's file (busy
// time-out 2000 ms), queries and closes the connection, also when the query
// failed; the failure is passed on.
LocalMarkerBoxResult runLocalMarkerBoxQuery(const LocalMarkerBoxQuery& query);

// What the marker layer reads for a box: the worker's answer; when the
// worker fails (logged "[markers] local-marker box isolate failed — " and the
// error) or the store has no file, the same query on the main connection.
QCoro::Task<LocalMarkerBoxResult> loadLocalMarkersInBox(UserDataStore& store, common::GeoBox box);

}  // namespace orvane::user_data
