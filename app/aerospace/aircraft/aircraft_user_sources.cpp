/*
 * Keeps the user's own aircraft sources and the choice among them in step between the preferences
 * and four application-wide notifiers. Loading fills the list, the selected id and its position
 * from the store. Saving, activating and going back to a built-in source store the change, publish
 * it and finish with the account push hook. A chosen source reaches the feed through
 * applyUserSourceToFeedPreferences, which copies its endpoint to the feed's own keys and so has to
 * run before reloadFeedSettings.
 */
#include "aerospace/aircraft/aircraft_user_sources.h"

#include <algorithm>
#include <chrono>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_shoot_settings.h"
#include "aerospace/aircraft/core/aircraft_source_endpoint.h"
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

// Only the position is published here; callers set selectedUserSourceId themselves. An unknown id
// and no id both clear the position, so that of an earlier selection does not linger.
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
  userAircraftSources().setValue(readUserAircraftSourceList(preferences.getString(kAircraftUserSourcesKey)));
  std::optional<std::string> id = preferences.getString(kSelectedAircraftUserSourceKey);
  // An empty stored id counts as no selection.
  if (id && id->empty()) id.reset();
  selectedUserSourceId().setValue(id);
  // An id that matches no loaded source stays published and stored, and only the position becomes
  // none. Removing such an id is left to applySelectedAircraftUserSource.
  selectUserAircraftSource(userAircraftSources().value(), id);
}

platform::ValueNotifier<std::optional<AircraftSourceKind>>& selectedAircraftSourceKind() {
  static platform::ValueNotifier<std::optional<AircraftSourceKind>> kind;
  return kind;
}

// Each type writes only its own keys and leaves those of the others as they were. Custom and
// catalogue sources share the custom URL key, so both cases must also settle the spec key, or a
// URL would be paired with the spec of the source chosen before it.
void applyUserSourceToFeedPreferences(platform::Preferences& preferences, const AircraftSourceConfig& source,
                             const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue) {
  switch (source.type) {
    case AirplaneUserSourceType::receiver:
      preferences.setString(kAircraftReceiverUrlKey, source.url);
      // A receiver without a position keeps the one stored before.
      if (source.latitude && source.longitude) {
        // Both coordinates are written together or not at all, so a new latitude is not combined
        // with an old longitude.
        preferences.setDouble(kAircraftReceiverLatitudeKey, *source.latitude);
        preferences.setDouble(kAircraftReceiverLongitudeKey, *source.longitude);
      }
      break;
    case AirplaneUserSourceType::tcpSbs: preferences.setString(kAircraftTcpSbsUrlKey, source.url); break;
    case AirplaneUserSourceType::custom:
      preferences.setString(kAircraftCustomUrlKey, source.url);
      preferences.remove(kAircraftCustomSpecKey);
      break;
    case AirplaneUserSourceType::catalog:
      // The endpoint is built anew from the current catalogue, so a changed row takes effect the
      // next time the source is applied.
      if (const std::optional<AircraftSourceEndpoint> endpoint = catalogEndpointFor(source, catalogue)) {
        preferences.setString(kAircraftCustomUrlKey, endpoint->urlTemplate);
        preferences.setString(kAircraftCustomSpecKey, aircraftSourceEndpointToJson(*endpoint).dump());
      } else {
        preferences.remove(kAircraftCustomUrlKey);
        preferences.remove(kAircraftCustomSpecKey);
      }
      break;
    case AirplaneUserSourceType::usbRtlSdr: break;
  }
}

void applySelectedAircraftUserSource(platform::Preferences& preferences, const std::vector<AircraftSourceConfig>& sources,
                                     const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue,
                                     const std::function<void()>& reloadFeedSettings) {
  const std::optional<std::string> storedId = preferences.getString(kSelectedAircraftUserSourceKey);
  // Points into `sources`, which must stay unchanged until this function returns.
  const AircraftSourceConfig* selected = nullptr;
  if (storedId) {
    const auto found = std::ranges::find(sources, *storedId, &AircraftSourceConfig::id);
    if (found != sources.end()) selected = &*found;
  }
  if (storedId && selected == nullptr) preferences.remove(kSelectedAircraftUserSourceKey);
  const std::optional<std::string> id = selected != nullptr ? std::optional<std::string>(selected->id) : std::nullopt;
  selectedUserSourceId().setValue(id);
  selectUserAircraftSource(sources, id);
  if (selected != nullptr) applyUserSourceToFeedPreferences(preferences, *selected, catalogue);
  // Without a user source the kind comes from the stored built-in choice, and a missing one reads
  // as "auto". The kind is only published here, not stored; activateUserAircraftSource and
  // chooseBuiltInAircraftSource store it.
  selectedAircraftSourceKind().setValue(selected != nullptr
                                            ? std::optional<AircraftSourceKind>(aircraftSourceKindOf(*selected))
                                            : parseAircraftSource(preferences.getString(kAircraftSourceKey).value_or("auto")));
  if (reloadFeedSettings) reloadFeedSettings();
}

std::int64_t aircraftSourcesEditTimeNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The caller passes the edit time, so the stored list and its time stamp describe the same edit.
void saveUserAircraftSources(platform::Preferences& preferences, const std::vector<AircraftSourceConfig>& sources,
                             std::int64_t nowSeconds) {
  preferences.setString(kAircraftUserSourcesKey, aircraftSourceListText(sources));
  preferences.setInt(kAircraftUserSourcesUpdatedAtKey, nowSeconds);
  userAircraftSources().setValue(sources);
  // Selecting the same id again refreshes the position after an edit of the receiver and clears it
  // when the source was deleted.
  selectUserAircraftSource(sources, selectedUserSourceId().value());
  callAircraftUserSourcesPushHook();
}

void activateUserAircraftSource(platform::Preferences& preferences, const AircraftSourceConfig& source,
                                const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue,
                                const std::function<void()>& reloadFeedSettings) {
  preferences.setString(kSelectedAircraftUserSourceKey, source.id);
  applyUserSourceToFeedPreferences(preferences, source, catalogue);
  selectedUserSourceId().setValue(source.id);
  // The position is looked up in the published list, not taken from `source`. A new source must
  // therefore be saved before it is activated, or no position is published for it.
  selectUserAircraftSource(userAircraftSources().value(), source.id);
  const AircraftSourceKind kind = aircraftSourceKindOf(source);
  preferences.setString(kAircraftSourceKey, std::string(aircraftSourceKindName(kind)));
  selectedAircraftSourceKind().setValue(kind);
  if (reloadFeedSettings) reloadFeedSettings();
  callAircraftUserSourcesPushHook();
}

void chooseBuiltInAircraftSource(platform::Preferences& preferences, std::optional<AircraftSourceKind> kind,
                                 const std::function<void()>& reloadFeedSettings) {
  preferences.remove(kSelectedAircraftUserSourceKey);
  selectedUserSourceId().setValue(std::nullopt);
  // With no id the list is not searched; the call just clears the receiver position.
  selectUserAircraftSource(userAircraftSources().value(), std::nullopt);
  preferences.setString(kAircraftSourceKey, kind ? std::string(aircraftSourceKindName(*kind)) : std::string("auto"));
  selectedAircraftSourceKind().setValue(kind);
  if (reloadFeedSettings) reloadFeedSettings();
  callAircraftUserSourcesPushHook();
}

}  // namespace orvane::aerospace
