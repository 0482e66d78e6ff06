/*
 * Checks how a point on the view becomes a focus target and how that target becomes new focus
 * settings. A scene is built by hand from a level camera, box models and loose terrain vertices.
 * hitTestModels looks for a model triangle under the point, pickTerrainNear for a projected
 * terrain vertex close to it, and pickFocusAtViewCentre tries both in that order before it falls
 * back to the sky. focusTargetUpdate then derives mode, distance and direction from a target.
 * Scenes only point at models and vertices, so these are kept in named locals that outlive each
 * call.
 */
#include "viewfinder/page/core/focus_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace orvane::viewfinder {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// Appends nine numbers, three corners as east, north, up. The order of the corners is kept because
// it sets which way the face looks.
void addTriangle(std::vector<double>& out, ScenePoint a, ScenePoint b, ScenePoint c) {
  for (const ScenePoint& k : {a, b, c}) out.insert(out.end(), {k.east, k.north, k.up});
}

// An axis-aligned box, each face as two triangles wound counter-clockwise
// seen from outside (or from inside when `inward`).
std::vector<double> box(ScenePoint lo, ScenePoint hi, bool inward = false) {
  std::vector<double> v;
  const auto quad = [&](ScenePoint a, ScenePoint b, ScenePoint c, ScenePoint d) {
    // Swapping the second and fourth corner reverses the winding of both triangles, which turns
    // the normal round without moving the face. The corners are copies, so the caller's points
    // stay as they are.
    if (inward) std::swap(b, d);
    addTriangle(v, a, b, c);
    addTriangle(v, a, c, d);
  };
  quad({lo.east, lo.north, lo.up}, {lo.east, hi.north, lo.up}, {hi.east, hi.north, lo.up}, {hi.east, lo.north, lo.up});
  quad({lo.east, lo.north, hi.up}, {hi.east, lo.north, hi.up}, {hi.east, hi.north, hi.up}, {lo.east, hi.north, hi.up});
  quad({lo.east, lo.north, lo.up}, {hi.east, lo.north, lo.up}, {hi.east, lo.north, hi.up}, {lo.east, lo.north, hi.up});
  quad({lo.east, hi.north, lo.up}, {lo.east, hi.north, hi.up}, {hi.east, hi.north, hi.up}, {hi.east, hi.north, lo.up});
  quad({lo.east, lo.north, lo.up}, {lo.east, lo.north, hi.up}, {lo.east, hi.north, hi.up}, {lo.east, hi.north, lo.up});
  quad({hi.east, lo.north, lo.up}, {hi.east, hi.north, lo.up}, {hi.east, hi.north, hi.up}, {hi.east, lo.north, hi.up});
  return v;
}

// Owns the vertices the scene's spans point at.
struct ModelFixture {
  std::vector<double> vertices;
  SceneModelRecord record;

  // Derives a bounding sphere from the axis-aligned bounds: the centre of the box and half its
  // diagonal. The town hall, 40 x 20 x 40 m, gets the centre (0, 310, 10) and the radius hypot(20,
  // 10, 20) = 30. The result points into vertices, so the fixture has to outlive it and nothing
  // may be added to vertices afterwards.
  FocusSceneModel model() const {
    // The bounds start inside out, so the first vertex replaces all six of them.
    ScenePoint lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
      lo = {std::min(lo.east, vertices[i]), std::min(lo.north, vertices[i + 1]), std::min(lo.up, vertices[i + 2])};
      hi = {std::max(hi.east, vertices[i]), std::max(hi.north, vertices[i + 1]), std::max(hi.up, vertices[i + 2])};
    }
    const ScenePoint centre{(lo.east + hi.east) / 2, (lo.north + hi.north) / 2, (lo.up + hi.up) / 2};
    const double radius = std::hypot(hi.east - centre.east, hi.north - centre.north, hi.up - centre.up);
    return {{vertices, centre, radius}, record};
  }
};

// A level camera at the origin looking north with a 60 degree vertical
// field on an 800 x 600 view: focal scale 300 / tan(30 degrees).
FocusScene levelScene() {
  FocusScene scene;
  scene.pose.fieldOfView = 60 * kDeg;
  scene.viewport = {800, 600};
  scene.sceneImageRendered = true;
  scene.switches = {.showOnlineBuildingModels = true, .showMyBuildingModels = true, .showOsmBuildings = true};
  scene.sceneLoaded = true;
  scene.sceneDrawn = true;
  scene.showTerrain = true;
  scene.terrainLabel = "Terrain";
  scene.skyLabel = "Sky";
  return scene;
}

// Pixels per unit of tangent, about 519.6: a point x metres aside at a depth of d metres lands x /
// d · kFocal pixels from the centre.
const double kFocal = 300 / std::tan(30 * kDeg);

// Its south face stands 300 m ahead and covers the centre of the view. All three references are
// set, which the height lookup below depends on.
ModelFixture building300m() {
  return {box({-20, 300, -10}, {20, 320, 30}),
          {.label = "Town hall", .modelNumber = 7, .sourceKind = ModelSourceKind::parse, .reference = "m1",
           .secondReference = "b2", .thirdReference = "a3"}};
}

TEST(FocusUnrotate, QuarterTurnsMapBackToTheUnrotatedView) {
  const ViewportSize size{800, 600};
  const common::PlanePoint p{100, 50};
  struct Case {
    int turns;
    common::PlanePoint expected;
  };
  // One turn maps (x, y) to (y, 800 - x), so (100, 50) becomes (50, 700). Two turns give (800 - x,
  // 600 - y) and three give (600 - y, x). Turns count modulo four, also below zero: 5 acts as 1
  // and -1 as 3.
  const Case cases[] = {{0, {100, 50}},  {1, {50, 700}}, {2, {700, 550}},
                       {3, {550, 100}}, {5, {50, 700}}, {-1, {550, 100}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.turns);
    EXPECT_EQ(unrotateViewPoint(k.turns, p, size), k.expected);
  }
}

TEST(FocusModelHit, NearestCountedTriangleUnderThePoint) {
  EyeInModelCache cache;
  FocusScene scene = levelScene();
  const ModelFixture hall = building300m();
  const std::vector<FocusSceneModel> one{hall.model()};
  scene.models = one;
  const auto hit = hitTestModels(scene, {400, 300}, cache);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->label, "Town hall");
  // Depth runs to the face that was hit, at 300 m, whereas the horizontal distance below runs to
  // the middle of the model, at 310 m.
  EXPECT_NEAR(hit->depth, 300, 1e-9);
  EXPECT_EQ(hit->modelNumber, 7);
  EXPECT_NEAR(hit->horizontalDistance, 310, 1e-9);
  EXPECT_EQ(hit->sourceKind, ModelSourceKind::parse);
  EXPECT_EQ(hit->reference, "m1");
  ASSERT_TRUE(hit->modelHeight);  // both optional references known
  // From the base at -10 to the roof at 30.
  EXPECT_NEAR(*hit->modelHeight, 40, 1e-9);
  // 200 px above the centre is about 115 m up at 300 m, and the roof ends at 30 m.
  EXPECT_FALSE(hitTestModels(scene, {400, 100}, cache));  // above the roof

  // Without the third reference the height is not looked up.
  ModelFixture partial = hall;
  // The copy has vertices of its own, so hall and the model made from it are not touched.
  partial.record.thirdReference.reset();
  const std::vector<FocusSceneModel> partialOnly{partial.model()};
  scene.models = partialOnly;
  const auto partialHit = hitTestModels(scene, {400, 300}, cache);
  ASSERT_TRUE(partialHit);
  EXPECT_FALSE(partialHit->modelHeight);

  // A nearer model listed later wins.
  ModelFixture shed{box({-5, 120, -10}, {5, 130, 10}), {.label = "Shed"}};
  // The shed stands at 120 m in front of the hall and is listed after it, so a search that stopped
  // at the first model hit would return the wrong one.
  const std::vector<FocusSceneModel> two{hall.model(), shed.model()};
  scene.models = two;
  EyeInModelCache fresh;
  const auto nearer = hitTestModels(scene, {400, 300}, fresh);
  ASSERT_TRUE(nearer);
  EXPECT_EQ(nearer->label, "Shed");
  EXPECT_NEAR(nearer->depth, 120, 1e-9);
}

TEST(FocusModelHit, SwitchesAndSceneStateDecideWhichModelsCount) {
  ModelFixture hall = building300m();
  ModelFixture osm = hall;
  // This reference alone moves a model from the online and own-model switches to the OSM switch.
  osm.record.osmReference = 123456;
  struct Case {
    const char* name;
    const ModelFixture* model;
    ModelSwitches switches;
    bool rendered;
    bool hit;
  };
  const Case cases[] = {
      {"all switches off", &hall, {false, false, false}, true, false},
      {"placed model, online on", &hall, {true, false, false}, true, true},
      {"placed model, only my models on", &hall, {false, true, false}, true, true},
      {"placed model, only OSM on", &hall, {false, false, true}, true, false},
      {"OSM model, OSM off", &osm, {true, true, false}, true, false},
      {"OSM model, OSM on", &osm, {false, false, true}, true, true},
      {"no rendered image yet", &hall, {true, true, true}, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FocusScene scene = levelScene();
    const std::vector<FocusSceneModel> models{k.model->model()};
    scene.models = models;
    scene.switches = k.switches;
    scene.sceneImageRendered = k.rendered;
    EyeInModelCache cache;
    EXPECT_EQ(hitTestModels(scene, {400, 300}, cache).has_value(), k.hit);
    // modelCountsForHit looks at the switches and the record only. In the last row it therefore
    // still says yes, while hitTestModels refuses because no image has been rendered.
    EXPECT_EQ(modelCountsForHit(k.switches, k.model->record), k.hit || !k.rendered);
  }
  FocusScene empty = levelScene();
  EyeInModelCache cache;
  EXPECT_FALSE(hitTestModels(empty, {400, 300}, cache));
}

TEST(FocusModelHit, FromInsideOnlyTheFacesTheModelShowsCount) {
  // A room around the eye; a pane 5 m ahead faces the eye.
  for (bool inward : {false, true}) {
    SCOPED_TRACE(inward ? "faces inward" : "faces outward");
    ModelFixture room{box({-10, -10, -5}, {10, 10, 20}, inward), {.label = "Room"}};
    const ScenePoint a{-10, 5, -5}, b{10, 5, -5}, c{10, 5, 20}, d{-10, 5, 20};
    // Wound so that its normal points south, at the eye.
    addTriangle(room.vertices, a, b, c);
    addTriangle(room.vertices, a, c, d);
    FocusScene scene = levelScene();
    const std::vector<FocusSceneModel> models{room.model()};
    scene.models = models;
    EyeInModelCache cache;
    const auto hit = hitTestModels(scene, {400, 300}, cache);
    ASSERT_TRUE(hit);
    // Outward faces: from inside the walls face away and the pane, facing
    // the eye, is looked through. Inward faces: the pane is seen.
    EXPECT_NEAR(hit->depth, inward ? 5 : 10, 1e-9);
  }
}

TEST(FocusTerrainPick, NearestProjectedVertexWithinReach) {
  EyeInModelCache cache;
  const auto pickWith = [](std::vector<double> vertices, ViewportSize viewport = {800, 600}) {
    FocusScene scene = levelScene();
    scene.viewport = viewport;
    // The scene refers to the lambda's own copy of the vertices, which lives until the pick has
    // returned.
    scene.terrainVertices = vertices;
    return pickTerrainNear(scene, {viewport.width / 2, viewport.height / 2}, {11, 22});
  };
  // East offsets that land `px` pixels right of the centre at 100 m.
  const auto eastFor = [](double px, double focal) { return px * 100 / focal; };

  // The first vertex is nearer in space but lies 10 px off; the second is 200 m away and exactly
  // under the point. Closeness on the screen decides.
  const auto ahead = pickWith({eastFor(10, kFocal), 100, 0, 0, 200, 0});
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->point, (common::PlanePoint{400, 300}));  // the second vertex, exactly ahead
  EXPECT_NEAR(ahead->distance, 200, 1e-9);
  // The anchor is handed through unchanged and plays no part in the search.
  EXPECT_EQ(ahead->anchor, (common::PlanePoint{11, 22}));
  EXPECT_EQ(ahead->label, "Terrain");
  EXPECT_TRUE(ahead->valid);
  EXPECT_FALSE(ahead->atViewCentre);
  EXPECT_FALSE(ahead->isInfinity);

  // Reach: 28 px on an 800 x 600 view (4 % would be 24), 40 px on 1000 x 2000.
  EXPECT_TRUE(pickWith({eastFor(27.99, kFocal), 100, 0}));
  EXPECT_FALSE(pickWith({eastFor(28.01, kFocal), 100, 0}));
  const double tallFocal = 1000 / std::tan(30 * kDeg);
  EXPECT_TRUE(pickWith({eastFor(39.99, tallFocal), 100, 0}, {1000, 2000}));
  EXPECT_FALSE(pickWith({eastFor(40.01, tallFocal), 100, 0}, {1000, 2000}));

  // Equally near: the first vertex wins.
  const auto tie = pickWith({0, 300, 0, 0, 100, 0});
  ASSERT_TRUE(tie);
  EXPECT_NEAR(tie->distance, 300, 1e-9);
}

TEST(FocusTerrainPick, DistanceClampAndFlattenedTerrain) {
  FocusScene scene = levelScene();
  // Looking steeply down at a vertex 0.2 m away across the ground.
  scene.pose.pitch = -std::atan2(2, 0.2);
  const std::vector<double> close{0, 0.2, -2};
  scene.terrainVertices = close;
  const auto near = pickTerrainNear(scene, {400, 300}, {400, 300});
  ASSERT_TRUE(near);
  EXPECT_DOUBLE_EQ(near->distance, 0.5);

  // A vertex high above the line of sight counts once flattened to the ground.
  FocusScene flat = levelScene();
  const std::vector<double> raised{0, 100, 50};
  flat.terrainVertices = raised;
  // At 100 m ahead, 50 m up is about 260 px above the centre, far out of reach. Flattening
  // replaces the height with flatGroundHeight before projecting, which puts the vertex on the
  // centre.
  EXPECT_FALSE(pickTerrainNear(flat, {400, 300}, {400, 300}));
  flat.flattenTerrain = true;
  flat.flatGroundHeight = 0;
  const auto flattened = pickTerrainNear(flat, {400, 300}, {400, 300});
  ASSERT_TRUE(flattened);
  EXPECT_NEAR(flattened->distance, 100, 1e-9);

  // The distance counts from the eye, wherever it stands in the frame.
  FocusScene moved = levelScene();
  // Counted from the origin of the frame the vertex would be about 111.8 m away.
  moved.pose.x = 50;
  const std::vector<double> aheadOfEye{50, 100, 0};
  moved.terrainVertices = aheadOfEye;
  const auto fromEye = pickTerrainNear(moved, {400, 300}, {400, 300});
  ASSERT_TRUE(fromEye);
  EXPECT_NEAR(fromEye->distance, 100, 1e-9);

  // Only while the scene is loaded and drawn and the terrain shown.
  const std::vector<double> ahead{0, 100, 0};
  // Each pass clears one flag and leaves the other two set, so every gate is shown to block the
  // pick by itself.
  for (int gate = 0; gate < 3; ++gate) {
    FocusScene s = levelScene();
    s.terrainVertices = ahead;
    (gate == 0 ? s.sceneLoaded : gate == 1 ? s.sceneDrawn : s.showTerrain) = false;
    EXPECT_FALSE(pickTerrainNear(s, {400, 300}, {400, 300})) << gate;
  }
}

TEST(FocusCentrePick, ModelThenTerrainThenSky) {
  EyeInModelCache cache;
  FocusScene scene = levelScene();

  const FocusTarget sky = pickFocusAtViewCentre(scene, cache);
  EXPECT_EQ(sky.label, "Sky");
  EXPECT_TRUE(sky.isInfinity);
  EXPECT_DOUBLE_EQ(sky.distance, 100000);
  EXPECT_TRUE(sky.valid);
  EXPECT_TRUE(sky.atViewCentre);

  // 3 m aside at 150 m is about 10 px from the centre, within the 28 px reach.
  const std::vector<double> terrain{3, 150, 0};
  scene.terrainVertices = terrain;
  const FocusTarget ground = pickFocusAtViewCentre(scene, cache);
  EXPECT_EQ(ground.label, "Terrain");
  EXPECT_NEAR(ground.distance, std::hypot(3, 150), 1e-9);
  EXPECT_EQ(ground.point, (common::PlanePoint{400, 300}));  // the centre, not the vertex
  EXPECT_TRUE(ground.atViewCentre);
  EXPECT_FALSE(ground.isInfinity);

  const ModelFixture hall = building300m();
  const std::vector<FocusSceneModel> models{hall.model()};
  scene.models = models;
  // The terrain vertex at 150 m is still in the scene and nearer than the hall at 300 m. The model
  // wins all the same, since terrain is tried only when no model is hit.
  const FocusTarget building = pickFocusAtViewCentre(scene, cache);
  EXPECT_EQ(building.label, "Town hall");
  EXPECT_NEAR(building.distance, 300, 1e-9);
  EXPECT_TRUE(building.atViewCentre);
}

TEST(FocusCentrePick, QuarterTurnLooksUpTheUnrotatedCentre) {
  // A small wall where (300, 400) of the unrotated view looks: 100 px left
  // of and below the centre.
  const double e = -100 / kFocal * 300;
  ModelFixture wall{box({e - 4, 300, e - 4}, {e + 4, 302, e + 4}), {.label = "Wall"}};
  FocusScene scene = levelScene();
  const std::vector<FocusSceneModel> models{wall.model()};
  scene.models = models;
  EyeInModelCache cache;
  // Without a turn the look-up goes through (400, 300), which misses the wall.
  EXPECT_EQ(pickFocusAtViewCentre(scene, cache).label, "Sky");
  scene.viewQuarterTurns = 1;
  const FocusTarget turned = pickFocusAtViewCentre(scene, cache);
  EXPECT_EQ(turned.label, "Wall");
  // One turn maps the centre (400, 300) to (300, 800 - 400). point keeps that unrotated position
  // for the projection, while anchor stays where the user sees the centre.
  EXPECT_EQ(turned.point, (common::PlanePoint{300, 400}));
  EXPECT_EQ(turned.anchor, (common::PlanePoint{400, 300}));
}

TEST(FocusApply, ModeDistanceDirectionAndFeedback) {
  const ViewProjection projection = buildViewProjection(levelScene().pose, {800, 600});
  const FocusTarget sky{.anchor = {400, 300}, .point = {400, 300}, .label = "Sky", .isInfinity = true, .valid = true};
  const FocusTargetUpdate toSky = focusTargetUpdate(sky, projection, false, false);
  EXPECT_EQ(toSky.focusMode, DofFocusMode::infinity);
  // An infinite target sets the focus distance to real infinity, whatever its distance field
  // holds.
  EXPECT_EQ(toSky.focusDistance, std::numeric_limits<double>::infinity());
  EXPECT_FALSE(toSky.feedback);
  ASSERT_TRUE(toSky.target.azimuth && toSky.target.altitude);
  EXPECT_NEAR(*toSky.target.azimuth, 0, 1e-9);
  EXPECT_NEAR(*toSky.target.altitude, 0, 1e-9);

  const FocusTarget tower{.point = {400, 0}, .distance = 300, .label = "Tower", .valid = true};
  const FocusTargetUpdate toTower = focusTargetUpdate(tower, projection, false, true);
  EXPECT_EQ(toTower.focusMode, DofFocusMode::subject);
  EXPECT_DOUBLE_EQ(toTower.focusDistance, 300);
  EXPECT_TRUE(toTower.feedback);
  // The point is 300 px above the centre, and atan(300 / 519.6) is 30. Directions are in degrees.
  EXPECT_NEAR(*toTower.target.altitude, 30, 1e-9);

  // With keepMode set, the update carries no focus mode at all.
  EXPECT_FALSE(focusTargetUpdate(tower, projection, true, true).focusMode);  // keepMode

  // A point the projection cannot turn into a direction keeps the old one.
  FocusTarget lost = tower;
  // NaN gives no direction, so azimuth keeps its 12 and altitude, never set, stays empty.
  lost.point = {std::numeric_limits<double>::quiet_NaN(), 0};
  lost.azimuth = 12;
  const FocusTargetUpdate kept = focusTargetUpdate(lost, projection, false, true);
  EXPECT_EQ(kept.target.azimuth, 12);
  EXPECT_FALSE(kept.target.altitude);
}

TEST(FocusCopies, ReplaceOnlyWhatIsGiven) {
  const FocusTarget raw{.anchor = {1, 2}, .point = {3, 4}, .distance = 50, .label = "Terrain"};
  const FocusTarget copy = copyFocusTarget(raw, {.distance = 80, .isInfinity = false, .atViewCentre = true});
  // The copy is valid although raw does not set that field.
  EXPECT_TRUE(copy.valid);
  EXPECT_DOUBLE_EQ(copy.distance, 80);
  EXPECT_EQ(copy.label, "Terrain");
  EXPECT_EQ(copy.point, raw.point);
  EXPECT_TRUE(copy.atViewCentre);
  EXPECT_FALSE(copy.azimuth);
  EXPECT_EQ(copyFocusTarget(raw, {.label = "Sky"}).label, "Sky");

  const ModelHit hit{.label = "Hall", .secondReference = "b1", .thirdReference = "a1"};
  // The empty second reference leaves b1 in place, while the third reference and the height are
  // replaced.
  const ModelHit kept = copyModelHit(hit, std::nullopt, "a2", 12);
  EXPECT_EQ(kept.secondReference, "b1");
  EXPECT_EQ(kept.thirdReference, "a2");
  EXPECT_EQ(kept.modelHeight, 12);
}

}  // namespace
}  // namespace orvane::viewfinder
