/*
 * Keeps blobs by key in a SQLite table and runs the writes to each store file one after another.
 * Reads use the store's own connection and answer a failed query like a missing row. A queued
 * write goes into the WriteQueue of its path, where one detached drain takes the entries in order
 * and hands each to the retrying writer. The queues are shared static state without a lock, so
 * queueing, draining and waiting for them to settle must stay on one thread.
 */
#include "geodata/points_of_interest/resolved_geometry_table.h"

#include <deque>
#include <map>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS resolved_geometry (key TEXT PRIMARY KEY, blob BLOB, updatedAt INTEGER);";
// Counts the first try too: a busy store is waited for twice, 100 ms and then 200 ms, before the
// third failure goes to the caller.
constexpr int kAttempts = 3;

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool isBusyError(const std::string& text) {
  return text.find("SQLITE_BUSY") != std::string::npos || text.find("database is locked") != std::string::npos;
}

QCoro::Task<> attemptInBackground(std::filesystem::path path, std::string key, std::string bytes) {
  // The closure owns its data, and the time is taken as the attempt runs, so a row held up by the
  // queue or a retry carries the later time.
  co_await platform::runInBackground([path = std::move(path), key = std::move(key), bytes = std::move(bytes)] {
    insertResolvedGeometryRow(path, key, bytes, nowMs());
  });
}

struct PendingWrite {
  std::string key;
  std::string bytes;
};

// One queue per store file: what waits, whether a write runs, and who waits
// for the queue to empty.
struct WriteQueue {
  std::deque<PendingWrite> pending;
  bool running = false;
  std::vector<platform::Completer<void>> settledWaiters;
};

std::map<std::filesystem::path, WriteQueue>& writeQueues() {
  static std::map<std::filesystem::path, WriteQueue> queues;
  return queues;
}

QCoro::Task<> drainWriteQueue(std::filesystem::path path) {
  // std::map keeps its elements in place, so the reference outlives the waits.
  WriteQueue& queue = writeQueues()[path];
  while (!queue.pending.empty()) {
    // Taken out before the wait: the deque may grow while the write is suspended, and the loop
    // then finds the new entries without a second drain.
    PendingWrite write = std::move(queue.pending.front());
    queue.pending.pop_front();
    try {
      co_await writeResolvedGeometry(path, std::move(write.key), std::move(write.bytes));
    } catch (const std::exception& error) {
      platform::logLine(std::string("[building-cache] resolved geometry write failed: ") + error.what());
    }
  }
  // Cleared before the waiters complete, and the waiters are moved out first, so one that queues
  // another write on resuming starts a fresh drain and cannot disturb the list being walked.
  queue.running = false;
  std::vector<platform::Completer<void>> waiters = std::move(queue.settledWaiters);
  queue.settledWaiters.clear();
  for (const auto& waiter : waiters) waiter.complete();
}

}  // namespace

bool hasResolvedGeometry(OsmPoiCacheStore& store, const std::string& key) {
  try {
    SQLite::Statement query(store.connection(), "SELECT 1 FROM resolved_geometry WHERE key = ? LIMIT 1;");
    query.bind(1, key);
    return query.executeStep();
  } catch (const SQLite::Exception&) {
    // A missing table (nothing written yet) or a failed read: as no row.
    return false;
  }
}

std::optional<std::string> readResolvedGeometry(OsmPoiCacheStore& store, const std::string& key) {
  try {
    SQLite::Statement query(store.connection(), "SELECT blob FROM resolved_geometry WHERE key = ?;");
    query.bind(1, key);
    if (!query.executeStep()) return std::nullopt;
    const SQLite::Column blob = query.getColumn(0);
    if (blob.isNull()) return std::nullopt;
    return std::string(static_cast<const char*>(blob.getBlob()), static_cast<std::size_t>(blob.getBytes()));
  } catch (const SQLite::Exception&) {
    // Counted as a miss by the caller, which resolves the mesh again.
    return std::nullopt;
  }
}

// The file must exist already, because it is opened without the create flag; only the table is
// made on demand.
void insertResolvedGeometryRow(const std::filesystem::path& path, const std::string& key, const std::string& bytes,
                               std::int64_t updatedAtMs) {
  // The connection closes when it goes out of scope, also after a failure.
  SQLite::Database connection(path.string(), SQLite::OPEN_READWRITE);
  // Set first, so that the table creation and the insert each wait up to 15 s for another
  // connection's lock before they report busy.
  connection.exec("PRAGMA busy_timeout=15000;");
  connection.exec(kCreateTable);
  SQLite::Statement insert(connection,
                           "INSERT OR REPLACE INTO resolved_geometry (key, blob, updatedAt) VALUES (?, ?, ?);");
  insert.bind(1, key);
  insert.bind(2, static_cast<const void*>(bytes.data()), static_cast<int>(bytes.size()));
  insert.bind(3, updatedAtMs);
  insert.exec();
}

QCoro::Task<> writeResolvedGeometry(std::filesystem::path path, std::string key, std::string bytes,
                                    ResolvedGeometryWriteSteps steps) {
  if (!steps.attempt) steps.attempt = attemptInBackground;
  if (!steps.wait) steps.wait = [](std::chrono::milliseconds duration) { return platform::delay(duration); };
  for (int attempt = 0;; ++attempt) {
    std::exception_ptr failure;
    std::string text;
    try {
      co_await steps.attempt(path, key, bytes);
      co_return;
    } catch (const std::exception& error) {
      failure = std::current_exception();
      text = error.what();
    }
    // Decided outside the handler because co_await is not allowed in a catch block; the exception
    // pointer carries the original error here.
    if (!isBusyError(text) || attempt == kAttempts - 1) std::rethrow_exception(failure);
    co_await steps.wait(std::chrono::milliseconds((attempt + 1) * 100));
  }
}

void queueResolvedGeometryWrite(OsmPoiCacheStore& store, std::string key, std::string bytes) {
  WriteQueue& queue = writeQueues()[store.path()];
  queue.pending.push_back({std::move(key), std::move(bytes)});
  if (queue.running) return;
  // Set before the drain starts, since a QCoro task runs at once up to its first suspension and
  // the flag must already hold off a second drain.
  queue.running = true;
  platform::runDetached(drainWriteQueue(store.path()));
}

QCoro::Task<> resolvedGeometryWritesSettled(const OsmPoiCacheStore& store) {
  WriteQueue& queue = writeQueues()[store.path()];
  if (!queue.running) co_return;
  platform::Completer<void> settled;
  queue.settledWaiters.push_back(settled);
  co_await settled;
}

}  // namespace orvane::geodata
