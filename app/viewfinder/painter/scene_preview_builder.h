#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "viewfinder/painter/terrain_scene_painter.h"

namespace orvane::viewfinder {

// The satellite atlas draped on a scene's base mesh, whose image and
// texture coordinates on it are the mesh's `image` and
// `imageTextureCoordinates`: tile `originX`, `originY` at `zoom` is the
// image's top-left corner.
struct SceneSatelliteAtlas {
  int zoom = 0;
  int originX = 0;
  int originY = 0;
  // Every tile of the atlas was drawn.
  bool complete = false;
  std::string sourceName;
};

// A scene for the painter's preview page: terrain around a camera, a few
// buildings, a track, peaks and markers.
struct ScenePreview {
  TerrainSceneInputs inputs;
  // Whether the terrain comes from stored elevation data (else it is made up).
  bool fromElevation = false;
  // The ground under the origin the scene was built with (m), what the
  // elevation lookup gave, and whether a ground was known at all.
  double groundElevation = 0;
  std::optional<double> lookedUpElevation;
  bool groundKnown = false;
  // The scene's own elevation at its origin.
  std::optional<double> sampledGround;
  // The eye altitude (m above sea level) the scene went on screen with.
  double eyeAltitude = 0;
  // The elevation grid the terrain was built on (lowered under a buried
  // camera), which places the scene's models; none for a made-up scene.
  std::shared_ptr<const common::ElevationGrid> elevationGrid;
  // The atlas on the terrain, none before the first; the revision counts
  // every atlas change.
  std::optional<SceneSatelliteAtlas> atlas;
  int atlasRevision = 0;
};

// Radius (m) of the preview terrain around the camera.
inline constexpr double kPreviewTerrainRadius = 16000;

// The light of the preview page: the neutral light from the south-west at
// 39° with full shadows.
inline constexpr SceneLighting kPreviewLighting{
    .lightEast = -0.55, .lightNorth = -0.55, .lightUp = 0.63, .shadowStrength = 1};

// The scene around `place` from its elevation tile: the camera 1.7 m above the
// ground there, looking towards the highest ground within 12 km, peaks at the
// highest local tops; with `withPreviewProps` also the preview's made-up
// town, tower, track, marker and scene pin ahead of the camera. Lit by
// `lighting`, which also shades the terrain's vertices; the preview's
// terrain, without one, is left to its shaded drape.
ScenePreview buildElevationScenePreview(const common::GeoPoint& place, std::shared_ptr<const geodata::HgtTile> tile,
                                        bool withPreviewProps = true,
                                        std::optional<SceneLighting> lighting = std::nullopt);

// A made-up scene of ridges and tops, the same for every call.
ScenePreview buildGeneratedScenePreview();

}  // namespace orvane::viewfinder
