/*
 * Checks how the catalogue tree is flattened into the rows of the index. With an empty query the
 * caller's expanded ids decide which nodes are open; with a query the matches open their branches
 * themselves, and the collapsed ids can close a node again. Visibility applies in both modes, so a
 * hidden entry takes its whole subtree with it.
 */
#include "home/catalogue/feature_index_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "feature_catalog_fixture.h"

namespace orvane::home {
namespace {

using Rows = std::vector<std::pair<std::string, int>>;  // id, depth
using Set = std::set<std::string>;

class FeatureIndexRowsTest : public testing::FeatureCatalogFixture {
 protected:
  // Reduces each row to its id and depth, which is enough to check order and nesting. An empty
  // query means browsing.
  Rows rows(const Set& expanded, std::string_view query, const Set& collapsed = {}) const {
    Rows found;
    for (const FeatureIndexRow& row : buildFeatureIndexRowsIn(tree, expanded, context, query, collapsed)) {
      found.emplace_back(row.entry->id, row.depth);
    }
    return found;
  }
};

TEST_F(FeatureIndexRowsTest, BrowsingOpensOnlyTheExpandedNodesAndHidesInvisibleOnes) {
  EXPECT_EQ(rows({}, ""), (Rows{{"vr_settings", 0}, {"library", 0}, {"explore", 0}, {"settings", 0}}));
  // Naming a hidden node as expanded has no effect: neither it nor its child gets a row.
  EXPECT_EQ(rows({"library", "explore", "library.hidden_parent"}, ""),
            (Rows{{"vr_settings", 0},
                  {"library", 0},
                  {"library.tracks", 1},
                  {"library.undecided", 1},
                  {"explore", 0},
                  {"explore.vr", 1},
                  {"settings", 0}}))
      << "the staff tool, the hidden parent and AR stay out, with what lies below them";
  staff = true;
  // Rows 0 to 2 are vr_settings, library and library.tracks, so the staff tool comes at its place
  // in the catalogue and not at the end.
  EXPECT_EQ(rows({"library"}, "")[3], (std::pair<std::string, int>{"library.staff_tool", 1}));
}

TEST_F(FeatureIndexRowsTest, SearchingListsMatchingBranchesAndWholeSubtreesBelowALabelMatch) {
  struct Case {
    const char* query;
    Rows expected;
  };
  const std::vector<Case> cases{
      // Only a description below matches: just that branch.
      {"coordinate", {{"settings", 0}, {"settings.units", 1}}},
      // The section's own label matches: all of its visible children.
      {"settings",
       {{"vr_settings", 0},
        {"vr_settings.overlays.celestial", 1},
        {"vr_settings.overlays.celestial.sun_moon", 2},
        {"vr_settings.overlays.celestial.planet", 2},
        {"settings", 0},
        {"settings.units", 1},
        {"settings.language", 1}}},
      // A keyword, in any case.
      {"gpx", {{"library", 0}, {"library.tracks", 1}}},
      // An invisible entry's subtree is not searched.
      {"visible child", {}},
      {"camera image", {}},
  };
  // Nothing is expanded here, so the rows below the sections come from the search alone.
  for (const Case& c : cases) EXPECT_EQ(rows({}, c.query), c.expected) << c.query;
}

TEST_F(FeatureIndexRowsTest, ANodeClosedWhileSearchingKeepsItsRowWithoutItsChildren) {
  // The match lies below the closed node, which still keeps itself and its section listed; only
  // the rows beneath it go.
  EXPECT_EQ(rows({}, "planets", {"vr_settings.overlays.celestial"}),
            (Rows{{"vr_settings", 0}, {"vr_settings.overlays.celestial", 1}}));
}

TEST_F(FeatureIndexRowsTest, ExpandAllNamesEverySectionAndEveryNodeBelowThem) {
  // Leaves are left out, but hidden nodes are included even though staff is off. That does no
  // harm, since building the rows drops them anyway.
  EXPECT_EQ(expandableFeatureIds(tree), (Set{"vr_settings", "vr_settings.overlays.celestial", "library",
                                             "library.hidden_parent", "explore", "explore.ar", "settings"}));
  // Celestial and its two children; the entry itself is not counted.
  EXPECT_EQ(allDescendantFeatures(tree[0]).size(), 3u);
}

}  // namespace
}  // namespace orvane::home
