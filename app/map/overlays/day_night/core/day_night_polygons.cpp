/*
 * Turns a subsolar point and an optional map box into tint polygons, one altitude band at a time.
 * dayNightPolygons first measures the Sun's altitude range over the view and answers a bright,
 * dark or nearly even one with nothing or with plain rectangles. Otherwise it picks altitude
 * levels, samples an outline per level, joins neighbouring outlines into a ring on each side of
 * the antisolar meridian and cuts the rings into 90-degree strips. Longitudes stay unwrapped
 * through joining and cutting and are shifted back only when a polygon is stored.
 */
#include "map/overlays/day_night/core/day_night_polygons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace orvane::map {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kMercatorLimit = 85.05112878;
// Altitudes where the tint's colour rules change: levels always fall on them.
constexpr double kColourBreaks[] = {0.0, -0.83, -6.0, -12.0, -18.0};
constexpr int kMaxRefineDepth = 10;

double sinDeg(double degrees) { return std::sin(degrees * kRadians); }
double cosDeg(double degrees) { return std::cos(degrees * kRadians); }

void sortUnique(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

// How the polygons are laid out over the latitudes and the outline tolerance.
struct Frame {
  double south;
  double north;
  double latitudeStep;
  double tolerance;
};

// Sampling gets finer as the box shrinks: 4 degrees tall and 8 wide gives a latitude step of 1 and
// a tolerance of 0.008, while 40 by 60 stops at the caps of 2 and 0.05.
Frame frameOf(const std::optional<MapViewBox>& padded) {
  if (!padded) return {-kMercatorLimit, kMercatorLimit, 6.0, 0.18};
  return {padded->south, padded->north, std::min((padded->north - padded->south) / 4, 2.0),
          std::min((padded->east - padded->west) / 1000, 0.05)};
}

// The altitude levels between which the bands lie, ascending.
std::vector<double> altitudeLevels(double lower, double upper, double step) {
  std::vector<double> levels{lower, upper};
  // The shade is constant from -18 down, so no steps are laid below it. With -90, 6 and step 1 the
  // loop adds -17 to 5, and the colour breaks then contribute -18 and -0.83; exact duplicates are
  // dropped.
  const double start = std::max(lower, -18.0);
  for (int k = 1;; ++k) {
    const double level = start + k * step;
    if (!(level < upper)) break;
    levels.push_back(level);
  }
  for (const double level : kColourBreaks) {
    if (level > lower && level < upper) levels.push_back(level);
  }
  sortUnique(levels);
  return levels;
}

// The outline of one altitude level: for each latitude, the half-width around
// the antisolar meridian of the part of that parallel where the Sun is at the
// level or lower (0 when none of it is, 180 when all of it is).
class LevelOutline {
 public:
  LevelOutline(double level, const SubsolarPoint& sun, const Frame& frame)
      : sinLevel_(sinDeg(level)), sinDelta_(sinDeg(sun.declination)), cosDelta_(cosDeg(sun.declination)),
        tolerance_(frame.tolerance) {
    std::vector<double> latitudes{frame.south, frame.north};
    for (int k = 1;; ++k) {
      const double latitude = frame.south + k * frame.latitudeStep;
      if (!(latitude < frame.north)) break;
      latitudes.push_back(latitude);
    }
    // The latitudes where the outline turns (its extremes and the poles of
    // the level's circle) are sampled exactly.
    for (const double a : {1.0, -1.0}) {
      // With declination 20 and level -6 the circle lies around latitude -20 with radius 84, so it
      // turns at 64 and, beyond the pole, at -76. Both are among the eight sums; the others are
      // harmless extra samples, clamped into the frame.
      for (const double b : {1.0, -1.0}) {
        for (const double c : {1.0, -1.0}) {
          latitudes.push_back(std::clamp(a * sun.declination + b * 90.0 + c * level, frame.south, frame.north));
        }
      }
    }
    sortUnique(latitudes);
    // refine stores only the northern end of an interval, so the southernmost point has to be
    // stored first.
    points_.push_back({latitudes.front(), halfWidth(latitudes.front())});
    for (std::size_t i = 1; i < latitudes.size(); ++i) {
      refine(latitudes[i - 1], halfWidth(latitudes[i - 1]), latitudes[i], halfWidth(latitudes[i]), 0);
    }
  }

  // South to north; each point's longitude field carries the half-width.
  const GeoRing& points() const { return points_; }

 private:
  // Solves the altitude formula for the angle x from the antisolar meridian: cos x = (sin lat sin
  // dec - sin level) / (cos lat cos dec). Declination 0 and level 0 give 90 degrees. A ratio above
  // 1 means the parallel never sinks to the level and clamps to 0; one below -1 clamps to 180.
  double halfWidth(double latitude) const {
    const double ratio = (sinDeg(latitude) * sinDelta_ - sinLevel_) / (cosDeg(latitude) * cosDelta_);
    return std::acos(std::clamp(ratio, -1.0, 1.0)) / kRadians;
  }

  // Halves the interval until the curve at its middle lies within the tolerance of the chord. The
  // depth cap limits one interval to 1024 pieces where the curve is too steep for that.
  void refine(double lat0, double x0, double lat1, double x1, int depth) {
    const double latMid = (lat0 + lat1) / 2;
    const double xMid = halfWidth(latMid);
    if (std::abs(xMid - (x0 + x1) / 2) > tolerance_ && depth < kMaxRefineDepth) {
      refine(lat0, x0, latMid, xMid, depth + 1);
      refine(latMid, xMid, lat1, x1, depth + 1);
      return;
    }
    points_.push_back({lat1, x1});
  }

  double sinLevel_;
  double sinDelta_;
  double cosDelta_;
  double tolerance_;
  GeoRing points_;
};

// Shoelace area in square degrees, whatever the winding; the ring must not be empty.
double ringArea(const GeoRing& ring) {
  double sum = 0;
  const common::GeoPoint* previous = &ring.back();
  for (const common::GeoPoint& vertex : ring) {
    sum += previous->longitude * vertex.latitude - vertex.longitude * previous->latitude;
    previous = &vertex;
  }
  return std::abs(sum) / 2;
}

// The piece of a 90-degree strip of the unwrapped longitude line that one
// copy of the view box covers; empty unless lo < hi.
struct StripPiece {
  double lo;
  double hi;
  bool empty() const { return !(lo < hi); }
};

// Whole turns to subtract so that a strip lands in [-180, 180]: strip 2 starts at 180 and gets
// 360, strip -3 starts at -270 and gets -360.
double stripShift(int strip) { return 360.0 * std::floor((90.0 * strip + 180.0) / 360.0); }

// The copies catch a box that crosses the antimeridian. For a box from 170 to 200 with shift 0,
// strip 1 and copy 0 give 170 to 180, and strip -2 with copy -1 gives -180 to -160.
StripPiece stripPiece(int strip, double shift, int copy, const std::optional<MapViewBox>& padded) {
  const double start = 90.0 * strip;
  if (!padded) return {start, start + 90.0};
  return {std::max(start, padded->west + shift + 360.0 * copy), std::min(start + 90.0, padded->east + shift + 360.0 * copy)};
}

MapPolygon tintPolygon(std::string id, GeoRing ring, const SkyColour& colour) {
  MapPolygon polygon;
  polygon.id = std::move(id);
  polygon.outerRing = std::move(ring);
  polygon.strokeColour = 0x00000000u;
  polygon.strokeWidth = 0;
  polygon.fillColour = colour.argb();
  polygon.drawingOrder = 0;
  return polygon;
}

}  // namespace

SunAltitudeRange sunAltitudeRangeInBox(const MapViewBox& box, const SubsolarPoint& sun) {
  const double sinDelta = sinDeg(sun.declination);
  const double cosDelta = cosDeg(sun.declination);
  // The altitude is extreme along a meridian at the box edges or at the
  // subsolar and antisolar meridians, and along it at the edges or at the
  // latitude nearest to (or farthest from) the subsolar point.
  std::vector<double> longitudes{box.west, box.east};
  // Even k are subsolar meridians and odd k antisolar ones. A box from 170 to 200 with the Sun at
  // 10 yields k = 1 alone, longitude 190.
  const auto first = static_cast<long long>(std::ceil((box.west - sun.longitude) / 180.0));
  const auto last = static_cast<long long>(std::floor((box.east - sun.longitude) / 180.0));
  for (long long k = first; k <= last; ++k) longitudes.push_back(sun.longitude + 180.0 * static_cast<double>(k));

  double largest = -1;
  double smallest = 1;
  for (const double longitude : longitudes) {
    const double c = cosDeg(longitude - sun.longitude);
    // Along one meridian the sine of the altitude peaks at this angle and is lowest 180 degrees
    // away. On the night side the angle itself can be off the globe: declination 20 and c = -1
    // give 160, and 160 - 180 = -20 is the antisolar latitude.
    const double nearest = std::atan2(sinDelta, c * cosDelta) / kRadians;
    std::vector<double> latitudes{box.south, box.north};
    for (const double latitude : {nearest - 180.0, nearest, nearest + 180.0}) {
      if (latitude >= box.south && latitude <= box.north) latitudes.push_back(latitude);
    }
    for (const double latitude : latitudes) {
      const double s = sinDeg(latitude) * sinDelta + c * cosDelta * cosDeg(latitude);
      largest = std::max(largest, s);
      smallest = std::min(smallest, s);
    }
  }
  return {std::asin(std::clamp(largest, -1.0, 1.0)) / kRadians, std::asin(std::clamp(smallest, -1.0, 1.0)) / kRadians};
}

std::vector<MapPolygon> uniformShadePolygons(const MapViewBox& padded, const SkyColour& colour) {
  std::vector<MapPolygon> polygons;
  for (int strip = -2; strip <= 1; ++strip) {
    for (int copy = -1; copy <= 1; ++copy) {
      const StripPiece piece = stripPiece(strip, 0.0, copy, padded);
      if (piece.empty()) continue;
      GeoRing ring{{padded.south, piece.lo}, {padded.north, piece.lo}, {padded.north, piece.hi}, {padded.south, piece.hi}};
      polygons.push_back(tintPolygon("day_night_uniform_" + std::to_string(strip) + "_" + std::to_string(copy),
                                     std::move(ring), colour));
    }
  }
  return polygons;
}

GeoRing clipRingAtLongitude(const GeoRing& ring, bool keepEast, double longitude) {
  if (ring.empty()) return ring;
  const auto inside = [&](const common::GeoPoint& p) {
    return keepEast ? p.longitude >= longitude : p.longitude <= longitude;
  };
  GeoRing out;
  out.reserve(ring.size() + 2);
  // Starting from the last vertex includes the closing edge, as the first vertex is not repeated.
  common::GeoPoint previous = ring.back();
  for (const common::GeoPoint& p : ring) {
    if (inside(p) != inside(previous)) {
      // Only one end is inside, so the longitudes differ and the divisor is not zero. An edge from
      // latitude 10, longitude 0 to latitude 20, longitude 40 cut at 10 has t = 0.25 and crosses
      // at latitude 12.5.
      const double t = (longitude - previous.longitude) / (p.longitude - previous.longitude);
      out.push_back({previous.latitude + t * (p.latitude - previous.latitude), longitude});
    }
    if (inside(p)) out.push_back(p);
    previous = p;
  }
  return out;
}

GeoRing dropCollinearVertices(const GeoRing& ring) {
  if (ring.size() < 3) return ring;
  GeoRing out;
  out.reserve(ring.size());
  common::GeoPoint reference = ring.back();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const common::GeoPoint& p = ring[i];
    const common::GeoPoint& q = ring[(i + 1) % ring.size()];
    const double cross = (p.longitude - reference.longitude) * (q.latitude - p.latitude) -
                         (p.latitude - reference.latitude) * (q.longitude - p.longitude);
    // The product is also zero for a repeated vertex and for a path that doubles back on itself,
    // so both disappear here. Fewer than three vertices may remain, which the caller must check.
    if (std::abs(cross) > 1e-10) {
      out.push_back(p);
      reference = p;
    }
  }
  return out;
}

std::vector<MapPolygon> dayNightPolygons(const std::optional<MapViewBox>& tight,
                                         const std::optional<MapViewBox>& padded, const SubsolarPoint& sun) {
  if (padded) {
    const SunAltitudeRange range = sunAltitudeRangeInBox(tight ? *tight : *padded, sun);
    // The tint's opacity is 0 from 6 degrees up, so there is nothing to draw.
    if (range.lowest >= 6) return {};
    if (range.highest <= -18) return uniformShadePolygons(*padded, shadeColourForAltitude(-18));
    if (range.highest - range.lowest < 0.1) {
      return uniformShadePolygons(*padded, shadeColourForAltitude((range.highest + range.lowest) / 2));
    }
  }

  const Frame frame = frameOf(padded);
  const double middleLatitude = (frame.south + frame.north) / 2;
  double lower = -90;
  double upper = 6;
  double step = 1;
  if (padded) {
    // No point of the box differs from the altitude at its centre by more
    // than half its extent in latitude plus longitude.
    const double centre = solarAltitudeAt(middleLatitude, (padded->west + padded->east) / 2, sun);
    const double reach = (frame.north - frame.south + padded->east - padded->west) / 2 + 0.001;
    lower = std::clamp(centre - reach, -90.0, 90.0);
    upper = std::clamp(centre + reach, -90.0, 6.0);
    if (lower >= 6) return {};
    // Aims at 32 steps over the range where the shade varies. A centre altitude of -5 and a reach
    // of 15.001 give lower -20.001 and upper 6, hence (6 + 18) / 32 = 0.75.
    step = std::clamp((upper - std::max(lower, -18.0)) / 32, 0.1, 1.0);
  }
  const std::vector<double> levels = altitudeLevels(lower, upper, step);
  std::vector<LevelOutline> outlines;
  outlines.reserve(levels.size());
  // One outline serves as the top of one band and the bottom of the next, so both follow the same
  // samples.
  for (const double level : levels) outlines.emplace_back(level, sun, frame);

  const double antisolar = wrapLongitude(sun.longitude + 180.0);
  const int lastCopy = padded ? 1 : 0;
  std::vector<MapPolygon> polygons;
  for (std::size_t band = 0; band + 1 < levels.size(); ++band) {
    const double bottom = levels[band];
    const double top = levels[band + 1];
    const GeoRing& upperOutline = outlines[band + 1].points();
    const GeoRing& lowerOutline = outlines[band].points();
    for (const int side : {-1, 1}) {
      // On this side of the antisolar meridian: the ground where the Sun's
      // altitude lies between the two levels.
      GeoRing ring;
      ring.reserve(upperOutline.size() + lowerOutline.size());
      // The higher level has the wider outline. Going north along it and back south along the
      // lower one closes the ring without crossing.
      for (const common::GeoPoint& p : upperOutline) ring.push_back({p.latitude, antisolar + side * p.longitude});
      for (auto it = lowerOutline.rbegin(); it != lowerOutline.rend(); ++it) {
        ring.push_back({it->latitude, antisolar + side * it->longitude});
      }
      // The antisolar meridian lies in [-180, 180) and a half-width is at most 180, so these eight
      // strips, -360 to 360, hold the whole ring.
      for (int strip = -4; strip <= 3; ++strip) {
        const double shift = stripShift(strip);
        for (int copy = -lastCopy; copy <= lastCopy; ++copy) {
          const StripPiece piece = stripPiece(strip, shift, copy, padded);
          if (piece.empty()) continue;
          GeoRing clipped =
              dropCollinearVertices(clipRingAtLongitude(clipRingAtLongitude(ring, true, piece.lo), false, piece.hi));
          if (clipped.size() < 3 || ringArea(clipped) < 1e-14) continue;
          // The sample at the middle of the piece may fall outside this band, hence the clamp to
          // its levels. An unwrapped longitude is fine here because the altitude repeats every 360
          // degrees.
          const double altitude = padded ? std::clamp(solarAltitudeAt(middleLatitude, (piece.lo + piece.hi) / 2, sun),
                                                      bottom, top)
                                         : (bottom + top) / 2;
          // Must follow the clipping, whose bounds are unwrapped too.
          for (common::GeoPoint& p : clipped) p.longitude -= shift;
          polygons.push_back(tintPolygon("day_night_" + std::to_string(band) + "_" + std::to_string(side) + "_" +
                                             std::to_string(strip) + "_" + std::to_string(copy),
                                         std::move(clipped), shadeColourForAltitude(altitude)));
        }
      }
    }
  }
  return polygons;
}

std::vector<MapPolygon> computeDayNightShapes(const base::DateTime& instant, const std::optional<MapViewBox>& tight,
                                              const std::optional<MapViewBox>& padded) {
  return dayNightPolygons(tight, padded, subsolarPoint(instant));
}

}  // namespace orvane::map
