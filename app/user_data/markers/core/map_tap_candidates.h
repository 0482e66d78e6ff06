#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::user_data {

// Where a marker under a map tap comes from.
enum class MapTapSource { local, shared };

// What orders candidates: up to six ratings (MarkerRecord order) and a size.
struct MapTapRatingSummary {
  std::vector<int> ratings;
  std::optional<double> size;
};

// One marker near a map tap, as the tap's chooser lists it.
struct MapTapCandidate {
  int iconId = 0;
  std::string title;
  MapTapSource source = MapTapSource::local;
  std::string id;  // the shared marker's object id or the local marker's sid
  double latitude = 0;
  double longitude = 0;
  MapTapRatingSummary summary;
  std::function<void()> action;
};

// The squared radius, in world pixels at the map zoom, within which a marker
// counts as under a tap (28 pixels).
inline constexpr double kMapTapRadiusSquared = 784;

// The items within 28 world pixels (inclusive) of the tap at `zoom`; none
// without a zoom. Latitude and longitude are WGS-84 degrees.
template <class Item, class Latitude, class Longitude>
std::vector<Item> markersNearTap(const std::vector<Item>& items, Latitude latitudeOf, Longitude longitudeOf,
                                 const common::GeoPoint& tap, std::optional<double> zoom) {
  std::vector<Item> near;
  if (!zoom) return near;
  const double tapX = common::lngToWorldPixelX(tap.longitude, *zoom);
  const double tapY = common::latToWorldPixelY(tap.latitude, *zoom);
  for (const Item& item : items) {
    const double dx = common::lngToWorldPixelX(longitudeOf(item), *zoom) - tapX;
    const double dy = common::latToWorldPixelY(latitudeOf(item), *zoom) - tapY;
    if (dx * dx + dy * dy <= kMapTapRadiusSquared) near.push_back(item);
  }
  return near;
}

// The list order: ratings position by position (higher first, a missing one
// is 0), a size before none and the larger first, local before shared,
// latitude then longitude ascending, the id ascending. True when `a` comes
// before `b`.
bool compareTapCandidates(const MapTapCandidate& a, const MapTapCandidate& b);

// A local marker as publishedLocalMarkerSids reads it.
struct PublishedLocalMarker {
  std::string sid;
  std::string uploadedServer;  // the "uploadedServer" of its data, trimmed; empty when none
};

// The sids of local markers already shown as their shared copy: those whose
// published object id is among the loaded shared markers; none while both
// copies are shown.
std::set<std::string> publishedLocalMarkerSids(const std::vector<PublishedLocalMarker>& locals,
                                               const std::set<std::string>& loadedSharedIds, bool showBothCopies);

}  // namespace orvane::user_data
