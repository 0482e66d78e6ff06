/*
 * Checks small calculations behind the map overlays with fixed inputs and results: thinning a list
 * of indices, bounding boxes for nested geometry, scene heights measured from another ground
 * level, and dialog sizes. The functions take plain values; the geometry index alone is filled in
 * place and used again by its test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "map/overlays/helpers/core/evenly_spaced_indices.h"
#include "map/overlays/helpers/core/kml_overlay_index.h"
#include "map/overlays/helpers/core/scene_plan_values.h"

namespace orvane::map {
namespace {

TEST(EvenlySpacedIndices, ThinsToTheWantedCount) {
  struct Case {
    long long total, wanted;
    std::vector<long long> expected;
  };
  // Ten items thinned to three give 0, 3, 6, so the last item need not be among those kept.
  // Wanting more than there are gives each index once, and a zero or negative count gives none.
  const Case cases[] = {{10, 3, {0, 3, 6}}, {2, 5, {0, 1}}, {0, 5, {}}, {5, 0, {}}, {-1, 3, {}}, {4, 4, {0, 1, 2, 3}}};
  for (const auto& c : cases) {
    std::vector<long long> got;
    for (long long i : evenlySpacedIndices(c.total, c.wanted)) got.push_back(i);
    EXPECT_EQ(got, c.expected) << c.total << " " << c.wanted;
  }
}

TEST(KmlOverlayIndex, BoundsOfGeometriesAndParts) {
  const GeoBounds empty = boundsOfPoints({});
  // With no points the box is inside out, south at plus infinity and north at minus infinity, so
  // the first point merged in replaces both.
  EXPECT_TRUE(std::isinf(empty.south) && empty.south > 0);
  EXPECT_TRUE(std::isinf(empty.north) && empty.north < 0);
  EXPECT_EQ(boundsOfPoints({{1, 2}}), (GeoBounds{1, 2, 1, 2}));

  KmlOverlayIndex index;
  index.hits = {7};
  buildKmlOverlayIndex(index, {{{{1, 2}, {3, 4}}, {{{0, 0}, {-1, 5}}}}, {{{10, -3}}, {}}});
  ASSERT_EQ(index.geometryBounds.size(), 2u);
  EXPECT_EQ(index.geometryBounds[0], (GeoBounds{1, 2, 3, 4}));
  EXPECT_EQ(index.partBounds[0][0], (GeoBounds{-1, 0, 0, 5}));
  EXPECT_TRUE(index.partBounds[1].empty());
  // The total box covers the points of the geometries but not of their parts: the part point -1, 5
  // would have pulled south to -1 and east to 5.
  EXPECT_EQ(index.bounds, (GeoBounds{1, -3, 10, 4}));
  EXPECT_TRUE(index.hits.empty());

  // Building again from nothing must also remove the old total, which becomes empty and not an
  // infinite box.
  buildKmlOverlayIndex(index, {});
  EXPECT_FALSE(index.bounds);
}

TEST(ScenePlanValues, HeightIsRebasedOnTheLookedUpGround) {
  struct Case {
    std::optional<double> height, ground;
    bool explicitGround;
    std::optional<double> lookedUp;
    ScenePlanValues expected;
  };
  // An entered ground that is not explicit gives way to the looked-up one while the top stays in
  // place: 5 + 120 - 100 = 25. With 130 the result would be -5 and is held at 0. Explicit ground
  // is passed on unchanged, and without an entered ground the height stays as it is.
  const Case cases[] = {
      {5, 120, false, 100, {25, std::nullopt}},
      {5, 120, false, 130, {0, std::nullopt}},
      {5, 120, true, std::nullopt, {5, 120}},
      {5, std::nullopt, false, 100, {5, std::nullopt}},
      {std::nullopt, 120, true, 100, {std::nullopt, 120}},
      {std::nullopt, 120, false, 100, {std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scenePlanValues(c.height, c.ground, c.explicitGround, c.lookedUp), c.expected);
  }
}

TEST(ScenePlanValues, ReminderDialogKeepsItsInset) {
  // Both sides lose 64 to the inset before the limits of 760 by 720 apply: 700 - 64 = 636, while
  // 1200 - 64 = 1136 is cut to 720.
  EXPECT_EQ(reminderDialogSize(1000, 700).height, 636);
  EXPECT_EQ(reminderDialogSize(1000, 1200).height, 720);
  EXPECT_EQ(reminderDialogSize(500, 700).width, 436);
  EXPECT_EQ(reminderDialogSize(2000, 700).width, 760);
}

}  // namespace
}  // namespace orvane::map
