#pragma once

#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::common::inline terrain {

// The places where the user was already offered a deck or roof height from
// the 3D tiles, so that the offer is not repeated there: the newest 300,
// oldest first, kept in the preference "g3d_auto_ground_asked" as a JSON list
// of [latitude, longitude] pairs. Read once, then kept in memory; used on the UI loop.
class GroundPromptPlaces {
 public:
  // The places of the process.
  static GroundPromptPlaces& instance();

  GroundPromptPlaces() = default;

  // The remembered places, oldest first (read from the preference on first use).
  const std::vector<GeoPoint>& places();
  // Remembers the point, dropping the oldest beyond 300, and stores the list.
  void remember(const GeoPoint& point);
  // Whether a remembered place lies within 5 m of the point (haversine).
  bool wasPromptedNear(const GeoPoint& point);

 private:
  void ensureLoaded();

  bool loaded_ = false;
  std::vector<GeoPoint> places_;
};

// The stored places: the entries of the preference's JSON list that are lists
// of exactly two numbers; empty when the value is missing or unreadable.
std::vector<GeoPoint> loadGroundPromptPlaces();

// GroundPromptPlaces::instance().remember(point).
void rememberGroundPromptAt(const GeoPoint& point);
// GroundPromptPlaces::instance().wasPromptedNear(point).
bool wasGroundPromptedNear(const GeoPoint& point);

}  // namespace orvane::common::terrain
