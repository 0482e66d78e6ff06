/*
 * Checks the rules that turn planned shots into map pins: which shots a time range keeps, how a
 * shot is classed as past, soon or upcoming, what colour it gets, and how entries are ordered and
 * merged into groups. The current time is passed in as an argument, so no result hangs on the
 * clock. Ordering feeds grouping: the entry that compares first leads its group and gives the
 * group its position. Separate tests pin the text key of a card image and the row comparison.
 */
#include "planning/map_overlays/core/plan_shot_pins.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using map::HomeMapPlansRange;
using user_data::PlanShotRow;

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kNow = 1'750'000'000'000;  // 2025-06-15T15:06:40Z

// The defaults give entries the same place, size and priority, so a test that varies one argument
// knows which rule decided. The 60 x 50 card size matters to grouping, where the overlap threshold
// is taken from it.
PlanShotLabelEntry entry(std::string sid, std::int64_t timeMs, int priority = 0, common::GeoPoint point = {10, 20},
                         double width = 60, double height = 50) {
  PlanShotLabelEntry out;
  out.row.item.sid = std::move(sid);
  out.row.timeMs = timeMs;
  out.row.priority = priority;
  out.row.cameraPoint = point;
  out.width = width;
  out.height = height;
  return out;
}

// Keeps the order of the entries, since the first one is the entry that stands for the group.
std::vector<std::string> sidsOf(const PlanShotGroup& group) {
  std::vector<std::string> sids;
  for (const auto& e : group.entries) sids.push_back(e.row.sid());
  return sids;
}

TEST(PlanShotTimeState, TwentyFourHoursEitherWayIsSoon) {
  // The limit itself belongs to soon on both sides. One millisecond beyond it the state becomes
  // upcoming or past, depending on the sign of the offset.
  const struct {
    std::int64_t offset;
    PlanShotTimeState state;
  } cases[] = {
      {0, PlanShotTimeState::soon},
      {23 * kHour, PlanShotTimeState::soon},
      {kPlanShotSoonMs, PlanShotTimeState::soon},
      {kPlanShotSoonMs + 1, PlanShotTimeState::upcoming},
      {25 * kHour, PlanShotTimeState::upcoming},
      {-kPlanShotSoonMs, PlanShotTimeState::soon},
      {-kPlanShotSoonMs - 1, PlanShotTimeState::past},
      {-25 * kHour, PlanShotTimeState::past},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(planShotTimeState(kNow + c.offset, kNow), c.state) << c.offset;
  }
  EXPECT_EQ(planShotTimeStateName(PlanShotTimeState::upcoming), "upcoming");
}

TEST(PlanShotRange, EachRangeOnBothSidesOfItsLimits) {
  // The limits are calendar dates in local time, so the zone is fixed to give the same month
  // starts on any machine.
  const testing::ScopedTimeZone zone("Europe/Berlin");
  // The 31st is chosen because adding a month to it has no matching day in February: 31 February
  // 2025 is three days past the 28th, which makes 3 March.
  const base::DateTime now = base::DateTime::local(2025, 1, 31, 12, 0);
  const auto at = [](int y, int mo, int d, int h = 12, int mi = 0) { return base::DateTime::local(y, mo, d, h, mi); };
  // Limits differ by range. The past year includes its start but not now, this month runs from its
  // first midnight up to but not including the next month's, and the ranges that look ahead
  // include now. Next month and next year also include their last moment, so 3 March 12:00 is kept
  // and 12:01 is not.
  const struct {
    HomeMapPlansRange range;
    base::DateTime t;
    bool kept;
  } cases[] = {
      {HomeMapPlansRange::all, at(1990, 1, 1), true},
      {HomeMapPlansRange::pastYear, at(2024, 3, 1), true},   // eleven months ago
      {HomeMapPlansRange::pastYear, at(2024, 1, 31), true},  // exactly a year earlier
      {HomeMapPlansRange::pastYear, at(2024, 1, 31, 11, 59), false},
      {HomeMapPlansRange::pastYear, at(2023, 12, 31), false},  // thirteen months ago
      {HomeMapPlansRange::pastYear, at(2025, 2, 1), false},    // tomorrow
      {HomeMapPlansRange::pastYear, now, false},
      {HomeMapPlansRange::thisMonth, at(2025, 1, 1, 0, 0), true},
      {HomeMapPlansRange::thisMonth, at(2025, 2, 1, 0, 0), false},
      {HomeMapPlansRange::thisMonth, at(2024, 1, 15), false},
      // 31 January plus a month carries over to 3 March.
      {HomeMapPlansRange::nextMonth, now, true},
      {HomeMapPlansRange::nextMonth, at(2025, 3, 3), true},
      {HomeMapPlansRange::nextMonth, at(2025, 3, 3, 12, 1), false},
      {HomeMapPlansRange::nextMonth, at(2025, 1, 31, 11, 59), false},
      {HomeMapPlansRange::nextYear, at(2026, 1, 31), true},
      {HomeMapPlansRange::nextYear, at(2026, 1, 31, 12, 1), false},
      {HomeMapPlansRange::future, now, true},
      {HomeMapPlansRange::future, at(2100, 1, 1), true},
      {HomeMapPlansRange::future, at(2025, 1, 31, 11, 59), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isInPlansRange(c.range, c.t, now), c.kept)
        << static_cast<int>(c.range) << " " << c.t.toIso8601String();
  }
}

TEST(PlanPinColours, PriorityAndTimeStateColours) {
  // The three colours differ from one another and from black and white, so a mixed-up palette
  // field shows up as a failure.
  const PlanPinPalette palette{.statusGood = 0xFF00AA00, .statusCaution = 0xFFFFAA00, .dimText = 0xFF888888};
  EXPECT_EQ(planPriorityColor(3, palette), palette.statusGood);
  // Priorities above 3 are not rejected; they share the colour of 3.
  EXPECT_EQ(planPriorityColor(7, palette), palette.statusGood);
  EXPECT_EQ(planPriorityColor(2, palette), palette.statusCaution);
  EXPECT_EQ(planPriorityColor(1, palette), palette.dimText);
  EXPECT_EQ(planPinColor(PlanShotTimeState::soon, 0, palette), kPlanPinGreen);
  // Priority 1 is too low to recolour a pin: it stays blue although planPriorityColor has a colour
  // for 1. From 2 upwards the priority colour replaces the time colour.
  EXPECT_EQ(planPinColor(PlanShotTimeState::upcoming, 1, palette), kPlanPinBlue);
  EXPECT_EQ(planPinColor(PlanShotTimeState::upcoming, 2, palette), palette.statusCaution);
  // A past shot takes the upcoming colour, faded 60 % toward grey; so does a priority colour.
  EXPECT_EQ(planPinColor(PlanShotTimeState::past, 0, palette), mixColor(kPlanPinBlue, kPlanPinGrey, 0.6));
  EXPECT_EQ(planPinColor(PlanShotTimeState::past, 3, palette), mixColor(palette.statusGood, kPlanPinGrey, 0.6));
  // The weight belongs to the second colour: 0.6 x 255 = 153 = 0x99 in each colour channel, while
  // alpha stays full.
  EXPECT_EQ(mixColor(0xFF000000, 0xFFFFFFFF, 0.6), 0xFF999999u);
  EXPECT_EQ(contrastTextColor(0xFFFFFFFF), kPlanPinDark);
  EXPECT_EQ(contrastTextColor(kPlanPinBlue), kPlanPinWhite);
  EXPECT_EQ(contrastTextColor(0xFFFFD54F), kPlanPinDark);
}

TEST(PlanShotOrder, SelectedThenUpcomingThenPriorityThenNearest) {
  const std::optional<std::string> none;
  // Upcoming before past, whatever the priority.
  EXPECT_TRUE(comparePlanShotEntries(entry("a", kNow + 5, 0), entry("b", kNow - 5, 3), kNow, none));
  // A shot exactly now counts as upcoming.
  EXPECT_TRUE(comparePlanShotEntries(entry("a", kNow, 0), entry("b", kNow - 1, 0), kNow, none));
  // Between two upcoming shots priority outranks nearness: 50 ms away with priority 2 beats 5 ms
  // away with priority 1.
  EXPECT_TRUE(comparePlanShotEntries(entry("a", kNow + 50, 2), entry("b", kNow + 5, 1), kNow, none));
  EXPECT_TRUE(comparePlanShotEntries(entry("a", kNow + 5), entry("b", kNow + 50), kNow, none));
  // Nearness is a distance from now, so among past shots the most recent comes first, the reverse
  // of plain time order.
  EXPECT_TRUE(comparePlanShotEntries(entry("a", kNow - 5), entry("b", kNow - 50), kNow, none));
  EXPECT_FALSE(comparePlanShotEntries(entry("a", kNow - 50), entry("b", kNow - 5), kNow, none));
  // Selection outranks both other rules: a past shot without priority goes ahead of an upcoming
  // one with priority 3. The next check has the selected entry on the other side, so the result
  // can't come from argument order.
  EXPECT_TRUE(comparePlanShotEntries(entry("a", kNow - 50), entry("b", kNow + 5, 3), kNow, std::string("a")));
  EXPECT_FALSE(comparePlanShotEntries(entry("a", kNow + 5, 3), entry("b", kNow - 50), kNow, std::string("b")));
}

TEST(PlanShotGrouping, OverlappingCardsShareAPinAndTheStrongestStandsForIt) {
  // At zoom 10 the world is 262,144 px wide; 0.0001 degree is about 0.07 px.
  const common::GeoPoint here{35, 139};
  // The input is deliberately not in result order: the entry that must lead the pair comes after
  // its partner, and the one that must lead the groups comes last.
  std::vector<PlanShotLabelEntry> entries = {entry("later", kNow + 10 * kHour, 0, here),
                                             entry("sooner", kNow + kHour, 0, {35.0001, 139.0001}),
                                             entry("far", kNow, 0, {-35, -60})};
  std::vector<PlanShotGroup> groups = groupPlanShotLabels(entries, kNow, std::nullopt, 10);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(sidsOf(groups[0]), std::vector<std::string>{"far"}) << "the shot nearest to now comes first";
  EXPECT_EQ(sidsOf(groups[1]), (std::vector<std::string>{"sooner", "later"}));
  // The group stands where its first entry is.
  double x = 0;
  double y = 0;
  // The expected position is worked out from the leader's own coordinates, so an average of the
  // members or the position of the first input would fail.
  planShotWorldPixel({35.0001, 139.0001}, 10, x, y);
  EXPECT_DOUBLE_EQ(groups[1].x, x);
  EXPECT_DOUBLE_EQ(groups[1].y, y);

  // Selecting the later one brings it to the front of its group.
  groups = groupPlanShotLabels(entries, kNow, std::string("later"), 10);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(sidsOf(groups[0]), (std::vector<std::string>{"later", "sooner"}));
}

TEST(PlanShotGrouping, ThresholdIsStrictOnBothAxes) {
  // At zoom 0 x = (lng + 180) / 360 * 256: 1.40625 degrees per pixel.
  const double perPixel = 360.0 / 256.0;
  // Both entries lie on the equator, so their vertical distance is 0 and only the horizontal one
  // decides. With cards 10 wide the limit is 0.8 x 10 = 8 pixels.
  const auto twoAt = [&](double dxPixels) {
    return groupPlanShotLabels({entry("a", kNow, 0, {0, 0}, 10, 10), entry("b", kNow + 1, 0, {0, dxPixels * perPixel}, 10, 10)},
                               kNow, std::nullopt, 0)
        .size();
  };
  EXPECT_EQ(twoAt(7.99), 1u);
  EXPECT_EQ(twoAt(8.0), 2u) << "0.8 x width is not nearer";
  // Opposite sides of the world never share a pin, and latitudes are held at 85.
  EXPECT_EQ(groupPlanShotLabels({entry("a", kNow, 0, {0, -170}), entry("b", kNow, 0, {0, 170})}, kNow, std::nullopt, 0).size(),
            2u);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  planShotWorldPixel({89, 0}, 3, x1, y1);
  planShotWorldPixel({85, 0}, 3, x2, y2);
  EXPECT_DOUBLE_EQ(y1, y2);
  // At zoom 1 the world is 512 px wide, which puts latitude 0, longitude 0 at its middle, 256.
  planShotWorldPixel({0, 0}, 1, x1, y1);
  EXPECT_DOUBLE_EQ(x1, 256);
  EXPECT_DOUBLE_EQ(y1, 256);
}

TEST(PlanShotImageKey, JoinsTheCardFields) {
  PlanShotLabelEntry first = entry("a", kNow, 2);
  first.dateText = "Jun 15";
  first.timeText = "17:06";
  first.timeState = PlanShotTimeState::soon;
  first.textScale = 1.25;
  // The state is written by name and the last two numbers with two decimals. A field that changes
  // the picture has to be part of the key, or two different cards would share one key.
  EXPECT_EQ(planShotImageKey(first, 3, true, 2), "Jun 15|17:06|soon|2|true|3|2.00|1.25");
  EXPECT_EQ(planShotImageKey(first, 1, false, 1.5), "Jun 15|17:06|soon|2|false|1|1.50|1.25");
  EXPECT_EQ(planShotCountText(99), "99");
  // 99 is the last count written out, which keeps the text to three characters at most for larger
  // groups.
  EXPECT_EQ(planShotCountText(100), "99+");
  EXPECT_EQ(planShotCountText(120), "99+");
}

TEST(PlanShotRows, SameRowsCompareEveryShownField) {
  PlanShotRow a;
  a.item.sid = "s";
  a.timeMs = 5;
  a.title = "T";
  a.priority = 1;
  a.cameraPoint = {1, 2};
  PlanShotRow b = a;
  EXPECT_TRUE(user_data::samePlanShotRows({a}, {b}));
  EXPECT_FALSE(user_data::samePlanShotRows({a}, {}));
  // A scene point set on one side only counts as a difference; once both have the same one, the
  // rows match again.
  b.scenePoint = common::GeoPoint{3, 4};
  EXPECT_FALSE(user_data::samePlanShotRows({a}, {b}));
  a.scenePoint = common::GeoPoint{3, 4};
  EXPECT_TRUE(user_data::samePlanShotRows({a}, {b}));
  // Coordinates are compared without a tolerance: a ten-millionth of a degree is enough to make
  // the rows differ.
  b.cameraPoint.longitude = 2.0000001;
  EXPECT_FALSE(user_data::samePlanShotRows({a}, {b}));
  b = a;
  b.title = "U";
  EXPECT_FALSE(user_data::samePlanShotRows({a}, {b}));
}

}  // namespace
}  // namespace orvane::planning
