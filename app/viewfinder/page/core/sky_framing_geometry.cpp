/*
 * Converts a framing rectangle on the overlay into an extent in azimuth and altitude on the sky,
 * and back. Points pass through two quarter-turn stages, the display's and then the frame's,
 * before they meet the view projection, and return through them in reverse order. A stored frame
 * keeps its centre as a fraction of the overlay and its half sides in pixels, and the limits are
 * applied when it is read. The measured framing can be cached with a key made from the overlay,
 * and currentSkyFraming measures again only when that key no longer matches.
 */
#include "viewfinder/page/core/sky_framing_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <system_error>

namespace orvane::viewfinder {
namespace {

// How far the frame's centre keeps from the overlay's edges (pixels).
constexpr double kCentreMargin = 27;
// The bottom inset while the display is turned sideways, where the
// controls sit beside the view instead of under it.
constexpr double kSidewaysBottomInset = 12;
// The smallest frame side on the sky: twice this many degrees.
constexpr double kMinimumSkyHalfDegrees = 0.28;
constexpr double kMinimumHalfPixels = 36;
constexpr double kResizeHandleSide = 72;
constexpr double kShownFramingMinimumSide = 40;
// Samples per edge when measuring a rectangle on the sky: j / 16, j = 0..16.
constexpr int kEdgeSteps = 16;
constexpr PlanePoint kDefaultCentreFraction{0.5, 0.38};

// The remainder keeps the sign of the count in C++, so 4 is added before the second one: -1
// becomes 3 and 5 becomes 1.
int quarterTurns(int count) { return ((count % 4) + 4) % 4; }

double distance(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The size inside the display turn.
ViewportSize displayTurnedSize(ViewportSize size, OverlayOrientation orientation) {
  return quarterTurns(orientation.displayQuarterTurns) % 2 == 1 ? ViewportSize{size.height, size.width} : size;
}

// The shortest text that reads back as the same double.
std::string shortestText(double value) {
  // The longest such text of a double takes 24 characters, so the buffer holds any value.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc{}) return "?";
  return {buffer, end};
}

}  // namespace

// Only an odd count of turns puts the display sideways; a half turn keeps the overlay's own inset.
double overlayBottomInset(const SkyFrameOverlay& overlay) {
  return quarterTurns(overlay.orientation.displayQuarterTurns) % 2 == 1 ? kSidewaysBottomInset : overlay.bottomInset;
}

// Each odd turn swaps the sides, so two of them cancel: 400 x 800 with one display turn is 800 x
// 400, and a frame turn on top gives 400 x 800 again.
ViewportSize projectionViewportSize(ViewportSize size, OverlayOrientation orientation) {
  const ViewportSize turned = displayTurnedSize(size, orientation);
  return quarterTurns(orientation.frameQuarterTurns) % 2 == 1 ? ViewportSize{turned.height, turned.width} : turned;
}

// Applies the display turn within the original size, then the frame turn within the turned one. In
// a 400 x 800 overlay with one turn of each kind, (100, 200) goes to (600, 100) and then back to
// (100, 200), since the two turns run in opposite directions.
PlanePoint toProjectionPoint(PlanePoint point, ViewportSize size, OverlayOrientation orientation) {
  const double w = size.width;
  const double h = size.height;
  PlanePoint p = point;
  switch (quarterTurns(orientation.displayQuarterTurns)) {
    case 1:
      p = {h - point.y, point.x};
      break;
    case 2:
      p = {w - point.x, h - point.y};
      break;
    case 3:
      p = {point.y, w - point.x};
      break;
    default:
      break;
  }
  const ViewportSize turned = displayTurnedSize(size, orientation);
  const double w1 = turned.width;
  const double h1 = turned.height;
  switch (quarterTurns(orientation.frameQuarterTurns)) {
    case 1:
      return {p.y, w1 - p.x};
    case 2:
      return {w1 - p.x, h1 - p.y};
    case 3:
      return {h1 - p.y, p.x};
    default:
      return p;
  }
}

// The exact inverse of toProjectionPoint: the frame turn is undone first, within the turned size,
// then the display turn. A change to a case in one of the two needs the matching change in the
// other, or projected points no longer land where they were picked.
PlanePoint toOverlayPoint(PlanePoint point, ViewportSize size, OverlayOrientation orientation) {
  const ViewportSize turned = displayTurnedSize(size, orientation);
  const double w1 = turned.width;
  const double h1 = turned.height;
  PlanePoint p = point;
  switch (quarterTurns(orientation.frameQuarterTurns)) {
    case 1:
      p = {w1 - point.y, point.x};
      break;
    case 2:
      p = {w1 - point.x, h1 - point.y};
      break;
    case 3:
      p = {point.y, h1 - point.x};
      break;
    default:
      break;
  }
  const double w = size.width;
  const double h = size.height;
  switch (quarterTurns(orientation.displayQuarterTurns)) {
    case 1:
      return {p.y, h - p.x};
    case 2:
      return {w - p.x, h - p.y};
    case 3:
      return {w - p.y, p.x};
    default:
      return p;
  }
}

ViewProjection overlayProjection(const SkyFrameOverlay& overlay) {
  return buildViewProjection(overlay.pose, projectionViewportSize(overlay.size, overlay.orientation));
}

// The projection has to be built for the same size and orientation, as overlayProjection does,
// because the point is turned into that viewport before it is unprojected.
std::optional<AzAlt> unprojectOverlayPoint(PlanePoint point, ViewportSize size, OverlayOrientation orientation,
                                           const ViewProjection& projection) {
  return unprojectToAzAlt(projection, toProjectionPoint(point, size, orientation));
}

std::optional<PlanePoint> projectToOverlay(double azimuth, double altitude, ViewportSize size,
                                           OverlayOrientation orientation, const ViewProjection& projection) {
  const std::optional<PlanePoint> projected = projectAltAz(projection, azimuth, altitude);
  if (!projected) return std::nullopt;
  return toOverlayPoint(*projected, size, orientation);
}

PlanePoint clampFrameCentre(PlanePoint point, const SkyFrameOverlay& overlay) {
  const double inset = overlayBottomInset(overlay);
  // The upper bound is never let below the lower one, which std::clamp requires. An overlay 400
  // wide allows 27 to 373; one 40 wide would end at 13, so both bounds become 27.
  return {std::clamp(point.x, kCentreMargin, std::max(overlay.size.width - kCentreMargin, kCentreMargin)),
          std::clamp(point.y, kCentreMargin, std::max(overlay.size.height - inset - kCentreMargin, kCentreMargin))};
}

PlanePoint frameCentre(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay) {
  const PlanePoint fraction = stored.centreFraction.value_or(kDefaultCentreFraction);
  // Clamped again on reading, because the fraction may have been stored for an overlay of another
  // size or inset. Without a stored centre, 400 x 800 gives (200, 304) before the clamp.
  return clampFrameCentre({fraction.x * overlay.size.width, fraction.y * overlay.size.height}, overlay);
}

// Finds how many pixels the smallest sky extent takes at the frame's centre: it projects one point
// a step away in azimuth and one in altitude, builds a probe rectangle from their distances and
// corrects it by what its edges measure. A centre or step that does not map to the other side
// gives the default size.
FrameHalfSize minimumFrameHalfSize(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay) {
  const ViewProjection projection = overlayProjection(overlay);
  const ViewportSize size = overlay.size;
  const OverlayOrientation orientation = overlay.orientation;
  const PlanePoint centre = frameCentre(stored, overlay);
  const std::optional<AzAlt> direction = unprojectOverlayPoint(centre, size, orientation, projection);
  if (!direction) return {};
  const double az = direction->azimuth;
  const double alt = direction->altitude;
  // Near the zenith a degree of azimuth shrinks to nothing on the sky; the
  // floor keeps the step finite there.
  const double k = std::max(std::cos(std::clamp(alt, -89.5, 89.5) * std::numbers::pi / 180), 0.01);
  // The step grows so that it spans the same sky at any altitude below the floor: 0.28 degrees at
  // the horizon, 0.56 at altitude 60, at most 28 near the zenith.
  const double azimuthStep = kMinimumSkyHalfDegrees / k;
  const std::optional<PlanePoint> e = projectToOverlay(az, alt, size, orientation, projection);
  const std::optional<PlanePoint> o = projectToOverlay(az + azimuthStep, alt, size, orientation, projection);
  const std::optional<PlanePoint> v =
      projectToOverlay(az, std::clamp(alt + kMinimumSkyHalfDegrees, -90.0, 90.0), size, orientation, projection);
  if (!e || !o || !v) return {};
  double g = distance(*o, *e);
  double j = distance(*v, *e);
  if (g == 0 || j == 0) return {};
  // The probe's edges see a tilted or curved sky; scale each side so that
  // its measured extent is the wanted one.
  const PlaneRect probe{centre.x - g, centre.y - j, 2 * g, 2 * j};
  const FrameHalfSize measured = measureFramingExtents(probe, overlay, projection, az, alt);
  // One proportional correction: 40 pixels that measure 0.2 degrees where 0.28 are wanted become
  // 56. A measure of 0, when no edge sample met the sky, leaves the side as it was and avoids the
  // division.
  if (measured.width > 0) g = g * azimuthStep / measured.width;
  if (measured.height > 0) j = j * kMinimumSkyHalfDegrees / measured.height;
  return {g, j};
}

FrameHalfSizeLimits frameHalfSizeLimits(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay) {
  const FrameHalfSize sky = minimumFrameHalfSize(stored, overlay);
  const double w = overlay.size.width;
  const double h = overlay.size.height;
  FrameHalfSizeLimits limits;
  limits.minWidth = std::max(sky.width, kMinimumHalfPixels);
  limits.minHeight = std::max(sky.height, kMinimumHalfPixels);
  // The usual maximum gives way to a larger minimum, but only up to 0.49 of the width. At 400 wide
  // it is 184; a minimum of 190 raises it to 190, and one of 300 stops it at 196.
  limits.maxWidth = std::min(std::max(0.46 * w, limits.minWidth), 0.49 * w);
  limits.maxHeight = std::min(std::max(0.35 * h, limits.minHeight), 0.48 * h);
  // Lowers a minimum that no longer fits, so that the clamps in frameHalfWidth and frameHalfHeight
  // get ordered bounds. An overlay 60 wide has a maximum of 29.4, and the floor of 36 drops to it.
  limits.minWidth = std::min(limits.minWidth, limits.maxWidth);
  limits.minHeight = std::min(limits.minHeight, limits.maxHeight);
  return limits;
}

double frameHalfWidth(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay) {
  const FrameHalfSizeLimits limits = frameHalfSizeLimits(stored, overlay);
  // The stored value itself stays as it was, so a frame squeezed by a small view gets its size
  // back in a larger one.
  return std::clamp(stored.halfWidth, limits.minWidth, limits.maxWidth);
}

double frameHalfHeight(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay) {
  const FrameHalfSizeLimits limits = frameHalfSizeLimits(stored, overlay);
  return std::clamp(stored.halfHeight, limits.minHeight, limits.maxHeight);
}

// Only the centre is kept inside the overlay, so the sides may pass its edges: a centre at x = 27
// with a half width of 36 starts at -9.
PlaneRect currentFrameRect(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay) {
  const PlanePoint centre = frameCentre(stored, overlay);
  const double halfWidth = frameHalfWidth(stored, overlay);
  const double halfHeight = frameHalfHeight(stored, overlay);
  return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

// Centred on the bottom right corner, so half of it reaches beyond the frame each way: a corner at
// (300, 500) gives 264 to 336 across and 464 to 536 down.
PlaneRect resizeHandleRect(const PlaneRect& frame) {
  return {frame.right() - kResizeHandleSide / 2, frame.bottom() - kResizeHandleSide / 2, kResizeHandleSide,
          kResizeHandleSide};
}

// Takes the smallest azimuth difference along the left and right edges and the smallest altitude
// difference along the top and bottom ones. Where the sky looks tilted or curved, the nearest
// sample decides: if the left edge lies 4.8 to 5.2 degrees away and the right one 5.1 to 5.5, the
// half width is 4.8. Samples that miss the sky are left out.
FrameHalfSize measureFramingExtents(const PlaneRect& rect, const SkyFrameOverlay& overlay,
                                    const ViewProjection& projection, double azimuth0, double altitude0) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double u = kInfinity;
  double t = kInfinity;
  const auto sample = [&](PlanePoint point) {
    return unprojectOverlayPoint(point, overlay.size, overlay.orientation, projection);
  };
  const auto azimuthSample = [&](PlanePoint point) {
    const std::optional<AzAlt> direction = sample(point);
    if (!direction) return;
    // Folded to the short way round, so that 359 against 1 counts as 2 degrees and not 358.
    double d = std::fmod(direction->azimuth - azimuth0, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    u = std::min(u, std::abs(d));
  };
  const auto altitudeSample = [&](PlanePoint point) {
    const std::optional<AzAlt> direction = sample(point);
    if (!direction) return;
    t = std::min(t, std::abs(direction->altitude - altitude0));
  };
  for (int j = 0; j <= kEdgeSteps; ++j) {
    const double s = double(j) / kEdgeSteps;
    const double y = rect.y + s * rect.height;
    const double x = rect.x + s * rect.width;
    azimuthSample({rect.x, y});
    azimuthSample({rect.right(), y});
    altitudeSample({x, rect.y});
    altitudeSample({x, rect.bottom()});
  }
  // Still infinite when no sample on either edge met the sky; 0 stands for "not measured" and is
  // what minimumFrameHalfSize tests for.
  if (!std::isfinite(u)) u = 0;
  if (!std::isfinite(t)) t = 0;
  return {u, t};
}

SkyFraming skyFramingForRect(const PlaneRect& rect, const SkyFrameOverlay& overlay) {
  const ViewProjection projection = overlayProjection(overlay);
  const std::optional<AzAlt> centre =
      unprojectOverlayPoint({rect.centreX(), rect.centreY()}, overlay.size, overlay.orientation, projection);
  double az = 0;
  double alt = 0;
  if (centre) {
    az = centre->azimuth;
    alt = centre->altitude;
  } else {
    // The pose is in radians. The second fmod brings a negative heading into 0 to 360: -90 becomes
    // 270.
    az = std::fmod(std::fmod(overlay.pose.heading * 180 / std::numbers::pi, 360.0) + 360.0, 360.0);
    alt = overlay.pose.pitch * 180 / std::numbers::pi;
  }
  const FrameHalfSize extents = measureFramingExtents(rect, overlay, projection, az, alt);
  return common::editorFraming(az, alt, extents.width, extents.height);
}

// Projects a grid of three azimuths by three altitudes and returns the box around the points that
// land on the overlay's plane. The middle ones count too, because a curved projection can bulge
// between the corners. None when no point projects.
std::optional<PlaneRect> rectForSkyFraming(const SkyFraming& framing, const SkyFrameOverlay& overlay) {
  const ViewProjection projection = overlayProjection(overlay);
  const double azimuths[] = {framing.centreAzimuth - framing.halfWidth, framing.centreAzimuth,
                             framing.centreAzimuth + framing.halfWidth};
  // Held at the poles: a centre of 89 with a half height of 3 gives 86, 89 and 90.
  const double altitudes[] = {std::clamp(framing.centreAltitude - framing.halfHeight, -90.0, 90.0),
                              std::clamp(framing.centreAltitude, -90.0, 90.0),
                              std::clamp(framing.centreAltitude + framing.halfHeight, -90.0, 90.0)};
  bool any = false;
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
  for (const double az : azimuths) {
    for (const double alt : altitudes) {
      const std::optional<PlanePoint> p = projectToOverlay(az, alt, overlay.size, overlay.orientation, projection);
      if (!p) continue;
      // The first point starts the box; the zeros above are not bounds and would otherwise drag it
      // to the origin.
      left = any ? std::min(left, p->x) : p->x;
      right = any ? std::max(right, p->x) : p->x;
      top = any ? std::min(top, p->y) : p->y;
      bottom = any ? std::max(bottom, p->y) : p->y;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  // A box that is too small grows about its middle: 100 to 110 becomes 85 to 125. The result is
  // therefore not an exact inverse of skyFramingForRect.
  const double width = std::max(right - left, kShownFramingMinimumSide);
  const double height = std::max(bottom - top, kShownFramingMinimumSide);
  const double centreX = (left + right) / 2;
  const double centreY = (top + bottom) / 2;
  return PlaneRect{centreX - width / 2, centreY - height / 2, width, height};
}

// Two overlays share a key only when these values read the same, since the shortest text tells any
// two different doubles apart. The turns go in reduced, so -1 and 3 match.
std::string framingCacheKey(const SkyFrameOverlay& overlay) {
  const ViewCameraPose& pose = overlay.pose;
  std::string key = shortestText(overlay.size.width) + "x" + shortestText(overlay.size.height);
  for (const double value :
       {double(quarterTurns(overlay.orientation.displayQuarterTurns)),
        double(quarterTurns(overlay.orientation.frameQuarterTurns)), pose.heading, pose.pitch, pose.roll,
        pose.fieldOfView, double(static_cast<int>(pose.projection)), pose.rectilinearZoom}) {
    key += "|" + shortestText(value);
  }
  return key;
}

bool isFramingCacheValid(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay) {
  return stored.cachedFraming && stored.cachedKey && *stored.cachedKey == framingCacheKey(overlay);
}

SkyFraming currentSkyFraming(const StoredSkyFrame& stored, const SkyFrameOverlay& overlay) {
  if (isFramingCacheValid(stored, overlay)) return *stored.cachedFraming;
  // The costly path: the width and the height each work out the limits, with their own probe of
  // the sky, before the rectangle itself is measured.
  return skyFramingForRect(currentFrameRect(stored, overlay), overlay);
}

void storeFrameRect(StoredSkyFrame& stored, const PlaneRect& rect, const SkyFrameOverlay& overlay) {
  // The centre is divided by both sides below; an overlay without an area leaves the stored frame
  // untouched.
  if (overlay.size.width <= 0 || overlay.size.height <= 0) return;
  const PlanePoint centre = clampFrameCentre({rect.centreX(), rect.centreY()}, overlay);
  stored.centreFraction = PlanePoint{centre.x / overlay.size.width, centre.y / overlay.size.height};
  // The half sides go in unclamped. The cache is not touched here and its key does not cover the
  // stored rectangle, so cacheSkyFraming has to follow with the new framing, or with none, before
  // currentSkyFraming is read.
  stored.halfWidth = rect.width / 2;
  stored.halfHeight = rect.height / 2;
}

void cacheSkyFraming(StoredSkyFrame& stored, const std::optional<SkyFraming>& framing, const SkyFrameOverlay& overlay) {
  stored.cachedFraming = framing;
  // Framing and key are set or cleared together, so passing no framing drops the cache.
  stored.cachedKey = framing ? std::optional<std::string>(framingCacheKey(overlay)) : std::nullopt;
}

}  // namespace orvane::viewfinder
