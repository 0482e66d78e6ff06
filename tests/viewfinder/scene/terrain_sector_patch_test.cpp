/*
 * Checks when a newer terrain sector patch makes an older one superfluous, how the list of patches
 * is kept short, and in which order patches come out far first. Adding a patch relies on the cover
 * rule: covered patches leave the list, and beyond 24 the oldest goes too. Weak pointers show that
 * a dropped patch is really freed.
 */
#include "viewfinder/scene/terrain_sector_patch.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

namespace orvane::viewfinder {
namespace {

// Sets what the cover rule is tested on; midRadius keeps its default, as only the ordering test
// needs it.
std::shared_ptr<TerrainSectorPatch> patchOf(int zoom, double inner, double outer, double heading, double half) {
  auto patch = std::make_shared<TerrainSectorPatch>();
  patch->imageryZoom = zoom;
  patch->innerRadius = inner;
  patch->outerRadius = outer;
  patch->heading = heading;
  patch->halfAngle = half;
  patch->imagery.image = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
  return patch;
}

TEST(SectorPatchCover, EachLimitOnBothSides) {
  // The older patch: zoom 15, 100 m to 1000 m, 0.2 rad either side of 0.1 rad.
  const auto older = patchOf(15, 100, 1000, 0.1, 0.2);
  struct Case {
    const char* what;
    std::shared_ptr<TerrainSectorPatch> patch;
    bool covers;
  };
  const double turn = 2 * std::numbers::pi;
  // The limits are 100 × 1.04 = 104 m, 1000 × 0.96 = 960 m and, for the angle, 0.1 + 0.2 − 0.02 =
  // 0.28 rad. Across north it is 0.15 + 0.2 − 0.02 = 0.33 rad. The values lie just beside each
  // limit, so rounding cannot decide a case.
  const Case cases[] = {
      {"the same sector", patchOf(15, 100, 1000, 0.1, 0.2), true},
      {"sharper imagery", patchOf(16, 100, 1000, 0.1, 0.2), true},
      {"blurrier imagery", patchOf(14, 100, 1000, 0.1, 0.2), false},
      {"inner 4 % out", patchOf(15, 103.99, 1000, 0.1, 0.2), true},
      {"inner past 4 % out", patchOf(15, 104.01, 1000, 0.1, 0.2), false},
      {"outer 4 % in", patchOf(15, 100, 960.01, 0.1, 0.2), true},
      {"outer past 4 % in", patchOf(15, 100, 959.99, 0.1, 0.2), false},
      // |0.1 − 0| + 0.2 against the new half angle + 0.02.
      {"the angle within 0.02 rad", patchOf(15, 100, 1000, 0, 0.2801), true},
      {"the angle past 0.02 rad", patchOf(15, 100, 1000, 0, 0.2799), false},
      // 0.1 and 2π − 0.05 lie 0.15 apart across north, not 2π − 0.15.
      {"across north", patchOf(15, 100, 1000, turn - 0.05, 0.3301), true},
      {"across north, too narrow", patchOf(15, 100, 1000, turn - 0.05, 0.3299), false},
  };
  for (const Case& c : cases) EXPECT_EQ(sectorPatchCovers(*c.patch, *older), c.covers) << c.what;
}

TEST(SectorPatchList, ANewPatchDropsTheOnesItCoversAndTheOldestBeyondTwentyFour) {
  SectorPatchList list;
  std::shared_ptr<TerrainSectorPatch> narrow = patchOf(15, 100, 1000, 1, 0.1);
  std::shared_ptr<TerrainSectorPatch> elsewhere = patchOf(15, 100, 1000, 3, 0.1);
  const std::weak_ptr<const TerrainSectorPatch> narrowSeen = narrow;
  // Moved in, so that the list holds the only reference and dropping the patch frees it.
  addSectorPatch(list, std::move(narrow));
  addSectorPatch(list, elsewhere);
  const auto wide = patchOf(15, 100, 1000, 1, 0.3);
  addSectorPatch(list, wide);
  // The covered patch is gone, and with it its mosaic; the other keeps its place.
  EXPECT_EQ(list, (SectorPatchList{elsewhere, wide}));
  EXPECT_TRUE(narrowSeen.expired());

  SectorPatchList full;
  std::vector<std::weak_ptr<const TerrainSectorPatch>> seen;
  for (int i = 0; i < 25; ++i) {
    // 0.25 rad apart with 0.1 rad either side: none covers another.
    auto patch = patchOf(15, 100, 1000, 0.25 * i, 0.1);
    // Noted before the move below, which leaves patch empty.
    seen.push_back(patch);
    addSectorPatch(full, std::move(patch));
    EXPECT_EQ(full.size(), static_cast<std::size_t>(std::min(i + 1, 24)));
  }
  // The 25th patch pushes out the first, and the list now begins with the second.
  EXPECT_TRUE(seen[0].expired());
  EXPECT_EQ(full.front(), seen[1].lock());
  EXPECT_EQ(full.back(), seen[24].lock());
}

TEST(SectorPatchList, FarFirstByMiddleRadiusEqualOnesInListOrder) {
  SectorPatchList list;
  for (const double radius : {300.0, 900.0, 300.0, 5000.0}) {
    auto patch = std::make_shared<TerrainSectorPatch>();
    patch->midRadius = radius;
    list.push_back(patch);
  }
  // A negative result means that the first argument is farther away and comes first.
  EXPECT_LT(compareSectorPatchesFarFirst(*list[1], *list[0]), 0);
  EXPECT_GT(compareSectorPatchesFarFirst(*list[0], *list[1]), 0);
  EXPECT_EQ(compareSectorPatchesFarFirst(*list[0], *list[2]), 0);
  const SectorPatchList given = list;
  // 5000, then 900, then the two at 300 in the order they had in the list.
  EXPECT_EQ(sectorPatchesFarFirst(list), (SectorPatchList{given[3], given[1], given[0], given[2]}));
  EXPECT_EQ(list, given);
}

}  // namespace
}  // namespace orvane::viewfinder
