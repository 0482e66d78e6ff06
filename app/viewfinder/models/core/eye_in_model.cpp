#include "viewfinder/models/core/eye_in_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::viewfinder {

namespace {

// The eye is moved this little off its place before counting, so that a ray
// from an eye standing exactly over an edge or a corner of the mesh does not
// meet two faces at once.
constexpr double kNudgeEast = 0.0013;
constexpr double kNudgeNorth = 0.0029;

// Horizontal ray directions (degrees clockwise from north), spread so that
// none runs along the axis-aligned walls buildings mostly have.
constexpr double kRayAzimuths[] = {17, 77, 137, 197, 257, 317};
constexpr int kInsideRaysNeeded = 4;

// A corner in a frame whose third axis is a ray's direction: (across, up, along).
struct RayFramePoint {
  double a = 0;
  double b = 0;
  double c = 0;
};

// The faces crossed along the third axis of a right-handed frame, beyond the
// point: the point and the corners are given in that frame.
template <typename ToFrame>
UpwardCrossings countCrossings(std::span<const double> vertices, RayFramePoint p, ToFrame&& toFrame) {
  UpwardCrossings result;
  double lowest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 8 < vertices.size(); i += 9) {
    const RayFramePoint v0 = toFrame(vertices[i], vertices[i + 1], vertices[i + 2]);
    const RayFramePoint v1 = toFrame(vertices[i + 3], vertices[i + 4], vertices[i + 5]);
    const RayFramePoint v2 = toFrame(vertices[i + 6], vertices[i + 7], vertices[i + 8]);
    // Barycentric weights of the point in the triangle's shadow on the
    // plane across the ray; their sum is twice the shadow's signed area.
    const double w0 = (v1.a - p.a) * (v2.b - p.b) - (v1.b - p.b) * (v2.a - p.a);
    const double w1 = (v2.a - p.a) * (v0.b - p.b) - (v2.b - p.b) * (v0.a - p.a);
    const double w2 = (v0.a - p.a) * (v1.b - p.b) - (v0.b - p.b) * (v1.a - p.a);
    const double s = w0 + w1 + w2;
    if (s == 0) continue;
    if (s > 0 && (w0 < 0 || w1 < 0 || w2 < 0)) continue;
    if (s < 0 && (w0 > 0 || w1 > 0 || w2 > 0)) continue;
    const double along = (w0 * v0.c + w1 * v1.c + w2 * v2.c) / s;
    if (!(along > p.c)) continue;
    ++result.count;
    if (along < lowest) {
      lowest = along;
      result.nearestCounterClockwise = s > 0;
    }
  }
  return result;
}

double modelTop(std::span<const double> vertices) {
  double top = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 2; i < vertices.size(); i += 3) top = std::max(top, vertices[i]);
  return top;
}

}  // namespace

UpwardCrossings countUpwardCrossings(std::span<const double> vertices, const ScenePoint& point) {
  return countCrossings(vertices, {point.east, point.north, point.up},
                        [](double e, double n, double u) { return RayFramePoint{e, n, u}; });
}

double modelHeight(std::span<const double> vertices) {
  if (vertices.size() < 9) return 0;
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 2; i < vertices.size(); i += 3) {
    // A corner without a height leaves the extent unknown.
    if (!std::isfinite(vertices[i])) return 0;
    lo = std::min(lo, vertices[i]);
    hi = std::max(hi, vertices[i]);
  }
  const double height = hi - lo;
  return std::isfinite(height) && height > 0 ? height : 0;
}

EyeInModel classifyEyeInModel(const ModelShape& model, const ScenePoint& eye) {
  if (model.vertices.size() < 9) return EyeInModel::outside;
  if (eye.up > modelTop(model.vertices)) return EyeInModel::outside;
  const double fromCentre =
      std::hypot(eye.east - model.centre.east, eye.north - model.centre.north, eye.up - model.centre.up);
  if (fromCentre > model.radius) return EyeInModel::outside;

  const ScenePoint p{eye.east + kNudgeEast, eye.north + kNudgeNorth, eye.up};
  const UpwardCrossings upward = countUpwardCrossings(model.vertices, p);
  if (upward.count % 2 == 0) return EyeInModel::outside;

  int insideVotes = 1;
  int outwardVotes = upward.nearestCounterClockwise ? 1 : 0;
  int insideRays = 0;
  for (double azimuth : kRayAzimuths) {
    const double r = azimuth * std::numbers::pi / 180;
    const double se = std::sin(r);
    const double cn = std::cos(r);
    // Across = (-cos, sin, 0), up, along = (sin, cos, 0): right-handed, so a
    // counter-clockwise shadow means a normal along the ray, as upward.
    const auto toFrame = [se, cn](double e, double n, double u) {
      return RayFramePoint{-cn * e + se * n, u, se * e + cn * n};
    };
    const UpwardCrossings ray = countCrossings(model.vertices, toFrame(p.east, p.north, p.up), toFrame);
    if (ray.count % 2 == 0) continue;
    ++insideRays;
    ++insideVotes;
    if (ray.nearestCounterClockwise) ++outwardVotes;
  }
  if (insideRays < kInsideRaysNeeded) return EyeInModel::outside;
  return 2 * outwardVotes < insideVotes ? EyeInModel::insideInward : EyeInModel::insideOutward;
}

EyeInModel EyeInModelCache::classify(std::size_t modelIndex, const ModelShape& model, const ScenePoint& eye) {
  const auto found = entries_.find(modelIndex);
  if (found != entries_.end() && found->second.eye == eye) return found->second.result;
  const EyeInModel result = classifyEyeInModel(model, eye);
  entries_[modelIndex] = {eye, result};
  return result;
}

}  // namespace orvane::viewfinder
