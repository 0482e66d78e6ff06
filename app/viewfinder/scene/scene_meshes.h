#pragma once

#include <QColor>
#include <QImage>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/page/core/viewfinder_setting_rules.h"
#include "viewfinder/peaks/core/visible_peak.h"
#include "viewfinder/scene/core/model_shadow_geometry.h"
#include "viewfinder/scene/core/scene_projection.h"
#include "viewfinder/scene/terrain_patch_mesh.h"

namespace orvane::viewfinder {

// The ground height (m) at a latitude and longitude, or none where no
// elevation is known.
using TerrainHeightSampler = std::function<std::optional<double>(double latitude, double longitude)>;

// The polar terrain mesh around the camera. Positions are east, north, up
// (m) per vertex; `textureCoordinates` (u, v per vertex, 0..1) place it on
// both its own image and the drape image, which cover the same square around
// the origin. Triangles are ordered far to near.
// A number no elevation grid had before.
inline std::uint64_t newTerrainElevationGrid() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

struct TerrainMesh {
  std::vector<double> positions;
  std::vector<std::uint32_t> indices;
  std::vector<double> textureCoordinates;
  std::vector<std::uint32_t> colours;  // ARGB per vertex; empty: white
  // Unit (east, north, up) per vertex, which the colours were shaded by;
  // empty: the mesh keeps its colours when the light changes.
  std::vector<float> normals;
  // Bearing from the camera (radians clockwise from north) per vertex, NaN at
  // the centre; empty: the mesh is never culled by azimuth.
  std::vector<double> azimuths;
  int vertexCount = 0;
  double baseGroundHeight = 0;
  double originLatitude = 0;
  double originLongitude = 0;
  double metresPerDegreeLongitude = 111320;
  TerrainHeightSampler heightSampler;
  // Which elevation grid `heightSampler` reads: every assembled terrain gets
  // its own (newTerrainElevationGrid), copies of a mesh keep it.
  std::uint64_t elevationGrid = 0;
  QImage image;
  // Where `image` is not the drape's square (a satellite atlas over another
  // box): u, v per vertex (0..1) on it.
  std::vector<double> imageTextureCoordinates;
};

// A track or path through the scene.
struct ScenePolyline {
  std::vector<ScenePoint> points;
  QColor colour;
};

// A marker or other labelled point.
struct SceneLabelPoint {
  double east = 0;
  double north = 0;
  double up = 0;
  std::string text;
  bool pill = false;
  std::optional<QColor> colour;
  std::optional<QImage> icon;
  bool visible = true;
  std::optional<std::string> id;
};

// The name of a moving model (an aircraft, a rocket stage), optionally with
// a point ahead of it that turns the label along its heading.
struct ModelLabel {
  ScenePoint anchor;
  std::optional<ScenePoint> direction;
  std::string text;
};

// Where the scene pin stands (local metres) and its height above ground.
struct ScenePinPoint {
  ScenePoint point;
  double heightAboveGround = 0;
};

using ViewfinderSceneDotMode = SceneDotMode;

}  // namespace orvane::viewfinder
