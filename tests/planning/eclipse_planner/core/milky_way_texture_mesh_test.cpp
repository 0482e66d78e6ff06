// The Milky Way texture mesh: which grid cells are kept, the canvas positions
// and picture pixels of their two triangles, and the picture's alpha.
#include "planning/eclipse_planner/core/milky_way_texture_mesh.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

// A 2 × 2 grid of one cell: A (l −6, b 6), B (l 0, b 6), C (l −6, b 0),
// D (l 0, b 0) with the given altitudes and azimuths 10, 20, 10, 20.
GalacticGrid oneCell(double a, double b, double c, double d) {
  return {{{-6, 6, a, 10}, {0, 6, b, 20}}, {{-6, 0, c, 10}, {0, 0, d, 20}}};
}

void expectNear(const MeshPoint& actual, const MeshPoint& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// A flat chart: azimuth across, altitude 90 at the top, 2 px per degree.
std::optional<MeshPoint> chart(double altitude, double azimuth) { return MeshPoint{2 * azimuth, 2 * (90 - altitude)}; }

TEST(MilkyWayTextureMesh, PicturePixelsFollowTheGalacticMapping) {
  // x = (180 − l) / 360 × width, y = (90 − b) / 180 × height.
  EXPECT_EQ(milkyWayTexturePoint(180, 90, 3600, 1800), (MeshPoint{0, 0}));
  EXPECT_EQ(milkyWayTexturePoint(-180, -90, 3600, 1800), (MeshPoint{3600, 1800}));
  EXPECT_EQ(milkyWayTexturePoint(0, 0, 3600, 1800), (MeshPoint{1800, 900}));
  expectNear(milkyWayTexturePoint(-6, 6, 3600, 1800), {1860, 840});
}

TEST(MilkyWayTextureMesh, ACellIsTheTrianglesABDAndADC) {
  const auto cells = milkyWayTextureMesh(oneCell(30, 31, 32, 33), 3600, 1800, {.project = chart});
  ASSERT_EQ(cells.size(), 1u);
  const MeshPoint a{20, 120}, b{40, 118}, c{20, 116}, d{40, 114};
  const std::array<MeshPoint, 6> positions{a, b, d, a, d, c};
  EXPECT_EQ(cells[0].positions, positions);
  const MeshPoint ta{1860, 840}, tb{1800, 840}, tc{1860, 900}, td{1800, 900};
  const std::array<MeshPoint, 6> texture{ta, tb, td, ta, td, tc};
  for (std::size_t v = 0; v < 6; ++v) expectNear(cells[0].texture[v], texture[v]);
}

TEST(MilkyWayTextureMesh, TheHorizonClampKeepsCellsWithOneCornerAtOrAboveIt) {
  const MilkyWayMeshOptions clamp{.project = chart, .clampToHorizon = true};
  EXPECT_TRUE(milkyWayTextureMesh(oneCell(-0.1, -5, -5, -5), 10, 10, clamp).empty());
  const auto kept = milkyWayTextureMesh(oneCell(0.0, -5, -5, -5), 10, 10, clamp);
  ASSERT_EQ(kept.size(), 1u);
  for (const MeshPoint& p : kept[0].positions) EXPECT_EQ(p.y, 180);  // all lifted to altitude 0
  // A NaN altitude is not above the horizon and is not lifted.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(milkyWayTextureMesh(oneCell(nan, -5, -5, -5), 10, 10, clamp).empty());
  const auto withNan = milkyWayTextureMesh(oneCell(5, nan, -5, -5), 10, 10, clamp);
  ASSERT_EQ(withNan.size(), 1u);
  EXPECT_TRUE(std::isnan(withNan[0].positions[1].y));
  // Without the clamp the corners keep their own altitudes.
  const auto below = milkyWayTextureMesh(oneCell(-5, -5, -5, -5), 10, 10, {.project = chart});
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(below[0].positions[0].y, 190);
}

TEST(MilkyWayTextureMesh, ARejectedCornerDropsOnlyItsCell) {
  GalacticGrid grid = {{{-6, 6, 10, 10}, {0, 6, 10, 20}, {6, 6, 10, 30}}, {{-6, 0, 10, 10}, {0, 0, 10, 20}, {6, 0, 70, 30}}};
  const auto upTo60 = [](double altitude, double azimuth) -> std::optional<MeshPoint> {
    if (altitude > 60) return std::nullopt;
    return chart(altitude, azimuth);
  };
  const auto cells = milkyWayTextureMesh(grid, 360, 180, {.project = upTo60});
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].texture[0], milkyWayTexturePoint(-6, 6, 360, 180));
}

TEST(MilkyWayTextureMesh, SpanLimitsDropCellsOnBothSidesOfTheLimit) {
  // The cell spans 20 px in x (azimuth 10 to 20) and 6 px in y.
  const GalacticGrid grid = oneCell(30, 31, 32, 33);
  const auto count = [&](double spanX, double spanY) {
    return milkyWayTextureMesh(grid, 10, 10, {.project = chart, .maxSpanX = spanX, .maxSpanY = spanY}).size();
  };
  EXPECT_EQ(count(20, 6), 1u);
  EXPECT_EQ(count(19.99, 6), 0u);
  EXPECT_EQ(count(20, 5.99), 0u);
  // A cell across azimuth 0/360 on a panorama lands near both edges.
  const GalacticGrid seam = {{{-6, 6, 10, 359}, {0, 6, 10, 1}}, {{-6, 0, 12, 359}, {0, 0, 12, 1}}};
  const auto panorama = [](double altitude, double azimuth) -> std::optional<MeshPoint> {
    return MeshPoint{azimuth / 360 * 720, 150 * (1 - altitude / 45)};
  };
  EXPECT_TRUE(milkyWayTextureMesh(seam, 10, 10, {.project = panorama, .maxSpanX = 360, .maxSpanY = 75}).empty());
  EXPECT_EQ(milkyWayTextureMesh(seam, 10, 10, {.project = panorama}).size(), 1u);
}

TEST(MilkyWayTextureMesh, KeepCellNeedsOneProjectedCornerToPass) {
  const GalacticGrid grid = oneCell(30, 31, 32, 33);  // corners at x 20 and 40
  const auto keepRightOf = [&](double x) {
    return milkyWayTextureMesh(grid, 10, 10, {.project = chart, .keepCell = [x](const MeshPoint& p) { return p.x > x; }})
        .size();
  };
  EXPECT_EQ(keepRightOf(39.9), 1u);
  EXPECT_EQ(keepRightOf(40), 0u);
}

TEST(MilkyWayTextureMesh, AlphaIsClampedAndScaledByTheFactor) {
  EXPECT_EQ(clampedTextureAlpha(300), 255);
  EXPECT_EQ(clampedTextureAlpha(-5), 0);
  EXPECT_EQ(clampedTextureAlpha(130), 130);
  EXPECT_DOUBLE_EQ(textureAlphaMultiplier(85, 3), textureAlphaMultiplier(255, 1));
  EXPECT_DOUBLE_EQ(textureAlphaMultiplier(300, 1), 1);
  EXPECT_DOUBLE_EQ(textureAlphaMultiplier(-5, 1), 0);
  EXPECT_TRUE(std::isnan(textureAlphaMultiplier(100, std::numeric_limits<double>::quiet_NaN())));
}

// Observed altitude and azimuth without refraction (degrees) of a galactic direction.
std::pair<double, double> erfaGalactic(double l, double b, std::int64_t ms, double latitude, double longitude) {
  double ra = 0, dec = 0;
  eraG2icrs(l * ERFA_DD2R, b * ERFA_DD2R, &ra, &dec);
  double aob, zob, hob, dob, rob, eo;
  const int status = eraAtco13(ra, dec, 0, 0, 0, 0, 2440587.5, static_cast<double>(ms) / 86400000.0, 0.0,
                               longitude * ERFA_DD2R, latitude * ERFA_DD2R, 0, 0, 0, 0, 0, 0, 0.55, &aob, &zob, &hob,
                               &dob, &rob, &eo);
  EXPECT_GE(status, 0);
  return {90.0 - zob * ERFA_DR2D, eraAnp(aob) * ERFA_DR2D};
}

TEST(MilkyWayTextureMesh, PanoramaVerticesStandWhereErfaPutsTheirGalacticCorners) {
  // The skyglow panorama's grid (6-degree steps) over Tucson on a summer morning.
  const base::ZonedDateTime time = base::ZonedDateTime::utc(2026, 7, 20, 5);
  constexpr double kLatitude = 32, kLongitude = -111, kWidth = 720, kHeight = 150;
  const auto grid = galacticAltAzGrid(time, 6, 6, kLatitude, kLongitude);
  ASSERT_EQ(grid->size(), 31u);
  ASSERT_EQ((*grid)[0].size(), 61u);
  const auto panorama = [&](double altitude, double azimuth) -> std::optional<MeshPoint> {
    if (altitude < 0 || altitude > 55) return std::nullopt;
    return MeshPoint{azimuth / 360 * kWidth, kHeight * (1 - altitude / 45)};
  };
  const auto cells = milkyWayTextureMesh(*grid, 2048, 1024,
                                         {.project = panorama, .maxSpanX = kWidth / 2, .maxSpanY = kHeight / 2,
                                          .clampToHorizon = true});
  ASSERT_GT(cells.size(), 100u);
  std::size_t checked = 0;
  for (const MilkyWayMeshCell& cell : cells) {
    for (std::size_t v = 0; v < 6; ++v) {
      const double l = 180 - cell.texture[v].x / 2048 * 360;
      const double b = 90 - cell.texture[v].y / 1024 * 180;
      const auto [altitude, azimuth] = erfaGalactic(l, b, time.millisecondsSinceEpoch(), kLatitude, kLongitude);
      if (altitude < 0.1 || altitude > 55) continue;  // lifted to the horizon, or near the top limit
      // 0.02 degrees is 0.04 px across and 0.07 px up the strip.
      double dx = std::abs(cell.positions[v].x - azimuth / 360 * kWidth);
      dx = std::min(dx, kWidth - dx);
      EXPECT_LT(dx, 0.05) << l << " " << b;
      EXPECT_NEAR(cell.positions[v].y, kHeight * (1 - altitude / 45), 0.07) << l << " " << b;
      ++checked;
    }
  }
  EXPECT_GT(checked, 300u);
}

}  // namespace
}  // namespace orvane::planning
