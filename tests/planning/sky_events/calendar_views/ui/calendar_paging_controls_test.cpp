/*
 * Plays mouse input and configuration changes into the period strip, the grid pager and the picker
 * wheel, on a clock that moves only when a test moves it. A user's tap or drag must end on a whole
 * page or row and be reported through a callback, while a new configuration moves the control
 * without a report. Configuration moves wait for the next frame, so tests pump one frame first and
 * then settle the clock to finish an animation. The callbacks write into vectors of the fixture,
 * which therefore has to outlive the widgets.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "planning/sky_events/calendar_views/ui/calendar_grid_pager.h"
#include "planning/sky_events/calendar_views/ui/calendar_period_strip.h"
#include "planning/sky_events/calendar_views/ui/picker_wheel.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using base::DateTime;
constexpr int kA = CalendarPagingModel::kAnchorPage;

std::string dayText(const DateTime& d) {
  return std::to_string(d.year()) + "-" + std::to_string(d.month()) + "-" + std::to_string(d.day());
}

// Drives a widget with the mouse on the manual clock: 16 ms per move.
class PagingControlsTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so without this the vectors would go before the window
  // whose controls refer to them. Sending the deferred deletes also removes widgets that were only
  // scheduled for deletion.
  void TearDown() override {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void show(QWidget* control, QSize size) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    // The window now owns the control, so the tests create controls with new and never delete
    // them.
    control->setParent(window.get());
    // A widget reports some height even before it is shown, so height alone proves nothing. A
    // maximum below 10000 marks a control that limits its own height, which is kept; others fill
    // the given size.
    control->setGeometry(0, 0, size.width(), control->height() > 0 && control->maximumHeight() < 10000
                                                  ? control->height()
                                                  : size.height());
    window->show();
    QCoreApplication::processEvents();
  }

  void drag(QWidget* target, QPoint from, QPoint to, int moves = 8) {
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int i = 1; i <= moves; ++i) {
      // Time passes before each move, so the drag has a speed: 240 px in 8 moves is 30 px per 16
      // ms. The last step lands exactly on the end point.
      clock.advance(16ms);
      QTest::mouseMove(target, from + (to - from) * i / moves);
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
  }

  // Neither time nor position changes between press and release, so nothing here can pass for a
  // drag.
  void tap(QWidget* target, QPoint at) {
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
  }

  // Runs the work queued for the next frame. It does not advance the animation clock, so an
  // animation started here is still at its beginning.
  void pump() {
    platform::FrameScheduler::instance().pumpFrame();
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  std::vector<std::string> changed;
  int selectedTaps = 0;
};

// Both callbacks keep references, so the vector and the counter must live as long as the strip.
CalendarPeriodStripConfig stripConfig(std::vector<std::string>& changed, int& taps, bool weekMode, DateTime date) {
  return {.weekMode = weekMode,
          .date = date,
          .labelOf = [](const DateTime& d) { return dayText(d); },
          .onChanged = [&changed](const DateTime& d) { changed.push_back(dayText(d)); },
          .onTapSelected = [&taps] { ++taps; }};
}

TEST_F(PagingControlsTest, StripMiddleTapOpensThePickerAndNeighbourTapMovesOnePeriod) {
  auto* strip = new CalendarPeriodStrip(stripConfig(changed, selectedTaps, false, DateTime::local(2025, 3, 1)));
  show(strip, {400, CalendarPeriodStrip::kHeight});
  EXPECT_EQ(strip->height(), 34);
  tap(strip, {200, 17});
  clock.settle();
  EXPECT_EQ(selectedTaps, 1);
  EXPECT_EQ(strip->shownPosition(), kA);
  // The middle period is already the selected one, so tapping it must not report a change.
  EXPECT_TRUE(changed.empty());

  // The right neighbour sits a slot (0.32 of the width) right of the middle.
  tap(strip, {200 + 128, 17});
  clock.settle();
  EXPECT_EQ(selectedTaps, 1);
  EXPECT_EQ(strip->shownPosition(), kA + 1);
  EXPECT_EQ(changed, std::vector<std::string>{"2025-4-1"});
}

TEST_F(PagingControlsTest, StripSwipeReportsThePeriodItMovedTo) {
  auto* strip = new CalendarPeriodStrip(stripConfig(changed, selectedTaps, true, DateTime::local(2025, 3, 2)));
  show(strip, {400, CalendarPeriodStrip::kHeight});
  drag(strip, {300, 17}, {160, 17});  // a little over one slot to the left, slowly enough to count as a drag
  clock.settle();
  ASSERT_FALSE(changed.empty());
  // Only the first report is fixed, one week after 2 March. The drag covers 140 px and a slot 0.32
  // * 400 = 128 px, and the last check asks that the strip and its model agree wherever it stops.
  EXPECT_EQ(changed.front(), "2025-3-9");
  EXPECT_EQ(strip->shownPosition(), strip->model().currentPage());
}

TEST_F(PagingControlsTest, StripFollowsThePageWithoutReportingAndReanchorsWhenWeeksStartElsewhere) {
  auto* strip = new CalendarPeriodStrip(stripConfig(changed, selectedTaps, false, DateTime::local(2025, 3, 1)));
  show(strip, {400, CalendarPeriodStrip::kHeight});
  // 20 March lies in the month already shown, so the strip stays where it is.
  strip->setConfig(stripConfig(changed, selectedTaps, false, DateTime::local(2025, 3, 20)));
  pump();
  EXPECT_EQ(strip->shownPosition(), kA);
  strip->setConfig(stripConfig(changed, selectedTaps, false, DateTime::local(2025, 8, 1)));
  EXPECT_EQ(strip->shownPosition(), kA);  // moves only after the next frame
  pump();
  EXPECT_EQ(strip->shownPosition(), kA + 5);
  EXPECT_TRUE(changed.empty());

  // Week mode on a Sunday, then the week start moves to Monday.
  strip->setConfig(stripConfig(changed, selectedTaps, true, DateTime::local(2025, 8, 3)));
  // The switch to week mode replaces the anchor at once, before any frame is pumped.
  EXPECT_EQ(strip->model().anchor(), DateTime::local(2025, 8, 3));
  strip->setConfig(stripConfig(changed, selectedTaps, true, DateTime::local(2025, 8, 4)));
  pump();
  clock.settle();
  EXPECT_EQ(strip->model().anchor(), DateTime::local(2025, 8, 4));
  // One day's difference is no whole number of weeks, so the model starts again from the anchor
  // page instead of moving along the old pages.
  EXPECT_EQ(strip->model().currentPage(), kA);
  EXPECT_EQ(strip->shownPosition(), kA);
  EXPECT_TRUE(changed.empty());
}

// A page that records where it was clicked.
class RecordingPage : public QWidget {
 public:
  RecordingPage(std::string date, std::vector<std::string>& clicks) : date_(std::move(date)), clicks_(clicks) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The x position is local to this page, so the recorded text shows both which page got the
    // click and whether the pager mapped the point correctly.
    clicks_.push_back(date_ + "@" + std::to_string(event->position().toPoint().x()));
  }

 private:
  std::string date_;
  std::vector<std::string>& clicks_;
};

class GridPagerTest : public PagingControlsTest {
 protected:
  CalendarGridPagerConfig config(bool weekMode, DateTime date) {
    return {.weekMode = weekMode,
            .date = date,
            .onChanged = [this](const DateTime& d) { changed.push_back(dayText(d)); },
            .pageBuilder = [this](const DateTime& d) -> QWidget* {
              // Each build is noted by date, which lets a test see which neighbours were prepared
              // before any swipe.
              built.push_back(dayText(d));
              return new RecordingPage(dayText(d), clicks);
            }};
  }
  std::vector<std::string> built;
  std::vector<std::string> clicks;
};

TEST_F(GridPagerTest, BuildsTheShownPageAndItsNeighboursAndPassesTapsToThePageUnderThem) {
  auto* pager = new CalendarGridPager(config(false, DateTime::local(2025, 3, 1)));
  show(pager, {350, 300});
  EXPECT_EQ(pager->pages().size(), 3u);
  // Counting only asks that the neighbours were built at some time; the order of building is left
  // open.
  EXPECT_TRUE(std::count(built.begin(), built.end(), "2025-2-1"));
  EXPECT_TRUE(std::count(built.begin(), built.end(), "2025-4-1"));
  tap(pager, {120, 40});
  EXPECT_EQ(clicks, std::vector<std::string>{"2025-3-1@120"});
}

TEST_F(GridPagerTest, FollowsFarDatesByJumpingAndNearOnesByAnimatingWithoutReportingBack) {
  auto* pager = new CalendarGridPager(config(false, DateTime::local(2025, 3, 1)));
  show(pager, {350, 300});
  pager->setConfig(config(false, DateTime::local(2025, 3, 15)));  // same month
  pump();
  EXPECT_EQ(pager->position(), kA);
  EXPECT_FALSE(pager->isMoving());

  pager->setConfig(config(false, DateTime::local(2025, 8, 1)));  // five months on
  EXPECT_EQ(pager->position(), kA);  // only after the frame
  pump();
  // Five months are jumped in one step, so no movement is left after the frame; the two months
  // further down are animated.
  EXPECT_EQ(pager->position(), kA + 5);
  EXPECT_FALSE(pager->isMoving());

  pager->setConfig(config(false, DateTime::local(2025, 10, 1)));  // two months on
  pump();
  EXPECT_TRUE(pager->isMoving());
  clock.advance(150ms);
  // Halfway through, the position lies strictly between the two pages, which a jump could not
  // produce.
  EXPECT_GT(pager->position(), kA + 5);
  EXPECT_LT(pager->position(), kA + 7);
  clock.settle();
  EXPECT_EQ(pager->position(), kA + 7);
  // The animation crossed September on its way to October, and neither month may be reported,
  // since the change came from the configuration.
  EXPECT_TRUE(changed.empty());

  // After a followed move the user's swipes are reported again.
  drag(pager, {300, 100}, {60, 100});
  clock.settle();
  // The drag covers 240 of 350 px to the left, which turns exactly one page, from October to
  // November.
  EXPECT_EQ(changed, std::vector<std::string>{"2025-11-1"});
}

TEST_F(GridPagerTest, WeekPagesReportWeekStartsAndReanchorOnAModeChange) {
  auto* pager = new CalendarGridPager(config(true, DateTime::local(2025, 3, 30)));
  show(pager, {350, 80});
  // Dragging to the right goes back in time, so the week of 30 March gives way to that of 23
  // March.
  drag(pager, {60, 40}, {300, 40});
  clock.settle();
  EXPECT_EQ(changed, std::vector<std::string>{"2025-3-23"});
  changed.clear();
  pager->setConfig(config(false, DateTime::local(2025, 3, 1)));
  pump();
  clock.settle();
  EXPECT_FALSE(pager->model().weekMode());
  // Pages of weeks and of months cannot be compared, so the mode change returns to the anchor
  // page, and silently.
  EXPECT_EQ(pager->position(), kA);
  EXPECT_TRUE(changed.empty());
}

class PickerWheelTest : public PagingControlsTest {
 protected:
  PickerWheel* makeWheel(int count, int initial) {
    // The callback writes into this fixture, and showing the wheel in a 200 by 200 window hands
    // its ownership to that window.
    auto* wheel = new PickerWheel({.count = count,
                                   .initialIndex = initial,
                                   .itemExtent = 40,
                                   .labelOf = [](int i) { return "item " + std::to_string(i); },
                                   .onSelected = [this](int i) { selected.push_back(i); }});
    show(wheel, {200, 200});
    return wheel;
  }
  std::vector<int> selected;
};

TEST_F(PickerWheelTest, IsFiveRowsHighAndSnapsToTheNearestRowAfterADrag) {
  auto* wheel = makeWheel(12, 3);
  EXPECT_EQ(wheel->height(), 200);
  EXPECT_EQ(wheel->position(), 3);
  // Up by 1.4 rows, slowly, and let go: snaps back to row 4.
  QTest::mousePress(wheel, Qt::LeftButton, {}, {100, 150});
  // Fourteen moves of 4 px make 56 px, or 1.4 rows of 40 px, taking the wheel from 3 to 4.4. At
  // 200 ms a move the release carries too little speed to run on to another row.
  for (int i = 1; i <= 14; ++i) {
    clock.advance(200ms);
    QTest::mouseMove(wheel, {100, 150 - 4 * i});
  }
  clock.advance(200ms);
  QTest::mouseRelease(wheel, Qt::LeftButton, {}, {100, 94});
  EXPECT_EQ(selected, std::vector<int>{4});  // reported before the snap ends
  EXPECT_TRUE(wheel->isMoving());
  clock.settle();
  EXPECT_EQ(wheel->position(), 4);
  EXPECT_EQ(selected, std::vector<int>{4});
}

TEST_F(PickerWheelTest, AFlingPastTheEndSettlesOnTheLastItemAndReportsItOnce) {
  auto* wheel = makeWheel(12, 9);
  // 170 px is 4.25 rows, so from row 9 the finger alone would reach 13.25, beyond the last index
  // of 11.
  drag(wheel, {100, 190}, {100, 20}, 4);
  clock.settle();
  EXPECT_EQ(wheel->position(), 11);
  EXPECT_EQ(wheel->currentIndex(), 11);
  EXPECT_EQ(selected, std::vector<int>{11});
}

TEST_F(PickerWheelTest, ReleasedOnAnItemItReportsWithoutAnimatingAndNeverRepeatsAnIndex) {
  auto* wheel = makeWheel(5, 0);
  wheel->scrollBy(2);
  EXPECT_FALSE(wheel->isMoving());
  EXPECT_EQ(selected, std::vector<int>{2});
  // Ending the scroll on an item that was already reported must not report it again.
  wheel->scrollEnded();
  EXPECT_EQ(selected, std::vector<int>{2});
  // From 2 this would reach -5; the wheel stops at the first item and reports 0.
  wheel->scrollBy(-7);
  EXPECT_EQ(selected, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace orvane::planning
