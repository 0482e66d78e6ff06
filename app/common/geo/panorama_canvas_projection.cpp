#include "common/geo/panorama_canvas_projection.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline geo {
namespace {

constexpr double kLimit89_5 = 1.562069680534925;   // 89.5 degrees in radians
constexpr double kLimit175 = 3.0543261909900767;   // 175 degrees in radians

struct FrameComponents {
  double f;
  double r;
  double u;
};

FrameComponents componentsOf(const base::LocalVector& v, const PanoramaFrame& frame) {
  return {frame.forward.dot(v), frame.right.dot(v), frame.up.dot(v)};
}

double clampedAsin(double value) { return std::asin(std::clamp(value, -1.0, 1.0)); }

bool allFinite(const FrameComponents& c) { return std::isfinite(c.f) && std::isfinite(c.r) && std::isfinite(c.u); }

}  // namespace

PanoramaFrame PanoramaFrame::fromYawPitch(double yawDegrees, double pitchDegrees) {
  const double y = base::toRadians(yawDegrees), p = base::toRadians(pitchDegrees);
  return {base::LocalVector::fromAzimuthElevation(yawDegrees, pitchDegrees),
          {std::cos(y), -std::sin(y), 0},
          {-std::sin(y) * std::sin(p), -std::cos(y) * std::sin(p), std::cos(p)}};
}

std::optional<PlanePoint> projectToCanvasPlane(PanoramaCanvasProjection projection, const base::LocalVector& direction,
                                               const PanoramaFrame& frame) {
  const FrameComponents c = componentsOf(direction, frame);
  // A NaN fails every limit test below, so a limited projection gives none for it.
  const double h = std::atan2(c.r, c.f);
  const double p = clampedAsin(c.u);
  const double s = clampedAsin(c.r);
  const double q = std::atan2(c.u, c.f);
  const auto within = [](double angle, double limit) { return std::fabs(angle) <= limit; };
  switch (projection) {
    case PanoramaCanvasProjection::rectilinear:
      if (!(c.f >= 0.02)) return std::nullopt;
      return PlanePoint{c.r / c.f, c.u / c.f};
    case PanoramaCanvasProjection::cylindrical:
      if (!within(p, kLimit89_5)) return std::nullopt;
      return PlanePoint{h, std::tan(p)};
    case PanoramaCanvasProjection::mercator:
      if (!within(p, kLimit89_5)) return std::nullopt;
      return PlanePoint{h, std::log(std::tan(base::kPi / 4 + p / 2))};
    case PanoramaCanvasProjection::vedutismo:
      if (!within(p, kLimit89_5) || !within(h, kLimit175)) return std::nullopt;
      return PlanePoint{2 * std::tan(h / 2), 2 * std::tan(p) / (std::cos(h) + 1)};
    case PanoramaCanvasProjection::transverseCylindrical:
      if (!within(s, kLimit89_5)) return std::nullopt;
      return PlanePoint{std::tan(s), q};
    case PanoramaCanvasProjection::transverseEquirectangular:
      return PlanePoint{s, q};
    case PanoramaCanvasProjection::transverseMercator:
      if (!within(s, kLimit89_5)) return std::nullopt;
      return PlanePoint{std::log(std::tan(base::kPi / 4 + s / 2)), q};
    case PanoramaCanvasProjection::transverseVedutismo:
      if (!within(s, kLimit89_5) || !within(q, kLimit175)) return std::nullopt;
      return PlanePoint{2 * std::tan(s) / (std::cos(q) + 1), 2 * std::tan(q / 2)};
    case PanoramaCanvasProjection::rectangular:
    case PanoramaCanvasProjection::littlePlanet:
    case PanoramaCanvasProjection::fisheye:
    case PanoramaCanvasProjection::stereographic:
      return std::nullopt;
  }
  return std::nullopt;
}

bool isDirectionDrawable(PanoramaCanvasProjection projection, const base::LocalVector& direction,
                         const PanoramaFrame& frame) {
  const FrameComponents c = componentsOf(direction, frame);
  static const double kCos75 = std::cos(base::toRadians(75));
  static const double kSin80 = std::sin(base::toRadians(80));
  static const double kSin55 = std::sin(base::toRadians(55));
  constexpr double k110 = 110.0 * base::kPi / 180.0;
  switch (projection) {
    case PanoramaCanvasProjection::rectilinear:
      return allFinite(c) && c.f >= kCos75;
    case PanoramaCanvasProjection::cylindrical:
    case PanoramaCanvasProjection::mercator:
      return allFinite(c) && std::fabs(c.u) <= kSin80;
    case PanoramaCanvasProjection::vedutismo:
      return allFinite(c) && std::fabs(c.u) <= kSin80 && std::fabs(std::atan2(c.r, c.f)) <= k110 &&
             std::fabs(c.u) <= kSin55;
    case PanoramaCanvasProjection::transverseCylindrical:
    case PanoramaCanvasProjection::transverseMercator:
      return allFinite(c) && std::fabs(c.r) <= kSin80;
    case PanoramaCanvasProjection::transverseVedutismo:
      return allFinite(c) && std::fabs(std::atan2(c.u, c.f)) <= k110 && std::fabs(c.r) <= kSin55;
    case PanoramaCanvasProjection::transverseEquirectangular:
    case PanoramaCanvasProjection::rectangular:
    case PanoramaCanvasProjection::littlePlanet:
    case PanoramaCanvasProjection::fisheye:
    case PanoramaCanvasProjection::stereographic:
      return true;
  }
  return true;
}

}  // namespace orvane::common::geo
