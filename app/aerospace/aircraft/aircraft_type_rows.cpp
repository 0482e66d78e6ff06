/*
 * Waits for the shared type table, then copies each entry into a row, in the table's own order;
 * after a failed load that is only the rows read before the failure, possibly none.
 */
#include "aerospace/aircraft/aircraft_type_rows.h"

#include "aerospace/aircraft/aircraft_type_database.h"

namespace orvane::aerospace {

QCoro::Task<std::vector<user_data::AircraftTypeRow>> loadAircraftTypeRows() {
  auto& database = AircraftTypeDatabase::instance();
  co_await loadAircraftTypeDatabase(database);
  std::vector<user_data::AircraftTypeRow> rows;
  rows.reserve(database.table().size());
  for (const auto& [code, entry] : database.table()) {
    rows.push_back({entry.icaoType.empty() ? code : entry.icaoType, entry.name, entry.lengthM, entry.resolvedIconName,
                    entry.modelName});
  }
  co_return rows;
}

}  // namespace orvane::aerospace
