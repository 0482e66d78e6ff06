/*
 * Converts between world pixels and degrees to get the box a map view shows, and widens boxes by a
 * fixed ground distance. visibleMapBounds projects the centre to pixels, steps out to the edges
 * there and converts back, since the screen is even in pixels but not in latitude. View edges are
 * clamped at the antimeridian, while padded boxes wrap across it.
 */
#include "map/pins/core/map_viewport_bounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/web_mercator.h"

namespace orvane::map {
namespace {

// The low zooms are the common case of a whole-world view; their powers are
// taken exactly rather than through pow.
double worldSize(double zoom) {
  if (zoom == 0) return 256;
  if (zoom == 1) return 512;
  if (zoom == 2) return 1024;
  if (zoom == 3) return 2048;
  return 256 * std::pow(2.0, zoom);
}

constexpr double kMetresPerDegree = 111'320;
constexpr double kPadMetres = 700;

double wrapLongitude(double longitude) {
  if (longitude >= -180 && longitude <= 180) return longitude;
  // fmod keeps the sign of its input, hence the correction below: -190 gives -10, then 350, and
  // ends as 170.
  const double wrapped = std::fmod(longitude + 180, 360);
  return (wrapped < 0 ? wrapped + 360 : wrapped) - 180;
}

}  // namespace

double worldPixelToLongitude(double x, double zoom) { return x / worldSize(zoom) * 360 - 180; }

double worldPixelToLatitude(double y, double zoom) {
  // Inverse Web Mercator: y = 0 is the north edge at about 85.05 degrees, and half the world size
  // is the equator.
  const double n = std::numbers::pi - 2 * std::numbers::pi * y / worldSize(zoom);
  return std::atan(std::sinh(n)) * 180 / std::numbers::pi;
}

common::GeoBox visibleMapBounds(const common::GeoPoint& centre, double width, double height, double zoom,
                                double margin) {
  const double x0 = common::lngToWorldPixelX(centre.longitude, zoom);
  const double y0 = common::latToWorldPixelY(centre.latitude, zoom);
  // Scales the half extents, so a margin of 1 doubles the view's width and height.
  const double k = margin + 1;
  common::GeoBox box;
  box.west = std::clamp(worldPixelToLongitude(x0 - width / 2 * k, zoom), -180.0, 180.0);
  box.east = std::clamp(worldPixelToLongitude(x0 + width / 2 * k, zoom), -180.0, 180.0);
  // Pixel y grows southwards, so north is the smaller y.
  box.north = std::clamp(worldPixelToLatitude(y0 - height / 2 * k, zoom), -85.0, 85.0);
  box.south = std::clamp(worldPixelToLatitude(y0 + height / 2 * k, zoom), -85.0, 85.0);
  return box;
}

common::GeoBox padBoundsBy700m(const common::GeoBox& box) {
  const double latitudePad = kPadMetres / kMetresPerDegree;
  const double middle = (box.south + box.north) / 2 * std::numbers::pi / 180;
  // Near the poles a degree of longitude shrinks to nothing; the clamp keeps the pad finite.
  const double longitudePad = kPadMetres / (kMetresPerDegree * std::max(std::fabs(std::cos(middle)), 0.01));
  common::GeoBox padded;
  padded.south = std::clamp(box.south - latitudePad, -85.0, 85.0);
  padded.north = std::clamp(box.north + latitudePad, -85.0, 85.0);
  // Wrapping can leave west greater than east: a west edge of -180 moves to about 179.99, and the
  // box then crosses the antimeridian.
  padded.west = wrapLongitude(box.west - longitudePad);
  padded.east = wrapLongitude(box.east + longitudePad);
  return padded;
}

common::GeoBox paddedBounds(const common::GeoBox& box) { return padBoundsBy700m(box); }

}  // namespace orvane::map
