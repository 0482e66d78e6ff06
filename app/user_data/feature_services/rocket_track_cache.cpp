#include "user_data/feature_services/rocket_track_cache.h"

#include <cmath>

#include "base/json_parse.h"
#include "base/angle_math.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

using platform::Preferences;

// A stored track: a JSON list of lists of numbers; none for anything else.
std::optional<RocketTrackCache::Track> readTrack(const std::string& key) {
  const std::optional<std::string> text = Preferences::instance().getString(key);
  if (!text) return std::nullopt;
  const nlohmann::json stored = base::parseJsonOrDiscarded(*text);
  RocketTrackCache::Track track;
  if (stored.is_array()) {
    for (const nlohmann::json& point : stored) {
      if (!point.is_array()) return std::nullopt;
      std::vector<double>& values = track.emplace_back();
      for (const nlohmann::json& value : point) {
        if (!value.is_number()) return std::nullopt;
        values.push_back(value.get<double>());
      }
    }
    return track;
  }
  platform::logLine("[rockets] stored track " + key + " ignored: it is not a list of point lists");
  return std::nullopt;
}

}  // namespace

std::string rocketAzimuthKey(const std::string& launchId) { return "rocket_azimuth_" + launchId; }
std::string rocketTrackKey(const std::string& launchId) { return "rocket_track_" + launchId; }
std::string rocketBoosterTrackKey(const std::string& launchId) { return "rocket_booster_track_" + launchId; }

RocketTrackCache& RocketTrackCache::instance() {
  static RocketTrackCache cache;
  return cache;
}

void RocketTrackCache::loadRocketTrackCache(const std::string& launchId) {
  if (!loaded_.insert(launchId).second) return;
  bool changed = false;
  if (const std::optional<double> azimuth = Preferences::instance().getDouble(rocketAzimuthKey(launchId))) {
    azimuths_[launchId] = *azimuth;
    changed = true;
  }
  if (std::optional<Track> track = readTrack(rocketTrackKey(launchId))) {
    tracks_[launchId] = std::move(*track);
    changed = true;
  }
  if (std::optional<Track> booster = readTrack(rocketBoosterTrackKey(launchId))) {
    boosters_[launchId] = std::move(*booster);
    changed = true;
  }
  if (changed) bump();
}

void RocketTrackCache::setRocketAzimuthOverride(const std::string& launchId, double azimuth, bool store) {
  const double wrapped = base::normalizeDegrees(azimuth);
  azimuths_[launchId] = wrapped;
  loaded_.insert(launchId);
  bump();
  if (!store) return;
  // A later change (a delayed update of the control) may have replaced the
  // value meanwhile; only the value that still holds is stored.
  const auto current = azimuths_.find(launchId);
  if (current != azimuths_.end() && current->second == wrapped) {
    Preferences::instance().setDouble(rocketAzimuthKey(launchId), wrapped);
  }
}

void RocketTrackCache::clearRocketAzimuthOverride(const std::string& launchId) {
  if (azimuths_.erase(launchId) == 0) return;
  bump();
  Preferences::instance().remove(rocketAzimuthKey(launchId));
}

void RocketTrackCache::clearRocketTrackCache(const std::string& launchId) {
  tracks_.erase(launchId);
  boosters_.erase(launchId);
  bump();
  Preferences::instance().remove(rocketTrackKey(launchId));
  Preferences::instance().remove(rocketBoosterTrackKey(launchId));
}

void RocketTrackCache::reset() {
  azimuths_.clear();
  tracks_.clear();
  boosters_.clear();
  loaded_.clear();
  revision_.setValue(0);
}

}  // namespace orvane::user_data
