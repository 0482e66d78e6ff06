#include "aerospace/satellites/core/station_silhouette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::aerospace {
namespace {

using base::LocalVector;
constexpr double kPi = std::numbers::pi;

TEST(StationSilhouette, RecognisesByNumberThenName) {
  const struct {
    const char* name;
    std::optional<long long> number;
    std::optional<StationSilhouette> expected;
  } cases[] = {
      {"ISS (ZARYA)", std::nullopt, StationSilhouette::iss},
      {"zarya", std::nullopt, StationSilhouette::iss},
      {"TIANHE-1", std::nullopt, StationSilhouette::css},
      {"Tiangong", std::nullopt, StationSilhouette::css},
      {"中国空间站 天宫", std::nullopt, StationSilhouette::css},
      {"哈勃望远镜", std::nullopt, StationSilhouette::hst},
      {"HST", std::nullopt, StationSilhouette::hst},
      {"Hubble Space Telescope", std::nullopt, StationSilhouette::hst},
      {"CSS (TIANHE)", 25544, StationSilhouette::iss},
      {"anything", 20580, StationSilhouette::hst},
      {"anything", 48274, StationSilhouette::css},
      {"ISS (ZARYA)", 12345, std::nullopt},
      {"ISSUE-SAT", std::nullopt, std::nullopt},
      {"STARLINK-1007", std::nullopt, std::nullopt},
      // The first matching token decides.
      {"HUBBLE / ISS", std::nullopt, StationSilhouette::hst},
  };
  for (const auto& c : cases) EXPECT_EQ(stationSilhouetteFor(c.name, c.number), c.expected) << c.name;
}

TEST(StationSilhouette, ModelsHaveTheirFaceCountsAndLengths) {
  EXPECT_EQ(buildSilhouetteFaces(StationSilhouette::iss, 0.3, -0.5, 0.8).size(), 41u);
  EXPECT_EQ(buildSilhouetteFaces(StationSilhouette::css, 0.3, -0.5, 0.8).size(), 30u);
  EXPECT_EQ(buildSilhouetteFaces(StationSilhouette::hst, 0.3, -0.5, 0.8).size(), 16u);
  EXPECT_EQ(silhouetteLengthMeters(StationSilhouette::iss), 109);
  EXPECT_EQ(silhouetteLengthMeters(StationSilhouette::css), 55);
  EXPECT_EQ(silhouetteLengthMeters(StationSilhouette::hst), 18.4);
}

TEST(StationSilhouette, BoxFacesFollowTheirVertexOrderAndColours) {
  const auto faces = buildSilhouetteFaces(StationSilhouette::hst, 0, 0, 1);
  // The main body: 13.2 × 4.2 × 4.2 about the origin.
  const auto& bottom = faces[0];
  EXPECT_EQ(bottom.vertices[0], (ModelPoint{-6.6, -2.1, -2.1}));
  EXPECT_EQ(bottom.vertices[1], (ModelPoint{6.6, -2.1, -2.1}));
  EXPECT_EQ(bottom.vertices[2], (ModelPoint{6.6, 2.1, -2.1}));
  EXPECT_EQ(bottom.vertices[3], (ModelPoint{-6.6, 2.1, -2.1}));
  const std::uint32_t colours[] = {0xD9DCE0, 0xA8ACB2, 0xA8ACB2, 0xA8ACB2, 0xD9DCE0, 0xD9DCE0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(faces[i].frontColour, colours[i]) << i;
    EXPECT_FALSE(faces[i].backColour) << i;
  }
  EXPECT_EQ(faces[1].vertices[1], (ModelPoint{-6.6, 2.1, 2.1}));
  EXPECT_EQ(faces[3].vertices[1], (ModelPoint{6.6, -2.1, 2.1}));
  EXPECT_EQ(faces[5].vertices[1], (ModelPoint{6.6, 2.1, -2.1}));
  EXPECT_EQ(faces[6].frontColour, 0x7E838A);
  EXPECT_EQ(faces[12].frontColour, 0x1F2A4C);
  EXPECT_EQ(faces[12].backColour, 0xBFC3CA);
}

TEST(StationSilhouette, HubbleArraysRollTowardTheSun) {
  // Sun along −z (β = atan2(0, 1) = 0): the arrays lie flat in x–y.
  auto faces = buildSilhouetteFaces(StationSilhouette::hst, 0, 0, -1);
  const auto& array = faces[12];  // side −1
  EXPECT_NEAR(array.vertices[0].x, -1.3, 1e-12);
  EXPECT_NEAR(array.vertices[0].y, -5.7 - 3.55, 1e-12);
  EXPECT_NEAR(array.vertices[0].z, 0, 1e-12);
  // Sun along +x: β = atan2(1, −0) = π/2, the arrays stand up in z.
  faces = buildSilhouetteFaces(StationSilhouette::hst, 1, 0, 0);
  EXPECT_NEAR(faces[12].vertices[0].x, 0, 1e-12);
  EXPECT_NEAR(faces[12].vertices[0].z, -1.3, 1e-12);
  EXPECT_NEAR(faces[12].vertices[2].z, 1.3, 1e-12);
}

TEST(StationSilhouette, NoSunDirectionGivesZeroRollAndPlainAxes) {
  // sz = 0 would make atan2(0, −0) = π for the Hubble roll; the rule says 0.
  const auto hst = buildSilhouetteFaces(StationSilhouette::hst, 0, 0, 0);
  EXPECT_NEAR(hst[12].vertices[0].x, -1.3, 1e-12);
  EXPECT_NEAR(hst[12].vertices[0].z, 0, 1e-12);
  // CSS wings on U = (1, 0, 0), V = (0, 1, 0): first wing panel of side −1, k −1.
  const auto css = buildSilhouetteFaces(StationSilhouette::css, 0, 0, 0);
  const auto& panel = css[18];
  EXPECT_EQ(panel.frontColour, 0x2B3F73);
  EXPECT_NEAR(panel.vertices[0].x, 8 - 15.5 - 13.75, 1e-12);
  EXPECT_NEAR(panel.vertices[0].y, -19 - 2.3, 1e-12);
  EXPECT_NEAR(panel.vertices[0].z, 0, 1e-12);
  EXPECT_EQ(buildSilhouetteFaces(StationSilhouette::iss, 0, 0, 0).size(), 41u);
}

TEST(StationSilhouette, SunAlongYTurnsPanelsIntoTheXzPlane) {
  // g = 0: U = (1, 0, 0), V = (0, 0, −1).
  const auto css = buildSilhouetteFaces(StationSilhouette::css, 0, 1, 0);
  const auto& panel = css[18];
  EXPECT_NEAR(panel.vertices[0].x, 8 - 15.5 - 13.75, 1e-12);
  EXPECT_NEAR(panel.vertices[0].y, -19, 1e-12);
  EXPECT_NEAR(panel.vertices[0].z, 2.3, 1e-12);
  EXPECT_NEAR(panel.vertices[2].z, -2.3, 1e-12);
}

TEST(StationSilhouette, IssArraysFaceAnObliqueSun) {
  const double sx = 0.6, sy = 0, sz = 0.8;
  const auto faces = buildSilhouetteFaces(StationSilhouette::iss, sx, sy, sz);
  // First big array (side −1, y0 25, k −1) follows the truss boxes and radiators.
  const auto& a = faces[26];
  EXPECT_EQ(a.frontColour, 0x8A5A22);
  const ModelPoint& p0 = a.vertices[0];
  const ModelPoint& p1 = a.vertices[1];
  const ModelPoint& p3 = a.vertices[3];
  const double ux = p1.x - p0.x, uy = p1.y - p0.y, uz = p1.z - p0.z;
  const double vx = p3.x - p0.x, vy = p3.y - p0.y, vz = p3.z - p0.z;
  // Both edges lie in the plane normal to the Sun.
  EXPECT_NEAR(ux * sx + uy * sy + uz * sz, 0, 1e-9);
  EXPECT_NEAR(vx * sx + vy * sy + vz * sz, 0, 1e-9);
  EXPECT_NEAR(std::sqrt(ux * ux + uy * uy + uz * uz), 34, 1e-9);
  EXPECT_NEAR(std::sqrt(vx * vx + vy * vy + vz * vz), 11.6, 1e-9);
  // The radiator plates roll by φ + π/2 with φ = atan2(−0.6, 0.8).
  const auto& plate = faces[38];
  const double phi = std::atan2(-sx, sz) + kPi / 2;
  EXPECT_NEAR(plate.vertices[0].x, -7.5 * std::cos(phi), 1e-12);
  EXPECT_NEAR(plate.vertices[0].z, -7.5 * std::sin(phi), 1e-12);
  EXPECT_EQ(plate.frontColour, 0xF4F6F8);
  EXPECT_EQ(plate.backColour, 0xF4F6F8);
}

TEST(StationSilhouette, LocalOffsetAndAttitude) {
  const LocalVector east = localOffsetMeters(90, 0, 1);
  EXPECT_NEAR(east.x, 1000, 1e-9);
  EXPECT_NEAR(east.y, 0, 1e-9);
  const LocalVector up = localOffsetMeters(0, 90, 400);
  EXPECT_NEAR(up.z, 400'000, 1e-6);

  // Overhead, moving east: nadir straight down, along-track east, cross-track n × u.
  const auto frame = stationAttitudeFrame(up, {1, 0, 0.2});
  ASSERT_TRUE(frame);
  EXPECT_NEAR(frame->n.z, -1, 1e-12);
  EXPECT_NEAR(frame->u.x, 1, 1e-12);
  EXPECT_NEAR(frame->u.z, 0, 1e-12);
  EXPECT_NEAR(frame->w.y, -1, 1e-12);  // (0,0,−1) × (1,0,0) = (0,−1,0)
  const ModelPoint sun = toModelDirection(*frame, {0, 0, 1});
  EXPECT_NEAR(sun.z, -1, 1e-12);

  EXPECT_FALSE(stationAttitudeFrame(up, {0, 0, 1}));
  EXPECT_FALSE(stationAttitudeFrame(up, {0, 0, -5}));
  EXPECT_FALSE(stationAttitudeFrame({0, 0, -6'371'000}, {1, 0, 0}));
  EXPECT_FALSE(stationAttitudeFrame({std::nan(""), 0, 0}, {1, 0, 0}));
}

TEST(StationSilhouette, ProjectsFacesWithFacingColoursAndLight) {
  const LocalVector offset = localOffsetMeters(0, 90, 400);
  const auto frame = stationAttitudeFrame(offset, {1, 0, 0});
  ASSERT_TRUE(frame);
  const SkyViewProjection projection = [](double alt, double az) -> std::optional<ScreenPoint> {
    return ScreenPoint{az, alt};
  };
  const LocalVector lineOfSight{0, 0, 1};
  const LocalVector sun{0, 0, -1};
  // A panel in the plane z = 0 of the model whose normal points along −n (up, toward the observer).
  SilhouetteFace panel{{{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}}, 0x111111, 0x222222};
  // World: x → u (east), y → w (south), normal (b−a)×(c−a) = (0,2,0)×(2,2,0) = −4 z in model → along −n (up).
  auto projected = projectSilhouetteFace(panel, *frame, offset, projection, lineOfSight, sun);
  ASSERT_TRUE(projected);
  // The normal points up, along the line of sight: not facing, back colour.
  EXPECT_EQ(projected->colour, 0x222222u);
  // Negated normal points down (toward the Zuzur, and the Sun below): full light.
  EXPECT_NEAR(projected->sunLight, 1, 1e-9);
  EXPECT_NEAR(projected->vivizLight, 1, 1e-9);
  EXPECT_NEAR(projected->depth, 0, 1e-9);

  // The other winding faces the observer: front colour; a Sun above the
  // station leaves that side dark, the Zuzur below still lights it.
  SilhouetteFace flipped{{{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}}, 0x111111, std::nullopt};
  projected = projectSilhouetteFace(flipped, *frame, offset, projection, lineOfSight, {0, 0, 1});
  ASSERT_TRUE(projected);
  EXPECT_EQ(projected->colour, 0x111111u);
  EXPECT_NEAR(projected->sunLight, 0, 1e-9);
  EXPECT_NEAR(projected->vivizLight, 1, 1e-9);

  // Its back without a back colour, a vertex off screen, and a degenerate face give none.
  SilhouetteFace boxFace = panel;
  boxFace.backColour.reset();
  EXPECT_FALSE(projectSilhouetteFace(boxFace, *frame, offset, projection, lineOfSight, sun));
  const SkyViewProjection offScreen = [](double, double) -> std::optional<ScreenPoint> { return std::nullopt; };
  EXPECT_FALSE(projectSilhouetteFace(flipped, *frame, offset, offScreen, lineOfSight, sun));
  SilhouetteFace line{{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, 0x111111, 0x222222};
  EXPECT_FALSE(projectSilhouetteFace(line, *frame, offset, projection, lineOfSight, sun));

  // Depth: a face 2 m farther along the line of sight (toward nadir is away from the observer).
  SilhouetteFace far{{{{-1, -1, -2}, {1, -1, -2}, {1, 1, -2}, {-1, 1, -2}}}, 0x111111, 0x222222};
  projected = projectSilhouetteFace(far, *frame, offset, projection, lineOfSight, sun);
  ASSERT_TRUE(projected);
  EXPECT_NEAR(projected->depth, 2, 1e-9);
  // Screen points are the projected sky directions: azimuth in [0, 360).
  for (const ScreenPoint& p : projected->points) {
    EXPECT_GE(p.x, 0);
    EXPECT_LT(p.x, 360);
    EXPECT_GT(p.y, 89.99);
  }
}

TEST(StationSilhouette, IconProjectionOrderAndFrame) {
  const ScreenPoint q = iconProjection({1, 2, 10});
  EXPECT_NEAR(q.x, 2 + 2.8, 1e-12);
  EXPECT_NEAR(q.y, -1 + 1.8, 1e-12);
  const SilhouetteFace low{{{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}}, 0, std::nullopt};
  const SilhouetteFace high{{{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}}, 0, std::nullopt};
  EXPECT_TRUE(compareFaceDepth(low, high));
  EXPECT_FALSE(compareFaceDepth(high, low));
  EXPECT_FALSE(compareFaceDepth(low, low));

  const auto faces = buildSilhouetteFaces(StationSilhouette::iss, 0, 0, 1);
  const IconFrame frame = iconFrameOf(faces);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& f : faces) {
    for (const auto& p : f.vertices) {
      const ScreenPoint q = iconPoint(p, frame.boxCentre, frame.scale);
      minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
  }
  // The model fills 31 px of the 33 px icon along its longer side, centred.
  EXPECT_NEAR(std::max(maxX - minX, maxY - minY), 31, 1e-9);
  EXPECT_NEAR((minX + maxX) / 2, 16.5, 1e-9);
  EXPECT_NEAR((minY + maxY) / 2, 16.5, 1e-9);
}

}  // namespace
}  // namespace orvane::aerospace
