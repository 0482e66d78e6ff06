#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "geodata/points_of_interest/osm_poi_cache_store.h"

namespace orvane::geodata {

// The table "resolved_geometry" (key TEXT PRIMARY KEY, blob BLOB, updatedAt
// INTEGER) of the model geometry store: the placed meshes of the viewfinder's
// models (their stored byte form) under their geometry keys, updatedAt in
// milliseconds since 1970 UTC. Rows are never deleted. The table is made by
// the first write; reads before it answer as for a missing row.

// Whether a row holds the key ("SELECT 1 ... LIMIT 1" on the store's own
// connection); false without one or when the query fails. UI thread.
bool hasResolvedGeometry(OsmPoiCacheStore& store, const std::string& key);

// The blob stored under the key, on the store's own connection; none without
// a row or when the query fails. UI thread.
std::optional<std::string> readResolvedGeometry(OsmPoiCacheStore& store, const std::string& key);

// One write attempt with a connection of its own ("PRAGMA busy_timeout=15000;"),
// closed also when a step fails: "INSERT OR REPLACE" of the key, the bytes (as
// a blob) and `updatedAtMs`. Throws the SQLite::Exception of a failed step.
// Any thread.
void insertResolvedGeometryRow(const std::filesystem::path& path, const std::string& key, const std::string& bytes,
                               std::int64_t updatedAtMs);

// How writeResolvedGeometry makes an attempt and waits between attempts;
// tests replace them to script errors and to see the waits without waiting.
struct ResolvedGeometryWriteSteps {
  // One attempt: by default insertResolvedGeometryRow, stamped now, in a
  // short-lived background worker.
  std::function<QCoro::Task<>(std::filesystem::path, std::string, std::string)> attempt;
  // By default platform::delay.
  std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
};

// Writes the row in up to three attempts, each in a new background worker:
// an error whose text has "SQLITE_BUSY" or "database is locked" is retried
// after (attempt + 1) × 100 ms; another error, or the third busy one, fails
// the task with that error. Completes when the row is written.
QCoro::Task<> writeResolvedGeometry(std::filesystem::path path, std::string key, std::string bytes,
                                    ResolvedGeometryWriteSteps steps = {});

// Queues the row's write after the store's earlier ones: the writes of one
// store run one at a time, in the order queued; a failed one is logged
// "[building-cache] resolved geometry write failed: " with the error, and the
// queue goes on. UI thread; returns at once.
void queueResolvedGeometryWrite(OsmPoiCacheStore& store, std::string key, std::string bytes);

// Completes when the store's write queue has no write queued or running.
QCoro::Task<> resolvedGeometryWritesSettled(const OsmPoiCacheStore& store);

}  // namespace orvane::geodata
