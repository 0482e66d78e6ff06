/*
 * Connects the live-aircraft code to the account sync, which reaches it only through a port of
 * callbacks. registerAircraftSources sets the push hook and fills the port; the callbacks look up
 * the preferences, the poller and the current lists when they are called, not when they are
 * registered. startAircraftSources then supplies the first data: the built-in catalogue and the
 * user's own sources.
 */
#include "aerospace/aircraft/aircraft_sources_registration.h"

#include <algorithm>
#include <string>

#include "aerospace/aircraft/aircraft_catalogue_hosts.h"
#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_shoot_settings.h"
#include "aerospace/aircraft/aircraft_source_preferences.h"
#include "aerospace/aircraft/aircraft_user_sources.h"
#include "aerospace/aircraft/core/built_in_aircraft_catalogue.h"
#include "platform/core/preferences.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"
#include "user_data/aircraft_sources/aircraft_sources_sync.h"
#include "user_data/aircraft_sources/ports.h"

namespace orvane::aerospace {
namespace {

// Goes through text so that a synced list passes the same reader as a stored one and follows the
// same rules.
std::vector<AircraftSourceConfig> sourcesOf(const nlohmann::ordered_json& list) {
  return readUserAircraftSourceList(list.dump());
}

// Asked anew at each use, so a callback works with the catalogue published last, not the one from
// registration.
const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue() {
  return user_data::aircraftSourceCatalogue().entries().value();
}

void reloadFeedSettings() { AircraftFeedPoller::instance().loadAircraftSourceSettings(); }

}  // namespace

void registerAircraftSources() {
  aircraftUserSourcesPushHook() = [] { user_data::pushAircraftUserSourcesDetached(); };
  user_data::aircraftUserSourcesPort.fill({
      .loadAircraftUserSources = []() -> QCoro::Task<> {
        // The load is synchronous; the coroutine around it only gives the port the task it
        // expects.
        loadAircraftUserSources();
        co_return;
      },
      .readAircraftSourceList =
          [](std::optional<std::string_view> text) { return aircraftSourceListJson(readUserAircraftSourceList(text)); },
      .publishAircraftUserSources =
          [](const nlohmann::ordered_json& list) { userAircraftSources().setValue(sourcesOf(list)); },
      .applyAircraftPreferences =
          [](const nlohmann::json& settings) {
            return applyAircraftPreferences(platform::Preferences::instance(), settings);
          },
      .collectAircraftPreferences = [] { return aircraftShootPreferences(platform::Preferences::instance()); },
      .applySelectedAircraftUserSource =
          [](const nlohmann::ordered_json& list) {
            applySelectedAircraftUserSource(platform::Preferences::instance(), sourcesOf(list), catalogue(),
                                            reloadFeedSettings);
          },
      .selectUserAircraftSource = [](const nlohmann::ordered_json& list,
                                     std::optional<std::string> id) { selectUserAircraftSource(sourcesOf(list), id); },
      .reloadAircraftShootSettings =
          [] {
            // applyAircraftPreferences accepts anything above 0, so the lower limit is applied
            // here: a stored 0.5 is published as 2. Without a stored value the holder keeps what
            // it has.
            if (const auto focal = platform::Preferences::instance().getDouble(kAircraftShootFocalLengthKey)) {
              aircraftShootFocalLength().setValue(std::clamp(*focal, 2.0, 10000.0));
            }
            // Raised after the focal length is set, so a view that reads again on the new revision
            // finds the new value. It grows even when no focal length is stored, as other shoot
            // settings may have changed.
            auto& revision = aircraftShootSettingsRevision();
            revision.setValue(revision.value() + 1);
          },
      .selectedUserSourceId = [] { return selectedUserSourceId().value(); },
      .isCatalogueUserSource =
          [](const std::string& id) {
            const auto& sources = userAircraftSources().value();
            const auto found = std::ranges::find(sources, id, &AircraftSourceConfig::id);
            return found != sources.end() && found->type == AirplaneUserSourceType::catalog;
          },
      .storeSelectedSource =
          [] {
            const auto& sources = userAircraftSources().value();
            const auto id = selectedUserSourceId().value();
            // No selected id and an id that is not in the list both end at end(), and then the
            // feed preferences stay untouched.
            const auto found = id ? std::ranges::find(sources, *id, &AircraftSourceConfig::id) : sources.end();
            if (found != sources.end()) {
              applyUserSourceToFeedPreferences(platform::Preferences::instance(), *found, catalogue());
            }
          },
      .restartLiveAircraftFeed = [] { AircraftFeedPoller::instance().refreshAircraftFeedPoller(); },
  });
}

void startAircraftSources() {
  const platform::Preferences& store = platform::Preferences::instance();
  // The catalogue is published first, so it is in place for whatever asks for its entries from
  // then on.
  user_data::aircraftSourceCatalogue().publish(builtInAircraftCatalogue(aircraftCatalogueHosts(store)));
  loadAircraftUserSources(&store);
}

}  // namespace orvane::aerospace
