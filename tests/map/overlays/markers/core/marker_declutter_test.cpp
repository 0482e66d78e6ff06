/*
 * Checks which markers stay visible when many crowd the map. useDeclutterGrid chooses by marker
 * count, view size and zoom between two rules: one keeps markers a minimum distance apart, the
 * other keeps one marker per cell. Under both, priority decides who stays, and selected markers
 * are kept ahead of it. declutterMarkers takes shared and local markers with a selected id for
 * each kind, local first, and answers in separate sets for the two kinds.
 */
#include "map/overlays/markers/core/marker_declutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::map {
namespace {

// Ids start at 100 so that they all have three digits and their text order matches their number
// order; "um_10" would sort before "um_9".
std::vector<DeclutterLocalMarker> pile(int n, double latitude = 45.0, double longitude = 10.0) {
  std::vector<DeclutterLocalMarker> markers;
  for (int i = 0; i < n; ++i) markers.push_back({"um_" + std::to_string(100 + i), latitude, longitude, {}});
  return markers;
}

// n markers spread 0.1 degree apart (far more than a cell at zoom 10).
std::vector<DeclutterLocalMarker> spread(int n) {
  std::vector<DeclutterLocalMarker> markers;
  for (int i = 0; i < n; ++i) {
    // Fills rows of 30; the integer division picks the row. Marker 31 lands at 40.1, 5.1. A step
    // of 0.1 degree of longitude is about 72.8 px at zoom 10, more than the 64 px cell.
    markers.push_back({"um_" + std::to_string(i), 40.0 + (i / 30) * 0.1, 5.0 + (i % 30) * 0.1, {}});
  }
  return markers;
}

TEST(MarkerDeclutterTest, CellSizesAndTheRuleChoiceFollowTheirBoundaries) {
  struct Cell {
    double zoom;
    double pixels;
  };
  // Each boundary zoom already belongs to the smaller cell: 5.49 gives 112 and 5.5 gives 96.
  for (const Cell& c : std::vector<Cell>{{0, 112}, {5.49, 112}, {5.5, 96}, {6.99, 96}, {7, 80}, {8.49, 80}, {8.5, 64}, {20, 64}}) {
    EXPECT_EQ(declutterCellSize(c.zoom), c.pixels) << c.zoom;
  }
  // 800 x 600 at zoom 10 (cell 64): capacity round(0.45 x 12.5 x 9.375) = 53.
  EXPECT_FALSE(useDeclutterGrid(53, 800, 600, 10));
  // The grid starts above the capacity, not at it.
  EXPECT_TRUE(useDeclutterGrid(54, 800, 600, 10));
  EXPECT_FALSE(useDeclutterGrid(23, 1, 1, 10)) << "fewer than 24 always use the distance rule";
  // A 1 x 1 view works out to a capacity near 0, which is raised to 24; so 24 markers still fit
  // and 25 do not.
  EXPECT_FALSE(useDeclutterGrid(24, 1, 1, 10)) << "the capacity is at least 24";
  EXPECT_TRUE(useDeclutterGrid(25, 1, 1, 10));
  // This view has room for over a million markers by the formula, so the fixed limit of 700 is
  // what decides here.
  EXPECT_FALSE(useDeclutterGrid(700, 100000, 100000, 10));
  EXPECT_TRUE(useDeclutterGrid(701, 100000, 100000, 10)) << "701 use the grid whatever the view";
}

TEST(MarkerDeclutterTest, TwentyThreeMarkersOnOneSpotKeepOnlyTheFirstInOrder) {
  const auto markers = pile(23);
  // With 23 markers the distance rule runs, which is why the grid set stays empty.
  const DeclutterResult plain = declutterMarkers({}, markers, std::nullopt, std::nullopt, 800, 600, 10);
  EXPECT_EQ(plain.visibleLocal, (std::set<std::string>{"um_100"})) << "equal priority: the smallest id";
  EXPECT_TRUE(plain.gridLocal.empty());
  const DeclutterResult chosen = declutterMarkers({}, markers, "um_110", std::nullopt, 800, 600, 10);
  EXPECT_EQ(chosen.visibleLocal, (std::set<std::string>{"um_110"})) << "the selected one";
}

TEST(MarkerDeclutterTest, TheDistanceRuleKeepsMarkersTwentyEightPixelsApart) {
  // At zoom 10 a degree of longitude is 262144 / 360 = 728.2 pixels.
  const double pixel = 360.0 / (256.0 * 1024.0);
  // By the tie order checked further down, the smaller longitude goes first: c, then a, then b. So
  // a stays at 28.5 px from c, and b falls at 28 px from a.
  std::vector<DeclutterLocalMarker> markers{{"a", 0, 0, {}}, {"b", 0, 28 * pixel, {}}, {"c", 0, -28.5 * pixel, {}}};
  const DeclutterResult result = declutterMarkers({}, markers, std::nullopt, std::nullopt, 800, 600, 10);
  EXPECT_EQ(result.visibleLocal, (std::set<std::string>{"a", "c"})) << "28 px rejects, 28.5 px stays";
}

TEST(MarkerDeclutterTest, PriorityOrdersRatingsThenSizeThenLocalFirst) {
  std::vector<DeclutterSharedMarker> shared{
      {"low", 45, 10, {1, 0, 0, 0, 0, 0}, std::nullopt, std::nullopt, false},
      {"high", 45, 10, {1, 2, 0, 0, 0, 0}, std::nullopt, std::nullopt, false},
  };
  // Puts every marker on one spot through the rule and merges both result sets, so the single id
  // left is the one with the highest priority.
  auto best = [](const std::vector<DeclutterSharedMarker>& s, const std::vector<DeclutterLocalMarker>& l) {
    const DeclutterResult r = declutterMarkers(s, l, std::nullopt, std::nullopt, 800, 600, 10);
    std::set<std::string> all = r.visibleShared;
    all.insert(r.visibleLocal.begin(), r.visibleLocal.end());
    return all;
  };
  EXPECT_EQ(best(shared, {}), (std::set<std::string>{"high"})) << "the second rating decides";
  // A size comes before none; a larger one before a smaller; a width or a model gives size 0.
  shared = {{"none", 45, 10, {}, std::nullopt, std::nullopt, false}, {"model", 45, 10, {}, std::nullopt, std::nullopt, true}};
  EXPECT_EQ(best(shared, {}), (std::set<std::string>{"model"}));
  shared = {{"small", 45, 10, {}, 5.0, std::nullopt, false}, {"tall", 45, 10, {}, 30.0, std::nullopt, false}};
  EXPECT_EQ(best(shared, {}), (std::set<std::string>{"tall"}));
  // Equal priority: the user's marker before the shared one.
  EXPECT_EQ(best({{"s", 45, 10, {}, std::nullopt, std::nullopt, false}}, {{"um_x", 45, 10, {}}}),
            (std::set<std::string>{"um_x"}));
  // Rating 3 beats 2 although the local marker has a size of 100 and would win a tie.
  EXPECT_EQ(best({{"s", 45, 10, {3}, std::nullopt, std::nullopt, false}}, {{"um_x", 45, 10, {{2}, 100.0}}}),
            (std::set<std::string>{"s"})) << "ratings before size and source";

  // Latitude 1 and longitude 2, with equal ratings and no size, so that just the last tie-breakers
  // are left to compare.
  DeclutterEntry a{DeclutterSource::parse, "a", 1, 2, false, {{}, std::nullopt}};
  DeclutterEntry b = a;
  b.id = "b";
  EXPECT_LT(compareMarkerPriority(a, b), 0) << "then id";
  // Longitude 1 is below a's 2, so b now goes first despite its larger id.
  b.longitude = 1;
  EXPECT_GT(compareMarkerPriority(a, b), 0) << "longitude before id";
  // Latitude 2 is above a's 1 and puts b behind again.
  b.latitude = 2;
  EXPECT_LT(compareMarkerPriority(a, b), 0) << "latitude before longitude";
}

TEST(MarkerDeclutterTest, TheGridRuleKeepsOneMarkerPerCellAndNeverGridsASelectedOne) {
  // 701 markers: 700 spread out plus one on top of another.
  auto markers = spread(700);
  // Lies exactly on um_5 and lifts the total to 701, past the limit that forces the grid whatever
  // the view.
  markers.push_back({"um_extra", markers[5].latitude, markers[5].longitude, {}});
  const DeclutterResult result = declutterMarkers({}, markers, "um_extra", std::nullopt, 100, 100, 10);
  EXPECT_EQ(result.visibleLocal.size(), 700u) << "um_5 shares its cell with the selected one";
  EXPECT_TRUE(result.visibleLocal.contains("um_extra"));
  EXPECT_FALSE(result.visibleLocal.contains("um_5"));
  EXPECT_FALSE(result.gridLocal.contains("um_extra"));
  // The grid set holds the visible markers that won a cell: 700 visible less the selected one.
  EXPECT_EQ(result.gridLocal.size(), 699u);

  // Multi-selected markers all stay, even on one spot.
  const auto crowd = pile(30);
  const DeclutterResult multi =
      declutterMarkers({}, crowd, std::nullopt, std::nullopt, 800, 600, 10, {"um_101", "um_120"});
  EXPECT_TRUE(multi.visibleLocal.contains("um_101"));
  EXPECT_TRUE(multi.visibleLocal.contains("um_120"));
  // Shared markers go to the shared sets.
  const DeclutterResult both = declutterMarkers({{"s1", 10, 10, {}, std::nullopt, std::nullopt, false}}, spread(701),
                                                std::nullopt, "s1", 100, 100, 10);
  EXPECT_EQ(both.visibleShared, (std::set<std::string>{"s1"}));
  EXPECT_TRUE(both.gridShared.empty()) << "selected";
}

}  // namespace
}  // namespace orvane::map
