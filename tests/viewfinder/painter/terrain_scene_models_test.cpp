/*
 * Checks how buildings reach the picture: which are shown, which ModelDrawRoute each takes, what
 * covers what, and how shadows, clipping, blur and lower detail behave. A test builds inputs with
 * sceneWith or flatScene, gives them to a TerrainScenePainter, paints and then reads routes,
 * counters and single pixels. Pixel positions come from buildViewProjection with the pose and
 * canvas of the paint, or from the horizon, which stands at row 100 for a level camera. The
 * projection and shadow caches outlive a painter, so their tests compare counts across several
 * paints.
 */
#include <gtest/gtest.h>

#include "scene_test_fixtures.h"
#include "viewfinder/painter/terrain_scene_painter.h"
#include "viewfinder/scene/core/model_shadow_geometry.h"

namespace orvane::viewfinder {
namespace {

using namespace testing;
using Mode = ViewfinderBuildingRenderMode;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// The white drape lets opaque buildings come out in exactly their box colour, which the pixel
// comparisons with kRed and kBlue depend on. Tests change further fields on the returned inputs
// before making the painter.
TerrainSceneInputs sceneWith(std::vector<std::shared_ptr<ModelInstance>> models, Mode mode) {
  TerrainSceneInputs in = flatScene();
  in.drapeImage = solidImage(kWhite);
  in.models = std::move(models);
  in.renderMode = mode;
  return in;
}

// Finds the model by address, so the caller must keep the shared pointer it put in the scene. A
// model that was not drawn is recorded as a failure; the route returned after that only lets the
// test run on to its other checks.
ModelDrawRoute routeOf(const TerrainScenePainter& painter, const ModelInstance* model) {
  for (const auto& [m, route] : painter.modelRoutes()) {
    if (m == model) return route;
  }
  ADD_FAILURE() << "model not drawn";
  return ModelDrawRoute::indexList;
}

TEST(SceneModels, NothingIsDrawnWithoutADrapeImageOrWithBothKindsOff) {
  struct Case {
    const char* name;
    bool drape, models, osm;
  };
  const Case cases[] = {{"no drape", false, true, true}, {"both kinds off", true, false, false}};
  for (const Case& c : cases) {
    TerrainSceneInputs in = sceneWith({box(0, 120, 20, 30, kRed)}, Mode::batchedClips);
    if (!c.drape) in.drapeImage.reset();
    in.showModels = c.models;
    in.showOsmBuildings = c.osm;
    TerrainScenePainter painter(std::move(in));
    const QImage image = paintScene(painter);
    EXPECT_EQ(painter.modelsDrawn(), 0) << c.name;
    // Row 90 in the middle column is where the 30 m high box would show if it were drawn, so the
    // picture is checked along with the counter.
    EXPECT_NE(pixel(image, kCanvasWidth / 2, kCanvasHeight / 2 - 10), kRed) << c.name;
  }
}

TEST(SceneModels, KindSwitchesChooseWhatIsShown) {
  const auto model = box(-20, 120, 10, 30, kRed, BuildingSource::model);
  const auto osm = box(20, 120, 10, 30, kBlue, BuildingSource::osm);
  TerrainSceneInputs in = sceneWith({model, osm}, Mode::batchedClips);
  in.showModels = false;
  TerrainScenePainter painter(std::move(in));
  paintScene(painter);
  ASSERT_EQ(painter.modelRoutes().size(), 1u);
  // The routes list only what was drawn, so its single entry must be the building of the kind left
  // switched on.
  EXPECT_EQ(painter.modelRoutes()[0].first, osm.get());
}

TEST(SceneModels, NearerModelsCoverFartherOnesInEveryMode) {
  for (Mode mode : {Mode::simpleClips, Mode::batchedClips, Mode::orderedClips, Mode::accurateClips}) {
    // Listed near first: the painter's far-to-near order or the depth
    // buffer must still put the near one in front.
    TerrainScenePainter painter(sceneWith({box(0, 100, 10, 12, kRed), box(0, 300, 80, 60, kBlue)}, mode));
    const QImage image = paintScene(painter);
    EXPECT_EQ(pixel(image, kCanvasWidth / 2, kCanvasHeight / 2 - 5), kRed) << buildingRenderModeName(mode);
    // This point lies just past the side of the near box, which is 10 m wide, and still on the far
    // one, which is 80 m wide. It proves that the far box was drawn and not merely dropped.
    EXPECT_EQ(pixel(image, kCanvasWidth / 2 + 20, kCanvasHeight / 2 - 20), kBlue) << buildingRenderModeName(mode);
  }
}

TEST(SceneModels, AccurateDrawingHidesModelsBehindTerrain) {
  // A terrain wall 60 m ahead, 8 m high, and a tower behind it.
  auto wall = std::make_shared<TerrainSectorPatch>();
  // An upright quad facing the camera, in flat triples of east, north and up. The sight line from
  // 1.7 m up to height 3 at north 200 crosses the wall at about 1.7 + 1.3 * 60 / 200 = 2.1 m,
  // below its 8 m top, so that point is hidden. The line to height 60 crosses at about 19 m and
  // passes over.
  wall->positions = {-100, 60, 0, 100, 60, 0, 100, 60, 8, -100, 60, 8};
  wall->indices = {0, 1, 2, 0, 2, 3};
  wall->vertexCount = 4;
  wall->midRadius = 60;
  const ViewProjection p = buildViewProjection(flatScene().cameraPose, {kCanvasWidth, kCanvasHeight});
  const auto behindWall = projectWorldPoint(p, 0, 200, 3);
  const auto aboveWall = projectWorldPoint(p, 0, 200, 60);
  ASSERT_TRUE(behindWall && aboveWall);
  struct Case {
    Mode mode;
    bool hidden;
  };
  for (const Case& c : {Case{Mode::accurateClips, true}, Case{Mode::batchedClips, false}}) {
    // Narrow enough to stay below the single-model raster's size.
    TerrainSceneInputs in = sceneWith({box(0, 200, 6, 100, kRed, BuildingSource::osm)}, c.mode);
    in.drapeImage = solidImage(kWhite);
    in.sectorPatches = {wall};
    TerrainScenePainter painter(std::move(in));
    const QImage image = paintScene(painter);
    const QRgb behind = pixel(image, static_cast<int>(behindWall->x), static_cast<int>(behindWall->y));
    // Only the depth-tested mode compares buildings with the terrain. The batched mode draws them
    // over it, so there the tower shows through the wall.
    EXPECT_EQ(behind == kRed, !c.hidden) << buildingRenderModeName(c.mode);
    EXPECT_EQ(pixel(image, static_cast<int>(aboveWall->x), static_cast<int>(aboveWall->y)), kRed);
  }
}

TEST(SceneModels, EachModelTakesTheDrawingItsKindAndModeAllow) {
  const auto translucentBox = [] {
    auto m = box(0, 150, 10, 10, qRgba(255, 0, 0, 128));
    return m;
  };
  struct Case {
    const char* name;
    Mode mode;
    ViewProjectionKind projection;
    std::shared_ptr<ModelInstance> model;
    ModelDrawRoute route;
  };
  // Translucent triangles blend with what lies behind them, so they need far-to-near order in
  // every mode tried here, even the accurate one, where a depth buffer would keep just the nearest
  // surface. The 4 m boxes at 400 m and the 30 m box at 60 m separate the small drawing from the
  // raster, and the same small box as a building takes the index list.
  const Case cases[] = {
      {"translucent, simple", Mode::simpleClips, ViewProjectionKind::rectilinear, translucentBox(),
       ModelDrawRoute::backToFront},
      {"translucent, batched", Mode::batchedClips, ViewProjectionKind::rectilinear, translucentBox(),
       ModelDrawRoute::backToFront},
      {"translucent, accurate", Mode::accurateClips, ViewProjectionKind::rectilinear, translucentBox(),
       ModelDrawRoute::backToFront},
      {"small model, batched", Mode::batchedClips, ViewProjectionKind::rectilinear, box(0, 400, 4, 4, kRed),
       ModelDrawRoute::batchedClips},
      {"building, batched", Mode::batchedClips, ViewProjectionKind::rectilinear,
       box(0, 400, 4, 4, kRed, BuildingSource::osm), ModelDrawRoute::indexList},
      {"large model, batched", Mode::batchedClips, ViewProjectionKind::rectilinear, box(0, 60, 30, 40, kRed),
       ModelDrawRoute::singleRaster},
      {"opaque, ordered", Mode::orderedClips, ViewProjectionKind::rectilinear, box(0, 400, 4, 4, kRed),
       ModelDrawRoute::backToFront},
      {"opaque, accurate", Mode::accurateClips, ViewProjectionKind::rectilinear, box(0, 400, 4, 4, kRed),
       ModelDrawRoute::accurateRaster},
      {"fisheye never rasterises", Mode::accurateClips, ViewProjectionKind::fisheye, box(0, 400, 4, 4, kRed),
       ModelDrawRoute::indexList},
      {"full sphere never rasterises", Mode::accurateClips, ViewProjectionKind::sphere360, box(0, 400, 4, 4, kRed),
       ModelDrawRoute::indexList},
  };
  for (const Case& c : cases) {
    TerrainSceneInputs in = sceneWith({c.model}, c.mode);
    in.cameraPose.projection = c.projection;
    // The wide field of view belongs to the fisheye and full sphere cases; the rectilinear ones
    // keep the 0.8 of flatScene.
    if (c.projection != ViewProjectionKind::rectilinear) in.cameraPose.fieldOfView = 3;
    TerrainScenePainter painter(std::move(in));
    paintScene(painter);
    EXPECT_EQ(routeOf(painter, c.model.get()), c.route) << c.name;
  }
}

TEST(SceneModels, OverBudgetModelsFallBackToCheaperDrawing) {
  // Each of these fills the whole canvas: the first spends most of the
  // pixel budget of 1.5 canvases, the second no longer fits.
  const auto first = box(0, 30, 200, 200, kRed, BuildingSource::model, 10, -100);
  const auto second = box(0, 50, 300, 300, kBlue, BuildingSource::model, 10, -150);
  TerrainScenePainter painter(sceneWith({first, second}, Mode::batchedClips));
  paintScene(painter);
  // Models are drawn far to near, so the box at 50 m asks for pixels before the one at 30 m,
  // whatever their order in the list. The canvas has 320 * 200 = 64000 pixels and the budget is
  // 96000: the farther box leaves 32000, half of what the nearer one needs, and that one falls
  // back to clips.
  EXPECT_EQ(routeOf(painter, second.get()), ModelDrawRoute::singleRaster);  // farther: drawn first
  EXPECT_EQ(routeOf(painter, first.get()), ModelDrawRoute::batchedClips);
}

TEST(SceneModels, AStillCameraReusesModelProjections) {
  auto cache = std::make_shared<ModelProjectionCache>();
  TerrainSceneInputs in = sceneWith({box(-20, 150, 10, 10, kRed), box(20, 150, 10, 10, kBlue)}, Mode::batchedClips);
  in.projectionCache = cache;
  // Each painter gets its own copy of the inputs, but the copies share the models and the cache
  // through their pointers. That is what lets a later painter find the projections of an earlier
  // one.
  TerrainScenePainter painter(in);
  paintScene(painter);
  EXPECT_EQ(cache->hits(), 0);
  EXPECT_EQ(cache->misses(), 2);
  // A new painter of the same scene and camera, as after a page rebuild.
  TerrainScenePainter again(in);
  paintScene(again);
  EXPECT_EQ(cache->hits(), 2);
  // Even a slight turn moves every projected vertex, so both models must miss again. The counters
  // run on across paints: misses go from 2 to 4 while hits stay at 2.
  in.cameraPose.heading = 0.01;
  TerrainScenePainter moved(in);
  paintScene(moved);
  EXPECT_EQ(cache->hits(), 2);
  EXPECT_EQ(cache->misses(), 4);
}

TEST(SceneModels, ModelsBehindTheCameraAreCulledUnlessAroundTheEye) {
  const auto behind = box(0, -200, 10, 10, kRed);
  // The centre is 2 m behind the camera, but the 30 m deep footprint runs from north -17 to 13 and
  // encloses the eye. A test of the centre alone would drop walls that are in view.
  const auto aroundEye = box(0, -2, 30, 10, kBlue);
  TerrainScenePainter painter(sceneWith({behind, aroundEye}, Mode::batchedClips));
  paintScene(painter);
  ASSERT_EQ(painter.modelRoutes().size(), 1u);
  EXPECT_EQ(painter.modelRoutes()[0].first, aroundEye.get());
}

TEST(SceneModels, ShadowsNeedTerrainSunAndStrength) {
  struct Case {
    const char* name;
    SceneLighting light;
    bool terrain;
    bool shadows;
  };
  // The two horizon rows fix the limit on lightUp: 0.025 casts nothing and 0.026 does. The
  // strength has a lower limit too, since 0.01 is already too weak. The first row casts a shadow
  // of 20 * 0.8 / 0.6 = 26.7 m from the 20 m box, far enough west to cover the point sampled at
  // east -10.
  const Case cases[] = {
      {"sun in the east", {.lightEast = 0.8, .lightNorth = 0, .lightUp = 0.6, .shadowStrength = 1}, true, true},
      {"sun at the horizon",
       {.lightEast = 0.9997, .lightNorth = 0, .lightUp = 0.025, .shadowStrength = 1},
       true,
       false},
      {"sun just above the horizon",
       {.lightEast = 0.9997, .lightNorth = 0, .lightUp = 0.026, .shadowStrength = 1},
       true,
       true},
      {"sun below the horizon", {.lightEast = 0.8, .lightNorth = 0, .lightUp = -0.2, .shadowStrength = 1}, true, false},
      {"no strength", {.lightEast = 0.8, .lightNorth = 0, .lightUp = 0.6, .shadowStrength = 0.01}, true, false},
      {"terrain off", {.lightEast = 0.8, .lightNorth = 0, .lightUp = 0.6, .shadowStrength = 1}, false, false},
  };
  for (const Case& c : cases) {
    TerrainSceneInputs in = sceneWith({box(0, 40, 6, 20, kRed)}, Mode::batchedClips);
    in.lighting = c.light;
    in.showTerrain = c.terrain;
    // Seen from above so the shadow covers ground, not a sliver at the horizon.
    in.cameraPose.z = 30;
    in.cameraPose.pitch = -0.5;
    // Copied before the inputs are moved into the painter, because the sample points must be
    // projected with the very pose that was painted.
    const ViewCameraPose pose = in.cameraPose;
    TerrainScenePainter painter(std::move(in));
    const QImage image = paintScene(painter);
    EXPECT_EQ(painter.shadowPathsDrawn() > 0, c.shadows) << c.name;
    if (!c.shadows) continue;
    // The shadow falls west of the box onto the ground.
    const ViewProjection p = buildViewProjection(pose, {kCanvasWidth, kCanvasHeight});
    const auto shade = projectWorldPoint(p, -10, 40, 0);
    const auto lit = projectWorldPoint(p, 10, 40, 0);
    const QRgb shaded = pixel(image, static_cast<int>(shade->x), static_cast<int>(shade->y));
    // The two points mirror each other across the box, so they differ in shade and hardly in
    // distance. Green is compared because it is the strongest part of the ground colour.
    EXPECT_LT(qGreen(shaded), qGreen(pixel(image, static_cast<int>(lit->x), static_cast<int>(lit->y)))) << c.name;
  }
}

TEST(SceneModels, AModelOnABaseDrawsItsDrapedShadowOncePerCastingTriangle) {
  const SceneLighting light{.lightEast = 0.8, .lightNorth = 0, .lightUp = 0.6, .shadowStrength = 1};
  // Paints one frame with a height sampler and the given elevation grid id, checks that the shadow
  // falls west, and answers the number of shadow paths. The painter is gone on return, so anything
  // kept between calls lives in the shadow cache, not in the painter.
  const auto paintWith = [&](const std::shared_ptr<ModelInstance>& model, std::uint64_t grid) {
    TerrainSceneInputs in = sceneWith({model}, Mode::batchedClips);
    in.baseMesh.heightSampler = [](double, double) { return std::optional<double>(0.0); };
    in.baseMesh.elevationGrid = grid;
    in.lighting = light;
    in.cameraPose.z = 30;
    in.cameraPose.pitch = -0.5;
    const ViewCameraPose pose = in.cameraPose;
    auto painter = std::make_unique<TerrainScenePainter>(std::move(in));
    const QImage image = paintScene(*painter);
    const ViewProjection p = buildViewProjection(pose, {kCanvasWidth, kCanvasHeight});
    const auto shade = projectWorldPoint(p, -10, 40, 0);
    const auto lit = projectWorldPoint(p, 10, 40, 0);
    EXPECT_LT(qGreen(pixel(image, static_cast<int>(shade->x), static_cast<int>(shade->y))),
              qGreen(pixel(image, static_cast<int>(lit->x), static_cast<int>(lit->y))))
        << "the shadow falls west of the box";
    return painter->shadowPathsDrawn();
  };
  // The cache is shared beyond this test, so sizes are compared with this starting value and not
  // with zero.
  const std::size_t before = modelShadowCache().size();
  auto standing = box(0, 40, 6, 20, kRed);
  const int plainPaths = paintWith(standing, 1);
  EXPECT_EQ(modelShadowCache().size(), before) << "a model standing on the terrain is not draped";

  auto onBase = box(0, 40, 6, 20, kRed);
  // Having a base height at all, even 0, is what makes the shadow draped; the geometry is the same
  // as that of the standing box. The path counts must therefore agree while the cache grows by one
  // entry.
  onBase->baseHeight = 0;
  const std::uint64_t grid = newTerrainElevationGrid();
  EXPECT_EQ(paintWith(onBase, grid), plainPaths) << "walls and roof: one path per casting triangle";
  EXPECT_EQ(modelShadowCache().size(), before + 1);
  const ShadowGround ground{.terrainHeightAt = [](double, double) { return 0.0; }, .elevationGrid = grid};
  const auto mesh = buildModelShadowMesh(onBase, ground, light);
  EXPECT_EQ(mesh->groupEnds.size(), 10u) << "the eight wall and two roof triangles";
  paintWith(onBase, grid);
  // This compares pointers, not contents: the mesh built before the second paint must still be the
  // one in the cache. It depends on model, grid id and light all staying the same.
  EXPECT_EQ(buildModelShadowMesh(onBase, ground, light), mesh) << "a second frame reuses the draped mesh";
  // The last owner of the model lets go here, and its cache entry must go as well, even though the
  // test still holds the mesh. The cache must not keep models alive.
  onBase.reset();
  EXPECT_EQ(modelShadowCache().size(), before);
}

TEST(SceneModels, ShadowsStopAfterTheirLimit) {
  std::vector<std::shared_ptr<ModelInstance>> models;
  // Each box has ten triangles and each casting triangle gives one path, so 600 boxes could ask
  // for 6000 paths. That is above the limit of 5000, at which the count must stop.
  for (int i = 0; i < 600; ++i) models.push_back(box(-300 + i, 200, 0.8, 10, kRed, BuildingSource::osm));
  TerrainSceneInputs in = sceneWith(models, Mode::batchedClips);
  in.lighting = {.lightEast = 0.8, .lightNorth = 0, .lightUp = 0.6, .shadowStrength = 1};
  TerrainScenePainter painter(std::move(in));
  paintScene(painter);
  EXPECT_EQ(painter.shadowPathsDrawn(), 5000);
}

TEST(SceneModels, ClippedTrianglesAreDrawnAndCountedOncePerTriangle) {
  struct Case {
    const char* name;
    std::shared_ptr<ModelInstance> model;
    QPoint seen;
  };
  const Case cases[] = {
      // A long wall beside the camera, from behind it to far ahead: its two
      // triangles facing the camera are cut by the near plane.
      {"through the near plane", box(6, 0, 4, 10, kRed, BuildingSource::osm, 100), {300, 100}},
      // A wall far wider than the view, all in front: its two triangles
      // facing the camera reach thousands of pixels beyond the guard band.
      {"beyond the guard band", box(0, 200, 10000, 30, kRed, BuildingSource::osm, 10), {160, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerrainScenePainter painter(sceneWith({c.model}, Mode::batchedClips));
    const QImage image = paintScene(painter);
    EXPECT_EQ(routeOf(painter, c.model.get()), ModelDrawRoute::indexList);
    // Only one wall of each box faces the camera, and a wall is two triangles: the west wall at
    // east 4 in the first case, the south wall at north 195 in the second. The other faces, roof
    // included, are turned away from an eye 1.7 m up.
    EXPECT_EQ(painter.clippedTriangles(), 2);
    // Clipping can cut one triangle into several pieces, but the total still equals the model's
    // own ten triangles; counting the pieces would give more.
    EXPECT_EQ(painter.modelTriangles(), c.model->triangleCount());
    EXPECT_EQ(pixel(image, c.seen.x(), c.seen.y()), kRed);
  }
}

// Gives the same blur band for any distance, so a test can choose the blur directly. Blur stays
// inactive until sizeForCanvas has been called, which means a painter that does not size the model
// first draws everything sharp and fails the blurred case.
class FixedBandBlur : public DepthOfFieldModel {
 public:
  explicit FixedBandBlur(int band) : band_(band) {}
  void sizeForCanvas(double, double) override { sized_ = true; }
  bool blurActive() const override { return sized_; }
  int blurBand(double) const override { return band_; }

 private:
  int band_;
  bool sized_ = false;
};

TEST(SceneModels, ModelsOutOfFocusAreBlurred) {
  const auto edgeOf = [](int band) {
    TerrainSceneInputs in = sceneWith({box(0, 150, 20, 30, kRed)}, Mode::batchedClips);
    // Without terrain the pixel beside the wall is pure sky, so a change there can only be colour
    // spread from the box.
    in.showTerrain = false;
    in.depthOfField = std::make_shared<FixedBandBlur>(band);
    TerrainScenePainter painter(std::move(in));
    const QImage image = paintScene(painter);
    const ViewProjection p = buildViewProjection(flatScene().cameraPose, {kCanvasWidth, kCanvasHeight});
    // Just outside the box's left wall.
    const auto outside = projectWorldPoint(p, -12, 140, 10);
    return pixel(image, static_cast<int>(outside->x) - 2, static_cast<int>(outside->y));
  };
  // Band 15 must leave the edge sharp and band 24 must spread it. The sharp case also proves that
  // the sampled pixel really lies outside the box, without which the blurred case would show
  // nothing.
  EXPECT_EQ(edgeOf(15), kSky);
  const QRgb blurred = edgeOf(24);
  EXPECT_NE(blurred, kSky);
  EXPECT_GT(qRed(blurred), qRed(kSky));
}

}  // namespace
}  // namespace orvane::viewfinder

namespace orvane::viewfinder {
namespace {

using namespace testing;

// Gives a wide red building a narrow blue lower detail version and looks at two points to see
// which was drawn. The centre lies on both boxes and tells them apart by colour; the side point,
// 15 m east, lies within the red half width of 20 m but outside the blue one of 5 m. Flattening
// the terrain is the only input that changes between the cases, and it must bring back the full
// model.
TEST(SceneModelsLowerDetail, TheDepthTestedDrawingUsesALowerDetailVersionOverRealTerrain) {
  const ViewProjection p = buildViewProjection(flatScene().cameraPose, {kCanvasWidth, kCanvasHeight});
  // Full model 40 m wide, red; its stand-in 10 m wide, blue.
  const auto sideOfModel = *projectWorldPoint(p, 15, 150, 10);
  const auto centre = *projectWorldPoint(p, 0, 150, 10);
  struct Case {
    const char* name;
    bool flatten;
    QRgb atCentre;
    bool sideDrawn;
  };
  const Case cases[] = {{"sampled terrain: the stand-in", false, qRgb(0, 0, 255), false},
                        {"flattened terrain: the model itself", true, qRgb(255, 0, 0), true}};
  for (const Case& c : cases) {
    auto model = box(0, 150, 40, 20, qRgb(255, 0, 0), BuildingSource::osm);
    model->lowerDetail = box(0, 150, 10, 20, qRgb(0, 0, 255), BuildingSource::osm);
    TerrainSceneInputs in = flatScene();
    in.drapeImage = solidImage(qRgb(255, 255, 255));
    in.models = {model};
    in.renderMode = ViewfinderBuildingRenderMode::accurateClips;
    in.flattenTerrain = c.flatten;
    TerrainScenePainter painter(std::move(in));
    const QImage image = paintScene(painter);
    EXPECT_EQ(pixel(image, static_cast<int>(centre.x), static_cast<int>(centre.y)), c.atCentre) << c.name;
    EXPECT_EQ(pixel(image, static_cast<int>(sideOfModel.x), static_cast<int>(sideOfModel.y)) == qRgb(255, 0, 0),
              c.sideDrawn)
        << c.name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
