// Model shadows against shadows worked out by hand: boxes under a Sun from
// the south, the east and near the horizon, rays meeting slopes, and shadow
// triangles draped across a valley.

#include "viewfinder/scene/core/model_shadow_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "viewfinder/scene/core/near_plane_clip.h"

namespace orvane::viewfinder {
namespace {

// The light of a Sun at an azimuth and altitude (degrees): the unit vector
// from the ground towards it.
SceneLighting sunAt(double azimuth, double altitude) {
  const double az = azimuth * std::numbers::pi / 180;
  const double alt = altitude * std::numbers::pi / 180;
  SceneLighting light;
  light.lightEast = std::sin(az) * std::cos(alt);
  light.lightNorth = std::cos(az) * std::cos(alt);
  light.lightUp = std::sin(alt);
  return light;
}

ShadowGround groundOf(std::function<double(double, double)> heightAt, bool flatten = false) {
  return {.terrainHeightAt = std::move(heightAt), .flattenTerrain = flatten, .cameraElevation = 50, .elevationGrid = 1};
}

ShadowGround level(double height) {
  return groundOf([height](double, double) { return height; });
}

// Twice the signed horizontal area of a triangle of nine values.
double doubleArea(std::span<const float> t) { return (t[3] - t[0]) * (t[7] - t[1]) - (t[6] - t[0]) * (t[4] - t[1]); }

TEST(ModelShadowPointTest, TheTopOfABoxFallsAwayFromTheSunByItsHeightOverTheSunsSlope) {
  const struct {
    const char* name;
    SceneLighting light;
    double east, north;  // where the top of a 20 m post at (10, 10) falls
  } cases[] = {
      {"Sun at 45° due south: 20 m north", sunAt(180, 45), 10, 30},
      {"Sun at 30° due east: 20 √3 m west", sunAt(90, 30), 10 - 20 * std::sqrt(3.0), 10},
      {"Sun straight overhead: at its foot", {.lightEast = 0, .lightNorth = 0, .lightUp = 1}, 10, 10},
      // 20 / sin 0.1° = 11459 m, held at 2500 m.
      {"Sun at 0.1° in the west: 2500 m east", sunAt(270, 0.1), 10 + 2500 * std::cos(0.1 * std::numbers::pi / 180), 10},
      {"Sun at 0.5° in the west: 2291.8 m east", sunAt(270, 0.5), 10 + 20 / std::tan(0.5 * std::numbers::pi / 180), 10},
      {"Sun on the horizon in the north: 2500 m south", {.lightEast = 0, .lightNorth = 1, .lightUp = 0}, 10, -2490},
      {"Sun below the horizon in the north: 2500 m south",
       {.lightEast = 0, .lightNorth = 1, .lightUp = -0.1},
       10,
       -2490},
  };
  const std::vector<double> post{10, 10, 120};
  for (const auto& c : cases) {
    for (const std::optional<double> base : {std::optional<double>(), std::optional<double>(100)}) {
      const ScenePoint p = shadowPointOf(level(100), c.light, post, 0, base);
      EXPECT_NEAR(p.east, c.east, 1e-6) << c.name;
      EXPECT_NEAR(p.north, c.north, 1e-6) << c.name;
      EXPECT_NEAR(p.up, 100.08, 1e-9) << c.name;
    }
  }
}

TEST(ModelShadowPointTest, ACornerAtOrUnderTheGroundIsItsOwnShadow) {
  const SceneLighting light = sunAt(180, 45);
  const std::vector<double> corners{3, 4, 99, 3, 4, 100};
  for (const std::size_t k : {0u, 1u}) {
    const ScenePoint p = shadowPointOf(level(100), light, corners, k, std::nullopt);
    EXPECT_EQ(p, (ScenePoint{3, 4, 100.08})) << k;
  }
}

TEST(ModelShadowPointTest, FlattenedTerrainIsTheCameraElevationUnlessTheModelHasABase) {
  int terrainReads = 0;
  ShadowGround ground = groundOf([&](double, double) { return ++terrainReads, 1000.0; }, true);
  const SceneLighting light = sunAt(180, 45);
  const std::vector<double> post{0, 0, 60};
  // The camera's 50 m everywhere: the post stands 10 m above it.
  EXPECT_DOUBLE_EQ(heightAboveGround(ground, post, 0, std::nullopt), 10);
  ScenePoint p = shadowPointOf(ground, light, post, 0, std::nullopt);
  EXPECT_NEAR(p.north, 10, 1e-9);
  EXPECT_DOUBLE_EQ(p.up, 50.08);
  // A base of 55 m stands for the ground under the model and under its shadow.
  EXPECT_DOUBLE_EQ(heightAboveGround(ground, post, 0, 55.0), 5);
  p = shadowPointOf(ground, light, post, 0, 55.0);
  EXPECT_NEAR(p.north, 5, 1e-9);
  EXPECT_DOUBLE_EQ(p.up, 55.08);
  EXPECT_EQ(terrainReads, 0) << "no march and no terrain on flattened ground";
}

TEST(ModelShadowMarchTest, TheRayMeetsTheTerrainWhereHandWorkedOut) {
  // A roof corner 20 m above a 100 m base at the origin, the Sun at 45° in
  // the south: the ray (0, t cos 45°, 120 − t sin 45°) against planes rising
  // or falling northwards.
  const SceneLighting light = sunAt(180, 45);
  const double s = std::sin(std::numbers::pi / 4);
  const double startDistance = 20 / s;
  const struct {
    const char* name;
    double slope;   // ground rise per metre northwards
    double meets;   // distance along the ray, by hand
    double within;  // the last bisection's interval
  } cases[] = {
      // 120 − t s = 100 + 0.5 t s.
      {"a slope rising towards the shadow: back towards the roof", 0.5, 20 / (1.5 * s), startDistance / 256},
      // 120 − t s = 100 − 0.5 t s; steps 28.3, 35.4, 46.0, then 61.9 is under.
      {"a slope falling away: outwards in growing steps", -0.5, 20 / (0.5 * s), 15.91 / 256},
      {"level at the base: where it started", 0, startDistance, 0},
      {"falling as steeply as the ray: never meets, 2500 m", -1, 2500, 0},
  };
  for (const auto& c : cases) {
    const auto groundAt = [&](double, double dy) { return 100 + c.slope * dy; };
    const double t = marchToGround(light, startDistance, 120, groundAt);
    EXPECT_GE(t, c.meets - 1e-9) << c.name << ": the answer is at or under the terrain";
    EXPECT_LE(t, c.meets + c.within + 1e-9) << c.name;
  }
  // Within 0.5 m of the terrain at the start: the start, on both sides.
  for (const double z : {120.49, 119.51}) {
    EXPECT_DOUBLE_EQ(marchToGround(light, startDistance, z, [](double, double) { return 100.0; }), startDistance);
  }
  EXPECT_LT(marchToGround(light, startDistance, 119.49, [](double, double) { return 100.0; }), startDistance);
  EXPECT_GT(marchToGround(light, startDistance, 120.51, [](double, double) { return 100.0; }), startDistance);
  // A point under the terrain casts from where it is.
  EXPECT_EQ(marchToGround(light, startDistance, 99, [](double, double) { return 100.0; }), 0);
}

TEST(ModelShadowMarchTest, AModelOnABaseThrowsItsShadowOntoTheSlopeBeyond) {
  const ShadowGround rising = groundOf([](double, double north) { return 100 + 0.5 * north; });
  const std::vector<double> roof{0, 0, 120};
  const ScenePoint p = shadowPointOf(rising, sunAt(180, 45), roof, 0, 100.0);
  // The ray meets the slope 20 / 1.5 = 13.33 m north, 6.67 m up it.
  EXPECT_NEAR(p.east, 0, 1e-9);
  EXPECT_NEAR(p.north, 40.0 / 3, 0.08);
  EXPECT_NEAR(p.up, 100 + 0.5 * p.north + 0.08, 1e-9) << "set on the terrain, not the base";
  // Without a base the shadow is not marched: 20 m north of the post's foot.
  const ScenePoint plain = shadowPointOf(rising, sunAt(180, 45), roof, 0, std::nullopt);
  EXPECT_NEAR(plain.north, 20, 1e-9);
  EXPECT_DOUBLE_EQ(plain.up, 110.08);
}

TEST(ModelShadowDrapeTest, OnlyLongShadowsOverUnevenGroundAreSplit) {
  // A V valley along the north axis, 0.1 m up per metre from its floor at 100 m.
  const ShadowGround valley = groundOf([](double east, double) { return 100 + 0.1 * std::abs(east); });
  const auto onValley = [](double east, double north) {
    return ScenePoint{east, north, 100 + 0.1 * std::abs(east) + 0.08};
  };
  const struct {
    const char* name;
    ShadowGround ground;
    ShadowTriangle triangle;
    int level;
  } cases[] = {
      {"100 m across the valley: ceil(100 / 8)", valley, {onValley(-50, 0), onValley(50, 0), onValley(0, 30)}, 13},
      {"8 m edges across the valley floor", valley, {onValley(-4, 0), onValley(4, 0), onValley(0, 4)}, 1},
      {"8.01 m across the floor: 2 rows", valley, {onValley(-4.005, 0), onValley(4.005, 0), onValley(0, 4)}, 2},
      {"long, along one flank: in its plane", valley, {onValley(10, 0), onValley(60, 0), onValley(60, 300)}, 1},
      {"300 m on level ground", level(100), {ScenePoint{0, 0, 100.08}, {300, 0, 100.08}, {0, 300, 100.08}}, 1},
      {"300 m, 0.24 m above level ground",
       level(100),
       {ScenePoint{0, 0, 100.32}, {300, 0, 100.32}, {0, 300, 100.32}},
       1},
      {"300 m, 0.26 m above level ground: 16 rows at most",
       level(100),
       {ScenePoint{0, 0, 100.34}, {300, 0, 100.34}, {0, 300, 100.34}},
       16},
      {"unknown ground counts as uneven",
       groundOf([](double, double) { return std::nan(""); }),
       {ScenePoint{0, 0, 0}, {20, 0, 0}, {0, 20, 0}},
       4},
  };
  for (const auto& c : cases) EXPECT_EQ(shadowSubdivisionLevel(c.ground, c.triangle), c.level) << c.name;
}

TEST(ModelShadowDrapeTest, EachOfTheFourSamplesCanCallForASplit) {
  // Level ground at 100 m with a 1 m deep pit: under an edge midpoint or the
  // centre of a triangle with a 116.6 m longest edge it asks for
  // ceil(116.6 / 8) = 15 rows, elsewhere for none.
  const ShadowTriangle triangle{ScenePoint{-50, 0, 100.08}, {50, 0, 100.08}, {-50, 60, 100.08}};
  const struct {
    const char* name;
    double east, north;
    int level;
  } pits[] = {
      {"under the first edge's midpoint", 0, 0, 15},
      {"under the second edge's midpoint", 0, 30, 15},
      {"under the third edge's midpoint", -50, 30, 15},
      {"under the centre", -50.0 / 3, 20, 15},
      {"under no sample", 20, 10, 1},
  };
  for (const auto& pit : pits) {
    const ShadowGround ground = groundOf(
        [&](double east, double north) { return std::hypot(east - pit.east, north - pit.north) < 1 ? 99 : 100; });
    EXPECT_EQ(shadowSubdivisionLevel(ground, triangle), pit.level) << pit.name;
  }
}

TEST(ModelShadowDrapeTest, ASplitShadowTilesItsTriangleAndLiesOnTheTerrain) {
  // A flat roof triangle 30 m above the valley's floor under an overhead Sun:
  // its shadow is its outline on the valley, 100 m across.
  const ShadowGround valley = groundOf([](double east, double) { return 100 + 0.1 * std::abs(east); });
  const std::vector<double> roof{-50, 0, 130, 50, 0, 130, 0, 30, 130};
  const ModelShadowMesh mesh = drapeModelShadow(valley, {.lightEast = 0, .lightNorth = 0, .lightUp = 1}, roof, 100.0);
  ASSERT_EQ(mesh.groupEnds, std::vector<std::int32_t>{169});
  ASSERT_EQ(mesh.triangles.size(), 169u * 9);
  double area = 0;
  for (std::size_t t = 0; t < 169; ++t) {
    const std::span<const float> piece(mesh.triangles.data() + t * 9, 9);
    EXPECT_GT(doubleArea(piece), 0) << "the roof's winding, no piece folded over: " << t;
    area += doubleArea(piece) / 2;
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(piece[k * 3 + 2], 100 + 0.1 * std::abs(piece[k * 3]) + 0.08, 1e-4) << t;
    }
  }
  EXPECT_NEAR(area, 100 * 30 / 2.0, 1e-2) << "the pieces tile the triangle";
}

TEST(ModelShadowDrapeTest, TrianglesOnTheGroundCastNothingAndTheLimitsHold) {
  const SceneLighting light = sunAt(180, 45);
  // Ground-lying triangles 0.4 m up cast nothing; 0.41 m up they do.
  const std::vector<double> model{0, 0, 0.4,  1, 0, 0.4, 0, 1, 0.4,  //
                                  0, 0, 0.41, 1, 0, 0,   0, 1, 0};
  ModelShadowMesh mesh = drapeModelShadow(level(0), light, model, std::nullopt);
  EXPECT_EQ(mesh.groupEnds, std::vector<std::int32_t>{1});
  EXPECT_NEAR(mesh.triangles[1], 0.41, 1e-6) << "the raised corner's shadow, 0.41 m north";

  // At most 5000 casting triangles.
  std::vector<double> many;
  for (int i = 0; i < 5001; ++i) many.insert(many.end(), {0, 0, 110, 1, 0, 110, 0, 1, 110});
  mesh = drapeModelShadow(level(100), light, many, std::nullopt);
  EXPECT_EQ(mesh.groupEnds.size(), 5000u);
  EXPECT_EQ(mesh.groupEnds.back(), 5000);

  // Splitting stops once 40000 pieces were made: 157 × 256 = 40192.
  const ShadowGround bumpy = groundOf([](double east, double north) { return 100 + std::fmod(east + north, 2.0); });
  std::vector<double> wide;
  for (int i = 0; i < 160; ++i) wide.insert(wide.end(), {0, 0, 101, 200, 0, 101, 0, 200, 101});
  mesh = drapeModelShadow(bumpy, {.lightEast = 0, .lightNorth = 0, .lightUp = 1}, wide, 100.0);
  ASSERT_EQ(mesh.groupEnds.size(), 160u);
  EXPECT_EQ(mesh.groupEnds[0], 256);
  EXPECT_EQ(mesh.groupEnds[156], 157 * 256);
  EXPECT_EQ(mesh.groupEnds[157], 157 * 256 + 1);
  EXPECT_EQ(mesh.groupEnds[159], 157 * 256 + 3);
}

TEST(ModelShadowCacheTest, AMeshIsKeptForItsLightAndGridAndGoesWithItsModel) {
  struct Model {
    std::vector<double> vertices{0, 0, 110, 1, 0, 110, 0, 1, 110};
    std::optional<double> baseHeight = 100;
  };
  auto model = std::make_shared<Model>();
  ShadowGround ground = level(100);
  SceneLighting light = sunAt(180, 45);
  const std::size_t before = modelShadowCache().size();
  const auto first = buildModelShadowMesh(model, ground, light);
  EXPECT_EQ(buildModelShadowMesh(model, ground, light), first) << "same light, same grid";
  EXPECT_EQ(modelShadowCache().size(), before + 1);

  light.lightUp = std::nextafter(light.lightUp, 2.0);
  const auto moved = buildModelShadowMesh(model, ground, light);
  EXPECT_NE(moved, first) << "the light moved by the least amount";
  EXPECT_EQ(moved->lightUp, light.lightUp);
  ground.elevationGrid = 2;
  const auto regridded = buildModelShadowMesh(model, ground, light);
  EXPECT_NE(regridded, moved);
  EXPECT_EQ(regridded->elevationGrid, 2u);
  EXPECT_EQ(modelShadowCache().size(), before + 1) << "one entry per model";

  model.reset();
  EXPECT_EQ(modelShadowCache().size(), before) << "the entry went with its model";
}

TEST(ModelShadowOutlineTest, OnlyTheVisiblePartOfAShadowReachesThePicture) {
  const auto projectionOf = [](ViewProjectionKind kind) {
    ViewCameraPose pose;
    pose.x = 0;
    pose.y = 0;
    pose.z = 101.7;
    pose.heading = 0;
    pose.pitch = -0.3;
    pose.fieldOfView = 1.0;
    pose.projection = kind;
    return buildViewProjection(pose, {800, 600});
  };
  const ViewProjection flat = projectionOf(ViewProjectionKind::rectilinear);
  const std::vector<float> ahead{-5, 20, 100.08f, 5, 20, 100.08f, 0, 30, 100.08f};
  const auto outline = shadowTriangleOutline(flat, ahead);
  ASSERT_TRUE(outline.has_value());
  ASSERT_EQ(outline->size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const auto expected = projectWorldPoint(flat, ahead[k * 3], ahead[k * 3 + 1], ahead[k * 3 + 2]);
    ASSERT_TRUE(expected.has_value());
    EXPECT_NEAR((*outline)[k].x, expected->x, 1e-3);
    EXPECT_NEAR((*outline)[k].y, expected->y, 1e-3);
  }
  // The second triangle of a list of two.
  std::vector<float> two(9, 0.0f);
  two.insert(two.end(), ahead.begin(), ahead.end());
  EXPECT_NEAR(shadowTriangleOutline(flat, two, 9)->at(2).y, (*outline)[2].y, 1e-6);

  const std::vector<float> behind{-5, -20, 100.08f, 5, -20, 100.08f, 0, -30, 100.08f};
  EXPECT_FALSE(shadowTriangleOutline(flat, behind).has_value());

  // Reaching behind the eye: clipped to the guard band under a rectilinear
  // projection, left out under the angular ones.
  const std::vector<float> across{-5, -20, 100.08f, 5, 20, 100.08f, 0, 30, 100.08f};
  const auto clipped = shadowTriangleOutline(flat, across);
  ASSERT_TRUE(clipped.has_value());
  EXPECT_GE(clipped->size(), 3u);
  for (const common::PlanePoint& p : *clipped) {
    EXPECT_GE(p.x, -kGuardBand - 1e-3);
    EXPECT_LE(p.x, 800 + kGuardBand + 1e-3);
    EXPECT_GE(p.y, -kGuardBand - 1e-3);
    EXPECT_LE(p.y, 600 + kGuardBand + 1e-3);
  }
  // The full sphere shows all but the eye's own spot: a corner nearer than
  // the near limit is not seen.
  const std::vector<float> atTheEye{-5, 20, 100.08f, 5, 20, 100.08f, 0, 0.1f, 101.7f};
  EXPECT_TRUE(shadowTriangleOutline(flat, atTheEye).has_value()) << "clipped";
  const struct {
    ViewProjectionKind kind;
    const std::vector<float>& partly;
  } angular[] = {{ViewProjectionKind::fisheye, across}, {ViewProjectionKind::sphere360, atTheEye}};
  for (const auto& a : angular) {
    EXPECT_FALSE(shadowTriangleOutline(projectionOf(a.kind), a.partly).has_value());
    EXPECT_TRUE(shadowTriangleOutline(projectionOf(a.kind), ahead).has_value());
  }
}

}  // namespace
}  // namespace orvane::viewfinder
