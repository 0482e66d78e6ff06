#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "common/geo/geo_point.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"
#include "user_data/aircraft_sources/aircraft_sources_sync.h"

namespace orvane::aerospace {

// Preference keys of the user's own sources and of the selected one.
inline constexpr const char* kAircraftUserSourcesKey = user_data::kAircraftUserSourcesListKey;
// The time of the last local edit of the list, seconds since the epoch.
inline constexpr const char* kAircraftUserSourcesUpdatedAtKey = user_data::kAircraftUserSourcesUpdatedAtKey;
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

// The kind of live source the user chose last: the selected user source's
// kind, else the stored "apt_source"; none for the automatic choice.
platform::ValueNotifier<std::optional<AircraftSourceKind>>& selectedAircraftSourceKind();

// Stores the endpoint of `source` where the feed reads it: a receiver's URL
// (and its position when both coordinates are set), a TCP SBS stream's URL,
// a custom feed's URL (dropping a catalogue spec), or a catalogue source's
// URL template and spec ("apt_custom_url", "apt_custom_spec"), both removed
// when its row is no longer in `catalogue`. A USB dongle stores nothing.
void applyUserSourceToFeedPreferences(platform::Preferences& preferences, const AircraftSourceConfig& source,
                             const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue);

// Re-applies the stored selected source after the list or the settings
// changed: a stored id that names no source of `sources` is removed; the
// selection and the live source kind are published, a found source's
// endpoint is stored, and `reloadFeedSettings` (when given) runs last.
void applySelectedAircraftUserSource(platform::Preferences& preferences, const std::vector<AircraftSourceConfig>& sources,
                                     const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue,
                                     const std::function<void()>& reloadFeedSettings);

// The edit time of the list now, whole seconds since the epoch: the account
// sync compares it with the server's time stamps, which are in seconds.
std::int64_t aircraftSourcesEditTimeNow();

// Saves the user's edited list: its stored form, the edit time (`nowSeconds`),
// the published list, the selection following the edit (or the deletion),
// and the push to the account.
void saveUserAircraftSources(platform::Preferences& preferences, const std::vector<AircraftSourceConfig>& sources,
                             std::int64_t nowSeconds);

// Makes `source` the live source: its id stored and published, its endpoint
// stored, the live source kind set to its kind (`reloadFeedSettings` runs
// after), and the push to the account.
void activateUserAircraftSource(platform::Preferences& preferences, const AircraftSourceConfig& source,
                                const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue,
                                const std::function<void()>& reloadFeedSettings);

// Goes back to a built-in source (none: the automatic choice, stored as
// "auto"): no user source selected, the live source kind stored, and the push
// to the account.
void chooseBuiltInAircraftSource(platform::Preferences& preferences, std::optional<AircraftSourceKind> kind,
                                 const std::function<void()>& reloadFeedSettings);

}  // namespace orvane::aerospace
