/*
 * Joins the aircraft source settings to the account sync by filling a port with lambdas. The
 * install function publishes the built-in catalogue, reads the user's sources from the
 * preferences, sets the push hook and then fills the port. Source lists cross the port as JSON and
 * are turned into source configs on this side. The user's list, the selected id and the shoot
 * settings sit in shared values that the lambdas read or write when they are called, not when they
 * are installed.
 */
#include "root/startup/install_aerospace_aircraft_sources.h"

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

namespace orvane::root {
namespace {

// Writes the JSON back to text and parses that, so lists that arrive as JSON pass through the same
// reader as the text given to readAircraftSourceList.
std::vector<aerospace::AircraftSourceConfig> sourcesOf(const nlohmann::ordered_json& list) {
  return aerospace::readUserAircraftSourceList(list.dump());
}

// Asked anew at each use, so a catalogue published after the install is the one the lambdas work
// with.
const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue() {
  return user_data::aircraftSourceCatalogue().entries().value();
}

void reloadFeedSettings() { aerospace::AircraftFeedPoller::instance().loadAircraftSourceSettings(); }

}  // namespace

void installAerospaceAircraftSources() {
  const platform::Preferences& store = platform::Preferences::instance();
  user_data::aircraftSourceCatalogue().publish(aerospace::builtInAircraftCatalogue(aerospace::aircraftCatalogueHosts(store)));
  aerospace::loadAircraftUserSources(&store);
  aerospace::aircraftUserSourcesPushHook() = [] { user_data::pushAircraftUserSourcesDetached(); };
  user_data::aircraftUserSourcesPort.fill({
      .loadAircraftUserSources = []() -> QCoro::Task<> {
        aerospace::loadAircraftUserSources();
        co_return;
      },
      .readAircraftSourceList =
          [](std::optional<std::string_view> text) {
            return aerospace::aircraftSourceListJson(aerospace::readUserAircraftSourceList(text));
          },
      .publishAircraftUserSources = [](const nlohmann::ordered_json& list) {
        aerospace::userAircraftSources().setValue(sourcesOf(list));
      },
      .applyAircraftPreferences = [](const nlohmann::json& settings) {
        return aerospace::applyAircraftPreferences(platform::Preferences::instance(), settings);
      },
      .collectAircraftPreferences = [] { return aerospace::aircraftShootPreferences(platform::Preferences::instance()); },
      .applySelectedAircraftUserSource = [](const nlohmann::ordered_json& list) {
        aerospace::applySelectedAircraftUserSource(platform::Preferences::instance(), sourcesOf(list), catalogue(),
                                                   reloadFeedSettings);
      },
      .selectUserAircraftSource = [](const nlohmann::ordered_json& list, std::optional<std::string> id) {
        aerospace::selectUserAircraftSource(sourcesOf(list), id);
      },
      .reloadAircraftShootSettings = [] {
        // With no stored focal length the current value stays. A stored one is brought into range
        // first: 1.0 becomes 2.0 and 20000.0 becomes 10000.0.
        if (const auto focal = platform::Preferences::instance().getDouble(aerospace::kAircraftShootFocalLengthKey)) {
          aerospace::aircraftShootFocalLength().setValue(std::clamp(*focal, 2.0, 10000.0));
        }
        auto& revision = aerospace::aircraftShootSettingsRevision();
        // Raised on each reload, even when the focal length is missing or unchanged, so whoever
        // compares revisions still sees that a reload took place.
        revision.setValue(revision.value() + 1);
      },
      .selectedUserSourceId = [] { return aerospace::selectedUserSourceId().value(); },
      .isCatalogueUserSource = [](const std::string& id) {
        // An id that is not in the user's list gives false, the same as a source of another type.
        const auto& sources = aerospace::userAircraftSources().value();
        const auto found = std::ranges::find(sources, id, &aerospace::AircraftSourceConfig::id);
        return found != sources.end() && found->type == aerospace::AirplaneUserSourceType::catalog;
      },
      .storeSelectedSource = [] {
        const auto& sources = aerospace::userAircraftSources().value();
        const auto id = aerospace::selectedUserSourceId().value();
        // Without a selected id the search is skipped and the end iterator stands in for its
        // result. The one check below then covers both no selection and a selected id that has
        // left the list; either way the feed preferences are not touched.
        const auto found = id ? std::ranges::find(sources, *id, &aerospace::AircraftSourceConfig::id) : sources.end();
        if (found != sources.end()) {
          aerospace::applyUserSourceToFeedPreferences(platform::Preferences::instance(), *found, catalogue());
        }
      },
      .restartLiveAircraftFeed = [] { aerospace::AircraftFeedPoller::instance().refreshAircraftFeedPoller(); },
  });
}

}  // namespace orvane::root
