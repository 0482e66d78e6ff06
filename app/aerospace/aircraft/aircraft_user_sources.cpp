#include "aerospace/aircraft/aircraft_user_sources.h"

#include <algorithm>

#include "aerospace/aircraft/core/aircraft_user_source.h"

namespace orvane::aerospace {

platform::ValueNotifier<std::vector<AircraftSourceConfig>>& userAircraftSources() {
  static platform::ValueNotifier<std::vector<AircraftSourceConfig>> sources;
  return sources;
}

platform::ValueNotifier<std::optional<common::GeoPoint>>& selectedUserSourcePosition() {
  static platform::ValueNotifier<std::optional<common::GeoPoint>> position;
  return position;
}

platform::ValueNotifier<std::optional<std::string>>& selectedUserSourceId() {
  static platform::ValueNotifier<std::optional<std::string>> id;
  return id;
}

void selectUserAircraftSource(const std::vector<AircraftSourceConfig>& sources, const std::optional<std::string>& id) {
  std::optional<common::GeoPoint> position;
  if (id) {
    const auto found = std::ranges::find(sources, *id, &AircraftSourceConfig::id);
    if (found != sources.end()) position = userSourceReceiverPosition(*found);
  }
  selectedUserSourcePosition().setValue(position);
}

void loadAircraftUserSources(const platform::Preferences* store) {
  const platform::Preferences& preferences = store != nullptr ? *store : platform::Preferences::instance();
  userAircraftSources().setValue(parseAircraftUserSources(preferences.getString(kAircraftUserSourcesKey)));
  std::optional<std::string> id = preferences.getString(kSelectedAircraftUserSourceKey);
  if (id && id->empty()) id.reset();
  selectedUserSourceId().setValue(id);
  selectUserAircraftSource(userAircraftSources().value(), id);
}

}  // namespace orvane::aerospace
