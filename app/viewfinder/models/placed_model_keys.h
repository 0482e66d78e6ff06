#pragma once

#include <optional>
#include <string>

#include "common/markers/online_model_marker.h"
#include "common/terrain/core/elevation_grid.h"
#include "viewfinder/page/core/focus_target.h"

namespace orvane::viewfinder {

// What besides the marker decides how a placed model comes out: the signed-in
// user, the camera point, the eye altitude and camera elevation of the
// terrain mesh (metres above sea level), the mesh's elevation grid (may be
// null) and the name of its elevation source.
struct PlacedModelSurroundings {
  std::optional<std::string> userId;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double eyeAltitude = 0;
  double cameraElevation = 0;
  const common::ElevationGrid* grid = nullptr;
  std::string demSource;
};

// "local" or "parse".
std::string modelSourceName(ModelSourceKind source);

// The source name, ":" and the id: an id that is unique across sources.
std::string sourceScopedId(ModelSourceKind source, const std::string& id);

// The key of a marker label: its source-scoped id; none without a source or
// with an empty id.
std::optional<std::string> sceneLabelKey(std::optional<ModelSourceKind> source, const std::string& markerId);

// The marker's fields that shape its model, written as text and joined by
// "|" (a missing value as "null"), the update time in whole milliseconds.
std::string markerFieldsKey(const common::OnlineModelMarker& marker);

// The ground under the marker for the keys: none when the marker stands on a
// height above sea level, else the grid's elevation at the marker (none
// where the grid has none).
std::optional<double> groundUnderMarker(const common::OnlineModelMarker& marker,
                                        const PlacedModelSurroundings& surroundings);

// The key of a marker's placed geometry: the model, its digest and grammar,
// the marker's placement, the elevation source and the ground (the camera
// elevation where the grid has none) unless the marker stands on a height
// above sea level, the update time when the model has no digest and the
// size when it is overridden.
std::string modelGeometryCacheKey(const std::string& modelKey, const common::OnlineModelMarker& marker,
                                  const PlacedModelSurroundings& surroundings);

// The compact JSON text a prepared model's key is the digest of.
std::string preparationKeyText(const common::OnlineModelMarker& marker, const std::string& modelKey,
                               ModelSourceKind source, const PlacedModelSurroundings& surroundings);

// The key of a prepared model: the SHA-256 digest of preparationKeyText's
// UTF-8 bytes, as 64 lowercase hexadecimal digits.
std::string modelPreparationKey(const common::OnlineModelMarker& marker, const std::string& modelKey,
                                ModelSourceKind source, const PlacedModelSurroundings& surroundings);

}  // namespace orvane::viewfinder
