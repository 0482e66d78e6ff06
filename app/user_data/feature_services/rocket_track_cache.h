#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::user_data {

// The in-memory tables of rocket launch data that the rocket map layers and
// launch pages read: the user's ascent azimuth overrides and the cached
// ascent and booster tracks by launch id, which launches have been loaded
// from the preferences, and a revision that every change raises. UI thread.
class RocketTrackCache {
 public:
  using Track = std::vector<std::vector<double>>;

  static RocketTrackCache& instance();

  const std::map<std::string, double, std::less<>>& azimuthOverrides() const { return azimuths_; }
  const std::map<std::string, Track, std::less<>>& tracks() const { return tracks_; }
  const std::map<std::string, Track, std::less<>>& boosterTracks() const { return boosters_; }
  bool isLoaded(const std::string& launchId) const { return loaded_.contains(launchId); }
  // Listened to by the layers and pages; its value counts the changes.
  platform::ValueNotifier<std::int64_t>& revision() { return revision_; }

  // Loads the launch's override and tracks from "rocket_azimuth_",
  // "rocket_track_" and "rocket_booster_track_" + id, once per launch. A
  // stored track that does not read is left out (and logged).
  void loadRocketTrackCache(const std::string& launchId);

  // Wraps the azimuth into 0..360 and makes it the launch's override (the
  // launch then counts as loaded, so a later load keeps the user's value);
  // with `store`, writes "rocket_azimuth_" + id while the override still
  // holds that value.
  void setRocketAzimuthOverride(const std::string& launchId, double azimuth, bool store = true);
  // Removes the override; only when there was one the revision rises and the preference goes.
  void clearRocketAzimuthOverride(const std::string& launchId);
  // Drops the launch's cached tracks and their preferences.
  void clearRocketTrackCache(const std::string& launchId);

  // For tests: an empty cache.
  void reset();

 private:
  void bump() { revision_.setValue(revision_.value() + 1); }

  std::map<std::string, double, std::less<>> azimuths_;
  std::map<std::string, Track, std::less<>> tracks_;
  std::map<std::string, Track, std::less<>> boosters_;
  std::set<std::string, std::less<>> loaded_;
  platform::ValueNotifier<std::int64_t> revision_{0};
};

// The preference keys of a launch (the id follows the prefix directly).
std::string rocketAzimuthKey(const std::string& launchId);
std::string rocketTrackKey(const std::string& launchId);
std::string rocketBoosterTrackKey(const std::string& launchId);

}  // namespace orvane::user_data
