/*
 * Checks how a list of terrain patches is trimmed, replaced and merged. List order stands for age:
 * new patches join at the end, and trimming removes from the front until at most eight patches
 * without the keep flag remain. Replacing far view patches and merging both end with that trim, so
 * either can push out older patches that the caller did not name.
 */
#include "viewfinder/scene_loading/core/terrain_patch_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

// The list functions work on this local type through its label, which serves as the key, and its
// keep flag.
struct Patch {
  std::string label;
  bool keep = false;
  // Tells two patches with the same label apart, to show which copy survived.
  int version = 0;
};

std::vector<std::string> keysOf(const std::vector<Patch>& list) {
  std::vector<std::string> keys;
  for (const Patch& p : list) keys.push_back(p.label);
  return keys;
}

TEST(TerrainPatchListTest, TrimKeepsEightPatchesWithoutTheKeepFlag) {
  std::vector<Patch> list;
  for (int i = 0; i < 9; ++i) list.push_back({.label = "p" + std::to_string(i)});
  // Kept patches stand at both ends, so the trim must pass over band0 and remove p0, the oldest of
  // the nine others.
  list.insert(list.begin(), {.label = "band0", .keep = true});
  list.push_back({.label = "band1", .keep = true});
  trimTerrainPatches(list);
  EXPECT_EQ(keysOf(list), (std::vector<std::string>{"band0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "band1"}));
  // Eight stay as they are.
  trimTerrainPatches(list);
  EXPECT_EQ(list.size(), 10u);
  // Twelve kept patches and one other: nothing leaves.
  std::vector<Patch> kept(12, Patch{.label = "band", .keep = true});
  kept.push_back({.label = "a"});
  trimTerrainPatches(kept);
  EXPECT_EQ(kept.size(), 13u);
}

TEST(TerrainPatchListTest, ReplacingFarViewPatchesKeepsTheOthersInOrder) {
  std::vector<Patch> list{
      {.label = "view:1:1:0:0:5#0"}, {.label = "peak:47:8"}, {.label = "view:1:1:0:0:5#1"}, {.label = "peak:46:7"}};
  // The far view patches are recognised by a label that starts with "view:", and the new ones go
  // after the remaining patches instead of into the old places.
  replaceFarViewPatches(list, {{.label = "view:2:2:0:0:6#0"}, {.label = "view:2:2:0:0:6#1"}});
  EXPECT_EQ(keysOf(list), (std::vector<std::string>{"peak:47:8", "peak:46:7", "view:2:2:0:0:6#0", "view:2:2:0:0:6#1"}));
  EXPECT_TRUE(hasFarViewPatches(list));
  // An empty set drops them; a key holding "view:" further in stays.
  list.push_back({.label = "peak:view:"});
  replaceFarViewPatches(list, {});
  EXPECT_EQ(keysOf(list), (std::vector<std::string>{"peak:47:8", "peak:46:7", "peak:view:"}));
  EXPECT_FALSE(hasFarViewPatches(list));
}

TEST(TerrainPatchListTest, ReplacingTrimsTheOldestPeakPatchesFirst) {
  std::vector<Patch> list;
  for (int i = 0; i < 6; ++i) list.push_back({.label = "peak" + std::to_string(i)});
  // The last patch is kept and does not count, so six peaks and three views make nine and only
  // peak0 leaves.
  std::vector<Patch> fresh{
      {.label = "view:a#0"}, {.label = "view:a#1"}, {.label = "view:a#2"}, {.label = "view:a#3", .keep = true}};
  replaceFarViewPatches(list, fresh);
  EXPECT_EQ(keysOf(list), (std::vector<std::string>{"peak1", "peak2", "peak3", "peak4", "peak5", "view:a#0", "view:a#1",
                                                    "view:a#2", "view:a#3"}));
}

TEST(TerrainPatchListTest, MergingReplacesSameKeysInPlaceAndAppendsNewOnes) {
  std::vector<Patch> list{{.label = "a", .version = 1}, {.label = "b", .version = 1}, {.label = "c", .version = 1}};
  // The label d comes twice in one set: the first is appended and the second then replaces it,
  // leaving one d with version 3.
  mergeTerrainPatches(list, {{.label = "b", .version = 2}, {.label = "d", .version = 2}, {.label = "d", .version = 3}});
  EXPECT_EQ(keysOf(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(list[1].version, 2);
  EXPECT_EQ(list[3].version, 3);
  // A merge that brings the list past eight trims the oldest.
  std::vector<Patch> more;
  for (int i = 0; i < 6; ++i) more.push_back({.label = "n" + std::to_string(i)});
  mergeTerrainPatches(list, more);
  // Four patches and six new ones make ten, so a and b leave. Replacing b in place did not make it
  // any younger.
  EXPECT_EQ(keysOf(list), (std::vector<std::string>{"c", "d", "n0", "n1", "n2", "n3", "n4", "n5"}));
  // An empty set changes nothing.
  mergeTerrainPatches(list, {});
  EXPECT_EQ(list.size(), 8u);
}

}  // namespace
}  // namespace orvane::viewfinder
