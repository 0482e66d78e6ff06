/*
 * Checks how far-view terrain patches, labelled "view:…", are replaced, dropped and settled in a
 * page's state while a patch labelled "peak:…" stays, and how other patches are merged in by
 * label. Each test seeds the patch list directly, calls the functions under test on a counting
 * page, then reads back the labels in order and the number of state changes. Seeding bypasses the
 * counter, so the count covers only what the functions under test did.
 */
#include "viewfinder/scene_loading/terrain_patch_updates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewfinder/page/viewfinder_page_state.h"

namespace orvane::viewfinder {
namespace {

// A page that counts its state changes; nothing else is asked of it.
class CountingPage final : public SceneLoadHost {
 public:
  ViewfinderPageState& loadState() override { return state; }
  void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) override {
    change(state);
    ++changes;
  }
  std::optional<common::GeoPoint> cameraLocation() const override { return std::nullopt; }
  std::string contentKey() const override { return {}; }
  std::string loadText(SceneLoadText, int, int) const override { return {}; }
  CameraGroundSettings groundSettings() const override { return {}; }
  double aerialAltitude() const override { return 0; }
  void afterNextFrame(std::function<void()>) override {}
  bool backgroundAllowsLoad() const override { return true; }
  bool keepsThreeDTiles() const override { return false; }
  bool takeStreetViewWalk() override { return false; }
  void applyViewSettings(bool) override {}

  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const TerrainPatchMesh& p : state.terrainPatches) out.push_back(p.label);
    return out;
  }

  ViewfinderPageState state;
  int changes = 0;
};

TerrainPatchMesh patch(std::string key, bool keep = false) {
  TerrainPatchMesh p;
  // The key ends up in the label, which is the field keys() reads back and the tests compare.
  p.label = std::move(key);
  p.keep = keep;
  p.imagery = geodata::ImageryMosaic{.image = QImage(4, 4, QImage::Format_ARGB32)};
  return p;
}

TEST(TerrainPatchUpdatesTest, FarViewPatchesAreReplacedAndDroppedInOneChange) {
  CountingPage page;
  page.state.terrainPatches = {patch("peak:1"), patch("view:a#0")};
  replaceFarViewPatches(page, {patch("view:b#0"), patch("view:b#1")});
  // "peak:1" keeps its place in front and the new set follows in the order given. Removing the old
  // patch and adding two counts as a single change.
  EXPECT_EQ(page.keys(), (std::vector<std::string>{"peak:1", "view:b#0", "view:b#1"}));
  EXPECT_EQ(page.changes, 1);
  dropFarViewPatches(page);
  EXPECT_EQ(page.keys(), (std::vector<std::string>{"peak:1"}));
  EXPECT_EQ(page.changes, 2);
  // Nothing to drop: no state change.
  dropFarViewPatches(page);
  EXPECT_EQ(page.changes, 2);
}

TEST(TerrainPatchUpdatesTest, MergingPutsPatchesByKey) {
  CountingPage page;
  page.state.terrainPatches = {patch("peak:1"), patch("peak:2")};
  TerrainPatchMesh again = patch("peak:1");
  // Marks the second "peak:1", so the check below can tell a replacement in its old place from the
  // first one being kept.
  again.vertices.vertexCount = 7;
  mergeTerrainPatches(page, {again, patch("peak:3")});
  EXPECT_EQ(page.keys(), (std::vector<std::string>{"peak:1", "peak:2", "peak:3"}));
  EXPECT_EQ(page.state.terrainPatches[0].vertices.vertexCount, 7);
  // An empty merge changes nothing: the count stays at the 1 of the merge above.
  mergeTerrainPatches(page, {});
  EXPECT_EQ(page.changes, 1);
}

TEST(TerrainPatchUpdatesTest, TheFarStepDropsPatchesOnlyWhenTheFarViewIsBlocked) {
  CountingPage page;
  // The second patch has its keep flag set, yet it goes with the first once a new set arrives.
  page.state.terrainPatches = {patch("view:a#0"), patch("view:a#1", true)};
  // Too wide, too pitched or too near: no new set, the old ones stay.
  settleFarViewPatches(page, false, {});
  EXPECT_EQ(page.keys(), (std::vector<std::string>{"view:a#0", "view:a#1"}));
  EXPECT_EQ(page.changes, 0);
  settleFarViewPatches(page, false, {patch("view:b#0")});
  EXPECT_EQ(page.keys(), (std::vector<std::string>{"view:b#0"}));
  // "vf_showFarTerrain" turned off.
  settleFarViewPatches(page, true, {});
  EXPECT_TRUE(page.keys().empty());
  // One change for the replacement and one for the drop; the first call made none.
  EXPECT_EQ(page.changes, 2);
}

}  // namespace
}  // namespace orvane::viewfinder
