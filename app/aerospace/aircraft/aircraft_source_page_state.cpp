/*
 * Records the results of source checks in the page's state and carries them to and from one JSON
 * preference. Each update copies the current state, edits the copy and sets it once, so listeners
 * never see a result stored while its in-progress marker is still on. Built-in kinds are keyed by
 * their stored names, both in the JSON and in the keys given to recordSourceCheckResult.
 */
#include "aerospace/aircraft/aircraft_source_page_state.h"

#include <algorithm>

#include "base/json_parse.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

// Walks the enumerators from 0 to tcpSbs and compares names exactly. This needs the values to be
// contiguous with tcpSbs last: a kind added after it would not be found.
std::optional<AircraftSourceKind> kindNamed(std::string_view name) {
  for (int i = 0; i <= static_cast<int>(AircraftSourceKind::tcpSbs); ++i) {
    const auto kind = static_cast<AircraftSourceKind>(i);
    if (aircraftSourceKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

}  // namespace

void recordSourceCheckResult(AircraftSourcePageState& state, std::string_view key, const AircraftSourceHealth& result,
                             const std::vector<std::string>& userSourceIds) {
  AircraftSourceCheckState next = state.checks.value();
  if (const std::optional<AircraftSourceKind> kind = kindNamed(key)) {
    next.builtInResults[*kind] = result;
  } else if (std::ranges::find(userSourceIds, key) != userSourceIds.end()) {
    next.userSourceResults[std::string(key)] = result;
  }
  // Runs even when the key matched nothing, for example when a user source is no longer in the
  // list, so the page does not go on showing a check in progress.
  next.checkingKind.reset();
  next.checkingUserSourceId.reset();
  state.checks.setValue(std::move(next));
}

void loadSourceCheckResults(AircraftSourcePageState& state, const platform::Preferences& store) {
  const std::optional<std::string> text = store.getString(kAircraftSourceCheckResultsKey);
  if (!text || text->empty()) return;
  const nlohmann::json stored = base::parseJsonOrDiscarded(*text);
  if (!stored.is_object()) {
    platform::logLine("Aircraft source check results: the stored text is not a JSON object");
    return;
  }
  // Starts from the current state, so loaded records replace those under the same key and leave
  // other results, the markers and the scan flag as they are.
  AircraftSourceCheckState next = state.checks.value();
  const auto each = [&stored](const char* group, const auto& keep) {
    const auto found = stored.find(group);
    // A missing group reads as empty without a log line, and the other group is still loaded.
    if (found == stored.end() || !found->is_object()) return;
    for (const auto& [key, record] : found->items()) {
      try {
        keep(key, aircraftSourceHealthFromJson(record));
      } catch (const AircraftSourceHealthError& error) {
        platform::logLine(std::string("Aircraft source check results: ") + key + ": " + error.what());
      }
    }
  };
  each("builtIn", [&next](const std::string& name, AircraftSourceHealth health) {
    // A name that matches no kind is dropped silently, whereas user source ids below are kept
    // without checking that the source still exists.
    if (const std::optional<AircraftSourceKind> kind = kindNamed(name)) next.builtInResults[*kind] = std::move(health);
  });
  each("userSources", [&next](const std::string& id, AircraftSourceHealth health) {
    next.userSourceResults[id] = std::move(health);
  });
  state.checks.setValue(std::move(next));
}

void saveSourceCheckResults(const AircraftSourcePageState& state, platform::Preferences& store) {
  nlohmann::ordered_json builtIn = nlohmann::ordered_json::object();
  for (const auto& [kind, health] : state.checks.value().builtInResults) {
    builtIn[std::string(aircraftSourceKindName(kind))] = aircraftSourceHealthToJson(health);
  }
  nlohmann::ordered_json userSources = nlohmann::ordered_json::object();
  for (const auto& [id, health] : state.checks.value().userSourceResults) {
    userSources[id] = aircraftSourceHealthToJson(health);
  }
  nlohmann::ordered_json stored = nlohmann::ordered_json::object();
  stored["builtIn"] = std::move(builtIn);
  stored["userSources"] = std::move(userSources);
  // Replaces the whole stored text, so a result that is not in the state also leaves the store.
  // The in-progress markers and the scan flag are not saved.
  store.setString(kAircraftSourceCheckResultsKey, stored.dump());
}

}  // namespace orvane::aerospace
