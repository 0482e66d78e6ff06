/*
 * Maps between points on a panorama canvas, given as fractions u from the left and v from the top,
 * and directions in the sky. PanoramaCanvas::forPlan first settles projection, span, elevation
 * band and tilt, and measures plane bounds for the projections that need them. canvasRayAt then
 * leads from canvas to sky, and pointForDirection and pointForUnitDirection lead back using the
 * same stored values, so a formula changed on one side needs its inverse changed on the other.
 * Where a mapping has no answer, the result is an empty optional.
 */
#include "planning/photo_calculators/panorama/core/panorama_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/angle_math.h"

namespace orvane::planning {
namespace {

using base::toDegrees;
using base::toRadians;

// These projections take their scale straight from the span, the elevation band or a fixed
// formula. The others need measured plane bounds, and forPlan sets their tilt to 0.
bool completeWithoutBounds(PanoramaCanvasProjection p) {
  return p == PanoramaCanvasProjection::rectangular || p == PanoramaCanvasProjection::littlePlanet ||
         p == PanoramaCanvasProjection::fisheye || p == PanoramaCanvasProjection::stereographic;
}

bool isVedutismo(PanoramaCanvasProjection p) {
  return p == PanoramaCanvasProjection::vedutismo || p == PanoramaCanvasProjection::transverseVedutismo;
}

// The stereographic half-width: half the span, at most 150 degrees.
double stereographicHalfTan(const PanoramaCanvas& canvas) {
  return base::tanDegrees(std::min(canvas.horizontalSweep / 2, 150.0) / 2);
}

// The ends start reversed, so the first value sets both. If nothing is added, `low` stays
// infinite, which computePlaneBounds uses to spot an empty extent.
struct Extent {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void add(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
};

}  // namespace

// Gives the signed angle the short way round: 350 becomes -10, while 180 stays 180.
double wrapAngle180(double degrees) {
  const double wrapped = base::normalizeDegrees(degrees);
  return wrapped > 180 ? wrapped - 360 : wrapped;
}

PanoramaCanvas PanoramaCanvas::forPlan(const PanoramaShotPlan& plan, PanoramaCanvasProjection projection,
                                       double tilt) {
  PanoramaCanvas canvas;
  double bottom = plan.bottomElevation, top = plan.topElevation;
  // A band lower than one frame is widened about its middle, stopping at the poles. With a 40
  // degree frame, 0 to 10 becomes -15 to 25, and a band centred on 80 becomes 60 to 90.
  if (top - bottom < plan.frameV) {
    const double middle = (bottom + top) / 2;
    bottom = std::max(middle - plan.frameV / 2, -90.0);
    top = std::min(middle + plan.frameV / 2, 90.0);
  }
  const double span =
      plan.horizontalSweep >= 360 ? 360 : std::min(std::max(plan.horizontalSweep, plan.frameH), 360.0);
  // Circular canvases need a full circle; a narrower span falls back to rectangular. The parameter
  // itself is overwritten, so the bounds test below sees the projection really used.
  if (isCircularProjection(projection) && span < 360) projection = PanoramaCanvasProjection::rectangular;
  canvas.projection = projection;
  canvas.centerAz = plan.centerAz;
  canvas.horizontalSweep = span;
  canvas.bottomElevation = bottom;
  // A minimum height keeps the divisions by top minus bottom away from zero.
  canvas.topElevation = std::max(top, bottom + 0.001);
  canvas.tilt = std::clamp(tilt, -80.0, 80.0);
  if (!completeWithoutBounds(projection)) {
    canvas.tilt = 0;
    // This must come after the assignments above, since the measurement reads projection, centre,
    // span and band from the canvas.
    canvas.planeBounds = computePlaneBounds(canvas);
  }
  return canvas;
}

bool PanoramaCanvas::isCircular() const { return isCircularProjection(projection); }

double PanoramaCanvas::computeAspectRatio() const {
  if (isCircular()) return 1;
  // canvasRayAt lays this plane out 4t wide and 2t high, whatever the span.
  if (projection == PanoramaCanvasProjection::stereographic) return 2;
  if (projection == PanoramaCanvasProjection::rectangular || !planeBounds) {
    return horizontalSweep / (topElevation - bottomElevation);
  }
  return (planeBounds->maxX - planeBounds->minX) / (planeBounds->maxY - planeBounds->minY);
}

// Depends on centerAz alone, so callers that map many points can build it once and pass it along.
ShotFrame PanoramaCanvas::referenceFrame() const { return ShotFrame(90, 90, centerAz, 0); }

CanvasPlaneBounds computePlaneBounds(const PanoramaCanvas& canvas) {
  const double top = canvas.topElevation, bottom = canvas.bottomElevation, span = canvas.horizontalSweep;
  // Samples lie at most 2 degrees apart: a band of 45 degrees takes 23 steps, and even a tiny one
  // takes at least one.
  const int nEl = std::max(static_cast<int>(std::ceil((top - bottom) / 2)), 1);
  const int nAz = std::max(static_cast<int>(std::ceil(span / 2)), 1);
  const ShotFrame frame = canvas.referenceFrame();
  const auto project = [&](double az, double el) -> std::optional<common::PlanePoint> {
    const LocalVector d = LocalVector::fromAzimuthElevation(az, el);
    if (!common::isDirectionDrawable(canvas.projection, d, frame.axes())) return std::nullopt;
    return common::projectToCanvasPlane(canvas.projection, d, frame.axes());
  };
  Extent xs, ys;
  if (isVedutismo(canvas.projection)) {
    // These projections run off to infinity away from their centre lines:
    // the extent is measured along the middle row and the centre meridian.
    xs.add(0);
    ys.add(0);
    // The middle row is the horizon if the band contains it, otherwise the band edge nearest to
    // it: for 10 to 50 it is 10.
    const double rowElevation = std::clamp(0.0, bottom, top);
    for (int k = 0; k <= nAz; ++k) {
      if (const auto p = project(canvas.centerAz - span / 2 + k * span / nAz, rowElevation)) xs.add(p->x);
    }
    for (int i = 0; i <= nEl; ++i) {
      if (const auto p = project(canvas.centerAz, bottom + i * (top - bottom) / nEl)) ys.add(p->y);
    }
  } else {
    // The grid's directions are separable in azimuth and elevation: their
    // sines and cosines are taken once per column and once per row.
    std::vector<double> sinAz(static_cast<size_t>(nAz) + 1), cosAz(static_cast<size_t>(nAz) + 1);
    for (int k = 0; k <= nAz; ++k) {
      const double az = base::toRadians(canvas.centerAz - span / 2 + k * span / nAz);
      sinAz[static_cast<size_t>(k)] = std::sin(az);
      cosAz[static_cast<size_t>(k)] = std::cos(az);
    }
    for (int i = 0; i <= nEl; ++i) {
      const double el = base::toRadians(bottom + i * (top - bottom) / nEl);
      const double sinEl = std::sin(el), cosEl = std::cos(el);
      for (size_t k = 0; k < sinAz.size(); ++k) {
        const LocalVector d{sinAz[k] * cosEl, cosAz[k] * cosEl, sinEl};
        // Directions the projection cannot draw are left out, so they do not stretch the bounds.
        if (!common::isDirectionDrawable(canvas.projection, d, frame.axes())) continue;
        if (const auto p = common::projectToCanvasPlane(canvas.projection, d, frame.axes())) {
          xs.add(p->x);
          ys.add(p->y);
        }
      }
    }
  }
  // Later mappings divide by these extents, so an empty or almost flat result is replaced by the
  // default bounds.
  if (std::isfinite(xs.low) && xs.high - xs.low >= 1e-6 && ys.high - ys.low >= 1e-6) {
    return {xs.low, ys.low, xs.high, ys.high};
  }
  return CanvasPlaneBounds{};
}

// Inverts the plane projections, with x to the right and y upwards on the plane. The parts given
// to combineAxes run along the frame's forward, right and up axes.
std::optional<LocalVector> planeToDirection(PanoramaCanvasProjection projection, const ShotFrame& frame, double x,
                                            double y) {
  // `lambda` turns around the up axis and `phi` rises from the horizon. The transverse version
  // below swaps the roles: y turns around the right axis, and xPrime leans towards it.
  const auto meridian = [&](double lambda, double phi) {
    return frame.combineAxes(std::cos(lambda) * std::cos(phi), std::cos(phi) * std::sin(lambda), std::sin(phi));
  };
  const auto transverse = [&](double xPrime) {
    return frame.combineAxes(std::cos(y) * std::cos(xPrime), std::sin(xPrime), std::cos(xPrime) * std::sin(y));
  };
  switch (projection) {
    case PanoramaCanvasProjection::rectilinear:
      return frame.combineAxes(1, x, y);
    case PanoramaCanvasProjection::cylindrical:
      return meridian(x, std::atan(y));
    case PanoramaCanvasProjection::mercator:
      // A height of 0 gives 2 * 45 - 90 = 0 degrees, the horizon.
      return meridian(x, 2 * std::atan(std::exp(y)) - base::kPi / 2);
    case PanoramaCanvasProjection::transverseCylindrical:
      return transverse(std::atan(x));
    case PanoramaCanvasProjection::transverseMercator:
      return transverse(2 * std::atan(std::exp(x)) - base::kPi / 2);
    case PanoramaCanvasProjection::transverseEquirectangular:
      return transverse(x);
    case PanoramaCanvasProjection::vedutismo: {
      const double lambda = 2 * std::atan(x / 2);
      // The height scale depends on lambda, which therefore has to be found first. At x = 2 lambda
      // is 90 degrees, its cosine is 0, and phi becomes atan(y / 2).
      return meridian(lambda, std::atan(y * (1 + std::cos(lambda)) / 2));
    }
    case PanoramaCanvasProjection::transverseVedutismo: {
      const double lambda = 2 * std::atan(y / 2);
      const double phi = std::atan(x * (1 + std::cos(lambda)) / 2);
      return frame.combineAxes(std::cos(lambda) * std::cos(phi), std::sin(phi), std::cos(phi) * std::sin(lambda));
    }
    case PanoramaCanvasProjection::rectangular:
    case PanoramaCanvasProjection::littlePlanet:
    case PanoramaCanvasProjection::fisheye:
    case PanoramaCanvasProjection::stereographic:
      // canvasRayAt handles these four itself and does not come here for them.
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<SkyAngles> directionAtCanvasPoint(const PanoramaCanvas& canvas, CanvasPoint point, bool lenient) {
  return directionAtCanvasPoint(canvas, canvas.referenceFrame(), point, lenient);
}

std::optional<CanvasRay> canvasRayAt(const PanoramaCanvas& canvas, const ShotFrame& frame, CanvasPoint point,
                                     bool lenient) {
  const double u = point.u, v = point.v;
  const double top = canvas.topElevation, bottom = canvas.bottomElevation, span = canvas.horizontalSweep;
  const double r = std::hypot(u - 0.5, v - 0.5);
  const auto fromAngles = [](SkyAngles a) {
    return CanvasRay{LocalVector::fromAzimuthElevation(a.azimuth, a.elevation), a};
  };
  if (canvas.isCircular()) {
    // The disc has radius 0.5. A lenient lookup reaches 0.75, enough to include the corners of the
    // square at about 0.707.
    if (r > (lenient ? 0.75 : 0.5)) return std::nullopt;
  } else if (canvas.projection != PanoramaCanvasProjection::rectangular && !lenient) {
    if (u < 0 || u > 1 || v < 0 || v > 1) return std::nullopt;
  }
  switch (canvas.projection) {
    case PanoramaCanvasProjection::rectangular:
      // Rectangular canvases reject points outside the square even for a lenient lookup.
      if (u < 0 || u > 1 || v < 0 || v > 1) return std::nullopt;
      return fromAngles({base::normalizeDegrees(canvas.centerAz - span / 2 + u * span), top - v * (top - bottom)});
    case PanoramaCanvasProjection::littlePlanet: {
      // Stereographic in radius from the nadir at the middle, the centre azimuth at the top.
      const double edge = std::min(top, 40.0);
      // With the rim at 40 degrees, a point halfway out has 2 * atan(0.5 * tan 65) - 90, about 4
      // degrees.
      const double elevation =
          std::min(2 * base::atanDegrees((r / 0.5) * base::tanDegrees((edge + 90) / 2)) - 90, 89.0);
      return fromAngles({base::normalizeDegrees(canvas.centerAz + toDegrees(std::atan2(u - 0.5, 0.5 - v))), elevation});
    }
    case PanoramaCanvasProjection::fisheye: {
      // Linear in angle from the zenith at the middle, the centre azimuth at the bottom.
      const double elevation = std::max(90 - (r / 0.5) * (90 - bottom), -90.0);
      return fromAngles({base::normalizeDegrees(canvas.centerAz + toDegrees(std::atan2(u - 0.5, v - 0.5))), elevation});
    }
    case PanoramaCanvasProjection::stereographic: {
      const double t = stereographicHalfTan(canvas);
      const double x = (u - 0.5) * 4 * t;
      // The tilt moves the window up or down the plane; the projection itself stays centred on the
      // horizon.
      const double y = 2 * base::tanDegrees(canvas.tilt / 2) + (0.5 - v) * 4 * t / 2;
      const double d = x * x + y * y;
      // `d` is the squared distance from the plane's centre: 0 looks straight ahead and 4 is 90
      // degrees away. The three parts form a unit vector for every x and y.
      return CanvasRay{frame.combineAxes((4 - d) / (4 + d), 4 * x / (4 + d), 4 * y / (4 + d)), std::nullopt};
    }
    default: {
      const CanvasPlaneBounds b = canvas.planeBounds.value_or(CanvasPlaneBounds{});
      const double x = b.minX + u * (b.maxX - b.minX);
      const double y = b.maxY - v * (b.maxY - b.minY);
      const auto direction = planeToDirection(canvas.projection, frame, x, y);
      if (!direction) return std::nullopt;
      return CanvasRay{*direction, std::nullopt};
    }
  }
}

std::optional<SkyAngles> directionAtCanvasPoint(const PanoramaCanvas& canvas, const ShotFrame& frame,
                                                CanvasPoint point, bool lenient) {
  const auto ray = canvasRayAt(canvas, frame, point, lenient);
  if (!ray) return std::nullopt;
  // Projections computed in angles already carry them, so they are returned without a detour
  // through the vector.
  if (ray->angles) return ray->angles;
  return SkyAngles{base::directionAzimuth(ray->unit), base::directionElevation(ray->unit)};
}

std::optional<CanvasPoint> pointForDirection(const PanoramaCanvas& canvas, double azimuth, double elevation) {
  return pointForDirection(canvas, canvas.referenceFrame(), azimuth, elevation);
}

std::optional<CanvasPoint> pointForDirection(const PanoramaCanvas& canvas, const ShotFrame& frame, double azimuth,
                                             double elevation) {
  // The offset from the centre is taken the short way, so directions across north land on the
  // correct side.
  const double e = wrapAngle180(azimuth - canvas.centerAz);
  const double top = canvas.topElevation, bottom = canvas.bottomElevation, span = canvas.horizontalSweep;
  switch (canvas.projection) {
    case PanoramaCanvasProjection::rectangular:
      // Positions are not limited to the canvas here: a direction outside the band or span gives
      // values below 0 or above 1.
      return CanvasPoint{(e + span / 2) / span, (top - elevation) / (top - bottom)};
    case PanoramaCanvasProjection::fisheye: {
      const double rho = (90 - elevation) * 0.5 / (90 - bottom);
      return CanvasPoint{0.5 + rho * base::sinDegrees(e), 0.5 + rho * base::cosDegrees(e)};
    }
    case PanoramaCanvasProjection::littlePlanet: {
      // Matches the 89 degree limit in canvasRayAt; closer to the zenith the radius runs away. The
      // check on `rho` drops points more than six rim radii out.
      if (elevation > 89) return std::nullopt;
      const double edge = std::min(top, 40.0);
      const double rho = 0.5 * base::tanDegrees((elevation + 90) / 2) / base::tanDegrees((edge + 90) / 2);
      if (rho > 3) return std::nullopt;
      return CanvasPoint{0.5 + rho * base::sinDegrees(e), 0.5 - rho * base::cosDegrees(e)};
    }
    default:
      return pointForUnitDirection(canvas, frame, LocalVector::fromAzimuthElevation(azimuth, elevation));
  }
}

// This and pointForDirection call each other for different projections: angle-based ones are
// passed over there, the rest are solved here. A projection that each passed to the other would
// recurse without end.
std::optional<CanvasPoint> pointForUnitDirection(const PanoramaCanvas& canvas, const ShotFrame& frame,
                                                 const LocalVector& d) {
  switch (canvas.projection) {
    case PanoramaCanvasProjection::rectangular:
    case PanoramaCanvasProjection::fisheye:
    case PanoramaCanvasProjection::littlePlanet:
      return pointForDirection(canvas, frame, base::directionAzimuth(d), base::directionElevation(d));
    case PanoramaCanvasProjection::stereographic: {
      const double c = frame.forward().dot(d);
      // `c` is the cosine of the angle from the view centre. Beyond about 162 degrees the factor 2
      // / (c + 1) becomes huge, and at the opposite point it divides by zero.
      if (c < -0.95) return std::nullopt;
      const double t = stereographicHalfTan(canvas);
      const double k = 2 / (c + 1);
      return CanvasPoint{frame.right().dot(d) * k / (4 * t) + 0.5,
                         0.5 - (k * frame.up().dot(d) - 2 * base::tanDegrees(canvas.tilt / 2)) / (4 * t / 2)};
    }
    default: {
      const auto p = common::projectToCanvasPlane(canvas.projection, d, frame.axes());
      if (!p) return std::nullopt;
      const CanvasPlaneBounds b = canvas.planeBounds.value_or(CanvasPlaneBounds{});
      // v is measured down from maxY, the reverse of the default case in canvasRayAt.
      return CanvasPoint{(p->x - b.minX) / (b.maxX - b.minX), (b.maxY - p->y) / (b.maxY - b.minY)};
    }
  }
}

std::optional<CanvasPoint> shotCanvasPosition(const PanoramaCanvas& canvas, const PanoramaShot& shot, double width,
                                              double height) {
  const auto p = pointForDirection(canvas, shot.yaw, shot.pitch);
  if (!p) return std::nullopt;
  // A shot whose centre maps outside the canvas is placed on the nearest edge, so its mark stays
  // in view.
  return CanvasPoint{std::clamp(p->u * width, 0.0, width), std::clamp(p->v * height, 0.0, height)};
}

}  // namespace orvane::planning
