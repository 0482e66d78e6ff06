/*
 * Exercises the rules behind the callout of a selected item: its title and distance, the room it
 * may take, the scene point it belongs to, and the values used when the item becomes the scene or
 * a map target. The marker and peak builders supply two filled selections, and tests clear or
 * overwrite single fields to reach the fallbacks. A missing or non-finite position gives no point
 * and no target rather than a partial one.
 */
#include "viewfinder/page/core/selected_item_callout_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::viewfinder {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Both position pairs get the same values, so a test can change or clear one of them and see which
// one a rule reads.
ViewfinderSelection marker(std::optional<ModelSourceKind> source, std::optional<std::string> id) {
  ViewfinderSelection s;
  s.title = "Chapel";
  s.isMarker = true;
  s.source = source;
  s.itemId = std::move(id);
  s.latitude = s.displayLatitude = 46.1;
  s.longitude = s.displayLongitude = 7.2;
  s.eyeDistance = 850;
  return s;
}

// Only the display pair is set, so a rule that finds a position for this selection must have read
// that pair.
ViewfinderSelection peak() {
  ViewfinderSelection s;
  s.title = "Dent Blanche";
  s.isPeak = true;
  s.displayLatitude = 46.03;
  s.displayLongitude = 7.61;
  s.elevation = 4357;
  return s;
}

TEST(SelectedItemCalloutRules, TitleFallsBackToTheItemsPosition) {
  struct Case {
    std::string title;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::string expected;
  };
  // A title of spaces counts as empty and gives way to the position with five decimals. Without
  // two finite coordinates the title comes back unchanged, even if it is a single space.
  const Case cases[] = {
      {"Tower", 46.5, 7.25, "Tower"},
      {"  ", 46.5, 7.25, "46.50000, 7.25000"},
      {"", -33.867851, 151.207323, "-33.86785, 151.20732"},
      {"", 46.5, std::nullopt, ""},
      {" ", kInf, 7.0, " "},
  };
  for (const Case& c : cases) {
    ViewfinderSelection s;
    s.title = c.title;
    s.latitude = c.latitude;
    s.longitude = c.longitude;
    EXPECT_EQ(calloutTitle(s), c.expected);
  }
}

TEST(SelectedItemCalloutRules, DistanceShowsOnlyWhenFiniteAndNotNegative) {
  // NaN needs a check for finiteness: comparing it with zero is false, so a test for negative
  // values alone would let it through.
  const std::pair<double, std::optional<double>> cases[] = {{1234.5, 1234.5},
                                                            {0, 0},
                                                            {-0.5, std::nullopt},
                                                            {kInf, std::nullopt},
                                                            {std::numeric_limits<double>::quiet_NaN(), std::nullopt}};
  for (const auto& [distance, expected] : cases) {
    ViewfinderSelection s;
    s.eyeDistance = distance;
    EXPECT_EQ(calloutDistance(s), expected);
  }
}

TEST(SelectedItemCalloutRules, BoundsKeepClearOfEdgesAndPanelsAndNeverBelow60Px) {
  struct Case {
    const char* what;
    CalloutRoom room;
    // Edges, not a size. If less than 60 px is left, the left or top edge stays and the opposite
    // one moves out: between the two panels the right edge would be 230 - 8 = 222, only 14 px past
    // 208, so it becomes 268 and overlaps the right panel.
    BodyRect expected;
  };
  // Each side keeps at least 8 px from the page edge, and a larger inset replaces that margin
  // instead of adding to it. The plain page ends at 800 - 200 = 600, and the safe area row at 800
  // - 34 = 766 because 34 exceeds the inset of 20. Panels do add the margin: 300 + 8 = 308.
  const Case cases[] = {
      {"plain page", {.width = 1000, .height = 800, .topInset = 56, .bottomInset = 200}, {8, 56, 992, 600}},
      {"small insets", {.width = 1000, .height = 800, .topInset = 0, .bottomInset = 0}, {8, 8, 992, 792}},
      {"safe area", {.width = 1000, .height = 800, .bottomInset = 20, .safeAreaBottom = 34}, {8, 8, 992, 766}},
      {"side panels",
       {.width = 1000, .height = 800, .leftPanel = {0, 0, 300, 800}, .rightPanel = {700, 0, 1000, 800}},
       {308, 8, 692, 792}},
      {"left panel inside the margin", {.width = 1000, .height = 800, .leftPanel = {0, 0, -4, 800}}, {8, 8, 992, 792}},
      {"panels leave less than 60",
       {.width = 400, .height = 300, .leftPanel = {0, 0, 200, 300}, .rightPanel = {230, 0, 400, 300}},
       {208, 8, 268, 292}},
      {"bottom panel covers the page",
       {.width = 400, .height = 300, .topInset = 56, .bottomInset = 290},
       {8, 56, 392, 116}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BodyRect b = calloutBounds(c.room);
    EXPECT_DOUBLE_EQ(b.left, c.expected.left);
    EXPECT_DOUBLE_EQ(b.top, c.expected.top);
    EXPECT_DOUBLE_EQ(b.right, c.expected.right);
    EXPECT_DOUBLE_EQ(b.bottom, c.expected.bottom);
  }
}

TEST(SelectedItemCalloutRules, ScenePointPrefersTheDisplayPosition) {
  ViewfinderSelection s = marker(ModelSourceKind::local, "m1");
  s.displayLatitude = 46.3;
  // Each coordinate falls back on its own, so the point mixes the display latitude with the plain
  // longitude of 7.2.
  s.displayLongitude.reset();
  const std::optional<CalloutPoint> p = calloutScenePoint(s);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->latitude, 46.3);
  EXPECT_EQ(p->longitude, 7.2);
  s.longitude = kInf;
  EXPECT_FALSE(calloutScenePoint(s));
}

TEST(SelectedItemCalloutRules, MakingAPeakTheSceneSetsHeightZeroAndItsElevation) {
  const std::optional<SceneAtItemValues> atPeak = sceneAtItemValues(peak());
  ASSERT_TRUE(atPeak);
  EXPECT_EQ(atPeak->sceneHeight, 0.0);
  EXPECT_EQ(atPeak->groundElevation, 4357.0);
  EXPECT_EQ(atPeak->name, "Dent Blanche");
  EXPECT_EQ(atPeak->point.latitude, 46.03);

  ViewfinderSelection m = marker(ModelSourceKind::parse, "m1");
  m.title = "  Chapel \n";
  const std::optional<SceneAtItemValues> atMarker = sceneAtItemValues(m);
  ASSERT_TRUE(atMarker);
  // Both overrides are cleared for a marker.
  EXPECT_FALSE(atMarker->sceneHeight);
  EXPECT_FALSE(atMarker->groundElevation);
  EXPECT_EQ(atMarker->name, "Chapel");
  m.title = " ";
  // A blank title drops only the name. The values themselves must still be returned, as this line
  // dereferences them without a check.
  EXPECT_FALSE(sceneAtItemValues(m)->name);
  m.latitude = m.displayLatitude = std::nullopt;
  EXPECT_FALSE(sceneAtItemValues(m));
}

TEST(SelectedItemCalloutRules, MapTargetNeedsTheItemsSourceIdAndPosition) {
  struct Case {
    const char* what;
    ViewfinderSelection selection;
    std::optional<MapTarget::Kind> kind;
  };
  ViewfinderSelection unplaced = marker(ModelSourceKind::local, "m1");
  unplaced.longitude.reset();
  ViewfinderSelection hiddenPeak = peak();
  hiddenPeak.displayLongitude = kInf;
  // A marker needs a source, an id and a position, and its source picks the kind. A peak has
  // neither source nor id and needs only a finite position.
  const Case cases[] = {
      {"own marker", marker(ModelSourceKind::local, "m1"), MapTarget::Kind::localMarker},
      {"online marker", marker(ModelSourceKind::parse, "p1"), MapTarget::Kind::onlineMarker},
      {"no source", marker(std::nullopt, "m1"), std::nullopt},
      {"no id", marker(ModelSourceKind::local, std::nullopt), std::nullopt},
      {"no position", unplaced, std::nullopt},
      {"peak", peak(), MapTarget::Kind::location},
      {"peak without finite position", hiddenPeak, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<MapTarget> target = mapTargetOf(c.selection);
    // Wrapping the kind in an optional gives both branches one type and lets a missing target
    // compare equal to nullopt.
    EXPECT_EQ(target ? std::optional(target->kind) : std::nullopt, c.kind);
  }
  const MapTarget online = *mapTargetOf(marker(ModelSourceKind::parse, "p1"));
  EXPECT_EQ(online.itemId, "p1");
  EXPECT_EQ(online.point.latitude, 46.1);
  ViewfinderSelection untitled = peak();
  untitled.title.clear();
  EXPECT_FALSE(mapTargetOf(untitled)->name);
  EXPECT_EQ(mapTargetOf(peak())->name, "Dent Blanche");
}

}  // namespace
}  // namespace orvane::viewfinder
