/*
 * Lets a marker move while its 3D model stays where it stood, by writing the opposite shift into
 * the model text. dropMarkerAt decides whether a drop needs this and hands over to
 * moveMarkerKeepingModel, which takes the shift from modelOffsetForMove and has the text rewritten
 * as OBJ or as a script. In such a move the position changes only if the rewrite succeeds.
 * meshFromModelText stands apart and reads a model text into a mesh.
 */
#include "user_data/marker_editor/core/marker_model_move.h"

#include <cmath>
#include <numbers>
#include <regex>

#include "common/geo/geodesy.h"
#include "common/models/core/model_script_port.h"
#include "user_data/marker_editor/core/model_text_edits.h"

namespace orvane::user_data {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

bool isBlankText(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace

// Bearings run clockwise from north, so the sine gives east and the cosine north. With the anchor
// at `from`, a move of 10 m north and no rotation, the result is (0, -10); a rotation of 90
// degrees makes it (10, 0).
ModelMoveOffset modelOffsetForMove(const common::GeoPoint& from, const common::GeoPoint& to,
                                   const common::GeoPoint& anchor, double rotationDegrees) {
  const double a = common::distanceBetween(from, to);
  const double d = common::distanceBetween(from, anchor);
  // Coincident points have no direction; 0 will do, since the angle is only used multiplied by the
  // zero distance.
  const double e = a == 0 ? 0 : common::bearingBetween(from, to) * kRadiansPerDegree;
  const double f = d == 0 ? 0 : common::bearingBetween(from, anchor) * kRadiansPerDegree;
  const double east = std::sin(f) * d - std::sin(e) * a;
  const double north = std::cos(f) * d - std::cos(e) * a;
  const double r = rotationDegrees * kRadiansPerDegree;
  return {std::cos(r) * east - std::sin(r) * north, std::sin(r) * east + std::cos(r) * north};
}

bool moveMarkerKeepingModel(MarkerRecord& record, const common::GeoPoint& to, const common::GeoPoint& anchor) {
  if (!record.model || isBlankText(*record.model)) return false;
  if (common::distanceBetween(record.position, to) == 0 && common::distanceBetween(record.position, anchor) == 0) {
    record.position = to;
    return true;
  }
  // Must be computed while record.position still holds the old place.
  const ModelMoveOffset offset = modelOffsetForMove(record.position, to, anchor, record.modelRotate);
  static const std::regex kVertexLine(R"(^\s*v\s+)", std::regex::multiline);
  std::optional<std::string> shifted;
  if (record.modelImported || std::regex_search(*record.model, kVertexLine)) {
    shifted = shiftObjVertices(*record.model, {offset.x, offset.y});
  } else {
    shifted = shiftModelScript(*record.model, {offset.x, offset.y});
  }
  // Leaving before either field is written keeps position and model text in step.
  if (!shifted) return false;
  record.model = std::move(*shifted);
  record.position = to;
  return true;
}

bool dropMarkerAt(MarkerRecord& record, const common::GeoPoint& to) {
  const common::GeoPoint anchor = record.position;
  const bool hasModel = record.model && !isBlankText(*record.model);
  // Below the threshold the text is left alone and the model goes along with the marker.
  if (hasModel && common::distanceBetween(anchor, to) >= kMinModelKeepingMove) {
    return moveMarkerKeepingModel(record, to, anchor);
  }
  if (record.position == to) return false;
  record.position = to;
  return true;
}

std::optional<common::MeshModel> meshFromModelText(const std::optional<std::string>& text) {
  if (!text || isBlankText(*text)) return std::nullopt;
  common::MeshModel mesh = common::readModelText(*text);
  if (common::isMeshEmpty(mesh)) return std::nullopt;
  return mesh;
}

}  // namespace orvane::user_data
