/*
 * Turns sky directions into the screen shapes of the pin overlay: rays, their tags, sectors,
 * rainbow arcs, hour labels and clip pieces. Directions go through skyDirectionOffset with the
 * scene's bearing and tilt, then are scaled and added to the scene's centre, so shapes built this
 * way share one projection. Rays are first limited by rayReach and then cut by raySegmentAlong.
 * The functions keep no state, and a shape that would be too small or undefined comes back as an
 * empty optional or list.
 */
#include "map/painters/core/pin_sky_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/widgets/painters/core/canvas_geometry.h"

namespace orvane::map {
namespace {

constexpr double kRayMargin = 8;
constexpr double kRayStartMax = 16;
constexpr double kShortestRay = 4;
constexpr double kSectorInner = 16;
constexpr double kPiece = 16;

// Rainbow colours from the outer (red) to the inner (violet) ring.
constexpr std::array<std::uint32_t, 7> kBowColours = {0xFF2D2D, 0xFF8A00, 0xFFE600, 0x36D03A,
                                                      0x2E7BFF, 0x4B3CCB, 0x8A2BE2};

// Moves each channel the fraction f of its way to 255: at 0.55 a channel of 0 becomes 140 and one
// of 138 becomes 202. The top byte of `rgb` is ignored.
std::uint32_t blendTowardWhite(std::uint32_t rgb, double f, std::uint32_t alpha) {
  const auto channel = [&](int shift) {
    const double c = double((rgb >> shift) & 0xFF);
    return std::uint32_t(std::lround(c + (255.0 - c) * f)) << shift;
  };
  return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

// `reach` counts multiples of `direction`, which are pixels just when that vector has length 1.
// The start gives way on short rays: a reach of 100 starts at 16, a reach of 10 at 9.
std::optional<ScreenSegment> raySegmentAlong(PlanePoint centre, PlanePoint direction, double reach) {
  if (reach <= kShortestRay) return std::nullopt;
  const double startAt = std::clamp(reach - 1, 0.0, kRayStartMax);
  return ScreenSegment{centre + direction * startAt, centre + direction * reach};
}

}  // namespace

ScreenRect visibleRayRect(double width, double height, double bottomInset) {
  return {kRayMargin, kRayMargin, width - kRayMargin, std::max(kRayMargin, height - bottomInset - kRayMargin)};
}

double rayReach(PlanePoint centre, PlanePoint direction, double wanted, const ScreenRect& rect) {
  // Each axis can only shorten t, by the edge the ray heads for. From (100, 50) along (1, 0) with
  // the right edge at 192, a wanted 120 becomes 92. The edge behind the centre is not tested.
  double t = wanted;
  if (direction.x > 0) t = std::min(t, (rect.right - centre.x) / direction.x);
  if (direction.x < 0) t = std::min(t, (rect.left - centre.x) / direction.x);
  if (direction.y > 0) t = std::min(t, (rect.bottom - centre.y) / direction.y);
  if (direction.y < 0) t = std::min(t, (rect.top - centre.y) / direction.y);
  if (!std::isfinite(t)) return wanted;
  // A centre already past the edge it heads for gives a negative t, which becomes 0.
  return std::clamp(t, 0.0, std::max(0.0, wanted));
}

std::optional<ScreenSegment> clipRayToRect(PlanePoint from, PlanePoint to, const ScreenRect& rect) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  double t0 = 0;
  double t1 = 1;
  // One entry per edge: left, right, top, bottom. A negative p means the line is entering through
  // that edge, a positive p that it is leaving, and a negative q that `from` lies outside it.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {from.x - rect.left, rect.right - from.x, from.y - rect.top, rect.bottom - from.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: the line is wholly outside it or not limited by it, and dividing by p
    // is impossible.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    // From (0, 50) to (200, 50) with left 8 and right 192, t0 becomes 0.04 and t1 0.96, so the
    // piece runs from x = 8 to x = 192.
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return std::nullopt;
  }
  const PlanePoint a{from.x + dx * t0, from.y + dy * t0};
  const PlanePoint b{from.x + dx * t1, from.y + dy * t1};
  if (!(lengthOf(b - a) > 1)) return std::nullopt;
  return ScreenSegment{a, b};
}

PlanePoint domePoint(const PinSkyScene& scene, double azimuth, double altitude) {
  return scene.centre + skyDirectionOffset(azimuth, altitude, scene.mapBearing, scene.mapTilt) * scene.radius;
}

std::optional<ScreenSegment> riseSetRaySegment(const PinSkyScene& scene, double azimuth, const ScreenRect& rect) {
  // Not normalised: on a tilted map the ray follows the horizon ellipse.
  const PlanePoint d = skyDirectionOffset(azimuth, 0, scene.mapBearing, scene.mapTilt);
  return raySegmentAlong(scene.centre, d, rayReach(scene.centre, d, scene.radius, rect));
}

std::optional<ScreenSegment> markerRaySegment(const PinSkyScene& scene, double azimuth, double altitude,
                                              const ScreenRect& rect) {
  const PlanePoint v = skyDirectionOffset(azimuth, altitude, scene.mapBearing, scene.mapTilt);
  const double length = lengthOf(v);
  if (!(length > 0)) return std::nullopt;
  // Unlike the rise and set rays, this direction is normalised, so the reach and the start
  // distance are true pixels. `wanted` is then the distance to the point domePoint gives.
  const PlanePoint u = v * (1 / length);
  const double wanted = length * scene.radius;
  return raySegmentAlong(scene.centre, u, std::min(wanted, rayReach(scene.centre, u, wanted, rect)));
}

DirectionTagGeometry directionTagGeometry(PlanePoint start, PlanePoint end, double azimuth, double mapBearing,
                                          double labelWidth, double labelHeight) {
  DirectionTagGeometry tag;
  // Eastern azimuths build the tag toward positive x, western ones toward negative x.
  tag.side = azimuth < 180 ? 1 : -1;
  const PlanePoint d = end - start;
  // A ray too short to have a direction takes it from the azimuth: 90° on a north-up map gives
  // angle 0, pointing right.
  tag.angle = lengthOf(d) > 0.001 ? std::atan2(d.y, d.x) : (azimuth - 90 - mapBearing) * std::numbers::pi / 180;
  // The half turn keeps western text upright. The frame's x axis then points back along the ray,
  // and the factor s mirrors the shapes so that they still extend outward.
  if (tag.side == -1) tag.angle += std::numbers::pi;
  const double s = tag.side;
  const double w = labelWidth;
  const double h = labelHeight;
  const double g = h / 2;
  tag.wedge = {PlanePoint{-2 * s, -1.5}, PlanePoint{s * g, -std::ceil(g)}, PlanePoint{s * g, std::ceil(g)},
               PlanePoint{-2 * s, 1.5}};
  // The capsule overlaps the wedge's wide end by 2 px, leaving no seam. With a 40 × 20 label it
  // spans 8 to 62 and the text 16 to 56, or −62 to −8 and −56 to −16 on the western side.
  const double x0 = (g - 2) * s;
  const double x1 = s * (g + w + 0.6 * h);
  tag.capsule = {std::min(x0, x1), -0.6 * h, std::max(x0, x1), 0.6 * h};
  tag.cornerRadius = 0.3 * h;
  tag.textTopLeft = {s > 0 ? g + 0.3 * h : -(g + 0.3 * h) - w, -h / 2};
  return tag;
}

std::optional<SectorGeometry> sectorGeometry(const PinSkyScene& scene, const SweepArcItem& sector) {
  // The eastward span survives passing north: 350 to 10 gives 20, hence n = 10 and 11 samples per
  // edge. Steps are at most 2°.
  const double span = std::fmod(std::fmod(sector.endAzimuth - sector.startAzimuth, 360.0) + 360.0, 360.0);
  if (!(span > 0) || span >= 360) return std::nullopt;
  const int n = std::max(2, int(std::ceil(span / 2)));
  const auto offsetAt = [&](double azimuth) {
    return skyDirectionOffset(azimuth, 0, scene.mapBearing, scene.mapTilt);
  };
  std::vector<PlanePoint> outer;
  std::vector<PlanePoint> inner;
  outer.reserve(n + 1);
  inner.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const PlanePoint o = offsetAt(sector.startAzimuth + i * span / n);
    outer.push_back(scene.centre + o * scene.radius);
    inner.push_back(scene.centre + o * kSectorInner);
  }
  SectorGeometry geometry;
  geometry.outline.reserve(2 * n + 3);
  geometry.outline.push_back(inner.front());
  geometry.outline.insert(geometry.outline.end(), outer.begin(), outer.end());
  // The inner edge runs backward so the outline does not cross itself, and it ends on the point it
  // began with: 1 + 2(n + 1) points.
  geometry.outline.insert(geometry.outline.end(), inner.rbegin(), inner.rend());
  geometry.startEdge = {inner.front(), outer.front()};
  geometry.endEdge = {inner.back(), outer.back()};
  geometry.labelCentre = scene.centre + offsetAt(sector.startAzimuth + span / 2) * (0.66 * scene.radius);
  return geometry;
}

double bowStrokeWidth(double radius) { return std::max(2.0, 0.02 * radius); }

std::vector<BowArc> bowArcs(const PinSkyScene& scene, const BowCentre& bow) {
  std::vector<BowArc> arcs;
  arcs.reserve(kBowColours.size());
  const std::uint32_t alpha = bow.isMoonbow ? 128 : 230;  // round(0.5 × 255), round(0.9 × 255)
  for (std::size_t j = 0; j < kBowColours.size(); ++j) {
    BowArc arc;
    arc.colour = blendTowardWhite(kBowColours[j], bow.isMoonbow ? 0.55 : 0.0, alpha);
    // The radii step from 42° for red down to 40° for violet.
    const double angularRadius = 42 - double(j) / 3;
    std::optional<PlanePoint> previous;
    std::vector<PlanePoint> run;
    // Stores the current run if it can form a line and starts a new one; a lone point is dropped.
    // The clear makes the moved-from vector usable again.
    const auto closeRun = [&] {
      if (run.size() >= 2) arc.runs.push_back(std::move(run));
      run.clear();
    };
    // Both 0 and 360 are sampled so that a full ring closes. A visible stretch passing angle 0
    // becomes two runs that meet there.
    for (int positionAngle = 0; positionAngle <= 360; positionAngle += 2) {
      // Altitude and azimuth stand in for latitude and longitude, so a negative latitude in the
      // result is below the horizon.
      const auto p = common::sphericalDestination(bow.altitude, bow.azimuth, angularRadius, positionAngle);
      if (p.latitude < 0) {
        closeRun();
        previous.reset();
        continue;
      }
      const PlanePoint screen = domePoint(scene, p.longitude, p.latitude);
      if (!previous || !(lengthOf(screen - *previous) < 2 * scene.radius)) {
        closeRun();
        run.push_back(screen);
      } else {
        if (run.empty()) run.push_back(*previous);
        run.push_back(screen);
      }
      previous = screen;
    }
    closeRun();
    arcs.push_back(std::move(arc));
  }
  return arcs;
}

PathLabelSides pathLabelSides(const SunMoonPaths& paths) {
  // Averages over samples, not segments, so a long segment weighs more than a short one.
  const auto mean = [](const std::vector<std::vector<SkyPathPoint>>& segments) {
    double sum = 0;
    std::size_t count = 0;
    for (const auto& segment : segments) {
      for (const auto& sample : segment) {
        sum += sample.altitude;
        ++count;
      }
    }
    return std::pair{count == 0 ? 0.0 : sum / double(count), count};
  };
  const auto [moonMean, moonCount] = mean(paths.moonSegments);
  const auto [sunMean, sunCount] = mean(paths.sunSegments);
  (void)sunCount;
  const bool moonHigher = moonMean > sunMean;
  // The path with the higher mean gets its labels inward and the other outward, which keeps them
  // apart: means of 50 for the Moon and 30 for the Sun send the Moon's inward. On a tie the Moon's
  // go outward. Without Moon samples the Sun's go outward too.
  return {!moonHigher, moonHigher || moonCount == 0};
}

PlanePoint hourLabelCentre(PlanePoint dot, PlanePoint centre, bool outward, double labelWidth, double labelHeight) {
  const PlanePoint d = dot - centre;
  const double length = lengthOf(d);
  // A dot practically on the centre has no usable direction, so its label goes straight up, or
  // down when inward.
  PlanePoint k = length <= 0.5 ? PlanePoint{0, -1} : d * (1 / length);
  if (!outward) k = k * -1;
  // Half the label's extent along k plus a 6 px gap: straight sideways, a 30 px wide label moves
  // 21 px.
  return dot + k * ((std::abs(k.x) * labelWidth + std::abs(k.y) * labelHeight) / 2 + 6);
}

bool hourLabelFits(PlanePoint next, PlanePoint last, double labelHeight) {
  return !(lengthOf(next - last) < 1.4 * labelHeight);
}

std::vector<ScreenRect> segmentedLinePieces(PlanePoint from, PlanePoint to, double strokeWidth) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  if (!(length > kPiece)) return {};
  const bool alongX = std::abs(dx) >= std::abs(dy);
  // Major (a) and minor (m) coordinates of the two ends.
  const double a0 = alongX ? from.x : from.y;
  const double a1 = alongX ? to.x : to.y;
  const double m0 = alongX ? from.y : from.x;
  const double m1 = alongX ? to.y : to.x;
  const double slope = (m1 - m0) / (a1 - a0);
  const double cosine = std::abs(a1 - a0) / length;
  // A slanted stroke is wider when measured across the major axis. The major axis keeps the cosine
  // at about 0.71 or more. For (0, 0) to (30, 40) with stroke 4 it is 0.8, so widen is 3.5.
  const double widen = (strokeWidth / 2) / cosine + 1;
  const double low = std::min(a0, a1);
  const double high = std::max(a0, a1);
  const double first = std::floor(low - (strokeWidth / 2 + 1));
  const double last = std::ceil(high + strokeWidth / 2 + 1);
  // Clamped so that the margins past the two ends do not extrapolate the line.
  const auto minorAt = [&](double a) { return m0 + (std::clamp(a, low, high) - a0) * slope; };
  std::vector<ScreenRect> pieces;
  pieces.reserve(std::size_t((last - first) / kPiece) + 1);
  // Neighbouring pieces share an edge without overlapping, so a translucent stroke is not painted
  // twice there. The example above runs from −3 to 43 in pieces of 16, 16 and 14.
  for (double s = first; s < last; s += kPiece) {
    const double e = std::min(s + kPiece, last);
    const double p = minorAt(s);
    const double q = minorAt(e);
    const double mLow = std::min(p, q) - widen;
    const double mHigh = std::max(p, q) + widen;
    pieces.push_back(alongX ? ScreenRect{s, mLow, e, mHigh} : ScreenRect{mLow, s, mHigh, e});
  }
  return pieces;
}

}  // namespace orvane::map
