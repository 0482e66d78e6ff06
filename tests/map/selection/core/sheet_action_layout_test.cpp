/*
 * Exercises the rules that turn a stored, user-arranged action layout into the keys a sheet shows,
 * and back again. Applying a layout combines stored order and hidden keys with the defaults on
 * offer; merging writes an edited order back without losing keys the sheet did not offer. The JSON
 * tests cover the stored form, and the last two cover the row geometry used for sizing, hit
 * testing and dragging.
 */
#include "map/selection/core/sheet_action_layout.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

using Keys = std::vector<std::string>;

TEST(SheetActionLayoutTest, AppliedLayoutPlacesNewActionsAfterTheirNearestShownPredecessor) {
  struct Case {
    const char* name;
    SheetActionLayout layout;
    Keys defaults;
    Keys expected;
  };
  // In the first case "rename" is new. Its nearest default predecessor, "delete", is hidden, so
  // the search goes on to "share" and "rename" lands right after it, ahead of "open".
  const Case cases[] = {
      {"new key after nearest shown default", {{"share", "open"}, {"delete"}}, {"open", "share", "delete", "rename"},
       {"share", "rename", "open"}},
      {"new first key goes first", {{"share"}, {}}, {"open", "share"}, {"open", "share"}},
      {"stored key no longer offered is not shown", {{"gone", "share", "open"}, {}}, {"open", "share"},
       {"share", "open"}},
      {"hidden key stays hidden", {{"open"}, {"share"}}, {"open", "share"}, {"open"}},
      {"empty layout keeps the defaults", {{}, {}}, {"a", "b", "c"}, {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(applyLayout(c.layout, c.defaults), c.expected) << c.name;
}

TEST(SheetActionLayoutTest, MergeKeepsActionsOfOtherContextsInTheirStoredPlace) {
  // "track" is offered by another sheet of the same layout id.
  const SheetActionLayout current{{"open", "track", "share", "delete"}, {"foreign"}};
  // The second argument is what this sheet offers and the third what it shows after the edit.
  // "delete" is offered but no longer shown, so it moves to hidden, while "track" keeps following
  // "open". "foreign" is not offered either and stays hidden.
  const SheetActionLayout merged = mergeLayout(current, {"open", "share", "delete"}, {"share", "open"});
  EXPECT_EQ(merged.order, (Keys{"share", "open", "track"}));
  EXPECT_EQ(merged.hidden, (std::set<std::string>{"delete", "foreign"}));
  // What was stored is what the bar then shows.
  EXPECT_EQ(applyLayout(merged, {"open", "share", "delete"}), (Keys{"share", "open"}));
}

TEST(SheetActionLayoutTest, MergeWithAForeignKeyFirstKeepsItFirst) {
  const SheetActionLayout merged = mergeLayout({{"foreign", "open", "share"}, {}}, {"open", "share"}, {"share"});
  EXPECT_EQ(merged.order, (Keys{"foreign", "share"}));
  EXPECT_EQ(merged.hidden, (std::set<std::string>{"open"}));
}

TEST(SheetActionLayoutTest, RepeatedKeysAreNumbered) {
  // The first occurrence keeps its plain key and repeats count from 1, so a stored key still
  // matches the first button.
  EXPECT_EQ(uniqueActionKeys({"open", "share", "open", "open"}), (Keys{"open", "share", "open#1", "open#2"}));
}

TEST(SheetActionLayoutTest, JsonSkipsItemsThatAreNotText) {
  const nlohmann::json stored = nlohmann::json::parse(R"({"order": ["a", 3, "b"], "hidden": [null, "c"]})");
  const SheetActionLayout layout = sheetActionLayoutFromJson(stored);
  EXPECT_EQ(layout.order, (Keys{"a", "b"}));
  EXPECT_EQ(layout.hidden, (std::set<std::string>{"c"}));
  EXPECT_EQ(sheetActionLayoutFromJson(sheetActionLayoutToJson(layout)), layout);
  // A list of the wrong type is treated as missing, which leaves the default layout.
  EXPECT_EQ(sheetActionLayoutFromJson(nlohmann::json::parse(R"({"order": "a"})")), SheetActionLayout{});
}

TEST(SheetActionLayoutTest, ButtonWidths) {
  // Four share the width with three gaps; five scroll with four and a quarter in view.
  EXPECT_DOUBLE_EQ(sheetActionButtonWidth(4, 430, 60), 100);
  // The gap is 10: (430 - 30) / 4 = 100 above, and (465 - 40) / 4.25 = 100 here.
  EXPECT_DOUBLE_EQ(sheetActionButtonWidth(5, 465, 60), 100);
  EXPECT_DOUBLE_EQ(sheetActionButtonWidth(1, 300, 60), 300);
  EXPECT_DOUBLE_EQ(sheetActionButtonWidth(4, 100, 60), 60) << "never narrower than high";
  // With no known width the button falls back to its height.
  EXPECT_DOUBLE_EQ(sheetActionButtonWidth(4, std::nullopt, 60), 60);
}

TEST(SheetActionLayoutTest, HitsAndDropIndices) {
  // Slots repeat every 110, a 100 button plus a 10 gap. 150 lies 40 into button 1, hence the
  // fraction 0.4.
  EXPECT_EQ(sheetActionHitAt(150, 0, 100, 3), (SheetActionHit{1, 0.4}));
  EXPECT_EQ(sheetActionHitAt(105, 0, 100, 3), std::nullopt) << "the gap after a button";
  EXPECT_EQ(sheetActionHitAt(340, 0, 100, 3), std::nullopt) << "past the last button";
  EXPECT_EQ(sheetActionHitAt(50, 110, 100, 3), (SheetActionHit{1, 0.5})) << "scrolled";
  // The third argument is the grabbed fraction of the button. The dragged left edge is 250 - 0.5 *
  // 100 = 200, and 200 / 110 = 1.8 rounds to slot 2. Positions beyond the row clamp to the first
  // or last slot.
  EXPECT_EQ(sheetActionDropIndex(250, 0, 0.5, 100, 3), 2);
  EXPECT_EQ(sheetActionDropIndex(-500, 0, 0.5, 100, 3), 0);
  EXPECT_EQ(sheetActionDropIndex(5000, 0, 0.5, 100, 3), 2);
  EXPECT_EQ(sheetActionDropIndex(100, 0, 0.0, 100, 3), 1) << "100 of a 110 pitch rounds to the second slot";
  EXPECT_EQ(moveKey({"a", "b", "c"}, "a", 2), (Keys{"b", "c", "a"}));
  EXPECT_EQ(moveKey({"a", "b", "c"}, "x", 0), (Keys{"a", "b", "c"}));
}

}  // namespace
}  // namespace orvane::map
