/*
 * Loads the bundled aircraft type table in the background and answers lookups from it. A caller of
 * loadAircraftTypeDatabase queues a waiter, and the first one also starts runLoad, which stores
 * the parsed table, marks it loaded and then completes the queued waiters. The lookups do not
 * wait: before the load ends they see an empty table and give their fallbacks.
 */
#include "aerospace/aircraft/aircraft_type_database.h"

#include <QFile>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

struct LoadedTable {
  AircraftTypeTable table;
  bool whole = false;
};

// An asset that cannot be opened gives an empty table with `whole` false, so runLoad reports it
// just like a damaged one.
LoadedTable readAsset(const std::string& path) {
  LoadedTable loaded;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return loaded;
  const QByteArray bytes = file.readAll();
  loaded.whole = readAircraftTypeTable(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                       loaded.table);
  return loaded;
}

}  // namespace

AircraftTypeDatabase& AircraftTypeDatabase::instance() {
  static AircraftTypeDatabase database;
  return database;
}

const AircraftTypeEntry* AircraftTypeDatabase::entry(std::string_view typeCode) const {
  const auto found = table_.find(typeCode);
  return found == table_.end() ? nullptr : &found->second;
}

QCoro::Task<> AircraftTypeDatabase::runLoad(AircraftTypeDatabase* database) {
  LoadedTable loaded;
  try {
    // The lambda owns a copy of the path, so the background work touches no member of the
    // database. If it throws, `loaded` stays empty and the load still runs to its end, releasing
    // the waiters.
    loaded = co_await platform::runInBackground([path = database->assetPath_] { return readAsset(path); });
  } catch (const std::exception& error) {
    platform::logLine(std::string("Aircraft type table not read: ") + error.what());
  }
  // The table is part of the bundle: a damaged one leaves the icon and size
  // fallbacks in place, which the user sees; the log says why.
  if (!loaded.whole) platform::logLine("Aircraft type table incomplete: " + database->assetPath_);
  database->table_ = std::move(loaded.table);
  database->loaded_ = true;
  // The list is emptied before the loop, so a waiter that resumes and calls the loader again
  // cannot change the vector being walked.
  for (const auto& waiter : std::exchange(database->waiters_, {})) waiter.complete();
}

QCoro::Task<> loadAircraftTypeDatabase(AircraftTypeDatabase& database) {
  if (database.loaded_) co_return;
  platform::Completer<void> waiter;
  database.waiters_.push_back(waiter);
  // The waiter is queued first because the load may end before runDetached returns; the wait below
  // is then skipped.
  if (database.loadsStarted_ == 0) {
    ++database.loadsStarted_;
    platform::runDetached(AircraftTypeDatabase::runLoad(&database));
  }
  if (!waiter.isCompleted()) co_await waiter;
}

std::string aircraftModelIcon(const AircraftTypeDatabase& database, std::string_view typeCode) {
  return aircraftModelIcon(database.table(), typeCode);
}

std::string aircraftIconName(const AircraftTypeDatabase& database, std::string_view typeCode,
                             const std::optional<std::string>& category) {
  return aircraftIconName(database.table(), typeCode, category);
}

std::optional<double> aircraftTypeLength(const AircraftTypeDatabase& database, std::string_view typeCode) {
  if (const AircraftTypeEntry* entry = database.entry(typeCode)) return entry->lengthM;
  return std::nullopt;
}

}  // namespace orvane::aerospace
