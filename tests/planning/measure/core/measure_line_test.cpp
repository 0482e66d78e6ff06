/*
 * Checks the set of lines drawn over a photo: adding, editing, selecting and deleting them,
 * building their overlays, and storing them as JSON. Adding a line gives it the next number,
 * derives its id from that number and selects it, so later steps in these tests can address lines
 * as "line_1", "line_2" and so on. The selection is shared state that moving, deleting and loading
 * also change, which makes the order of calls matter.
 */
#include "planning/measure/core/measure_line.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(MeasureLineSet, AddedLinesAreStaggeredAndNumbered) {
  MeasureLineSet set;
  // The start shifts right by 0.08 per line and wraps after four, so the fifth line is back at
  // 0.30.
  const double xs[] = {0.30, 0.38, 0.46, 0.54, 0.30};
  for (int i = 0; i < 5; ++i) {
    const auto line = addMeasureLine(set);
    EXPECT_EQ(line.number, i + 1);
    EXPECT_EQ(line.id, "line_" + std::to_string(i + 1));
    EXPECT_NEAR(line.start.x, xs[i], 1e-12);
    EXPECT_EQ(line.start.y, 0.15);
    EXPECT_EQ(line.end.y, 0.85);
    EXPECT_EQ(line.colour, 0xFF00E5FFu);
    EXPECT_EQ(set.selectedId, line.id);
  }
  EXPECT_EQ(set.nextNumber, 6);
  // Reference lines get their own default colour, and a start passed in replaces the staggered
  // one, which would have been x = 0.38 for this sixth line.
  EXPECT_EQ(addMeasureLine(set, MeasureLineRole::reference, ImageFraction{0.1, 0.2}).colour, 0xFFFFC400u);
  EXPECT_EQ(set.lines.back().start, (ImageFraction{0.1, 0.2}));
}

TEST(MeasureLineSet, EditsAndSelection) {
  MeasureLineSet set;
  addMeasureLine(set, MeasureLineRole::reference);
  addMeasureLine(set);
  addMeasureLine(set, MeasureLineRole::width);
  // Moving an end also selects its line: the selection was on line_3, the last one added.
  EXPECT_TRUE(set.moveEnd("line_2", MeasureSegmentEnd::end, {0.5, 0.5}));
  EXPECT_EQ(set.selectedId, "line_2");
  EXPECT_EQ(set.lines[1].end, (ImageFraction{0.5, 0.5}));
  // An unknown id is refused and must leave the selection alone, or the recolouring below would
  // hit the wrong line.
  EXPECT_FALSE(set.moveEnd("line_9", MeasureSegmentEnd::start, {0, 0}));
  EXPECT_EQ(set.selectedId, "line_2");
  set.recolourSelected(0xFF112233);
  EXPECT_EQ(set.lines[1].colour, 0xFF112233u);
  EXPECT_TRUE(set.hasWidthLine());

  // With line_2 gone, the selection passes to line_3 and not to the reference line_1.
  set.deleteSelected();
  EXPECT_EQ(set.selectedId, "line_3");
  // Removes lines of other roles than reference, so the width line goes too although it is
  // selected.
  set.removeMeasuredLines();
  ASSERT_EQ(set.lines.size(), 1u);
  EXPECT_EQ(set.lines[0].role, MeasureLineRole::reference);
  EXPECT_FALSE(set.hasWidthLine());
  set.select("line_1");
  set.deleteSelected();
  EXPECT_FALSE(set.selectedId);
}

TEST(MeasureLineSet, PrimaryLine) {
  MeasureLineSet set;
  EXPECT_EQ(primaryMeasureLine(set), nullptr);
  addMeasureLine(set, MeasureLineRole::reference);
  EXPECT_EQ(primaryMeasureLine(set), nullptr);
  addMeasureLine(set);
  addMeasureLine(set);
  // Adding left line_3 selected. Selecting the reference line instead forces the fallback to the
  // first line that is not a reference, line_2.
  set.select("line_1");
  ASSERT_NE(primaryMeasureLine(set), nullptr);
  EXPECT_EQ(primaryMeasureLine(set)->id, "line_2");
  set.select("line_3");
  EXPECT_EQ(primaryMeasureLine(set)->id, "line_3");
}

TEST(MeasureLineSet, OverlaysSkipHiddenAndMarkWidths) {
  MeasureLineSet set;
  addMeasureLine(set);
  addMeasureLine(set, MeasureLineRole::width);
  addMeasureLine(set);
  set.lines[2].hidden = true;
  set.select("line_1");
  // The callback supplies the plain label, and the overlay puts "≈ " in front for a width line.
  // The hidden third line yields no entry, so overlay indexes need not match line indexes.
  const auto overlays = lineOverlays(set, [](const MeasureLine& l) { return "L" + std::to_string(l.number); });
  ASSERT_EQ(overlays.size(), 2u);
  EXPECT_EQ(overlays[0].label, "L1");
  EXPECT_TRUE(overlays[0].selected);
  EXPECT_EQ(overlays[1].label, "≈ L2");
  EXPECT_FALSE(overlays[1].selected);
}

TEST(MeasureLineJson, WrittenInOrder) {
  MeasureLineSet set;
  addMeasureLine(set, MeasureLineRole::height, ImageFraction{0.25, 0.5}, ImageFraction{0.25, 0.75});
  // The colour is stored as a decimal number: 4278248959 is 0xFF00E5FF. A visible line has no
  // "hidden" key.
  EXPECT_EQ(linesToJson(set).dump(),
            R"([{"id":"line_1","n":1,"role":"height","sx":0.25,"sy":0.5,"ex":0.25,"ey":0.75,"c":4278248959}])");
  set.lines[0].hidden = true;
  // The closing brace in the searched text pins "hidden" as the last key.
  EXPECT_EQ(lineToJson(set.lines[0]).dump().find(R"("hidden":true})") != std::string::npos, true);
}

TEST(MeasureLineJson, ReadsWhatItCan) {
  const struct {
    const char* json;
    bool loads;
    const char* id;
    int number;
    MeasureLineRole role;
    std::uint32_t colour;
    bool hidden;
  } cases[] = {
      {R"({"id":"a","n":3,"role":"reference","sx":0,"sy":0,"ex":1,"ey":1,"c":4278190335})", true, "a", 3,
       MeasureLineRole::reference, 0xFF0000FF, false},
      {R"({"role":"width","sx":0,"sy":0,"ex":1,"ey":1})", true, "line_1", 1, MeasureLineRole::width, 0xFF00E5FF,
       false},
      {R"({"n":4,"role":"odd","sx":0,"sy":0,"ex":1,"ey":1})", true, "line_4", 4, MeasureLineRole::free, 0xFF00E5FF,
       false},
      {R"({"n":2.6,"sx":0,"sy":0,"ex":1,"ey":1,"c":4278190335.9,"hidden":true})", true, "line_2.6", 3,
       MeasureLineRole::free, 0xFF0000FF, true},
      {R"({"n":"x","role":"reference","sx":1,"sy":0,"ex":1,"ey":1,"c":"red"})", true, "line_\"x\"", 1,
       MeasureLineRole::reference, 0xFFFFC400, false},
      {R"({"sx":0,"sy":0,"ex":1})", false, "", 0, MeasureLineRole::free, 0, false},
      {R"({"sx":0,"sy":"0","ex":1,"ey":1})", false, "", 0, MeasureLineRole::free, 0, false},
      {R"([1,2])", false, "", 0, MeasureLineRole::free, 0, false},
  };
  // Missing or odd fields fall back, but the four coordinates must be numbers. A missing id is
  // built from the raw "n", so 2.6 gives "line_2.6" while the number rounds to 3, and the string
  // "x" keeps its quotes in the id and gives number 1. A fractional colour is cut off, and an
  // unusable one becomes the default of the line's role.
  for (const auto& c : cases) {
    const auto line = lineFromJson(nlohmann::json::parse(c.json));
    ASSERT_EQ(line.has_value(), c.loads) << c.json;
    if (!line) continue;
    EXPECT_EQ(line->id, c.id) << c.json;
    EXPECT_EQ(line->number, c.number) << c.json;
    EXPECT_EQ(line->role, c.role) << c.json;
    EXPECT_EQ(line->colour, c.colour) << c.json;
    EXPECT_EQ(line->hidden, c.hidden) << c.json;
  }
}

TEST(MeasureLineJson, SetRoundTripAndNextNumber) {
  MeasureLineSet set;
  // line_5 lacks "ey" and is dropped along with the string. The next number is one past 7, so a
  // new line can't repeat a loaded number, and the last loaded line becomes selected.
  linesFromJson(set, nlohmann::json::parse(R"([
    {"id":"line_2","n":2,"sx":0,"sy":0,"ex":1,"ey":1},
    {"id":"line_5","n":5,"sx":0,"sy":0,"ex":1},
    "junk",
    {"id":"line_7","n":7,"sx":0,"sy":0,"ex":1,"ey":1}])"));
  ASSERT_EQ(set.lines.size(), 2u);
  EXPECT_EQ(set.nextNumber, 8);
  EXPECT_EQ(set.selectedId, "line_7");

  MeasureLineSet again;
  linesFromJson(again, nlohmann::json::parse(linesToJson(set).dump()));
  EXPECT_EQ(linesToJson(again), linesToJson(set));

  // Loading replaces the former content: an empty array also resets the numbering and clears the
  // selection.
  linesFromJson(again, nlohmann::json::array());
  EXPECT_TRUE(again.lines.empty());
  EXPECT_EQ(again.nextNumber, 1);
  EXPECT_FALSE(again.selectedId);
}

}  // namespace
}  // namespace orvane::planning
