/*
 * Looks up building areas and buildings by id, and checks which status line and height hint they
 * are shown with. The lookup reaches the user's areas through a port, which the first test fills
 * with an in-memory store and the second leaves empty. The status cases are a table for a list of
 * rules where the first match wins, so several rows satisfy more than one rule on purpose.
 */
#include "map/selection/building_area/building_area_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/terrain/ports.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using common::BuildingArea;
using common::BuildingAreaStatus;
using common::BuildingHeightSource;
using common::BuildingOutline;

// The user's building areas as a store view would give them.
class FixedStore : public common::BuildingAreaStoreView {
 public:
  std::vector<BuildingArea> stored;
  BuildingArea draft;
  // Completes at once, since the areas are already in memory.
  QCoro::Task<> ensureLoaded() override { co_return; }
  std::vector<BuildingArea> areas() const override { return stored; }
  BuildingArea currentDraft() const override { return draft; }
};

// Each area gets one outline, "b1", so a test can look for a building that exists and for one that
// doesn't.
BuildingArea area(std::string id, std::string name) {
  BuildingArea a;
  a.id = std::move(id);
  a.name = std::move(name);
  BuildingOutline outline;
  outline.id = "b1";
  outline.height = 21.4;
  a.outlines.push_back(outline);
  return a;
}

TEST(BuildingAreaLookup, FindsTheDraftsAndTheUsersAreas) {
  auto store = std::make_shared<FixedStore>();
  store->stored = {area("a1", "Old town")};
  // The draft has an id of its own, but the lookup must answer with kDraftsAreaId.
  store->draft = area("whatever", "");
  // The fill is scoped to this test, as the next one needs the port without a store. The lambda
  // holds its own share of the store.
  const testing::ScopedPortFill fill(common::terrainBuildingAreasPort,
                                     [&](auto& port) { port.buildingAreaStore = [store] { return store; }; });
  const auto drafts = findBuildingArea(kDraftsAreaId);
  ASSERT_TRUE(drafts);
  EXPECT_EQ(drafts->area.id, kDraftsAreaId);
  EXPECT_TRUE(drafts->local);
  const auto own = findBuildingArea("a1");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->area.name, "Old town");
  EXPECT_TRUE(findBuilding(own->area, "b1"));
  EXPECT_FALSE(findBuilding(own->area, "b2"));
  EXPECT_FALSE(findBuildingArea("gone"));
}

TEST(BuildingAreaLookup, WithoutAStoreTheDraftsAreaIsEmpty) {
  // The drafts area exists even without a store, just with no outlines, while any other id finds
  // nothing.
  const auto drafts = findBuildingArea(kDraftsAreaId);
  ASSERT_TRUE(drafts);
  EXPECT_TRUE(drafts->area.outlines.empty());
  EXPECT_FALSE(findBuildingArea("a1"));
}

TEST(BuildingAreaStatus, TheFirstMatchingRuleNamesTheLine) {
  struct Case {
    const char* id;
    bool local;
    BuildingAreaStatus status;
    bool dirty;
    bool reviewPending;
    std::string key;
    BuildingAreaStatusTone tone;
  };
  // The order shows in the overlaps. "r2" is dirty but not local, so it reads as another user's
  // pending area; "drafts" is dirty too, yet stays a draft; "a1" is both dirty and under review,
  // and unsent wins; "a4" is approved, but the pending review comes first.
  const std::vector<Case> cases = {
      {"r1", false, BuildingAreaStatus::approved, false, false, "ba_status_shared_other", BuildingAreaStatusTone::dim},
      {"r2", false, BuildingAreaStatus::pending, true, false, "ba_status_pending_other",
       BuildingAreaStatusTone::caution},
      {"drafts", true, BuildingAreaStatus::draft, true, false, "be_status_draft", BuildingAreaStatusTone::caution},
      {"a1", true, BuildingAreaStatus::approved, true, true, "ba_status_unsent", BuildingAreaStatusTone::caution},
      {"a2", true, BuildingAreaStatus::approved, false, false, "ba_status_approved", BuildingAreaStatusTone::good},
      {"a3", true, BuildingAreaStatus::pending, false, false, "ba_status_pending", BuildingAreaStatusTone::dim},
      {"a4", true, BuildingAreaStatus::approved, false, true, "ba_status_review", BuildingAreaStatusTone::caution},
  };
  for (const Case& c : cases) {
    FoundBuildingArea found{area(c.id, "Area"), c.local};
    found.area.status = c.status;
    found.area.dirty = c.dirty;
    found.area.reviewPending = c.reviewPending;
    const BuildingAreaStatusLine line = buildingAreaStatus(found);
    EXPECT_EQ(line.key, c.key) << c.id;
    EXPECT_EQ(line.tone, c.tone) << c.id;
  }
}

TEST(BuildingAreaStatus, EstimatedHeightsAskForACheck) {
  // Level counts, fallbacks and model estimates ask for a check; a height from the user or from an
  // OSM height tag doesn't.
  EXPECT_TRUE(buildingHeightNeedsCheck(BuildingHeightSource::osmLevels));
  EXPECT_TRUE(buildingHeightNeedsCheck(BuildingHeightSource::fallback));
  EXPECT_TRUE(buildingHeightNeedsCheck(BuildingHeightSource::mlEstimate));
  EXPECT_FALSE(buildingHeightNeedsCheck(BuildingHeightSource::user));
  EXPECT_FALSE(buildingHeightNeedsCheck(BuildingHeightSource::osmHeight));
  EXPECT_STREQ(buildingHeightSourceLabelKey(BuildingHeightSource::landmarkList), "be_src_landmark");
}

}  // namespace
}  // namespace orvane::map
