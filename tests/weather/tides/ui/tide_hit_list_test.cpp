/*
 * Tests the list of tide search hits at two levels. The rules tests feed plain numbers to the
 * functions for row height, one-line fit, label keys and scroll targets; the widget tests pass
 * params to a TideHitList and read back its rows, metrics and scroll bar. Generated hits differ by
 * index in day and height, so a callback's value tells which row it came from. Scrolling to a row
 * takes a pumped frame and then the event loop, so those checks follow in that order.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "platform/core/frame_scheduler.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "weather/tides/ui/tide_hit_list.h"
#include "weather/tides/ui/tide_search_view_support.h"

namespace orvane::weather {
namespace {

using orvane::testing::runLoopUntil;

// Height identifies the row: index 0 is 1.0 m, index 1 is 1.1 m. The index also moves the day of
// July, so it has to stay below 31.
TideSearchHit hitAt(int index, TideHitKind kind = TideHitKind::high, double sun = 4.6, double moon = -12.4) {
  return {.time = base::DateTime::utc(2026, 7, 1 + index, 6, 30),
          .height = 1.0 + index / 10.0,
          .sunAltitude = sun,
          .moonAltitude = moon,
          .kind = kind};
}

std::vector<TideSearchHit> hits(int count) {
  std::vector<TideSearchHit> list;
  for (int i = 0; i < count; ++i) list.push_back(hitAt(i));
  return list;
}

TEST(TideHitListRulesTest, RowsMeasureFromTheirTextsAndFitOnOneLineWhenThereIsRoom) {
  // Two lines at 1.3 of the line height, at least 32, plus 10: never under 42.
  const struct {
    double lineHeight, extent;
  } extents[] = {{10, 42}, {12.3, 42}, {16, 51.6}, {30, 88}};
  // 2 x 1.3 x 12.3 is 31.98, just under the floor of 32, so that row stays at 42, while 16 gives
  // 41.6 + 10 = 51.6. The tolerance absorbs binary rounding of 1.3.
  for (const auto& c : extents) EXPECT_NEAR(tideHitRowExtent(c.lineHeight), c.extent, 1e-9) << c.lineHeight;
  // The fixed parts take 66 pixels: equal fits, one more does not.
  EXPECT_TRUE(tideHitFitsOneLine(100, 80, 54, 300));
  // 100 + 80 + 55 + 66 = 301, one more than the 300 available.
  EXPECT_FALSE(tideHitFitsOneLine(100, 80, 55, 300));
}

TEST(TideHitListRulesTest, KindLabelsAndRevealTargets) {
  const struct {
    TideHitKind kind;
    std::optional<std::string_view> wide, compact;
  } kinds[] = {{TideHitKind::high, "tsearch_high", ""},
               {TideHitKind::low, "tide_low", ""},
               {TideHitKind::rising, "tide_rising", ""},
               {TideHitKind::falling, "tide_falling", ""},
               {TideHitKind::unknown, std::nullopt, std::nullopt}};
  // An unknown kind has no label key at either width, so callers must handle nullopt.
  for (const auto& c : kinds) {
    EXPECT_EQ(tideHitKindLabelKey(c.kind, false), c.wide);
    EXPECT_EQ(tideHitKindLabelKey(c.kind, true), c.compact);
  }
  // Rows of 50 in a view of 200 at offset 100 (rows 2 to 5 fully visible).
  const struct {
    int index;
    std::optional<double> target;
  } reveals[] = {{3, std::nullopt}, {2, std::nullopt}, {5, std::nullopt}, {6, 150.0}, {1, 50.0}, {0, 0.0}, {19, 600.0}};
  // A row above the view is brought to its top, one below to its bottom: row 1 gives 50, row 6
  // ends at 350 and gives 350 - 200 = 150. Row 19 would need 1000 - 200 = 800 and is held to the
  // largest offset, 600. Rows 2 and 5 touch the edges exactly and still count as visible.
  for (const auto& c : reveals) EXPECT_EQ(revealScrollTarget(c.index, 50, 100, 200, 600), c.target) << c.index;
}

TEST(TideHitListTest, EightRowsStackNineScrollInABoxOfEight) {
  tidetest::EnglishWindow english;
  TideHitList list(&english.window);
  list.resize(380, 600);
  int revealed = 0;
  list.setParams({.hits = hits(8), .revealIndex = 7, .onRevealed = [&] { ++revealed; }});
  EXPECT_FALSE(list.scrolls());
  EXPECT_EQ(revealed, 0) << "stacked rows leave the reveal request for later";
  EXPECT_EQ(list.heading()->text(), QStringLiteral("8 matches"));
  const double extent = list.metrics().rowExtent;
  // Rounded up so that a fractional row height does not cut the last row: 8 x 51.6 = 412.8 needs
  // 413 pixels.
  EXPECT_EQ(list.scrollArea()->height(), static_cast<int>(std::ceil(8 * extent)));

  list.setParams({.hits = hits(9), .revealIndex = 8, .onRevealed = [&] { ++revealed; }});
  EXPECT_TRUE(list.scrolls());
  // Exactly one call in total: the nine-row request was answered, the earlier one for the stacked
  // rows was not.
  EXPECT_EQ(revealed, 1);
  EXPECT_EQ(list.scrollArea()->height(), static_cast<int>(std::ceil(8 * extent)));
  tidetest::saveSnapshot(list, "tide_hit_list_nine");
}

TEST(TideHitListTest, WideRowsCarryTheKindLabelNarrowOnesOnlyItsIcon) {
  tidetest::EnglishWindow english;
  TideHitList list(&english.window);
  // The second hit has NaN for both altitudes and an unknown kind, so no part of its second line
  // has anything to show.
  list.setParams({.hits = {hitAt(0), hitAt(1, TideHitKind::unknown, std::nan(""), std::nan(""))}});
  list.resize(420, 300);
  english.window.show();
  const auto wide = list.rows()->rowTexts(0);
  ASSERT_TRUE(list.metrics().oneLine);
  EXPECT_EQ(wide[2], QStringLiteral("1.00 m"));
  // Altitudes are rounded to whole degrees, 4.6 to 5 and -12.4 to -12, and icons appear in the
  // text as their names in brackets.
  EXPECT_EQ(wide[3], QStringLiteral("[wb_sunny_outlined] 5°  ·  [dark_mode_outlined] -12°  ·  [keyboard_double_arrow_up] High"));
  EXPECT_EQ(list.rows()->rowTexts(1)[3], QString()) << "nothing known: an empty second line";
  tidetest::saveSnapshot(list, "tide_hit_list_wide", 420);

  // At 150 pixels the row no longer fits on one line, and the same hit loses its kind label and
  // the wider gaps around the dots.
  list.resize(150, 300);
  ASSERT_FALSE(list.metrics().oneLine);
  EXPECT_EQ(list.rows()->rowTexts(0)[3],
            QStringLiteral("[wb_sunny_outlined] 5° · [dark_mode_outlined] -12° · [keyboard_double_arrow_up]"));
  tidetest::saveSnapshot(list, "tide_hit_list_narrow", 150);
}

TEST(TideHitListTest, TapsSelectOrRemindAndASelectionOutsideTheViewIsScrolledTo) {
  tidetest::EnglishWindow english;
  TideHitList list(&english.window);
  std::vector<int> selected;
  std::vector<double> reminded;
  TideHitListParams params{.hits = hits(20),
                           .onSelect = [&](int i) { selected.push_back(i); },
                           .onRemind = [&](const TideSearchHit& hit) { reminded.push_back(hit.height); }};
  list.setParams(params);
  list.resize(380, 600);
  english.window.show();
  // The clicks below need a window that is really on screen, so the test stops here if it never
  // appears.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&english.window));
  const double extent = list.metrics().rowExtent;
  // A factor of 2.5 aims at the middle of row 2. The next click hits row 1 ten pixels from the
  // right edge, where a tap reminds instead of selecting, so row 1 must not turn up in the
  // selection.
  QTest::mouseClick(list.rows(), Qt::LeftButton, {}, QPoint(60, static_cast<int>(extent * 2.5)));
  QTest::mouseClick(list.rows(), Qt::LeftButton, {}, QPoint(list.rows()->width() - 10, static_cast<int>(extent * 1.5)));
  EXPECT_EQ(selected, std::vector<int>{2});
  EXPECT_EQ(reminded, std::vector<double>{1.1});

  // Row 15 lies below the eight shown: its bottom comes to the view's bottom.
  params.revealIndex = 15;
  params.selectedIndex = 15;
  list.setParams(params);
  // The scroll to the row waits for a frame, and the bar is then polled because its value need not
  // be final at once.
  platform::FrameScheduler::instance().pumpFrame();
  QScrollBar* bar = list.scrollArea()->verticalScrollBar();
  // The bottom of row 15 is 16 rows down. With rows of 42 and a viewport of 336 that is 672 - 336
  // = 336.
  const int expected = static_cast<int>(std::lround(16 * extent - list.scrollArea()->viewport()->height()));
  ASSERT_TRUE(runLoopUntil([&] { return bar->value() == expected; }));
  // Already in view: no scroll.
  params.revealIndex = 14;
  list.setParams(params);
  platform::FrameScheduler::instance().pumpFrame();
  // Row 14 sits just above row 15, which is at the bottom edge, so it is fully visible and the bar
  // must not move.
  EXPECT_EQ(bar->value(), expected);
}

}  // namespace
}  // namespace orvane::weather
