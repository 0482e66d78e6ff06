#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// What the online elevation services answer for a list of points, and how
// the points are written into their requests. Pure: no network here.

// One entry per asked point, in order; none for a point without a value.
using PointElevations = std::vector<std::optional<double>>;

// Why an answer of an elevation service could not be read.
enum class ElevationReplyErrorKind {
  notJson,     // the body is not JSON
  badShape,    // JSON, but not the object the service sends
  notOk,       // the service's own status says it has no answer
  wrongCount,  // a list of elevations that does not match the points asked
};

// A reply that cannot be read, naming the service ("Google elevation",
// "OpenTopoData", "IGN altimetry") and what is wrong with it.
class ElevationReplyError : public std::runtime_error {
 public:
  ElevationReplyError(ElevationReplyErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  ElevationReplyErrorKind kind() const { return kind_; }

 private:
  ElevationReplyErrorKind kind_;
};

// A coordinate as the services take it: fixed notation, exactly 7 decimals.
std::string elevationCoordinateText(double degrees);
// The points as "lat,lng" joined by "|" (the "locations" query value).
std::string elevationLocationsText(const std::vector<common::GeoPoint>& points);
// The latitudes, or the longitudes, joined by "|" (the IGN "lat" and "lon" values).
std::string elevationLatitudesText(const std::vector<common::GeoPoint>& points);
std::string elevationLongitudesText(const std::vector<common::GeoPoint>& points);

// A Google-style answer (Google elevation and OpenTopoData): an object whose
// "status" is exactly "OK" and whose "results" is a non-empty list; each
// element gives its "elevation" when it is an object with a number there,
// else none. `service` names the service in the error. Throws
// ElevationReplyError for any other body.
PointElevations readGoogleStyleElevations(std::string_view body, std::string_view service);

// An IGN altimetry answer for `pointCount` points: an object whose
// "elevations" is a list of exactly that many elements; each gives its "z"
// when it is an object with a number above -10000 there, else none. Throws
// ElevationReplyError for any other body.
PointElevations readIgnElevations(std::string_view body, std::size_t pointCount);

}  // namespace orvane::map
