/*
 * Reduces a region's polygons to what one view needs to draw. Cheap tests on the outer ring's box
 * come first and discard polygons that are out of view or too small. The remaining rings go
 * through viewRing, which cuts them to the clip box and then thins them, in that order, so that
 * thinning works on the part in view. An outer ring that does not survive takes its whole polygon
 * along, while a lost hole is just left out.
 */
#include "map/regions/core/region_view_polygons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "map/regions/core/kml_region_geometry.h"

namespace orvane::map {
namespace {

using common::GeoBox;
using common::GeoPoint;
using Ring = std::vector<GeoPoint>;

constexpr double kMetresPerDegree = 111195.0802335329;
constexpr double kToleranceInPixels = 0.75;

bool inside(const GeoBox& outer, const GeoBox& inner) {
  return inner.south >= outer.south && inner.north <= outer.north && inner.west >= outer.west &&
         inner.east <= outer.east;
}

// The comparisons are inclusive, so boxes that merely share an edge or a corner count as
// overlapping.
bool overlaps(const GeoBox& a, const GeoBox& b) {
  return a.south <= b.north && b.south <= a.north && a.west <= b.east && b.west <= a.east;
}

// One Sutherland-Hodgman pass against the half plane where `keep` holds;
// `cross` gives the point where the edge from a to b meets its border.
Ring clipPass(const Ring& ring, const std::function<bool(const GeoPoint&)>& keep,
              const std::function<GeoPoint(const GeoPoint&, const GeoPoint&)>& cross) {
  Ring out;
  if (ring.empty()) return out;
  out.reserve(ring.size() + 4);
  // Starting from the last point makes the first edge tested the one that closes the ring, so the
  // ring must come in open.
  GeoPoint previous = ring.back();
  bool previousIn = keep(previous);
  for (const GeoPoint& point : ring) {
    const bool in = keep(point);
    // The border point goes in before the point itself, which keeps the ring's order. With
    // longitudes up to 5 kept, the square (0,0), (0,10), (10,10), (10,0) in latitude and longitude
    // becomes (0,0), (0,5), (10,5), (10,0).
    if (in != previousIn) out.push_back(cross(previous, point));
    if (in) out.push_back(point);
    previous = point;
    previousIn = in;
  }
  return out;
}

GeoPoint atLatitude(const GeoPoint& a, const GeoPoint& b, double latitude) {
  // The divisor is not zero here, because clipPass asks for a crossing when one end is kept and
  // the other is not, so their latitudes differ. The result takes the border's latitude itself,
  // not an interpolated one, so it lies exactly on the border.
  const double t = (latitude - a.latitude) / (b.latitude - a.latitude);
  return {latitude, a.longitude + (b.longitude - a.longitude) * t};
}

GeoPoint atLongitude(const GeoPoint& a, const GeoPoint& b, double longitude) {
  const double t = (longitude - a.longitude) / (b.longitude - a.longitude);
  return {a.latitude + (b.latitude - a.latitude) * t, longitude};
}

// The metres a box spans from west to east (at its middle) and south to north.
std::pair<double, double> boxExtentMetres(const GeoBox& box) {
  // Degrees of longitude narrow towards the poles, so the width is scaled by the cosine of the
  // middle latitude: at 60 degrees a box is half as wide in metres as at the equator.
  const double middle = (box.south + box.north) / 2 * std::numbers::pi / 180;
  return {(box.east - box.west) * kMetresPerDegree * std::abs(std::cos(middle)),
          (box.north - box.south) * kMetresPerDegree};
}

// The ring as drawn: cut to the clip box when it crosses it, then thinned.
std::optional<Ring> viewRing(const Ring& ring, const std::optional<GeoBox>& clip, double tolerance) {
  Ring shown = ring;
  if (clip) {
    const auto box = ringBox(ring);
    if (!box || !overlaps(*clip, *box)) return std::nullopt;
    // A ring wholly inside skips the cut and keeps its closing point, whereas a cut ring comes
    // back open. The corner count below therefore has to handle both forms.
    if (!inside(*clip, *box)) shown = clipRingToBox(ring, *clip);
  }
  // Overlapping boxes do not prove that the shapes meet: a triangle's box can cover the clip box
  // while the triangle misses it, and the cut then leaves nothing.
  if (shown.size() < 3) return std::nullopt;
  auto thinned = simplifyRing(shown, tolerance);
  if (!thinned) return std::nullopt;
  // A closed ring repeats its first point: three distinct corners at least.
  const std::size_t corners = thinned->size() - (thinned->size() >= 2 && thinned->front() == thinned->back() ? 1 : 0);
  if (corners < 3) return std::nullopt;
  return thinned;
}

}  // namespace

std::optional<GeoBox> ringBox(const Ring& ring) {
  if (ring.empty()) return std::nullopt;
  // All four sides start at the first point, not at zero, so a ring far from the origin does not
  // get a box stretched to reach it.
  GeoBox box{ring.front().latitude, ring.front().longitude, ring.front().latitude, ring.front().longitude};
  for (const GeoPoint& point : ring) {
    box.south = std::min(box.south, point.latitude);
    box.north = std::max(box.north, point.latitude);
    box.west = std::min(box.west, point.longitude);
    box.east = std::max(box.east, point.longitude);
  }
  return box;
}

Ring clipRingToBox(const Ring& ring, const GeoBox& box) {
  Ring open = ring;
  // clipPass joins the last point to the first by itself, so a repeated closing point would just
  // appear twice in the result.
  if (open.size() >= 2 && open.front() == open.back()) open.pop_back();
  // Each pass cuts the output of the one before, one side of the box at a time. Once a pass leaves
  // no points, the later ones return an empty ring as well.
  open = clipPass(open, [&](const GeoPoint& p) { return p.latitude >= box.south; },
                  [&](const GeoPoint& a, const GeoPoint& b) { return atLatitude(a, b, box.south); });
  open = clipPass(open, [&](const GeoPoint& p) { return p.latitude <= box.north; },
                  [&](const GeoPoint& a, const GeoPoint& b) { return atLatitude(a, b, box.north); });
  open = clipPass(open, [&](const GeoPoint& p) { return p.longitude >= box.west; },
                  [&](const GeoPoint& a, const GeoPoint& b) { return atLongitude(a, b, box.west); });
  open = clipPass(open, [&](const GeoPoint& p) { return p.longitude <= box.east; },
                  [&](const GeoPoint& a, const GeoPoint& b) { return atLongitude(a, b, box.east); });
  return open;
}

std::vector<MapPolygon> regionPolygonsForView(const std::vector<MapPolygon>& polygons,
                                              const std::optional<GeoBox>& clip, double metresPerPixel) {
  std::vector<MapPolygon> shown;
  // At 10 metres per pixel, detail up to 7.5 metres counts as too fine to draw.
  const double tolerance = kToleranceInPixels * metresPerPixel;
  for (const MapPolygon& polygon : polygons) {
    const auto box = ringBox(polygon.outerRing);
    if (!box) continue;
    if (clip && !overlaps(*clip, *box)) continue;
    const auto [width, height] = boxExtentMetres(*box);
    // Both extents must be under a pixel: a strip half a pixel wide and 40 pixels high is still
    // drawn. The size is that of the whole outer ring, before any cutting.
    if (width < metresPerPixel && height < metresPerPixel) continue;
    auto outer = viewRing(polygon.outerRing, clip, tolerance);
    if (!outer) continue;
    // The copy carries over the drawing properties, and just its rings are replaced.
    MapPolygon drawn = polygon;
    drawn.outerRing = std::move(*outer);
    drawn.holes.clear();
    for (const Ring& hole : polygon.holes) {
      if (auto kept = viewRing(hole, clip, tolerance)) drawn.holes.push_back(std::move(*kept));
    }
    shown.push_back(std::move(drawn));
  }
  return shown;
}

}  // namespace orvane::map
