#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "common/geo/geo_point.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// Preference keys of the user's own sources and of the selected one.
inline constexpr const char* kAircraftUserSourcesKey = "apt_user_sources_v1";
inline constexpr const char* kSelectedAircraftUserSourceKey = "apt_selected_user_source_id";

// The user's own aircraft sources (empty until loadAircraftUserSources).
platform::ValueNotifier<std::vector<AircraftSourceConfig>>& userAircraftSources();
// The receiver position of the selected user source; none when no source is
// selected or the selected one has no receiver position.
platform::ValueNotifier<std::optional<common::GeoPoint>>& selectedUserSourcePosition();
// The id of the selected user source, or none.
platform::ValueNotifier<std::optional<std::string>>& selectedUserSourceId();

// Publishes the receiver position of the first source of `sources` with that
// id (userSourceReceiverPosition), or none when no source has the id.
void selectUserAircraftSource(const std::vector<AircraftSourceConfig>& sources, const std::optional<std::string>& id);

// Reads the stored sources and the selected id of `store` (the application's
// store when none is given) into the notifiers above, then selects the
// source. A damaged stored list reads as no sources.
void loadAircraftUserSources(const platform::Preferences* store = nullptr);

}  // namespace orvane::aerospace
