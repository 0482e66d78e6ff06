/*
 * Draws a mesh as a small picture without a depth buffer. Each vertex is projected once with a
 * fixed oblique view, and the bounds of the projected points give the scale and centre. Triangles
 * are then painted from far to near so that nearer ones cover those behind, and the mesh's lines
 * go on top. Triangles, lines and the screen mapping share the projected points by vertex index,
 * so an index must be valid before it is used.
 */
#include "common/models/model_mesh_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "common/models/core/model_box_diagonal.h"
#include "common/models/core/model_wire.h"

namespace orvane::common::inline models {
namespace {

constexpr double kAzimuth = -35 * std::numbers::pi / 180;
constexpr double kElevation = 30 * std::numbers::pi / 180;
constexpr double kMargin = 0.08;
constexpr int kOutlinedTriangles = 601;
constexpr std::uint32_t kShadeGrey = 0xFF808080;

struct Projected {
  double x = 0, y = 0, depth = 0;
};

// Turns the vertex about the z axis, then tilts it. The picture's y is negated because image rows
// count downwards, and a larger depth is farther away: (0, 0, 1000) gives y of about -866 and
// depth -500, so higher points are drawn further up and count as nearer.
Projected project(const std::vector<double>& v, int index) {
  const std::size_t i = 3 * static_cast<std::size_t>(index);
  const double x = v[i] * std::cos(kAzimuth) - v[i + 1] * std::sin(kAzimuth);
  const double y = v[i] * std::sin(kAzimuth) + v[i + 1] * std::cos(kAzimuth);
  return {x, -(y * std::sin(kElevation) + v[i + 2] * std::cos(kElevation)), y * std::cos(kElevation) - v[i + 2] * std::sin(kElevation)};
}

// 0.5 for a face edge-on to the light from above and the south-west, up to 1
// for one facing it (either side: models need not be closed).
double faceLight(const std::vector<double>& v, const MeshTriangle& t) {
  const auto at = [&](int k, int axis) { return v[3 * static_cast<std::size_t>(t[k]) + axis]; };
  const double ux = at(1, 0) - at(0, 0), uy = at(1, 1) - at(0, 1), uz = at(1, 2) - at(0, 2);
  const double wx = at(2, 0) - at(0, 0), wy = at(2, 1) - at(0, 1), wz = at(2, 2) - at(0, 2);
  // The cross product of two sides is the face's normal. Its length is zero for a triangle without
  // area, which has no direction and gets the lowest light.
  const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (length <= 0) return 0.5;
  constexpr double kLx = -0.4, kLy = -0.3, kLz = 0.866;
  // The absolute value makes the order of the corners irrelevant. A level face gets 0.5 + 0.5 *
  // 0.866, about 0.93.
  return 0.5 + 0.5 * std::abs((nx * kLx + ny * kLy + nz * kLz) / length);
}

}  // namespace

std::optional<QImage> renderModelThumbnail(const MeshModel& mesh, int pixels, QColor colour) {
  if (pixels < 1 || modelBoxDiagonal(mesh.vertices) <= 0) return std::nullopt;
  const int count = static_cast<int>(mesh.vertices.size() / 3);
  std::vector<Projected> points;
  points.reserve(static_cast<std::size_t>(count));
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (int v = 0; v < count; ++v) {
    points.push_back(project(mesh.vertices, v));
    minX = std::min(minX, points.back().x);
    maxX = std::max(maxX, points.back().x);
    minY = std::min(minY, points.back().y);
    maxY = std::max(maxY, points.back().y);
  }
  // The lower bound keeps the division below from failing when all points project to one place, as
  // a line along the view direction does.
  const double span = std::max({maxX - minX, maxY - minY, 1e-9});
  // At 100 pixels the longer extent takes 84, with 8 left on either side. One scale for both axes
  // keeps the proportions.
  const double scale = pixels * (1 - 2 * kMargin) / span;
  const auto screen = [&](int v) {
    return QPointF(pixels / 2.0 + (points[v].x - (minX + maxX) / 2) * scale,
                   pixels / 2.0 + (points[v].y - (minY + maxY) / 2) * scale);
  };

  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be filled before painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  std::vector<MeshTriangle> triangles = meshTriangles(mesh);
  std::sort(triangles.begin(), triangles.end(), [&](const MeshTriangle& a, const MeshTriangle& b) {
    // The sum of the corner depths sorts like their mean, without the division.
    const auto depth = [&](const MeshTriangle& t) { return points[t[0]].depth + points[t[1]].depth + points[t[2]].depth; };
    return depth(a) > depth(b);
  });
  const bool outlined = triangles.size() < kOutlinedTriangles;
  const QColor edge = colour;
  for (const MeshTriangle& t : triangles) {
    const QPointF a = screen(t[0]), b = screen(t[1]), c = screen(t[2]);
    // Faces turned away from the light move towards grey, so that dark and
    // light drawing colours both show the model's shape.
    const double shade = 0.7 * 2 * (1 - faceLight(mesh.vertices, t));
    // Full light of 1 gives a shade of 0 and the lowest light of 0.5 gives 0.7, so part of the
    // drawing colour remains even on the darkest face.
    painter.setBrush(QColor::fromRgba(lerpArgb(colour.rgba(), kShadeGrey, shade)));
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    painter.setPen(outlined ? QPen(edge, 0.5) : Qt::NoPen);
    painter.drawPath(path);
  }
  painter.setPen(QPen(colour, 1));
  for (const auto& line : mesh.lines) {
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      // An index outside the vertices drops just the segments that touch it; the rest of the line
      // is still drawn.
      if (line[k] < 0 || line[k + 1] < 0 || line[k] >= count || line[k + 1] >= count) continue;
      painter.drawLine(screen(line[k]), screen(line[k + 1]));
    }
  }
  return image;
}

}  // namespace orvane::common::models
