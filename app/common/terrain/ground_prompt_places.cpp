#include "common/terrain/ground_prompt_places.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "common/geo/geodesy.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline terrain {
namespace {

constexpr const char* kPlacesKey = "g3d_auto_ground_asked";
constexpr std::size_t kMaxPlaces = 300;
constexpr double kSamePlaceMetres = 5.0;

}  // namespace

GroundPromptPlaces& GroundPromptPlaces::instance() {
  static GroundPromptPlaces places;
  return places;
}

void GroundPromptPlaces::ensureLoaded() {
  if (loaded_) return;
  places_ = loadGroundPromptPlaces();
  loaded_ = true;
}

const std::vector<GeoPoint>& GroundPromptPlaces::places() {
  ensureLoaded();
  return places_;
}

void GroundPromptPlaces::remember(const GeoPoint& point) {
  ensureLoaded();
  places_.push_back(point);
  if (places_.size() > kMaxPlaces) places_.erase(places_.begin(), places_.end() - kMaxPlaces);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& place : places_) list.push_back({place.latitude, place.longitude});
  platform::Preferences::instance().setString(kPlacesKey, list.dump());
}

bool GroundPromptPlaces::wasPromptedNear(const GeoPoint& point) {
  ensureLoaded();
  for (const auto& place : places_) {
    if (haversineDistanceMeters(place, point) <= kSamePlaceMetres) return true;
  }
  return false;
}

std::vector<GeoPoint> loadGroundPromptPlaces() {
  std::vector<GeoPoint> places;
  const auto text = platform::Preferences::instance().getString(kPlacesKey);
  if (!text) return places;
  const nlohmann::json list = base::parseJsonOrDiscarded(*text);
  if (!list.is_array()) return places;
  for (const auto& entry : list) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number()) continue;
    places.push_back({entry[0].get<double>(), entry[1].get<double>()});
  }
  return places;
}

void rememberGroundPromptAt(const GeoPoint& point) { GroundPromptPlaces::instance().remember(point); }

bool wasGroundPromptedNear(const GeoPoint& point) { return GroundPromptPlaces::instance().wasPromptedNear(point); }

}  // namespace orvane::common::terrain
