#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

class QObject;

namespace orvane::common::inline markers {

// Which of the home map's two pins.
enum class HomeMapPin { camera, scene };

// A pin operation needed a service that nobody provides.
class PinServiceUnavailable : public std::runtime_error {
 public:
  explicit PinServiceUnavailable(const std::string& service)
      : std::runtime_error("pin service not available: " + service) {}
};

// The drop of a dragged pin: nothing when it moved less than 0.01 m, else the
// pin is placed at `to`.
void dropPinAt(HomeMapPin pin, const std::optional<GeoPoint>& current, const GeoPoint& to);

// A tap on the map: selects the scene pin when the tap lies within 28 pixels of
// it at the map's zoom, else the tapped point as a bare location.
void selectTappedPoint(const GeoPoint& point, const std::optional<GeoPoint>& scenePin);

// The selected map location, as far as following the device goes.
struct FollowedLocation {
  bool selected = false;       // a map location is selected
  bool followsDevice = false;  // both of its live flags are set
  std::optional<GeoPoint> recentredAt{};  // where the map was last moved to
};

// A new device point: published while the selection follows the device; the
// map moves to it unless it lies less than 2 m from where it last moved.
void followSelectedLocation(const GeoPoint& devicePoint, FollowedLocation& followed);

// One line of a selection sheet's distances.
struct DistanceRow {
  QString label;
  GeoPoint from;
  std::string icon;  // Material icon name
  GeoPoint to;
};

// The places a selection sheet measures to.
struct PinPlaces {
  std::optional<GeoPoint> camera{};
  std::optional<GeoPoint> scene{};
  std::optional<GeoPoint> device{};
  std::optional<GeoPoint> mapCentre{};
};

// The distance rows from `point`: camera pin, scene pin, the device (when
// asked) and the map centre, each only when it exists; labels from the
// messages above `context`.
std::vector<DistanceRow> distanceRowsFrom(const QObject* context, const GeoPoint& point, const PinPlaces& places,
                                          bool includeDevice = true);

}  // namespace orvane::common::markers
