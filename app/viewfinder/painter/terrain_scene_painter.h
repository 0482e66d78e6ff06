#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/models/model_instance.h"
#include "viewfinder/models/model_projection_cache.h"
#include "viewfinder/painter/core/depth_of_field_model.h"
#include "viewfinder/painter/core/label_footprint.h"
#include "viewfinder/painter/core/viewfinder_building_render_mode.h"
#include "viewfinder/painter/core/viewfinder_render_stats.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/scene_meshes.h"
#include "viewfinder/scene/scene_raster_layer.h"
#include "viewfinder/scene/terrain_mesh_drawing.h"
#include "viewfinder/scene/terrain_sector_patch.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// Where a label was drawn, for the page's tap test: its id ("" without one),
// the box origin and unselected size, its angle, the centre of the selected
// label's glyph, and 8 for the selected label (else 0).
struct LabelHitRegion {
  std::string id;
  common::PlanePoint origin;
  double width = 0;
  double height = 0;
  double angle = 0;
  std::optional<common::PlanePoint> glyphCentre;
  double selectedExtent = 0;
};

// The id of the label at `point`: the last drawn region whose (turned) box,
// grown by its selected extent, holds the point, or whose glyph lies within
// 14 px of it. None when no region with an id is hit.
std::optional<std::string> labelAtPoint(const std::vector<LabelHitRegion>& regions, common::PlanePoint point);

// Everything a painter draws, as the page gives it at construction.
struct TerrainSceneInputs {
  TerrainMesh baseMesh;
  std::vector<TerrainPatchMesh> bandPatches;
  // The detailed sector patches as the page holds them, drawn far first over the base mesh.
  SectorPatchList sectorPatches;
  std::vector<std::shared_ptr<ModelInstance>> models;
  std::vector<ScenePolyline> widePolylines;
  std::vector<ScenePolyline> thinPolylines;
  std::vector<ModelLabel> modelLabels;
  double textScale = 1;
  std::optional<ScenePinPoint> scenePinPoint;
  ViewfinderSceneDotMode sceneDotMode = ViewfinderSceneDotMode::off;
  std::vector<VisiblePeak> peaks;
  double labelTopMargin = 0;
  std::vector<SceneLabelPoint> labelPoints;
  bool showLabels = true;
  std::optional<std::string> selectedLabelId;
  bool showTerrain = true;
  bool useSatelliteImagery = false;
  bool showModels = true;
  bool showOsmBuildings = true;
  bool showPeaks = true;
  ViewfinderBuildingRenderMode renderMode = kDefaultBuildingRenderMode;
  bool showModelEdges = false;
  std::shared_ptr<DepthOfFieldModel> depthOfField;
  bool flattenTerrain = false;
  std::optional<QImage> drapeImage;
  ViewCameraPose cameraPose;
  SceneLighting lighting;
  // Shared across painters so a still camera reuses model projections.
  std::shared_ptr<ModelProjectionCache> projectionCache;
  // Likewise for the terrain meshes' vertices. Empty: the painter makes its
  // own.
  std::shared_ptr<TerrainProjectionCache> terrainProjectionCache;
  // Kept across the renders of one canvas, so the full-size layers are not
  // made and cleared anew for each; renders sharing them never overlap.
  // Empty: the painter makes its own.
  std::shared_ptr<SceneRasterLayers> rasterLayers;
};

// How each drawn model went, for the tests and the page's diagnostics.
enum class ModelDrawRoute { singleRaster, batchedClips, indexList, backToFront, accurateRaster };

// What one paint took and drew, for latestViewfinderRenderStats.
struct TerrainSceneFrame {
  std::int64_t elapsedMicros = 0;
  ViewfinderRenderCounters counters{};
};

// Draws the viewfinder scene under the sky: terrain patch meshes, the base
// terrain mesh and detailed patches, model shadows, tracks, models and
// buildings, model labels, the scene-pin dot, then peak and marker labels
// without overlap. Every picture and depth buffer it draws with is its own.
// One painter lives for one build of the page; it is made on the UI thread
// (it reads the display settings then) and paints on one thread at a time.
class TerrainScenePainter {
 public:
  explicit TerrainScenePainter(TerrainSceneInputs inputs);

  // Paints the scene onto `canvas` (a picture of `size`) and publishes the
  // frame in latestViewfinderRenderStats and the timeline trace; the canvas is restored
  // and the frame recorded also when a layer throws. UI thread.
  void paintTerrainScene(QPainter& canvas, QSizeF size);
  // The same paint without publishing anything, so that it may run on a
  // worker thread; the frame is also kept when a layer throws (lastFrame).
  TerrainSceneFrame renderTerrainScene(QPainter& canvas, QSizeF size);
  const TerrainSceneFrame& lastFrame() const { return lastFrame_; }
  // The blur model the models are drawn with; null without one.
  const DepthOfFieldModel* depthOfField() const { return in_.depthOfField.get(); }

  const std::vector<LabelHitRegion>& hitRegions() const { return hitRegions_; }
  int modelsDrawn() const { return modelsDrawn_; }
  // The model pass's tallies of triangles examined and made by clipping.
  std::int64_t modelTriangles() const { return modelTriangles_; }
  std::int64_t clippedTriangles() const { return clippedTriangles_; }
  // What the terrain meshes of the last paint took, apart from the models'.
  const MeshDrawCounts& terrainCounts() const { return terrainCounts_; }
  int shadowPathsDrawn() const { return shadowPathsDrawn_; }
  const std::vector<std::shared_ptr<ModelInstance>>& sortedModels() const { return sortedModels_; }
  const SectorPatchList& sortedPatches() const { return sortedPatches_; }
  // Per model of this paint, in drawing order.
  const std::vector<std::pair<const ModelInstance*, ModelDrawRoute>>& modelRoutes() const { return modelRoutes_; }
  // Hook for tests: runs between the terrain and the shadows of each paint.
  std::function<void()> afterTerrainForTesting;

 private:
  void paintBody(QPainter& canvas, QSizeF size);
  // The far band slices and the grid patches no slice covers, in the order
  // patchMeshOrder_ holds.
  void drawPatchMeshes(QPainter& canvas, QSizeF size);
  void drawTerrain(QPainter& canvas, QSizeF size);
  // One terrain mesh into the terrain layer, its projection taken from the
  // terrain projection cache where the frame allows; with depth of field,
  // band by band, each blurred band drawn onto `canvas` in its place.
  void drawTerrainMeshAt(QPainter& canvas, QSizeF size, const MeshDrawInput& mesh);
  void drawModelShadows(QPainter& canvas, QSizeF size);
  void drawSceneModels(QPainter& canvas, QSizeF size);
  void drawModelLabels(QPainter& canvas, QSizeF size);
  void drawScenePinDot(QPainter& canvas, QSizeF size);
  void drawPeakLabels(QPainter& canvas, QSizeF size, std::vector<LabelFootprint>& footprints);
  void drawMarkerLabels(QPainter& canvas, QSizeF size, std::vector<LabelFootprint>& footprints);
  bool drawCalloutLabel(QPainter& canvas, QSizeF size, common::PlanePoint point, const std::string& text,
                        std::vector<LabelFootprint>& footprints, double stemLength,
                        const std::optional<std::string>& id, double gapBefore, double gapAfter);
  bool drawPillLabel(QPainter& canvas, QSizeF size, const SceneLabelPoint& label, common::PlanePoint point,
                     std::vector<LabelFootprint>& footprints, const std::optional<std::string>& id);
  // The ground the model shadows fall on: the base mesh's heights (its
  // ground height where it has none), or its ground height on flattened
  // terrain. Refers to the painter's inputs.
  ShadowGround shadowGround() const;

  TerrainSceneInputs in_;
  std::vector<std::shared_ptr<ModelInstance>> sortedModels_;
  SectorPatchList sortedPatches_;
  // A patch mesh to draw, by its index in the inputs, with its arrays in
  // the drawing path's form: double positions and azimuths, and texture
  // coordinates on 0..1 of its mosaic (empty without one).
  struct PatchMeshDraw {
    std::size_t index = 0;
    std::vector<double> positions;
    std::vector<double> azimuths;
    std::vector<double> imageryCoordinates;
  };
  // Made once per painter: the meshes are never changed once built.
  std::vector<PatchMeshDraw> patchMeshOrder_;
  // Zero texture coordinates for the largest patch: a patch drawn without its
  // imagery samples the bare-ground pixel through the first of them.
  std::vector<double> zeroCoordinates_;
  ViewProjection projection_{};
  CameraRecord cameraRecord_{};
  bool usUnits_ = false;
  std::shared_ptr<SceneRasterLayers> layers_;
  SceneRasterLayer& layer_;
  // The software rasterizer's buffers of the depth-tested models.
  RasterBuffers& rasterBuffers_;
  // One depth-of-field band of a terrain mesh before it is blurred.
  SceneRasterLayer terrainBandLayer_;
  TerrainSceneFrame lastFrame_;
  std::vector<LabelHitRegion> hitRegions_;
  std::vector<std::pair<const ModelInstance*, ModelDrawRoute>> modelRoutes_;
  int modelsDrawn_ = 0;
  std::int64_t modelTriangles_ = 0;
  std::int64_t clippedTriangles_ = 0;
  MeshDrawCounts terrainCounts_{};
  int shadowPathsDrawn_ = 0;
  bool depthOfFieldActive_ = false;
};

}  // namespace orvane::viewfinder
