#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/markers/online_model_marker.h"
#include "common/terrain/core/elevation_grid.h"
#include "viewfinder/page/core/focus_target.h"
#include "viewfinder/scene/scene_meshes.h"

namespace orvane::viewfinder {

// Where the markers of a solids load are seen from: the camera's point, the
// eye's altitude, the ground under the camera and the terrain's grid.
struct SolidsTerrain {
  // The terrain the load is for (TerrainMesh::elevationGrid: copies of a
  // scene keep it, a new terrain gets another).
  std::uint64_t terrainId = 0;
  std::shared_ptr<const common::ElevationGrid> grid;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double eyeAltitude = 0;
  double cameraElevation = 0;
  double metresPerDegreeLongitude = 111320;
  std::string demSource;

  // The grid's elevation at a point, the camera's ground where it has none.
  double groundAt(double latitude, double longitude) const;
  // A marker's base altitude: its height above (mm) over the ground under
  // it, or over sea level.
  double markerBaseAltitude(const common::OnlineModelMarker& marker) const;
};

// A marker shown as a pin with its icon and colour, or a model's name over
// it: a label and a pin of one marker are two entries.
struct SceneMarkerPin {
  double east = 0;
  double north = 0;
  double altitude = 0;
  std::string label;
  std::string name;
  bool hasPin = true;
  std::optional<QColor> colour;
  std::optional<QImage> icon;
  bool visible = true;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<std::string> markerId;
  std::optional<ModelSourceKind> source;
  // Where the eye sees the point: its altitude lowered by the earth's
  // curvature less refraction (scene metres up).
  double sceneUp = 0;
};

// The icon picture of an id: "assets/markers/<name>.png"; an id of 100..499
// without a picture of its own takes its hundred's; none for other ids
// without one.
std::optional<std::string> markerIconAsset(std::int64_t iconId);

// The icon of an id, loaded once per process (a missing or unreadable
// picture is remembered as none).
std::optional<QImage> loadMarkerIcon(std::int64_t iconId);

// The marker's pin (its icon, colour and, when its name is to be shown, the
// name); none when `alwaysPin` is off and there is no name to show.
std::optional<SceneMarkerPin> buildMarkerPin(const SolidsTerrain& terrain, const common::OnlineModelMarker& marker,
                                             ModelSourceKind source, bool alwaysPin = true);

// The marker's name as a label at its place, without a pin; none without a
// name to show.
std::optional<SceneMarkerPin> buildMarkerLabel(const SolidsTerrain& terrain, const common::OnlineModelMarker& marker,
                                               ModelSourceKind source);

// The pin as the scene's labels draw it.
SceneLabelPoint sceneLabelOf(const SceneMarkerPin& pin);

}  // namespace orvane::viewfinder
