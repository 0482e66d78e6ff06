#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/state/core/port_registry.h"
#include "user_data/aircraft_sources/aircraft_settings_change.h"

namespace orvane::user_data {

// What keeping the aircraft user sources in a synced settings item needs of
// the live-aircraft feature, which owns the sources, the selected source and
// the feed. Source lists pass as JSON arrays of the stored source objects.
// While the port is empty the feature is not part of the build: the restore
// says so in the log, and a pull or a push does nothing.
struct AircraftUserSourcesPort {
  // Reads the stored user sources ("apt_user_sources_v1") and the selected
  // one ("apt_selected_user_source_id") into the feature's notifiers.
  std::function<QCoro::Task<>()> loadAircraftUserSources{};
  // The valid sources of a stored list text, each encoded again in its stored
  // form; an empty array for none or unreadable text.
  std::function<nlohmann::ordered_json(std::optional<std::string_view> text)> readAircraftSourceList{};
  // Publishes the list as the user's sources.
  std::function<void(const nlohmann::ordered_json& sources)> publishAircraftUserSources{};
  // Writes the valid members of a synced settings object into the preferences.
  std::function<AircraftSettingsChange(const nlohmann::json& settings)> applyAircraftPreferences{};
  // The aircraft settings object the account keeps.
  std::function<nlohmann::ordered_json()> collectAircraftPreferences{};
  // Re-applies the stored selected source against the list (and reloads the feed settings).
  std::function<void(const nlohmann::ordered_json& sources)> applySelectedAircraftUserSource{};
  // Publishes the source of that id (or none) as the selected one.
  std::function<void(const nlohmann::ordered_json& sources, std::optional<std::string> id)> selectUserAircraftSource{};
  // Takes the shoot settings that a synced document changed (focal length, revision).
  std::function<void()> reloadAircraftShootSettings{};
  // The selected user source's id; none when no user source is selected.
  std::function<std::optional<std::string>()> selectedUserSourceId{};
  // Whether the user source of that id takes its feed from the catalogue.
  std::function<bool(const std::string& sourceId)> isCatalogueUserSource{};
  // Stores the selected source in the preferences again.
  std::function<void()> storeSelectedSource{};
  // Restarts the live feed with the current source choice.
  std::function<void()> restartLiveAircraftFeed{};
};
inline common::Port<AircraftUserSourcesPort> aircraftUserSourcesPort{"user_data/aircraft_sources/AircraftUserSources",
                                                                     common::PortNeed::optional};

}  // namespace orvane::user_data
