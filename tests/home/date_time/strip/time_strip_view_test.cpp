/*
 * Drives a real strip widget at a fixed planning time, 10 January 2024 15:30 in the Berlin zone,
 * and checks its painters, buttons, taps and rendering. The tests change the mode through the
 * slider state or send mouse clicks, then read the outcome from the view, the slider state or the
 * shared planning context. That context is one instance for the whole process, so the fixture
 * fills it before the view exists and clears it afterwards. Results that come from background work
 * or a later frame are waited for by running the event loop.
 */
#include "home/date_time/strip/ui/time_strip_view.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/context/planning_context.h"
#include "common/settings/ephemeris_settings.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/panel_strip_data.h"
#include "home/date_time/strip/ui/calendar_strip_painter.h"
#include "home/date_time/strip/ui/time_of_day_strip_painter.h"
#include "home/date_time/time_slider_state.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;

class TimeStripViewTest : public ::testing::Test {
 protected:
  // Place and time are set before the state and the view are built, so the view starts out with
  // them. The final wait gives the sky positions up to 30 s; its result is not checked, so a
  // timeout does not fail the test here.
  void SetUp() override {
    common::EphemerisSettings::instance().resetForTesting();
    common::PlanningContext& context = common::PlanningContext::instance();
    context.moveTo(48.14, 11.58, false);
    context.applyPlanningTime(DateTime::local(2024, 1, 10, 15, 30));
    context.schedulePlanningTime(std::nullopt);
    slider_.setSliderModeValue(SliderMode::hour);
    state_ = std::make_unique<DateTimePanelState>(&slider_);
    state_->modeTransition.setValue(1);
    view_ = std::make_unique<TimeStripView>(*state_);
    view_->resize(420, view_->heightForWidth(420));
    view_->show();
    testing::runLoopUntil([&] { return context.skyBodyPositions().valid(); }, std::chrono::seconds(30));
  }
  // The view goes first because it was built on a reference to the state, which was itself given a
  // pointer to the slider state. Clearing the shared planning time keeps it from leaking into the
  // next test.
  void TearDown() override {
    view_.reset();
    state_.reset();
    common::PlanningContext::instance().schedulePlanningTime(std::nullopt);
    common::PlanningContext::instance().clearPlanningTime();
  }

  // Paints until the days around the planning time are computed.
  void settle() {
    PanelStripData& data = panelStripData(*state_);
    const DateTime day = DateTime::local(2024, 1, 10);
    // Each poll repaints before it looks at the cache, which must both hold an entry for the day
    // and return a non-null timeline.
    testing::runLoopUntil(
        [&] {
          view_->repaint();
          return data.dayCache.holdsTimelineFor(day) && data.dayCache.dayTimeline(day) != nullptr;
        },
        std::chrono::seconds(10));
    testing::runLoopFor(std::chrono::milliseconds(100));
    view_->repaint();
  }

  // Declared first so that it is built before the other members and destroyed after them; the
  // local times used by the fixture and the tests are then Berlin times.
  testing::ScopedTimeZone zone_{"Europe/Berlin"};
  TimeSliderState slider_;
  std::unique_ptr<DateTimePanelState> state_;
  std::unique_ptr<TimeStripView> view_;
};

TEST_F(TimeStripViewTest, BuildsThePainterOfTheMode) {
  struct Case {
    SliderMode mode;
    bool timeOfDay;
  };
  const Case cases[] = {{SliderMode::second, true}, {SliderMode::minute, true}, {SliderMode::hour, true},
                        {SliderMode::day, false},   {SliderMode::month, false}, {SliderMode::year, false}};
  for (const Case& c : cases) {
    slider_.setSliderModeValue(c.mode);
    // The two checks together demand exactly one painter per mode, never both and never none.
    EXPECT_EQ(view_->timeOfDayPainter().has_value(), c.timeOfDay);
    EXPECT_EQ(view_->calendarPainter().has_value(), !c.timeOfDay);
  }
  slider_.setSliderModeValue(SliderMode::hour);
  const TimeOfDayStripPainter painter = *view_->timeOfDayPainter();
  EXPECT_EQ(painter.centreTime, DateTime::local(2024, 1, 10, 15, 30));
  EXPECT_DOUBLE_EQ(painter.labelRowHeight, view_->labelRowHeight());
  // The year cells are wider than the day cells.
  slider_.setSliderModeValue(SliderMode::day);
  const double dayWidth = view_->cellWidth();
  slider_.setSliderModeValue(SliderMode::year);
  EXPECT_GT(view_->cellWidth(), dayWidth);
}

TEST_F(TimeStripViewTest, StepButtonsMoveByOneUnit) {
  common::PlanningContext& context = common::PlanningContext::instance();
  QTest::mouseClick(view_->plusButton(), Qt::LeftButton);
  // The step is applied with the next frame.
  EXPECT_TRUE(testing::runLoopUntil([&] { return context.currentPlanningTime() == DateTime::local(2024, 1, 10, 16, 30); },
                                    std::chrono::seconds(30)));
  slider_.setSliderModeValue(SliderMode::month);
  // One month back from 10 January 2024 crosses the year: 10 December 2023, with day and time of
  // day kept.
  QTest::mouseClick(view_->minusButton(), Qt::LeftButton);
  EXPECT_TRUE(testing::runLoopUntil([&] { return context.currentPlanningTime() == DateTime::local(2023, 12, 10, 16, 30); },
                                    std::chrono::seconds(10)));
}

TEST_F(TimeStripViewTest, ATapOnTheRightHalfMakesTheModeFiner) {
  // The view is 420 wide, so its middle is at 210: x = 300 goes from hour to minute, and x = 100
  // goes back to hour.
  QTest::mouseClick(view_.get(), Qt::LeftButton, {}, QPoint(300, 20));
  EXPECT_EQ(slider_.sliderMode(), SliderMode::minute);
  QTest::mouseClick(view_.get(), Qt::LeftButton, {}, QPoint(100, 20));
  EXPECT_EQ(slider_.sliderMode(), SliderMode::hour);
}

TEST_F(TimeStripViewTest, ScreensOfEveryMode) {
  const std::pair<SliderMode, const char*> modes[] = {
      {SliderMode::hour, "hour"}, {SliderMode::minute, "minute"}, {SliderMode::second, "second"},
      {SliderMode::day, "day"},   {SliderMode::month, "month"},   {SliderMode::year, "year"}};
  for (const auto& [mode, name] : modes) {
    slider_.setSliderModeValue(mode);
    // The height is asked for again after each mode change, so the picture has the size the view
    // wants in that mode.
    view_->resize(420, view_->heightForWidth(420));
    settle();
    if (mode == SliderMode::day) {
      // The moon phases of the visible days arrive in the background.
      testing::runLoopFor(std::chrono::milliseconds(600));
      view_->repaint();
      EXPECT_TRUE(dateTimePanelSettings().moonSymbol.has_value()) << "the bundled Moon picture draws the phases";
    }
    const QImage image = view_->grab().toImage();
    EXPECT_FALSE(image.isNull());
    // The picture goes to the working directory, for example as time_strip_hour.png. It is not
    // compared with a reference.
    image.save(QStringLiteral("time_strip_%1.png").arg(QString::fromLatin1(name)));
  }
}

}  // namespace
}  // namespace orvane::home
