#pragma once

#include <map>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

#include "aerospace/aircraft/core/aircraft_source_health.h"
#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// What the aircraft data-source page shows of its checks: the last result of
// each built-in kind and of each user source (by id), what is being checked
// now, and whether a scan of all sources runs.
struct AircraftSourceCheckState {
  std::map<AircraftSourceKind, AircraftSourceHealth> builtInResults;
  std::map<std::string, AircraftSourceHealth> userSourceResults;
  std::optional<AircraftSourceKind> checkingKind;
  std::optional<std::string> checkingUserSourceId;
  bool scanning = false;

  bool operator==(const AircraftSourceCheckState&) const = default;
};

// The state of one open data-source page; its views listen to `checks`.
struct AircraftSourcePageState {
  platform::ValueNotifier<AircraftSourceCheckState> checks;
};

// Stores a check's result in one state update: under the built-in kind that
// `key` names exactly (a kind's stored name), else under the user source id
// `key` when `userSourceIds` holds it; then clears both in-progress markers.
void recordSourceCheckResult(AircraftSourcePageState& state, std::string_view key, const AircraftSourceHealth& result,
                             const std::vector<std::string>& userSourceIds);

// The preference that keeps the last check results of the page: a JSON object
// {"builtIn": {kind name: record}, "userSources": {source id: record}} of the
// records' stored form (aircraftSourceHealthToJson).
inline constexpr const char* kAircraftSourceCheckResultsKey = "apt_source_check_results";

// Puts the stored results into the state; a text that is not such an object
// reads as none, and a record that cannot be read is left out, each with the
// log line "Aircraft source check results: " and what was wrong.
void loadSourceCheckResults(AircraftSourcePageState& state, const platform::Preferences& store);

// Stores the state's results.
void saveSourceCheckResults(const AircraftSourcePageState& state, platform::Preferences& store);

}  // namespace orvane::aerospace
