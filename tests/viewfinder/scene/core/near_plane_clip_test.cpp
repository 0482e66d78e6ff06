/*
 * Checks the steps that cut triangles down to what can be drawn. In camera space, z is the depth
 * ahead and a corner must reach 0.3 to be kept; in canvas pixels, a triangle is cut to a band 160
 * px wider than an 800 × 600 canvas on each side and appended to a batch. The first tests cover
 * the near plane alone, the later ones the interpolation at the cuts, the pixel band and the five
 * planes that bound the same region in camera space. Expected values come from hand arithmetic or
 * from references computed here, such as an area counted by sampling. The tests share no state.
 */
#include "viewfinder/scene/core/near_plane_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

// The corner sits on the viewing axis, with x, y and v at 0, so depth alone decides whether it is
// kept.
CameraClipVertex at(double z, double u = 0, std::uint32_t colour = 0xFFFFFFFFu) { return {{0, 0, z}, u, 0, colour}; }

TEST(NearPlaneClip, ExactClipKeepsThePartInFront) {
  struct Case {
    double a, b, c;
    std::size_t corners;
  };
  const Case cases[] = {
      {5, 6, 7, 3},       // all in front
      {-1, 6, 7, 4},      // one behind: a quad
      {-1, -2, 7, 3},     // two behind: a smaller triangle
      {-1, -2, -3, 0},    // all behind
      {0.3, 0.3, 0.3, 3}  // on the plane counts as in front
  };
  for (const Case& c : cases) {
    const auto polygon = clipTriangleToNearPlane(at(c.a), at(c.b), at(c.c), 0.3);
    EXPECT_EQ(polygon.size(), c.corners) << c.a << " " << c.b << " " << c.c;
    // Cut corners are computed by interpolation and may miss 0.3 by a rounding error, hence the
    // small slack. An empty polygon skips this loop, so for that case the count above is the whole
    // check.
    for (const CameraClipVertex& v : polygon) EXPECT_GE(v.point.z, 0.3 - 1e-12);
  }
}

TEST(NearPlaneClip, CutCornersCarryInterpolatedAttributes) {
  // Only the first corner is behind, so it gives way to two cut corners and the other two stay.
  // The cut on the edge to the third corner lies at t = 2 / 5.7, about 0.35, so u = 0.5 singles
  // out the cut on a→b.
  const auto polygon = clipTriangleToNearPlane(at(-1.7, 0, 0xFF000000u), at(2.3, 1, 0xFFFFFFFFu), at(4, 1), 0.3);
  ASSERT_EQ(polygon.size(), 4u);
  // The cut on a→b lies halfway: z from −1.7 to 2.3 reaches 0.3 at t = 0.5.
  bool found = false;
  for (const CameraClipVertex& v : polygon) {
    if (std::abs(v.u - 0.5) < 1e-9) {
      found = true;
      EXPECT_NEAR(v.point.z, 0.3, 1e-12);
      // The lowest colour byte runs from 0 to 255, so halfway is 127.5, which rounds up to 128, or
      // 0x80.
      EXPECT_EQ(v.colour & 0xFF, 0x80u);
    }
  }
  EXPECT_TRUE(found);
}

TEST(NearPlaneClip, SimpleClipMovesCornersOntoThePlane) {
  // Unlike the exact clip, this one keeps three corners as long as one is in front: the corners at
  // −1 and −2 are lifted to the plane and no new ones are made. With all three behind, the result
  // is empty.
  const auto moved = simpleClipTriangleToNearPlane(at(-1), at(-2), at(10), 0.3);
  ASSERT_EQ(moved.size(), 3u);
  for (const CameraClipVertex& v : moved) EXPECT_GE(v.point.z, 0.3 - 1e-12);
  EXPECT_TRUE(simpleClipTriangleToNearPlane(at(-1), at(-2), at(-3), 0.3).empty());
}

}  // namespace
}  // namespace orvane::viewfinder

namespace orvane::viewfinder {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TriangleClip, ColoursInterpolatePerChannelRoundingHalvesUp) {
  struct Case {
    std::uint32_t a, b;
    double t;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0xFFFF0000u, 0xFF0000FFu, 0.5, 0xFF800080u},  // 127.5 rounds up to 128
      {0x00000000u, 0x01010101u, 0.5, 0x01010101u},  // 0.5 rounds up too
      {0x10203040u, 0x50607080u, 0, 0x10203040u},   {0x10203040u, 0x50607080u, 1, 0x50607080u},
      {0x00000000u, 0xC8C8C8C8u, 2, 0xFFFFFFFFu},   // 400 held to 255
      {0x64646464u, 0xC8C8C8C8u, -1, 0x00000000u},  // −100 held to 0
  };
  for (const Case& c : cases) EXPECT_EQ(lerpArgb(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b;
  // A quarter of the way from 0 to 20 is 5, and from 10 to 30 is 15. These values are exact in
  // binary, so the checks can compare without a tolerance.
  const ScreenClipVertex mid = lerpScreenVertex({0, 10, 0, 1, 0xFFFF0000u}, {20, 30, 1, 0, 0xFF0000FFu}, 0.25);
  EXPECT_EQ(mid.x, 5);
  EXPECT_EQ(mid.y, 15);
  EXPECT_EQ(mid.u, 0.25);
  EXPECT_EQ(mid.v, 0.75);
  EXPECT_EQ(mid.colour, 0xFFBF0040u);  // 191.25 and 63.75
  const CameraClipVertex c = lerpCameraVertex({{0, 2, 4}, 0, 0, 0xFF000000u}, {{4, 6, 8}, 1, 1, 0xFF000000u}, 0.5);
  EXPECT_EQ(c.point.x, 2);
  EXPECT_EQ(c.point.y, 4);
  EXPECT_EQ(c.point.z, 6);
  EXPECT_EQ(c.u, 0.5);
}

// The area of triangle (a, b, c) inside the rectangle, counted on a grid of
// quarter pixels: a reference independent of the clipper.
double sampledAreaInside(const std::vector<ScreenClipVertex>& t, double left, double top, double right, double bottom) {
  // Cross product of the edge p→q with the vector from p to the point (x, y). Its sign tells on
  // which side of the edge the point lies, and 0 means on the line.
  const auto edge = [](const ScreenClipVertex& p, const ScreenClipVertex& q, double x, double y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  double count = 0;
  const double step = 0.5;
  // Only the overlap of the rectangle and the triangle's bounding box is scanned. If the two do
  // not meet, the lower limit is not below the upper one, a loop never runs and the area is 0.
  const double x0 = std::max(left, std::min({t[0].x, t[1].x, t[2].x}));
  const double x1 = std::min(right, std::max({t[0].x, t[1].x, t[2].x}));
  const double y0 = std::max(top, std::min({t[0].y, t[1].y, t[2].y}));
  const double y1 = std::min(bottom, std::max({t[0].y, t[1].y, t[2].y}));
  // Samples sit in the middle of their 0.5 px squares, which keeps the count from leaning towards
  // one border.
  for (double y = y0 + step / 2; y < y1; y += step) {
    for (double x = x0 + step / 2; x < x1; x += step) {
      const double e0 = edge(t[0], t[1], x, y), e1 = edge(t[1], t[2], x, y), e2 = edge(t[2], t[0], x, y);
      // Both sign patterns are accepted, so the order of the corners, clockwise or not, does not
      // matter.
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) ++count;
    }
  }
  return count * step * step;
}

// Sums the triangle areas, taking six numbers, x and y of three corners, at a time. The corners
// (0, 0), (100, 0), (0, 100) give |100 · 100 − 0 · 0| / 2 = 5000. The absolute value stops
// triangles of opposite winding from cancelling out.
double batchArea(const GrowableTriangleBatch& batch) {
  double area = 0;
  const auto& p = batch.positions;
  for (std::size_t k = 0; k + 5 < p.size(); k += 6) {
    area += std::abs((p[k + 2] - p[k]) * (p[k + 5] - p[k + 1]) - (p[k + 3] - p[k + 1]) * (p[k + 4] - p[k])) / 2;
  }
  return area;
}

TEST(TriangleClip, GuardBandClipKeepsThePartInsideTheWidenedCanvas) {
  // An 800 × 600 canvas: the band runs from −160 to 960 across, −160 to 760 down.
  const ViewportSize size{800, 600};
  struct Case {
    const char* name;
    std::vector<ScreenClipVertex> triangle;
    // A convex polygon of n corners is drawn as n − 2 triangles fanned from one corner, so a quad
    // gives 2 and a pentagon 3.
    std::size_t fanTriangles;
  };
  // Texture coordinates are the position divided by 1000. Linear interpolation preserves that
  // ratio, so it can be checked at a cut corner without knowing where the cut fell.
  const auto v = [](double x, double y) { return ScreenClipVertex{x, y, x / 1000, y / 1000, 0xFF808080u}; };
  const Case cases[] = {
      {"inside", {v(0, 0), v(100, 0), v(0, 100)}, 1},
      {"one corner beyond the left side: a quad", {v(-360, 300), v(400, 100), v(400, 500)}, 2},
      {"two corners beyond the right side: a smaller triangle", {v(0, 300), v(1160, 200), v(1160, 400)}, 1},
      {"one corner beyond the bottom side", {v(100, 100), v(700, 100), v(400, 1000)}, 2},
      {"two corners above the top side", {v(100, -400), v(700, -400), v(400, 300)}, 1},
      {"across the top-left corner: a pentagon", {v(-400, -400), v(300, 0), v(0, 300)}, 3},
      {"wholly beyond the left side", {v(-500, 0), v(-400, 0), v(-450, 100)}, 0},
      {"wholly below", {v(0, 800), v(100, 800), v(0, 900)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GrowableTriangleBatch batch;
    clipToGuardBand(c.triangle, size, batch);
    ASSERT_EQ(batch.colours.size(), c.fanTriangles * 3);
    for (std::size_t k = 0; k + 1 < batch.positions.size(); k += 2) {
      EXPECT_GE(batch.positions[k], -160 - 1e-9);
      EXPECT_LE(batch.positions[k], 960 + 1e-9);
      EXPECT_GE(batch.positions[k + 1], -160 - 1e-9);
      EXPECT_LE(batch.positions[k + 1], 760 + 1e-9);
      // Texture coordinates follow the position along every cut.
      EXPECT_NEAR(batch.textureCoords[k], batch.positions[k] / 1000, 1e-12);
      EXPECT_NEAR(batch.textureCoords[k + 1], batch.positions[k + 1] / 1000, 1e-12);
    }
    const double expected = sampledAreaInside(c.triangle, -160, -160, 960, 760);
    // The bounds above show that nothing sticks out; the area shows that nothing is lost or drawn
    // twice. In the first quad case the triangle covers 152000 px² and the cut tip (200 / 760)² of
    // that, leaving about 141474. The extra 1 leaves room for error where the expected area is 0.
    EXPECT_NEAR(batchArea(batch), expected, 0.01 * expected + 1);
  }
  // A triangle inside passes unchanged.
  GrowableTriangleBatch inside;
  clipToGuardBand(cases[0].triangle, size, inside);
  EXPECT_EQ(inside.positions, (std::vector<double>{0, 0, 100, 0, 0, 100}));
}

TEST(TriangleClip, GuardBandHandsOnlyUsableCornersToTheSink) {
  // On a 40000 px canvas the band reaches past 32768: what lies beyond is kept
  // by the clip but dropped by the batch.
  GrowableTriangleBatch batch;
  clipToGuardBand({{0, 0}, {35000, 0}, {0, 10}}, {40000, 100}, batch);
  // The corner at x = 35000 is enough to drop the whole triangle, although its other two corners
  // are usable.
  EXPECT_TRUE(batch.empty());
  // A NaN corner is never inside; whatever remains reaches the sink finite.
  GrowableTriangleBatch withNan;
  clipToGuardBand({{kNaN, 0}, {100, 0}, {0, 100}}, {800, 600}, withNan);
  for (const double p : withNan.positions) EXPECT_TRUE(std::isfinite(p));
}

TEST(TriangleClip, FanTriangleOfAPolygonListIsClippedFromItsCorners) {
  std::vector<double> vertices;
  std::vector<std::uint32_t> colours;
  appendPolygonVertex(vertices, colours, {-360, 300}, 0, 0, 0xFF0000FFu);
  appendPolygonVertex(vertices, colours, {0, 0}, 0, 0, 0xFF000000u);  // not part of the fan triangle
  appendPolygonVertex(vertices, colours, {400, 100}, 1, 0, 0xFFFF0000u);
  appendPolygonVertex(vertices, colours, {400, 500}, 1, 1, 0xFFFF0000u);
  // Each vertex adds four numbers, its position and its texture coordinates, and one colour. The
  // two lists must stay in step, since one vertex index is used for both.
  EXPECT_EQ(vertices.size(), 16u);
  EXPECT_EQ(colours.size(), 4u);
  GrowableTriangleBatch batch;
  // The fan triangle is made of vertex 0 and the two given indices, here 2 and 3. Only vertex 0
  // lies beyond the band, so a quad of two triangles comes out.
  clipFanTriangle(vertices, colours, 2, 3, {800, 600}, batch);
  ASSERT_EQ(batch.colours.size(), 6u);
  // The cut at x = −160 lies 200 / 760 of the way from the far corner.
  const double t = 200.0 / 760;
  for (std::size_t k = 0; k < 6; ++k) {
    // Both cut edges run from the far corner to x = 400 and to the same red, so one t fits both
    // cuts. Red becomes 67 and blue 188. Corners not on the cut are skipped.
    if (batch.positions[k * 2] == -160) EXPECT_EQ(batch.colours[k], lerpArgb(0xFF0000FFu, 0xFFFF0000u, t));
  }
}

ViewProjection northView(ViewportSize size = {800, 600}) {
  ViewCameraPose pose;
  pose.fieldOfView = 1.0;
  return buildViewProjection(pose, size);
}

TEST(TriangleClip, FrustumPlanesBoundThePointsThatProjectInsideTheGuardBand) {
  const ViewportSize size{800, 600};
  const ViewProjection projection = northView(size);
  const FrustumPlaneDistances planes = frustumPlaneDistances(projection, size);
  int inside = 0, outside = 0;
  // Depth runs −2, −0.3, 1.4 and on, so the samples cross the near plane without landing on it,
  // where rounding could decide the outcome.
  for (double z = -2; z <= 40; z += 1.7) {
    for (double x = -60; x <= 60; x += 3.1) {
      for (double y = -45; y <= 45; y += 2.9) {
        const CameraPoint p{x, y, z};
        bool all = true;
        for (const FrustumPlane plane : kFrustumPlanes) all = all && planes(plane, p) >= 0;
        // Depth is tested first, so that only points from 0.3 on are projected; a point at or
        // behind the eye has no meaningful place on the canvas.
        bool expected = z >= 0.3;
        if (expected) {
          const common::PlanePoint s = projectCameraPoint(projection, p);
          expected = s.x >= -160 && s.x <= 960 && s.y >= -160 && s.y <= 760;
        }
        EXPECT_EQ(all, expected) << x << " " << y << " " << z;
        (all ? inside : outside)++;
      }
    }
  }
  // Agreement would prove little if nearly all samples fell on one side, so both outcomes must
  // occur often.
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 100);
  // 0.3 m ahead is inside the near plane.
  EXPECT_EQ(planes(FrustumPlane::nearPlane, {0, 0, 0.3}), 0);
}

TEST(TriangleClip, AllOutsideNeedsEveryVertexOutside) {
  const ViewportSize size{800, 600};
  const FrustumPlaneDistances planes = frustumPlaneDistances(northView(size), size);
  const auto at = [](double z) { return CameraClipVertex{{0, 0, z}}; };
  struct Case {
    const char* name;
    std::vector<CameraClipVertex> vertices;
    bool allOutside;
  };
  const Case cases[] = {
      {"empty", {}, true},
      {"one on the plane", {at(0.3)}, false},
      {"behind", {at(0.29), at(-4)}, true},
      {"the last inside", {at(-1), at(-2), at(5)}, false},
      {"NaN counts as outside", {at(kNaN)}, true},
  };
  for (const Case& c : cases) {
    // Distance 0 counts as inside, and NaN must count as outside. A check written as "distance <
    // 0" would let NaN through as inside, because comparisons with NaN are false.
    EXPECT_EQ(allOutside(c.vertices, planes, FrustumPlane::nearPlane), c.allOutside) << c.name;
  }
}

TEST(TriangleClip, FrustumClipKeepsThePolygonInsideAllFivePlanes) {
  const ViewportSize size{800, 600};
  const ViewProjection projection = northView(size);
  const FrustumPlaneDistances planes = frustumPlaneDistances(projection, size);
  const auto at = [](double x, double y, double z) { return CameraClipVertex{{x, y, z}, 0, 0, 0xFF000000u}; };
  // Inside: unchanged.
  const auto kept = clipPolygonToFrustum({at(0, 0, 5), at(1, 0, 5), at(0, 1, 5)}, planes);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->size(), 3u);
  // Wholly behind, or wholly beyond the left plane: none.
  EXPECT_FALSE(clipPolygonToFrustum({at(0, 0, -1), at(1, 0, -2), at(0, 1, -1)}, planes));
  EXPECT_FALSE(clipPolygonToFrustum({at(-100, 0, 5), at(-90, 0, 5), at(-95, 1, 6)}, planes));
  // An empty polygon gives no result, rather than a result with no corners, so callers have one
  // case to test before they dereference.
  EXPECT_FALSE(clipPolygonToFrustum({}, planes));
  // Through the near plane and out past the left edge: every corner ends
  // inside all planes, and the cut corners lie on a plane.
  const auto cut = clipPolygonToFrustum({at(0, -1, -3), at(-200, 0, 20), at(2, 1, 10)}, planes);
  ASSERT_TRUE(cut);
  EXPECT_GE(cut->size(), 4u);
  int onPlane = 0;
  for (const CameraClipVertex& v : *cut) {
    // Holds the distance to the closest of the planes; the start value only has to exceed any real
    // distance here.
    double nearest = 1e300;
    for (const FrustumPlane plane : kFrustumPlanes) {
      EXPECT_GE(planes(plane, v.point), -1e-9);
      nearest = std::min(nearest, std::abs(planes(plane, v.point)));
    }
    if (nearest < 1e-9) ++onPlane;
  }
  // A plane that cuts through a convex polygon leaves two new corners on itself, so at least two
  // must show a distance near 0.
  EXPECT_GE(onPlane, 2);
}

TEST(TriangleClip, MeshVertexTurnsIntoACameraVertexOf32BitFloats) {
  ViewCameraPose pose;
  pose.fieldOfView = 1.0;
  pose.z = 1.0 / 3;
  const ViewProjection projection = buildViewProjection(pose, {800, 600});
  // The first vertex is all zeros, so reading with the wrong index or stride shows up. Index 1
  // must pick three numbers from here, two from the texture coordinates and one colour.
  const std::vector<float> positions{0, 0, 0, 0.1f, 100.7f, 0.3f};
  const std::vector<float> uv{0, 0, 0.25f, 0.5f};
  const std::vector<std::uint32_t> colours{0, 0xFF123456u};
  const CameraClipVertex v = cameraClipVertexOf(projection, positions, uv, colours, 1);
  // Looking north from 1/3 m up: right is east, up is the height over the eye.
  EXPECT_EQ(v.point.x, static_cast<double>(static_cast<float>(static_cast<double>(0.1f))));
  // The eye height is subtracted in double precision and only the result is rounded to float, then
  // widened again. As 1/3 has no exact float, rounding it before the subtraction could give a
  // different last digit.
  EXPECT_EQ(v.point.y, static_cast<double>(static_cast<float>(static_cast<double>(0.3f) - 1.0 / 3)));
  EXPECT_EQ(v.point.z, static_cast<double>(100.7f));
  EXPECT_EQ(v.u, 0.25);
  EXPECT_EQ(v.v, 0.5);
  EXPECT_EQ(v.colour, 0xFF123456u);
}

}  // namespace
}  // namespace orvane::viewfinder
