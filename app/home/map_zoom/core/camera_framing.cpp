/*
 * Works out where a map camera must go so that one or two pins sit in the part of the window left
 * free by overlays. framePins decides which case applies; for two pins it takes the insets, then
 * the zoom, then the centre, in that order, because the centre's shift depends on the zoom. The
 * functions are pure: they return a move and leave carrying it out to the caller.
 */
#include "home/map_zoom/core/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "common/geo/geodesy.h"
#include "home/map_zoom/core/map_zoom_step.h"

namespace orvane::home {
namespace {

constexpr double kMaxZoom = 21;
constexpr double kFocusZoom = 15;
// Pins farther apart than this are not framed together.
constexpr double kFrameLimitMetres = 800000;
// A box shorter than this is a point.
constexpr double kPointBoxMetres = 5;

// At zoom z the world is 256 * 2^z pixels wide, so a span of 0.25 in 512 free pixels gives
// log2(512 / 256 / 0.25) = 3. A zero span would divide by zero and gets the highest zoom instead;
// a NaN is passed on.
double zoomForSpan(double freeSize, double span) {
  if (span > 0 || std::isnan(span)) return std::log2(freeSize / 256 / span);
  return kMaxZoom;
}

}  // namespace

map::SurfaceInsets framingInsets(common::PlanePoint size, double bottomReserve) {
  const double w = size.x;
  const double h = size.y;
  const double a = std::min(w, h) / 5;
  const double reserve = std::clamp(bottomReserve, 0.0, std::max(h - 2 * a, 0.0));
  // In a window of 400 by 800 with a reserve of 300, a is 80; the extra is the least of 165, 176
  // and 180, so the bottom inset is 245. The outer limit of h - a keeps top and bottom together
  // within the height.
  const double bottom = std::min(h - a, a + std::min(0.55 * reserve, std::min(0.22 * h, 180.0)));
  return {a, a, a, bottom};
}

double fitZoomForBox(common::PlanePoint southWest, common::PlanePoint northEast, const map::SurfaceInsets& insets,
                     common::PlanePoint size) {
  // At least one pixel, so that insets wider than the window cannot bring a zero or negative size
  // to the logarithm.
  const double freeWidth = std::max(size.x - insets.left - insets.right, 1.0);
  const double freeHeight = std::max(size.y - insets.top - insets.bottom, 1.0);
  const double dx = std::abs(northEast.x - southWest.x);
  const double dy = std::abs(southWest.y - northEast.y);
  // The smaller zoom is the one at which both directions fit.
  const double zoom = std::min(zoomForSpan(freeWidth, dx), zoomForSpan(freeHeight, dy));
  // std::clamp would hand a NaN back unchanged.
  if (std::isnan(zoom)) return 0;
  return std::clamp(zoom, 0.0, kMaxZoom);
}

common::GeoPoint centerForInsets(common::PlanePoint point, const map::SurfaceInsets& insets, common::PlanePoint size,
                                 double zoom) {
  const double freeWidth = std::max(size.x - insets.left - insets.right, 1.0);
  const double freeHeight = std::max(size.y - insets.top - insets.bottom, 1.0);
  const double worldSize = std::exp2(zoom) * 256;
  // Moves the centre against the offset between the free area's middle and the window's middle,
  // turned from pixels into world fractions. With a height of 800, a top inset of 80 and a bottom
  // one of 245, the free middle is at 317.5, so the centre goes 82.5 pixels south and the point
  // appears that much higher.
  const double x = point.x - (insets.left + freeWidth / 2 - size.x / 2) / worldSize;
  const double y = point.y - (insets.top + freeHeight / 2 - size.y / 2) / worldSize;
  return geoPointFromMercatorFraction(x, y);
}

double focusZoom(std::optional<double> currentZoom) {
  // A map at 17 stays at 17; one at 12, or with no known zoom, goes to 15.
  return currentZoom ? std::max(*currentZoom, kFocusZoom) : kFocusZoom;
}

std::optional<FramingMove> framePins(std::optional<common::GeoPoint> cameraPin,
                                     std::optional<common::GeoPoint> scenePin,
                                     std::optional<common::GeoPoint> cameraTarget, common::PlanePoint size,
                                     double bottomReserve) {
  if (!cameraPin || !scenePin) {
    // The camera pin comes before the scene pin, and the current target counts only when both pins
    // are absent.
    const std::optional<common::GeoPoint> lone = cameraPin ? cameraPin : scenePin ? scenePin : cameraTarget;
    if (!lone) return std::nullopt;
    return FramingMove{*lone, std::nullopt};
  }
  const common::GeoPoint c = *cameraPin;
  const common::GeoPoint s = *scenePin;
  // Exactly 800 km is already too far.
  if (common::haversineDistanceMeters(c, s) >= kFrameLimitMetres) return FramingMove{c, std::nullopt};

  const double minLat = std::min(c.latitude, s.latitude);
  const double maxLat = std::max(c.latitude, s.latitude);
  const double minLng = std::min(c.longitude, s.longitude);
  const double maxLng = std::max(c.longitude, s.longitude);
  // Stretched by a sixth to the north and east, which leaves room for the
  // pins' heads and labels.
  const common::GeoPoint southWest{minLat, minLng};
  // Pins at latitudes 10 and 16 give a box from 10 to 17.
  const common::GeoPoint northEast{maxLat + (maxLat - minLat) / 6, maxLng + (maxLng - minLng) / 6};
  const map::SurfaceInsets insets = framingInsets(size, bottomReserve);
  const double diagonal = common::haversineDistanceMeters(southWest, northEast);
  // Pins at the same spot would otherwise be framed at the highest zoom. The stretched box is what
  // is measured, so the pins themselves have to be a little closer than 5 metres.
  if (diagonal < kPointBoxMetres) {
    const common::PlanePoint point = common::webMercatorFraction(common::GeoPoint{minLat, northEast.longitude});
    return FramingMove{centerForInsets(point, insets, size, kFocusZoom), kFocusZoom};
  }
  const common::PlanePoint sw = common::webMercatorFraction(southWest);
  const common::PlanePoint ne = common::webMercatorFraction(northEast);
  const double zoom = fitZoomForBox(sw, ne, insets, size);
  // Averaged in Mercator fractions, not in degrees: latitude is not linear on the map, and the
  // mean latitude would lie off the middle of the box on screen.
  const common::PlanePoint centre{(sw.x + ne.x) / 2, (sw.y + ne.y) / 2};
  return FramingMove{centerForInsets(centre, insets, size, zoom), zoom};
}

}  // namespace orvane::home
