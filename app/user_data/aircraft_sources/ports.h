#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What keeping the aircraft user sources in a synced settings item needs of
// the live-aircraft feature, which owns the sources, the selected source and
// the feed. While the port is empty the feature is not part of the build:
// the restore says so in the log and registers nothing.
struct AircraftUserSourcesPort {
  // Reads the stored user sources ("apt_user_sources_v1") and the selected
  // one ("apt_selected_user_source_id") into the feature's notifiers.
  std::function<QCoro::Task<>()> loadAircraftUserSources{};
  // Applies an aircraft sources document that a sync brought in.
  std::function<QCoro::Task<>(nlohmann::json document)> applyAircraftSourcesDocument{};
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
