/*
 * Holds the one pinned tide station for the whole program, in memory and in the preferences. A set
 * changes memory first, then raises the revision for listeners, then writes the preferences. The
 * nearest-station search ends in the same set, and a generation counter decides whether its answer
 * still counts. Restoring reads the preferences once and yields to any choice already set.
 */
#include "weather/tides/pinned_tide_station.h"

#include <vector>

#include "common/geo/china_datums.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "weather/tides/tide_station_lists.h"

namespace orvane::weather {

namespace {

constexpr const char* kIdKey = "noaa_tide_station_id";
constexpr const char* kProviderKey = "tide_station_provider";
constexpr const char* kLatitudeKey = "tide_station_lat";
constexpr const char* kLongitudeKey = "tide_station_lng";
constexpr const char* kNameKey = "tide_station_name";
constexpr double kNearestStationKm = 15;

struct PinnedState {
  std::optional<TideStationChoice> pinned;
  // True after a set as well as after a restore, so a late restore cannot replace a newer choice
  // with the stored one.
  bool loaded = false;
  // Raised by every set and every nearest-station search; a search whose
  // generation is no longer current drops its answer.
  int generation = 0;
};

PinnedState& state() {
  static PinnedState instance;
  return instance;
}

// Absent parts are removed, not left alone; otherwise a new id could be read back with the
// coordinates or name of the station before it. Coordinates are stored as a pair or not at all.
void store(const std::optional<TideStationChoice>& choice) {
  platform::Preferences& preferences = platform::Preferences::instance();
  if (!choice) {
    for (const char* key : {kIdKey, kProviderKey, kLatitudeKey, kLongitudeKey, kNameKey}) preferences.remove(key);
    return;
  }
  preferences.setString(kIdKey, choice->id);
  preferences.setString(kProviderKey, std::string(tideProviderName(choice->provider)));
  if (choice->latitude && choice->longitude) {
    preferences.setDouble(kLatitudeKey, *choice->latitude);
    preferences.setDouble(kLongitudeKey, *choice->longitude);
  } else {
    preferences.remove(kLatitudeKey);
    preferences.remove(kLongitudeKey);
  }
  if (choice->name && !choice->name->empty()) {
    preferences.setString(kNameKey, *choice->name);
  } else {
    preferences.remove(kNameKey);
  }
}

}  // namespace

TideStationChoice tideStationChoiceOf(const TideStation& station) {
  return TideStationChoice{.id = station.id, .latitude = station.latitude, .longitude = station.longitude,
                           .name = station.name, .provider = station.provider};
}

// The reference follows later sets, so a caller that needs the old choice across a co_await must
// copy it.
const std::optional<TideStationChoice>& pinnedTideStation() { return state().pinned; }

platform::ValueNotifier<int>& tideStationRevision() {
  static platform::ValueNotifier<int> revision{0};
  return revision;
}

QCoro::Task<> setPinnedTideStation(std::optional<TideStationChoice> choice) {
  PinnedState& pinned = state();
  ++pinned.generation;
  if (choice && !choice->name && pinned.pinned && pinned.pinned->id == choice->id &&
      pinned.pinned->provider == choice->provider) {
    choice->name = pinned.pinned->name;
  }
  // Worked out before the assignment below, while the old choice is still there to compare. A new
  // name or new coordinates for the same id and provider do not count as a change.
  const bool changed = choice.has_value() != pinned.pinned.has_value() ||
                       (choice && (choice->id != pinned.pinned->id || choice->provider != pinned.pinned->provider));
  pinned.pinned = choice;
  pinned.loaded = true;
  // Listeners run here and read pinnedTideStation, so the new choice has to be in place already.
  if (changed) tideStationRevision().setValue(tideStationRevision().value() + 1);
  // The preference store writes at once; a failure is its own to log, and the
  // choice in memory stands.
  try {
    store(choice);
  } catch (...) {
    platform::logLine("tide station choice not stored: " + platform::describeError(std::current_exception()));
  }
  co_return;
}

QCoro::Task<> pickNearestTideStation(double latitude, double longitude) {
  // Taken before any list is asked for; a set or another search made during the waits below raises
  // the counter past this value.
  const int generation = ++state().generation;
  std::vector<TideProvider> providers;
  std::vector<TideStationFetch> loads;
  for (TideProvider provider : kTideProviders) {
    if (!tideProviderCovers(provider, latitude, longitude)) continue;
    providers.push_back(provider);
    loads.push_back(loadTideStations(provider));  // all start at once
  }
  std::vector<TideStationsResult> answers;
  for (auto& load : loads) answers.push_back(co_await load);
  // Checked after the last wait, so nothing can come between this test and the search result being
  // pinned.
  if (generation != state().generation) co_return;

  std::optional<TideStation> best;
  // The limit shrinks with each hit. Stations at 12, 9 and 11 km, in that order, leave the one at
  // 9 km: 12 is within 15, 9 is within 12, and 11 is beyond 9. A station at exactly 15 km still
  // counts.
  double limit = kNearestStationKm;
  for (const auto& answer : answers) {
    if (!answer) continue;
    for (const TideStation& station : answer->value) {
      const double km = common::geo::haversineKm(latitude, longitude, station.latitude, station.longitude);
      // "<=": of two stations at the same distance the later one wins.
      if (km <= limit) {
        best = station;
        limit = km;
      }
    }
  }
  co_await setPinnedTideStation(best ? std::optional(tideStationChoiceOf(*best)) : std::nullopt);
}

QCoro::Task<> restorePinnedTideStation() {
  PinnedState& pinned = state();
  if (pinned.loaded) co_return;
  // Set before reading, so a failed read is logged once and not tried again.
  pinned.loaded = true;
  try {
    const platform::Preferences& preferences = platform::Preferences::instance();
    const std::optional<std::string> id = preferences.getString(kIdKey);
    std::optional<TideProvider> provider;
    for (TideProvider candidate : kTideProviders) {
      if (isSavedTideProvider(candidate)) {
        provider = candidate;
        break;
      }
    }
    if (!id || !provider) co_return;
    pinned.pinned = TideStationChoice{.id = *id,
                                      .latitude = preferences.getDouble(kLatitudeKey),
                                      .longitude = preferences.getDouble(kLongitudeKey),
                                      .name = preferences.getString(kNameKey),
                                      .provider = *provider};
    tideStationRevision().setValue(tideStationRevision().value() + 1);
  } catch (...) {
    platform::logLine("tide station choice not restored: " + platform::describeError(std::current_exception()));
    // An exception leaves nothing pinned.
    pinned.pinned.reset();
  }
}

void resetPinnedTideStationForTesting() {
  state() = PinnedState{};
  tideStationRevision().setValue(0);
}

}  // namespace orvane::weather
