/*
 * Measures a model text or gives the reason it is refused. The length is tested before the costly
 * parsing, then the geometry, then the optional face limit, and the first failure returns through
 * refused.
 */
#include "map/pins/core/model_mesh_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/models/core/model_script_port.h"

namespace orvane::map {
namespace {

using common::isMeshEmpty;
using common::readModelText;

ModelMeshReport refused(ModelMeshIssue issue) {
  ModelMeshReport report;
  report.issue = issue;
  return report;
}

}  // namespace

ModelMeshReport checkModelMesh(std::string_view text, bool faceLimit, std::optional<std::string> source) {
  if (text.size() > kMaxModelTextLength) return refused(ModelMeshIssue::tooLarge);
  const MeshModel mesh = readModelText(text);
  if (isMeshEmpty(mesh)) return refused(ModelMeshIssue::noGeometry);
  // Coordinates lie flat as x, y, z: 7 numbers make 2 vertices, and the leftover one is skipped
  // here and in the loop below.
  const std::size_t vertexCount = mesh.vertices.size() / 3;
  if (vertexCount == 0) return refused(ModelMeshIssue::noGeometry);
  if (faceLimit && mesh.faces.size() > kMaxPublishedModelFaces) return refused(ModelMeshIssue::tooManyFaces);

  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The bounds start inverted so that the first ordinary value on an axis sets both of them.
  double low[3] = {kInf, kInf, kInf};
  double high[3] = {-kInf, -kInf, -kInf};
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    for (int axis = 0; axis < 3; ++axis) {
      const double value = mesh.vertices[i + axis];
      // Comparisons with NaN are false, so a NaN never replaces a bound.
      if (value < low[axis]) low[axis] = value;
      if (value > high[axis]) high[axis] = value;
    }
  }
  const double spanX = high[0] - low[0];
  const double spanY = high[1] - low[1];
  ModelMeshStats stats;
  stats.modelText = std::string(text);
  // An axis holding only +infinity has a NaN span, and std::max could drop it depending on
  // argument order, so it is passed on explicitly. Spans of 4000 and 2500 give 4.
  stats.footprint = (std::isnan(spanX) || std::isnan(spanY)) ? std::nan("") : std::max(spanX, spanY) / 1000;
  stats.height = (high[2] - low[2]) / 1000;
  stats.vertexCount = static_cast<int>(vertexCount);
  stats.faceCount = static_cast<int>(mesh.faces.size());
  stats.source = std::move(source);
  ModelMeshReport report;
  report.stats = std::move(stats);
  return report;
}

}  // namespace orvane::map
