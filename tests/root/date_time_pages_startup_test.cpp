#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

#include "common/context/planning_context.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

class DateTimePagesStartupTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 760}; }

  void TearDown() override {
    home::TimeSliderState::instance().setSliderModeValue(home::SliderMode::hour);
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }
};

TEST_F(DateTimePagesStartupTest, TheCalendarModesShowTheCalendarPagesInThePanel) {
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  // The pointer below reaches the page only once the splash has gone: 200 ms
  // after its animation and 200 ms more. A settle ends with the last running
  // animation, which may come before those delays.
  clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
  settle();
  ASSERT_EQ(view->findChild<QWidget*>(QStringLiteral("splash-overlay")), nullptr);
  home::TimeSliderState& slider = home::TimeSliderState::instance();
  slider.setTimeScaleStep(0);
  slider.setSliderModeValue(home::SliderMode::hour);
  settle();
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("datetime.calendar.pages")), nullptr);
  slider.setSliderModeValue(home::SliderMode::day);
  settle();
  const QWidget* pages = view->findChild<QWidget*>(QStringLiteral("datetime.calendar.pages"));
  ASSERT_NE(pages, nullptr) << "the day mode puts the calendar pages in the panel";
  EXPECT_NE(pages->findChild<QWidget*>(QStringLiteral("datetime.rise_set")), nullptr);
  snapshot("home_date_time_calendar_pages");

  // A sideways drag over the pages turns them by the pixel and settles on the
  // next page; no control under the pointer is tapped. The
  // pages are rebuilt as the clock moves, so they are looked up each time and
  // the pointer is sent to the window.
  common::setPlanningTime(base::DateTime::utc(2025, 6, 1, 12), false);
  settle();
  const auto pager = [this] {
    return view->findChild<QAbstractScrollArea*>(QStringLiteral("datetime.calendar.pager"));
  };
  ASSERT_NE(pager(), nullptr);
  // From the right end of the pager, over whatever control lies there.
  QWidget* viewport = pager()->viewport();
  const QPoint from = viewport->mapTo(view.get(), QPoint(viewport->width() - 12, viewport->height() / 2));
  const base::DateTime before = common::PlanningContext::instance().currentPlanningTime();
  // Each event goes to the widget under the pointer, as the window would send it.
  const auto under = [this](QPoint at) { return std::pair{view->childAt(at), at}; };
  const auto send = [this, &under](auto action, QPoint at) {
    auto [target, point] = under(at);
    ASSERT_NE(target, nullptr);
    action(target, target->mapFrom(view.get(), point));
  };
  send([](QWidget* w, QPoint p) { QTest::mousePress(w, Qt::LeftButton, {}, p); }, from);
  // Well past half a page, slowly: the pages settle on the nearest one.
  const int distance = pager()->viewport()->width() * 8 / 10;
  for (int i = 1; i <= 6; ++i) {
    send([](QWidget* w, QPoint p) { QTest::mouseMove(w, p, 5); }, from - QPoint(distance * i / 6, 0));
  }
  EXPECT_GT(pager()->horizontalScrollBar()->value(), 0) << "the pages follow the pointer";
  send([](QWidget* w, QPoint p) { QTest::mouseRelease(w, Qt::LeftButton, {}, p, 5); }, from - QPoint(distance, 0));
  orvane::testing::runLoopFor(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(pager()->horizontalScrollBar()->value(), pager()->viewport()->width()) << "settled on the second page";
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("datetime.calendar.page.1")), nullptr) << "the dots follow";
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime(), before) << "no time was tapped";
  snapshot("home_date_time_calendar_pages_second");
  common::setPlanningTime(std::nullopt, false);
}

}  // namespace
}  // namespace orvane::root
