/*
 * Lets the track actions read the aircraft type database through a port. Listing the types waits
 * for the database to load and then copies its table into rows the caller owns. The length lookup
 * is synchronous and asks the same shared instance, with no load awaited here.
 */
#include "root/startup/install_user_data_track_actions.h"

#include <vector>

#include "aerospace/aircraft/aircraft_type_database.h"
#include "map/selection/ui/tracks/ports.h"
#include "user_data/tracks/ports.h"

namespace orvane::root {

void installTrackActionServices() {
  map::trackAircraftTypesPort.fill({
      .loadAircraftTypes = []() -> QCoro::Task<std::vector<user_data::AircraftTypeRow>> {
        auto& database = aerospace::AircraftTypeDatabase::instance();
        co_await aerospace::loadAircraftTypeDatabase(database);
        std::vector<user_data::AircraftTypeRow> rows;
        rows.reserve(database.table().size());
        for (const auto& [code, entry] : database.table()) {
          // An entry without a type of its own is listed under its table key: key "B738" with an
          // empty icaoType gives a row with the code "B738".
          rows.push_back({entry.icaoType.empty() ? code : entry.icaoType, entry.name, entry.lengthM,
                          entry.resolvedIconName, entry.modelName});
        }
        co_return rows;
      },
      .aircraftTypeLength = [](const std::string& typeCode) {
        return aerospace::aircraftTypeLength(aerospace::AircraftTypeDatabase::instance(), typeCode);
      },
  });
}

}  // namespace orvane::root
