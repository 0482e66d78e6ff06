/*
 * Checks the arithmetic that lays out one night as a horizontal timeline. Instants in milliseconds
 * become fractions, 0 at the night's start and 1 at its end, and labels carry such fractions until
 * packLaneLabels turns them into widths, x positions and rows. crossingLaneGeometry then takes row
 * counts and a row height and gives the vertical offsets. The measure function gives every
 * character the same width, so each expected position can be worked out by hand.
 */
#include "planning/deep_sky/core/night_timeline_layout.h"

#include <gtest/gtest.h>

#include "planning/deep_sky/core/deep_sky_names.h"

namespace orvane::planning {
namespace {

// Every character 6 units wide.
double measure(const std::string& text) { return 6.0 * static_cast<double>(text.size()); }

// Equal start and end fractions centre the label on one point of the lane. Row, x and width are
// left for packLaneLabels to fill in.
LaneLabel labelAt(std::string text, double fraction) {
  LaneLabel label;
  label.text = std::move(text);
  label.startFraction = fraction;
  label.endFraction = fraction;
  return label;
}

TEST(NightTimelineLayout, LabelIsTheDesignationOnlyForAFirstAliasOverTwentyNineCharacters) {
  common::DeepSkyObject object;
  object.id = "NGC7000";
  object.type = "HII";
  object.aliases = {std::string(29, 'a')};
  EXPECT_EQ(nightTimelineLabel(std::nullopt, object), deepSkyDisplayTitle(std::nullopt, object));
  // Without this the check above would prove little, since title and designation could be the same
  // text.
  EXPECT_NE(nightTimelineLabel(std::nullopt, object), deepSkyDesignation(object));
  object.aliases = {std::string(30, 'a')};
  EXPECT_EQ(nightTimelineLabel(std::nullopt, object), deepSkyDesignation(object));
  // Characters, not bytes: 29 two-byte letters still make a title.
  std::string greek;
  // Each α takes two bytes in UTF-8, so the alias is 58 bytes long but still 29 characters.
  for (int i = 0; i < 29; ++i) greek += "α";
  object.aliases = {greek};
  EXPECT_EQ(nightTimelineLabel(std::nullopt, object), deepSkyDisplayTitle(std::nullopt, object));
}

TEST(NightTimelineLayout, FractionsOfTheNightKeepItsEndsAndDropWhatLiesOutside) {
  EXPECT_EQ(nightFractionOf(1000, 2000, 1000), 0.0);
  EXPECT_EQ(nightFractionOf(1000, 2000, 2000), 1.0);
  EXPECT_EQ(nightFractionOf(1000, 2000, 1250), 0.25);
  EXPECT_EQ(nightFractionOf(1000, 2000, 999), std::nullopt);
  EXPECT_EQ(nightFractionOf(1000, 2000, 2001), std::nullopt);
  EXPECT_EQ(nightFractionOf(1000, 1000, 1000), std::nullopt);  // a night under 1 ms
  EXPECT_EQ(nightFractionOf(1000, 1001, 1001), 1.0);
  EXPECT_EQ(clampedNightFraction(1000, 2000, 500), 0.0);
  EXPECT_EQ(clampedNightFraction(1000, 2000, 2500), 1.0);
  // A night of zero length has no usable ratio: the clamped form answers 0 where nightFractionOf
  // gives nothing.
  EXPECT_EQ(clampedNightFraction(1000, 1000, 1000), 0.0);
  EXPECT_EQ(nightInstantAt(1000, 2000, 0.3333), 1333);
}

TEST(NightTimelineLayout, LabelColumnAndMoonOpacityStayInTheirRanges) {
  // 80 gives 102, which is 22 more; 30 and 200 land on the limits 82 and 132 instead of 52 and
  // 222.
  EXPECT_EQ(nightTimelineLabelWidth(30), 82);
  EXPECT_EQ(nightTimelineLabelWidth(80), 102);
  EXPECT_EQ(nightTimelineLabelWidth(200), 132);
  EXPECT_DOUBLE_EQ(moonSpanOpacity(-0.5), 0.32);
  EXPECT_DOUBLE_EQ(moonSpanOpacity(0.5), 0.66);
  EXPECT_DOUBLE_EQ(moonSpanOpacity(1.5), 1.0);
}

TEST(NightTimelineLayout, MoonMarksOnlyWhereTheMoonRisesOrSetsInsideTheNight) {
  const MoonLaneMarks edges = moonLaneMarks({{0, 0.3}, {0.8, 1}});
  // The first span already starts at 0, so there is no start mark, and the later rise at 0.8 does
  // not replace it. moonRiseSetFractions below does list that rise.
  EXPECT_EQ(edges.startFraction, std::nullopt);
  EXPECT_EQ(edges.endFraction, 0.3);  // the last span that ends before 1
  const MoonLaneMarks inside = moonLaneMarks({{0.2, 0.4}, {0.6, 0.9}});
  EXPECT_EQ(inside.startFraction, 0.2);
  EXPECT_EQ(inside.endFraction, 0.9);
  const MoonLaneMarks allNight = moonLaneMarks({{0, 1}});
  EXPECT_EQ(allNight.startFraction, std::nullopt);
  EXPECT_EQ(allNight.endFraction, std::nullopt);
  EXPECT_EQ(moonLaneMarks({}).startFraction, std::nullopt);
  EXPECT_EQ(moonRiseSetFractions({{0, 0.3}, {0.8, 1}}), (std::vector<double>{0.3, 0.8}));
}

TEST(NightTimelineLayout, PackingCentresLabelsAndOpensRowsGreedily) {
  // Two crossing labels centred 5 units apart go to different rows.
  std::vector<LaneLabel> close = {labelAt("21:00", 0.5), labelAt("21:05", 0.505)};
  // Each label is 5 × 6 + 1 = 31 wide, so centres at 500 and 505 overlap.
  EXPECT_EQ(packLaneLabels(close, measure, 1000), 2);
  EXPECT_EQ(close[0].row, 0);
  EXPECT_EQ(close[1].row, 1);
  EXPECT_DOUBLE_EQ(close[0].width, 31);
  EXPECT_DOUBLE_EQ(close[0].x, 500 - 15.5);

  // Wider than the lane: cut to the lane's width at x = 0.
  std::vector<LaneLabel> wide = {labelAt(std::string(50, 'x'), 0.9)};
  EXPECT_EQ(packLaneLabels(wide, measure, 200), 1);
  EXPECT_DOUBLE_EQ(wide[0].width, 200);
  EXPECT_DOUBLE_EQ(wide[0].x, 0);

  // Kept inside at the ends; 8 units apart share a row, 7 do not.
  std::vector<LaneLabel> ends = {labelAt("aaaa", 0), labelAt("bbbb", 1)};
  packLaneLabels(ends, measure, 300);
  EXPECT_DOUBLE_EQ(ends[0].x, 0);
  EXPECT_DOUBLE_EQ(ends[1].x, 300 - 25);
  // The second box starts at 33, 8 past the first one's end at 25. The third starts at 65, only 7
  // past 58.
  std::vector<LaneLabel> gaps = {labelAt("aaaa", 0), labelAt("bbbb", (25 + 8 + 12.5) / 300.0),
                                 labelAt("cccc", (25 + 8 + 25 + 7 + 12.5) / 300.0)};
  EXPECT_EQ(packLaneLabels(gaps, measure, 300), 2);
  EXPECT_EQ(gaps[1].row, 0);
  EXPECT_EQ(gaps[2].row, 1);

  // A later label never fills a gap left of an earlier one in the same row.
  std::vector<LaneLabel> order = {labelAt("aaaa", 0.8), labelAt("bbbb", 0.1)};
  EXPECT_EQ(packLaneLabels(order, measure, 300), 2);
  EXPECT_EQ(order[1].row, 1);
}

TEST(NightTimelineLayout, CrossingLaneReservesOneWindowRowEvenWithoutWindows) {
  // The arguments are crossing rows, window rows and row height. The window block starts at 26
  // plus the crossing rows, and zero window rows still count as one in the height.
  const CrossingLaneGeometry empty = crossingLaneGeometry(1, 0, 20);
  EXPECT_DOUBLE_EQ(empty.windowBlockTop, 46);
  EXPECT_DOUBLE_EQ(empty.height, 20 + 46 + 8);
  const CrossingLaneGeometry full = crossingLaneGeometry(2, 3, 20);
  EXPECT_DOUBLE_EQ(full.windowBlockTop, 66);
  EXPECT_DOUBLE_EQ(full.height, 60 + 66 + 8);
  LaneLabel crossing = labelAt("x", 0);
  crossing.isCrossing = true;
  crossing.row = 1;
  LaneLabel window = labelAt("y", 0);
  window.row = 2;
  EXPECT_DOUBLE_EQ(full.labelTop(crossing), 44);
  EXPECT_DOUBLE_EQ(full.labelTop(window), 66 + 5 + 40);
}

TEST(NightTimelineLayout, WindowDurationsInSecondsUpToFiftyNineThenHoursAndMinutes) {
  const WindowDurationParts short59 = windowDurationParts(59'000);
  EXPECT_FALSE(short59.inMinutes);
  EXPECT_EQ(short59.seconds, 59);
  // 59.5 s rounds up to a full minute, so the result switches to minutes.
  const WindowDurationParts over = windowDurationParts(59'500);
  EXPECT_TRUE(over.inMinutes);
  EXPECT_EQ(over.hours, 0);
  EXPECT_EQ(over.minutes, 1);
  const WindowDurationParts long1 = windowDurationParts((2 * 3600 + 5 * 60 + 29) * 1000LL);
  EXPECT_EQ(long1.hours, 2);
  EXPECT_EQ(long1.minutes, 5);
  // 59 min 31 s rounds to 60 minutes, which must carry into the hour.
  const WindowDurationParts roundsUp = windowDurationParts((59 * 60 + 31) * 1000LL);
  EXPECT_EQ(roundsUp.hours, 1);
  EXPECT_EQ(roundsUp.minutes, 0);
}

}  // namespace
}  // namespace orvane::planning
