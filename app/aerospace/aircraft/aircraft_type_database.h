#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/aircraft_type_entry.h"
#include "platform/core/completer.h"

namespace orvane::aerospace {

// The bundled type table.
inline constexpr const char* kAircraftTypeAsset = ":/packages/orvane_cards/assets/airplane/aircraft_db.json";

// The application's read-only aircraft type table, loaded once from the
// bundled asset. Empty and not loaded at start; the first load fills it and
// it never changes afterwards. A failed load keeps the rows read before the
// failure and still counts as loaded; it is not retried. UI loop.
class AircraftTypeDatabase {
 public:
  static AircraftTypeDatabase& instance();
  explicit AircraftTypeDatabase(std::string assetPath = kAircraftTypeAsset) : assetPath_(std::move(assetPath)) {}
  AircraftTypeDatabase(const AircraftTypeDatabase&) = delete;
  AircraftTypeDatabase& operator=(const AircraftTypeDatabase&) = delete;

  bool loaded() const { return loaded_; }
  const AircraftTypeTable& table() const { return table_; }
  // The entry of a type code, null when the table has none.
  const AircraftTypeEntry* entry(std::string_view typeCode) const;
  // How many loads were started (at most one).
  int loadsStarted() const { return loadsStarted_; }

 private:
  friend QCoro::Task<> loadAircraftTypeDatabase(AircraftTypeDatabase& database);
  static QCoro::Task<> runLoad(AircraftTypeDatabase* database);

  std::string assetPath_;
  AircraftTypeTable table_;
  bool loaded_ = false;
  int loadsStarted_ = 0;
  std::vector<platform::Completer<void>> waiters_;
};

// Completes once the table is loaded: the first call starts the one load,
// every call (also after it ended) waits on that same load. Never throws.
QCoro::Task<> loadAircraftTypeDatabase(AircraftTypeDatabase& database = AircraftTypeDatabase::instance());

// The icon of a type code without a category (the table's, else "airliner").
std::string aircraftModelIcon(const AircraftTypeDatabase& database, std::string_view typeCode);
// The table's icon, else the emitter category's, else "airliner".
std::string aircraftIconName(const AircraftTypeDatabase& database, std::string_view typeCode,
                             const std::optional<std::string>& category);
// The length (m) of the type, none when the table does not know it.
std::optional<double> aircraftTypeLength(const AircraftTypeDatabase& database, std::string_view typeCode);

}  // namespace orvane::aerospace
