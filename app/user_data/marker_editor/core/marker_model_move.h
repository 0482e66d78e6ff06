#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/models/core/mesh_model.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// The model offset (metres, in the model's own rotated frame) that keeps the
// model standing at `anchor` when the marker moves from `from` to `to`:
// the vector to the anchor less the vector to the new position, turned by
// the model's rotation (degrees).
struct ModelMoveOffset {
  double x = 0;
  double y = 0;
};
ModelMoveOffset modelOffsetForMove(const common::GeoPoint& from, const common::GeoPoint& to,
                                   const common::GeoPoint& anchor, double rotationDegrees);

// Moves the marker to `to` while its model stays at `anchor`: the model text
// is shifted by the opposite of the move (an imported OBJ, or any text with a
// "v" line, through its vertices, else as a script with a move line). Without
// a model nothing changes; when the model cannot be shifted (an OBJ without a
// vertex line) neither the position nor the model changes. True when the
// record changed.
bool moveMarkerKeepingModel(MarkerRecord& record, const common::GeoPoint& to, const common::GeoPoint& anchor);

// The drop of a dragged marker at `to`: a marker with a model that moved
// kMinModelKeepingMove or more keeps its model where it stood
// (moveMarkerKeepingModel with the old position as the anchor); any other
// marker just takes the position. True when the record changed.
inline constexpr double kMinModelKeepingMove = 0.001;  // metres
bool dropMarkerAt(MarkerRecord& record, const common::GeoPoint& to);

// The mesh of a marker's model text: none for none, for a text that is empty
// after trimming and for a mesh without faces or line segments.
std::optional<common::MeshModel> meshFromModelText(const std::optional<std::string>& text);

}  // namespace orvane::user_data
