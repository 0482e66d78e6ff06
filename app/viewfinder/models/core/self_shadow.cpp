/*
 * Finds the faces of a model that are turned to the light but blocked from it by another face.
 * selfShadowedFaces projects the faces on a plane across the light, sorts them into grid cells
 * there, then sends a ray from each face that is turned to the light and tests it with rayMeets
 * against the faces of one cell. One cell is enough because moving along the light does not change
 * the position on that plane. castsSelfShadows is the caller's check beforehand: the upper face
 * limit is applied only there.
 */
#include "viewfinder/models/core/self_shadow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "viewfinder/models/core/model_face_lighting.h"

namespace orvane::viewfinder {
namespace {

using Vec = std::array<double, 3>;

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Whether the ray from `origin` along `direction` meets the triangle ahead
// of its start (Möller and Trumbore's test).
bool rayMeets(const Vec& origin, const Vec& direction, const Vec& a, const Vec& b, const Vec& c) {
  const Vec e1 = sub(b, a), e2 = sub(c, a);
  const Vec p = cross(direction, e2);
  const double det = dot(e1, p);
  // A determinant near 0 means that the ray runs parallel to the triangle or that the triangle has
  // no area. The divisions below rely on this exit.
  if (std::fabs(det) < 1e-12) return false;
  const Vec s = sub(origin, a);
  // u and v weigh the hit point towards b and c; it lies inside when neither is negative and their
  // sum is at most 1.
  const double u = dot(s, p) / det;
  if (u < 0 || u > 1) return false;
  const Vec q = cross(s, e1);
  const double v = dot(direction, q) / det;
  if (v < 0 || u + v > 1) return false;
  // This is the distance along the ray, so a triangle behind the origin or touching it does not
  // count.
  return dot(e2, q) / det > 1e-6;
}

}  // namespace

std::vector<char> selfShadowedFaces(std::span<const double> vertices, SurfaceVector light) {
  const std::size_t faces = vertices.size() / 9;
  std::vector<char> shadowed(faces, 0);
  const double length = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
  // Written as a negation so that a NaN length also ends here, as a zero length does.
  if (faces < 2 || !(length > 0)) return shadowed;
  const Vec l{light.x / length, light.y / length, light.z / length};
  // Two axes across the light: a face can shade only faces that fall on it there.
  const Vec helper = std::fabs(l[2]) < 0.9 ? Vec{0, 0, 1} : Vec{1, 0, 0};
  // The helper is never close to parallel with the light, so n stays well above 0. For light (0,
  // 0, 1) the helper is the x axis and this axis comes out as (0, -1, 0).
  const Vec uAxis = [&] {
    const Vec u = cross(helper, l);
    const double n = std::sqrt(dot(u, u));
    return Vec{u[0] / n, u[1] / n, u[2] / n};
  }();
  const Vec vAxis = cross(l, uAxis);

  const auto corner = [&](std::size_t f, int k) {
    const std::size_t i = f * 9 + static_cast<std::size_t>(k) * 3;
    return Vec{vertices[i], vertices[i + 1], vertices[i + 2]};
  };
  struct Box {
    double u0, u1, v0, v1;
  };
  std::vector<Box> boxes(faces);
  Box all{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (std::size_t f = 0; f < faces; ++f) {
    Box box{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (int k = 0; k < 3; ++k) {
      const Vec p = corner(f, k);
      const double u = dot(p, uAxis), v = dot(p, vAxis);
      box = {std::min(box.u0, u), std::max(box.u1, u), std::min(box.v0, v), std::max(box.v1, v)};
    }
    boxes[f] = box;
    all = {std::min(all.u0, box.u0), std::max(all.u1, box.u1), std::min(all.v0, box.v0), std::max(all.v1, box.v1)};
  }
  // Gives roughly one cell per face: 100 faces make a grid of 10 by 10. The cap of 128 a side
  // limits the memory for large models.
  const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(faces)))), 1, 128);
  // The minimum of 1e-9 prevents a division by 0 when the model has no extent along an axis.
  const double cellU = std::max((all.u1 - all.u0) / side, 1e-9), cellV = std::max((all.v1 - all.v0) / side, 1e-9);
  const auto cellOf = [&](double value, double start, double size) {
    // A value on the far edge would give `side`, one past the last cell, and is brought back; so
    // is a ray origin lifted just outside the bounds.
    return std::clamp(static_cast<int>((value - start) / size), 0, side - 1);
  };
  std::vector<std::vector<std::size_t>> bins(static_cast<std::size_t>(side) * side);
  for (std::size_t f = 0; f < faces; ++f) {
    // A face is entered in each cell its box touches, which is what lets a ray look at a single
    // cell.
    for (int i = cellOf(boxes[f].u0, all.u0, cellU); i <= cellOf(boxes[f].u1, all.u0, cellU); ++i) {
      for (int j = cellOf(boxes[f].v0, all.v0, cellV); j <= cellOf(boxes[f].v1, all.v0, cellV); ++j) {
        bins[static_cast<std::size_t>(i) * side + j].push_back(f);
      }
    }
  }

  for (std::size_t f = 0; f < faces; ++f) {
    const Vec a = corner(f, 0), b = corner(f, 1), c = corner(f, 2);
    const SurfaceVector n = faceNormal({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {c[0], c[1], c[2]});
    const Vec normal{n.x, n.y, n.z};
    // Faces turned away from the light or edge-on to it keep 0: they count as unlit, not as
    // shadowed.
    if (!(dot(normal, l) > 0)) continue;
    const Vec origin{(a[0] + b[0] + c[0]) / 3 + normal[0] * 0.01, (a[1] + b[1] + c[1]) / 3 + normal[1] * 0.01,
                     (a[2] + b[2] + c[2]) / 3 + normal[2] * 0.01};
    const auto& bin = bins[static_cast<std::size_t>(cellOf(dot(origin, uAxis), all.u0, cellU)) * side +
                           cellOf(dot(origin, vAxis), all.v0, cellV)];
    // The search stops at the first face in the way. Face f can be in this bin as well and must
    // not block its own ray.
    shadowed[f] = std::any_of(bin.begin(), bin.end(), [&](std::size_t g) {
      return g != f && rayMeets(origin, l, corner(g, 0), corner(g, 1), corner(g, 2));
    });
  }
  return shadowed;
}

bool castsSelfShadows(bool placedModel, bool selfShadowing, std::size_t faces, double shadowStrength) {
  return placedModel && selfShadowing && faces >= 2 && faces <= 6000 && shadowStrength > 0.01;
}

}  // namespace orvane::viewfinder
