/*
 * Paints small scenes into an off-screen image and checks the colours of chosen pixels, the
 * painter's counters and the statistics and trace events a paint leaves behind. Most tests take
 * flatScene(), change a few inputs, move them into a painter and paint once or twice. Tests of
 * patches build small ground quads and find the pixel to look at by projecting a world point with
 * the scene's own camera and canvas size. The timeline trace and the latest statistics are shared
 * by the tests, so results are read relative to what was there before or after the trace has been
 * reset.
 */
#include "viewfinder/painter/terrain_scene_painter.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/timeline_trace.h"
#include "scene_test_fixtures.h"
#include "viewfinder/painter/viewfinder_render_stats_slot.h"

namespace orvane::viewfinder {
namespace {

using namespace testing;

class TerrainScenePainterTest : public ::testing::Test {
 protected:
  // The trace is a single shared instance. It is switched off and emptied here, also when an
  // ASSERT left the test early, so the tracing test can expect an empty event list at its start.
  void TearDown() override {
    platform::TimelineTrace::instance().setEnabled(false);
    platform::TimelineTrace::instance().clear();
  }
};

TEST_F(TerrainScenePainterTest, TerrainFillsTheGroundBelowTheHorizon) {
  TerrainScenePainter painter(flatScene());
  const QImage image = paintScene(painter);
  // Five pixels from the bottom and five from the top keep the two samples well apart from the
  // horizon, where the colours meet.
  EXPECT_EQ(pixel(image, kCanvasWidth / 2, kCanvasHeight - 5), kGround);
  EXPECT_EQ(pixel(image, kCanvasWidth / 2, 5), kSky);
  EXPECT_GT(painter.terrainCounts().triangles, 0);
  // Terrain stays out of the model tallies the page chooses the clip mode by.
  EXPECT_EQ(painter.modelTriangles(), 0);
  EXPECT_EQ(painter.clippedTriangles(), 0);
}

TEST_F(TerrainScenePainterTest, PaintersOfAStillCameraShareTheTerrainProjection) {
  auto cache = std::make_shared<TerrainProjectionCache>();
  // Copying the inputs copies the shared pointer too, so all three painters below use this one
  // cache while each has its own scene.
  const TerrainSceneInputs scene = [&] {
    TerrainSceneInputs in = flatScene();
    in.terrainProjectionCache = cache;
    return in;
  }();
  TerrainScenePainter first(scene);
  const QImage before = paintScene(first);
  // The first paint meets an empty cache and counts one miss. The second has an equal pose and
  // counts one hit with an identical picture. The new heading of the third adds a second miss, so
  // the totals end at 1 hit and 2 misses.
  EXPECT_EQ(cache->hits(), 0);
  TerrainScenePainter second(scene);
  EXPECT_EQ(paintScene(second), before);
  EXPECT_EQ(cache->hits(), 1);
  // Turned: projected anew.
  TerrainSceneInputs turned = scene;
  turned.cameraPose.heading = 0.2;
  TerrainScenePainter third(std::move(turned));
  paintScene(third);
  EXPECT_EQ(cache->hits(), 1);
  EXPECT_EQ(cache->misses(), 2);
}

TEST_F(TerrainScenePainterTest, TerrainImageFollowsSatelliteSwitchAndDrape) {
  struct Case {
    const char* name;
    bool satellite;
    bool drape;
    QRgb expected;
  };
  const QRgb own = qRgb(200, 180, 20);
  // The mesh's own image shows when satellite imagery is on, even with a drape present, and also
  // when there is no drape. The drape wins only with satellite imagery off.
  const Case cases[] = {
      {"drape", false, true, kGround}, {"satellite", true, true, own}, {"no drape", false, false, own}};
  for (const Case& c : cases) {
    TerrainSceneInputs in = flatScene();
    in.baseMesh.image = solidImage(own);
    in.useSatelliteImagery = c.satellite;
    if (!c.drape) in.drapeImage.reset();
    TerrainScenePainter painter(std::move(in));
    EXPECT_EQ(pixel(paintScene(painter), kCanvasWidth / 2, kCanvasHeight - 5), c.expected) << c.name;
  }
}

TEST_F(TerrainScenePainterTest, WithTerrainOffTracksAndModelsStillDraw) {
  TerrainSceneInputs in = flatScene();
  in.showTerrain = false;
  // The light vector has unit length (0.64 + 0.36 = 1) and the shadows full strength, so the zero
  // shadow paths expected below come from the missing terrain and not from weak light.
  in.lighting = {.lightEast = 0.8, .lightNorth = 0, .lightUp = 0.6, .shadowStrength = 1};
  ScenePolyline track;
  track.colour = QColor(255, 0, 255);
  track.points = {{-200, 60, 0}, {200, 60, 0}};
  in.widePolylines.push_back(track);
  in.models.push_back(box(0, 120, 20, 30, qRgb(255, 0, 0)));
  // A white drape would turn the bottom corner white if any ground were still painted, so the sky
  // colour found there shows that the terrain was left out.
  in.drapeImage = solidImage(qRgb(255, 255, 255));
  TerrainScenePainter painter(std::move(in));
  const QImage image = paintScene(painter);
  EXPECT_EQ(pixel(image, 10, kCanvasHeight - 5), kSky);
  EXPECT_EQ(painter.shadowPathsDrawn(), 0);
  EXPECT_EQ(painter.modelsDrawn(), 1);
  EXPECT_EQ(pixel(image, kCanvasWidth / 2, kCanvasHeight / 2 - 10), qRgb(255, 0, 0));
  // The track crosses the view just below the horizon.
  bool trackSeen = false;
  // The lower half of column 20 is scanned because the exact row of the line is not fixed. A pixel
  // counts only in the pure track colour, not in a blend with the sky.
  for (int y = kCanvasHeight / 2; y < kCanvasHeight; ++y)
    trackSeen = trackSeen || pixel(image, 20, y) == qRgb(255, 0, 255);
  EXPECT_TRUE(trackSeen);
}

TEST_F(TerrainScenePainterTest, EveryPaintPublishesItsStatistics) {
  TerrainSceneInputs in = flatScene();
  // One box stands 120 m north, in front of the camera, the other 120 m south. Both count as
  // buildings, but only the first is visited.
  in.models = {box(0, 120, 20, 30, qRgb(255, 0, 0)), box(0, -120, 20, 30, qRgb(0, 0, 255))};
  TerrainScenePainter painter(std::move(in));
  int notified = 0;
  const auto handle = latestViewfinderRenderStats().addListener([&] { ++notified; });
  paintScene(painter);
  ASSERT_TRUE(latestViewfinderRenderStats().value());
  // Copied out of the slot, because the second paint publishes a new value there and both are
  // compared afterwards.
  const ViewfinderRenderStats first = *latestViewfinderRenderStats().value();
  EXPECT_EQ(first.buildingCount, 2);
  EXPECT_EQ(first.modelsVisited, 1);  // the box behind the camera is culled
  // The visited box's triangles alone, none of the terrain's.
  EXPECT_EQ(first.modelTriangles, painter.modelTriangles());
  EXPECT_GT(first.modelTriangles, 0);
  EXPECT_GE(first.paintMs, 0);
  paintScene(painter);
  const ViewfinderRenderStats second = *latestViewfinderRenderStats().value();
  EXPECT_EQ(notified, 2);
  EXPECT_GE(second.timestampMicros, first.timestampMicros);
  // The smoothed time keeps 82 % of its previous value and takes 18 % of the new paint. With 10 ms
  // before and a 20 ms paint it becomes 8.2 + 3.6 = 11.8 ms.
  EXPECT_NEAR(second.smoothedPaintMs, 0.82 * first.smoothedPaintMs + 0.18 * second.paintMs, 1e-9);
}

TEST_F(TerrainScenePainterTest, AFailingLayerStillRestoresTheCanvasAndRecordsTheFrame) {
  TerrainSceneInputs in = flatScene();
  // The fisheye view makes the painter set a clip, which gives the test canvas state that must be
  // undone.
  in.cameraPose.projection = ViewProjectionKind::fisheye;
  in.cameraPose.fieldOfView = 3;
  TerrainScenePainter painter(std::move(in));
  // The hook throws once the terrain is painted, so the exception leaves the paint halfway, with
  // the clip still set.
  painter.afterTerrainForTesting = [] { throw std::runtime_error("layer failed"); };
  // An earlier test may have left statistics in the slot. Keeping that value lets the last check
  // tell a newly recorded frame from an old one.
  const auto before = latestViewfinderRenderStats().value();
  QImage image(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(kSky);
  QPainter canvas(&image);
  // The painter is called directly on a canvas owned by the test, so that its clip and transform
  // can still be examined after the exception.
  EXPECT_THROW(painter.paintTerrainScene(canvas, QSizeF(kCanvasWidth, kCanvasHeight)), std::runtime_error);
  // The fisheye clip set inside the paint is gone again.
  EXPECT_FALSE(canvas.hasClipping());
  EXPECT_TRUE(canvas.transform().isIdentity());
  canvas.end();
  ASSERT_TRUE(latestViewfinderRenderStats().value());
  EXPECT_NE(latestViewfinderRenderStats().value(), before);
}

TEST_F(TerrainScenePainterTest, PaintsAreTracedOnlyWhileTracingIsOn) {
  TerrainSceneInputs in = flatScene();
  in.models = {box(0, 120, 20, 30, qRgb(255, 0, 0))};
  in.widePolylines.resize(2);
  in.modelLabels.resize(3);
  // An empty patch has nothing to draw but still counts as one in the event's arguments.
  in.sectorPatches = {std::make_shared<TerrainSectorPatch>()};
  // Read before the inputs are moved into the painter, since the moved-from mesh cannot be relied
  // on afterwards.
  const int vertices = in.baseMesh.vertexCount;
  TerrainScenePainter painter(std::move(in));
  auto& trace = platform::TimelineTrace::instance();
  paintScene(painter);
  EXPECT_TRUE(trace.events().empty());
  trace.setEnabled(true);
  paintScene(painter);
  ASSERT_EQ(trace.events().size(), 1u);
  const platform::TimelineTraceEvent& event = trace.events().front();
  EXPECT_EQ(event.name, "viewfinder_terrain_paint");
  // The list is compared in order as well as by value. Tracks are the wide polylines and the model
  // labels together: 2 + 3 = 5.
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"vertices", vertices}, {"patches", 1}, {"buildings", 1}, {"tracks", 5}};
  EXPECT_EQ(event.arguments, expected);
  EXPECT_GE(event.durationMicros, 0);
}

// A patch mesh whose quad stands on a screen region of its own, whatever its
// stated extent; its mosaic (when given) one colour, its texture
// coordinates in the mosaic's pixels.
TerrainPatchMesh patchAt(double east, bool band, double farDistance, double azimuth, double halfWidth,
                         std::optional<QRgb> imagery) {
  TerrainPatchMesh p;
  // The quad is 10 m wide and reaches from 40 to 60 m north, placed by `east` alone. The distances
  // and azimuths passed in only fill the stated extent, so a patch can claim to reach 9000 m and
  // still be found at a known pixel.
  const float n0 = 40, n1 = 60, e0 = static_cast<float>(east - 5), e1 = static_cast<float>(east + 5);
  // East, north and height for each corner, counter-clockwise from the near left one. The two
  // triangles share the diagonal from corner 0 to corner 2.
  p.vertices.positions = {e0, n0, 0, e1, n0, 0, e1, n1, 0, e0, n1, 0};
  p.vertices.azimuths = {0, 0, 0, 0};
  p.vertices.indices = {0, 1, 2, 0, 2, 3};
  p.vertices.vertexCount = 4;
  // Two coordinates for each of the four vertices. They stay zero without a mosaic, so the array
  // keeps its full length either way.
  p.vertices.textureCoords.assign(8, 0.0f);
  if (imagery) {
    p.imagery = geodata::ImageryMosaic{.image = solidImage(*imagery)};
    p.vertices.textureCoords = {0, 0, 8, 0, 8, 8, 0, 8};
  }
  p.isBandSlice = band;
  p.farDistance = farDistance;
  p.representativeDistance = farDistance / 2;
  p.centreAzimuth = azimuth;
  p.halfWidth = halfWidth;
  return p;
}

// The picture's colour at the middle of a patchAt quad.
QRgb patchPixel(const QImage& image, double east) {
  // Uses flatScene()'s camera, so it fits only tests that leave the pose alone. North 50 is the
  // middle of the quad's 40 to 60 m. The projected point is dereferenced unchecked and must
  // therefore lie in view.
  const ViewProjection p = buildViewProjection(flatScene().cameraPose, {kCanvasWidth, kCanvasHeight});
  const auto s = projectWorldPoint(p, east, 50, 0);
  return pixel(image, static_cast<int>(s->x), static_cast<int>(s->y));
}

// The colour of patch ground with neither imagery nor a drape on it.
const QRgb kBareGround = qRgb(184, 174, 156);

TEST_F(TerrainScenePainterTest, GridPatchesInsideABandSliceAreNotDrawn) {
  TerrainSceneInputs in = flatScene();
  // Without the base mesh, a place that no patch covers stays sky, which makes a dropped patch
  // visible as kSky.
  in.baseMesh = {};
  in.useSatelliteImagery = true;
  // The band slice covers azimuths -0.5 to 0.5 out to 5000. Both grid patches span -0.1 to 0.3,
  // inside that range. The one ending at 4000 lies wholly within the slice and is dropped, while
  // the one reaching 9000 goes beyond it and is drawn.
  in.bandPatches = {patchAt(0, true, 5000, 0, 0.5, qRgb(0, 0, 255)),
                    patchAt(-25, false, 4000, 0.1, 0.2, qRgb(255, 0, 0)),
                    patchAt(25, false, 9000, 0.1, 0.2, qRgb(255, 255, 0))};
  TerrainScenePainter painter(std::move(in));
  const QImage image = paintScene(painter);
  EXPECT_EQ(patchPixel(image, 0), qRgb(0, 0, 255));
  EXPECT_EQ(patchPixel(image, -25), kSky);
  EXPECT_EQ(patchPixel(image, 25), qRgb(255, 255, 0));
}

TEST_F(TerrainScenePainterTest, PatchMeshesWithoutTheirImageryShowTheBareGround) {
  struct Case {
    const char* what;
    bool satellite;
    std::optional<QRgb> imagery;
    QRgb seen;
  };
  const Case cases[] = {
      {"imagery shown", true, qRgb(0, 0, 255), qRgb(0, 0, 255)},
      {"imagery off", false, qRgb(0, 0, 255), kBareGround},
      {"a band without a mosaic", true, std::nullopt, kBareGround},
  };
  for (const Case& c : cases) {
    TerrainSceneInputs in = flatScene();
    in.baseMesh = {};
    // With the drape gone as well, a patch that shows no mosaic has only the bare ground colour
    // left.
    in.drapeImage.reset();
    in.useSatelliteImagery = c.satellite;
    in.bandPatches = {patchAt(0, true, 5000, 0, 0.5, c.imagery)};
    TerrainScenePainter painter(std::move(in));
    EXPECT_EQ(patchPixel(paintScene(painter), 0), c.seen) << c.what;
  }
}

TEST_F(TerrainScenePainterTest, PatchMeshesAreDrawnFarthestFirst) {
  // Both list orders must give the same picture, so the result comes from the painter's sorting
  // and not from the order of the input.
  for (const bool nearFirst : {true, false}) {
    TerrainSceneInputs in = flatScene();
    in.baseMesh = {};
    in.useSatelliteImagery = true;
    // Both quads cover the same pixels and differ only in stated distance and colour. Their
    // representative distances are 3000 and 9000, so the blue one is painted last and hides the
    // red one.
    TerrainPatchMesh nearer = patchAt(0, true, 6000, 0, 0.5, qRgb(0, 0, 255));
    TerrainPatchMesh farther = patchAt(0, true, 18000, 0, 0.5, qRgb(255, 0, 0));
    in.bandPatches = nearFirst ? std::vector{nearer, farther} : std::vector{farther, nearer};
    TerrainScenePainter painter(std::move(in));
    EXPECT_EQ(patchPixel(paintScene(painter), 0), qRgb(0, 0, 255)) << nearFirst;
  }
}

// Flat ground 20 cm over the base mesh, 5 m either side of north from
// `nearNorth` to `farNorth`, in `colour` with `imagery` draped whole.
std::shared_ptr<TerrainSectorPatch> groundPiece(double nearNorth, double farNorth, QRgb colour, QRgb imagery) {
  auto patch = std::make_shared<TerrainSectorPatch>();
  patch->positions = {-5, nearNorth, 0.2, 5, nearNorth, 0.2, 5, farNorth, 0.2, -5, farNorth, 0.2};
  for (std::size_t at = 0; at < 4; ++at) {
    // Azimuth is measured from north towards east, hence east comes first in atan2. The corner 5 m
    // east and 10 m north gets about 0.46 radians.
    patch->azimuths.push_back(normalizeAngle(std::atan2(patch->positions[3 * at], patch->positions[3 * at + 1])));
  }
  patch->indices = {3, 2, 0, 2, 1, 0};
  patch->colours.assign(4, colour);
  // The imagery's left half in `imagery`, its right half black: the piece samples the left half.
  patch->textureCoords = {0.05, 0.1, 0.45, 0.1, 0.45, 0.9, 0.05, 0.9};
  patch->vertexCount = 4;
  patch->imagery.image = QImage(8, 4, QImage::Format_ARGB32);
  patch->imagery.image.fill(Qt::black);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) patch->imagery.image.setPixel(x, y, imagery);
  // The key the painter sorts sector patches by: 25 for a piece from 10 to 40 m, 205 for one from
  // 10 to 400 m.
  patch->midRadius = (nearNorth + farNorth) / 2;
  return patch;
}

TEST_F(TerrainScenePainterTest, SectorPatchesCoverTheMeshFarFirstInTheirImageryOrTheirShadingOverBareGround) {
  // Vertex colours multiply what lies under them channel by channel. White leaves the imagery
  // unchanged, while blue over bare ground keeps only its 156 of blue.
  const QRgb white = qRgb(255, 255, 255);
  struct Case {
    bool imagery;
    QRgb nearVertices, farVertices;  // the imagery's colour with imagery on
    QRgb nearColour, farColour;
  };
  // Without imagery the vertex colours fall on the bare ground (184, 174, 156).
  for (const Case& c : {Case{true, qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(0, 255, 255)},
                        Case{false, qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(184, 174, 0), qRgb(0, 0, 156)}}) {
    TerrainSceneInputs in = flatScene();
    in.useSatelliteImagery = c.imagery;
    // The near piece listed first still lies over the far one.
    const QRgb nearVertices = c.imagery ? white : c.nearVertices, farVertices = c.imagery ? white : c.farVertices;
    // Both pieces start at 10 m and overlap as far as 40 m. Their mid radii of 25 and 205 put the
    // long one first in the painting order, whatever the order given here.
    in.sectorPatches = {groundPiece(10, 40, nearVertices, c.nearVertices),
                        groundPiece(10, 400, farVertices, c.farVertices)};
    const ViewProjection p = buildViewProjection(in.cameraPose, {kCanvasWidth, kCanvasHeight});
    // One point lies where the pieces overlap, one on the far piece alone, and one 12 m to the
    // west, outside their 5 m half width, where the base mesh must still show.
    const auto near = projectWorldPoint(p, 0, 25, 0.2);
    const auto far = projectWorldPoint(p, 0, 150, 0.2);
    const auto beside = projectWorldPoint(p, -12, 25, 0);
    ASSERT_TRUE(near && far && beside);
    TerrainScenePainter painter(std::move(in));
    const QImage image = paintScene(painter);
    EXPECT_EQ(pixel(image, static_cast<int>(near->x), static_cast<int>(near->y)), c.nearColour) << c.imagery;
    EXPECT_EQ(pixel(image, static_cast<int>(far->x), static_cast<int>(far->y)), c.farColour) << c.imagery;
    EXPECT_EQ(pixel(image, static_cast<int>(beside->x), static_cast<int>(beside->y)), kGround) << c.imagery;
  }
}

TEST_F(TerrainScenePainterTest, FlattenedTerrainLaysSectorPatchesOnTheGroundHeight) {
  const QRgb yellow = qRgb(255, 255, 0);
  for (const bool flatten : {false, true}) {
    TerrainSceneInputs in = flatScene();
    in.flattenTerrain = flatten;
    in.useSatelliteImagery = true;
    // A piece floating 40 m up, out of the picture unless laid flat on the 0 m ground.
    auto piece = groundPiece(10, 40, qRgb(255, 255, 255), yellow);
    // Heights are every third value, starting at index 2.
    for (std::size_t at = 2; at < piece->positions.size(); at += 3) piece->positions[at] = 40;
    in.sectorPatches = {piece};
    const ViewProjection p = buildViewProjection(in.cameraPose, {kCanvasWidth, kCanvasHeight});
    const auto onGround = projectWorldPoint(p, 0, 25, 0);
    ASSERT_TRUE(onGround);
    TerrainScenePainter painter(std::move(in));
    const QImage image = paintScene(painter);
    EXPECT_EQ(pixel(image, static_cast<int>(onGround->x), static_cast<int>(onGround->y)), flatten ? yellow : kGround)
        << flatten;
  }
}

TEST_F(TerrainScenePainterTest, ListsAreSortedFarToNearOnce) {
  TerrainSceneInputs in = flatScene();
  in.models = {box(0, 100, 5, 5, qRgb(1, 1, 1)), box(0, 900, 5, 5, qRgb(2, 2, 2)), box(0, 400, 5, 5, qRgb(3, 3, 3))};
  // Equal radii keep the page's order.
  for (const double radius : {10.0, 30.0, 20.0, 30.0}) {
    auto patch = std::make_shared<TerrainSectorPatch>();
    patch->midRadius = radius;
    in.sectorPatches.push_back(patch);
  }
  // Kept before the move, so the sorted list can be compared with the original pointers.
  const SectorPatchList given = in.sectorPatches;
  TerrainScenePainter painter(std::move(in));
  // Nothing has been painted yet: both lists are already sorted when the constructor returns.
  ASSERT_EQ(painter.sortedModels().size(), 3u);
  EXPECT_NEAR(painter.sortedModels()[0]->bounds.centre.north, 900, 1e-9);
  EXPECT_NEAR(painter.sortedModels()[2]->bounds.centre.north, 100, 1e-9);
  // Radii 10, 30, 20, 30 sort to 30, 30, 20, 10. The two equal ones stay in their given order,
  // index 1 before index 3, which needs a stable sort.
  EXPECT_EQ(painter.sortedPatches(), (SectorPatchList{given[1], given[3], given[2], given[0]}));
}

}  // namespace
}  // namespace orvane::viewfinder

namespace orvane::viewfinder {
namespace {

// Puts everything in one blur band.
class OneBandBlur : public DepthOfFieldModel {
 public:
  // The band is fixed for the object's lifetime. Canvas size and distance are ignored, so the
  // whole terrain gets the same blur.
  explicit OneBandBlur(int band) : band_(band) {}
  void sizeForCanvas(double, double) override {}
  bool blurActive() const override { return true; }
  int blurBand(double) const override { return band_; }

 private:
  int band_;
};

TEST(TerrainScenePainterBlur, TerrainOutOfFocusIsBlurredInItsBand) {
  // Paints the same scene with or without a fixed band. It also checks that terrain was really
  // drawn, since two pictures of empty sky would compare equal too.
  const auto paintWith = [](std::optional<int> band) {
    TerrainSceneInputs in = flatScene();
    if (band) in.depthOfField = std::make_shared<OneBandBlur>(*band);
    TerrainScenePainter painter(std::move(in));
    QImage image = paintScene(painter);
    EXPECT_GT(painter.terrainCounts().triangles, 0);
    return image;
  };
  const QImage plain = paintWith(std::nullopt);
  // The sharp band draws exactly as without depth of field.
  EXPECT_EQ(paintWith(15), plain);
  // The terrain's upper edge in the middle column.
  int top = -1;
  // Stops at the first row from the top that is not sky. If there is none, top stays -1 and the
  // assertion below ends the test.
  for (int y = 0; y < kCanvasHeight && top < 0; ++y) {
    if (pixel(plain, kCanvasWidth / 2, y) != kSky) top = y;
  }
  // Keeps the sample three rows higher inside the image, with at least two rows above it.
  ASSERT_GT(top, 4);
  EXPECT_EQ(pixel(plain, kCanvasWidth / 2, top - 3), kSky);
  // Blurred, the ground bleeds a few pixels into the sky above it.
  const QImage blurred = paintWith(24);
  EXPECT_NE(pixel(blurred, kCanvasWidth / 2, top - 3), kSky);
  // Far from any edge the ground keeps its colour.
  const QRgb inside = pixel(blurred, kCanvasWidth / 2, (top + kCanvasHeight) / 2);
  // Two steps of tolerance for each channel allow for rounding while the blur averages pixels of
  // equal colour.
  EXPECT_NEAR(qRed(inside), qRed(kGround), 2);
  EXPECT_NEAR(qGreen(inside), qGreen(kGround), 2);
  EXPECT_NEAR(qBlue(inside), qBlue(kGround), 2);
}

}  // namespace
}  // namespace orvane::viewfinder
