#include "common/terrain/core/three_d_tiles_surface_report.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

using K = Google3DGroundKind;

TEST(ClassifyThreeDTilesGroundTest, EveryKindWithItsBoundaries) {
  struct Case {
    const char* what;
    std::optional<ThreeDTilesSurfaceReport> report;
    std::optional<double> model;
    ThreeDTilesGround expected;
  };
  const Case cases[] = {
      {"no report", std::nullopt, 100.0, {}},
      {"no ground", ThreeDTilesSurfaceReport{.pinSurfaces = {100}}, 100.0, {}},
      {"open", ThreeDTilesSurfaceReport{.pinSurfaces = {101}, .ground = 100}, 100.0, {K::open, 100, std::nullopt}},
      {"a surface 2.5 m up is still the ground", ThreeDTilesSurfaceReport{.pinSurfaces = {102.5}, .ground = 100},
       100.0, {K::open, 100, std::nullopt}},
      {"roof", ThreeDTilesSurfaceReport{.pinSurfaces = {112, 111}, .ground = 100}, 100.0, {K::roof, 100, 112}},
      {"bridge: a lower surface at the ground", ThreeDTilesSurfaceReport{.pinSurfaces = {112, 102.5}, .ground = 100},
       100.0, {K::bridge, 100, 112}},
      {"gap: only the ring stands up", ThreeDTilesSurfaceReport{.pinSurfaces = {100}, .ringGround = 104, .ground = 100},
       100.0, {K::gap, 100, 104}},
      {"ring 2.5 m up is open", ThreeDTilesSurfaceReport{.pinSurfaces = {100}, .ringGround = 102.5, .ground = 100},
       100.0, {K::open, 100, std::nullopt}},
      {"disagree: nothing within 15 m", ThreeDTilesSurfaceReport{.pinSurfaces = {116}, .ringGround = 84.9, .ground = 115.1},
       100.0, {K::disagree, 115.1, std::nullopt}},
      {"a pin surface 15 m off agrees", ThreeDTilesSurfaceReport{.pinSurfaces = {115}, .ground = 130}, 100.0,
       {K::open, 130, std::nullopt}},
      {"the ring ground alone agrees", ThreeDTilesSurfaceReport{.pinSurfaces = {140}, .ringGround = 110, .ground = 130},
       100.0, {K::roof, 130, 140}},
      {"without a model height nothing disagrees", ThreeDTilesSurfaceReport{.pinSurfaces = {500}, .ground = 500},
       std::nullopt, {K::open, 500, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(classifyThreeDTilesGround(c.report, c.model), c.expected);
  }
}

}  // namespace
}  // namespace orvane::common
