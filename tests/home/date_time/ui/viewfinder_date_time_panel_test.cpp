/*
 * Checks the date and time panel as it sits in the viewfinder: its place, its dragged and animated
 * level, the height it publishes and its slider row. The fixture swaps the real sections for
 * blocks of fixed height, and each test mounts the panel in a bare parent. Tests drive it through
 * its state object or the slider state, then drain microtasks and settle a manual clock before
 * reading results. Several of the values involved are process-wide, so the fixture resets them.
 */
#include "home/date_time/ui/viewfinder_date_time_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include "common/l10n/message_lookup.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/page_profile_active.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "viewfinder/overlays/viewfinder_panel_height.h"

namespace orvane::home {
namespace {

class Block : public QWidget {
 public:
  Block(int height, QWidget* parent) : QWidget(parent), height_(height) {}
  QSize sizeHint() const override { return {100, height_}; }

 private:
  int height_;
};

class ViewfinderDateTimePanelTest : public ::testing::Test {
 protected:
  ViewfinderDateTimePanelTest() {
    // Must be set before a mount, because the panel takes its rows from these factories. The
    // heights differ, so 50 can only be the slider row.
    dateTimePanelSections() = {
        .timeRow = [](DateTimePanelState&, QWidget* parent) { return new Block(40, parent); },
        .positionReadouts = [](DateTimePanelState&, QWidget* parent) { return new Block(100, parent); },
        .sliderRow = [](DateTimePanelState&, QWidget* parent) { return new Block(50, parent); },
    };
    viewfinder::viewfinderPanelHeight().setValue(0);
  }
  ~ViewfinderDateTimePanelTest() override {
    // The panel goes first, while the sections, slider and clock it was given still exist; the
    // last drain runs what the resets have queued.
    viewfinder.reset();
    dateTimePanelSections() = {};
    pageProfileActive().setValue(false);
    platform::drainMicrotasks();
  }

  // May be called again within a test: the new parent replaces the old one, which deletes the
  // previous panel. The step is set and drained first, so the new panel starts from it.
  ViewfinderDateTimePanel& mount(int width, double step = 2) {
    slider.setTimeScaleStep(step);
    platform::drainMicrotasks();
    viewfinder = std::make_unique<QWidget>();
    viewfinder->resize(width, 700);
    common::LocalizationScope::provide(viewfinder.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    host = new ViewfinderDateTimePanel(viewfinder.get(), &slider);
    viewfinder->show();
    return *host;
  }

  DateTimePanelState& panelState() { return host->panel()->state(); }

  void settle() {
    platform::drainMicrotasks();
    clock.settle();
  }

  platform::ui::ManualAnimationClock clock;
  TimeSliderState slider;
  std::unique_ptr<QWidget> viewfinder;
  // Goes with the viewfinder view.
  QPointer<ViewfinderDateTimePanel> host;
};

TEST_F(ViewfinderDateTimePanelTest, ThePanelLiesAtTheBottomCentreAtMost640Wide) {
  struct Case {
    int available;
    int width;
    int left;
  };
  // Above 640 the spare width is split evenly: (1000 - 640) / 2 = 180. QRect::bottom() is top +
  // height - 1, hence 699 for a parent 700 high.
  for (const Case& c : {Case{500, 500, 0}, Case{640, 640, 0}, Case{1000, 640, 180}}) {
    mount(c.available);
    EXPECT_EQ(host->width(), c.width) << c.available;
    EXPECT_EQ(host->x(), c.left) << c.available;
    EXPECT_EQ(host->geometry().bottom(), 699) << c.available;
  }
  viewfinder->resize(560, 500);
  EXPECT_EQ(host->width(), 560) << "follows its parent";
  EXPECT_EQ(host->geometry().bottom(), 499);
}

TEST_F(ViewfinderDateTimePanelTest, AHandleDragMovesTheLevelAtOnceAndSettlesOnAStop) {
  mount(600, 2);
  settle();
  EXPECT_EQ(host->shownLevel(), 2);
  panelState().handleDragStart();
  panelState().handleDragUpdate(60.0);
  panelState().handleDragUpdate(40.0);
  EXPECT_TRUE(host->dragging());
  // One level is 74 pixels of drag here, so 60 + 40 = 100 moves level 2 to about 3.351.
  EXPECT_DOUBLE_EQ(host->shownLevel(), 2 + 100.0 / 74) << "no animation while dragging";
  EXPECT_EQ(slider.scaleStep(), 2) << "the stored step moves only at the end";
  panelState().handleDragEnd(0.0);
  // Released without speed, the panel takes the nearest stop: 3.351 goes to 3.
  EXPECT_EQ(slider.scaleStep(), 3);
  platform::drainMicrotasks();
  EXPECT_NEAR(host->shownLevel(), 3.351, 0.001) << "the animation starts where the drag left the panel";
  clock.advance(std::chrono::milliseconds(120));
  EXPECT_GT(host->shownLevel(), 3);
  EXPECT_LT(host->shownLevel(), 3.351);
  settle();
  EXPECT_DOUBLE_EQ(host->shownLevel(), 3);
  EXPECT_FALSE(host->dragging());
}

TEST_F(ViewfinderDateTimePanelTest, TheDraggedLevelStaysWithinZeroAndFive) {
  mount(600, 2);
  // A drag of 10000 is some 135 levels, far past either end. While dragged, the level may reach 5,
  // one beyond the last stop at 4.
  for (const double drag : {-10000.0, 10000.0}) {
    panelState().handleDragStart();
    panelState().handleDragUpdate(drag);
    EXPECT_EQ(host->targetLevel(), drag < 0 ? 0 : 5) << drag;
    panelState().handleDragEnd(0.0);
  }
  EXPECT_EQ(slider.scaleStep(), 4) << "settled on the last stop";
}

TEST_F(ViewfinderDateTimePanelTest, AFastDragSettlesInItsDirectionAndATapStepsDown) {
  mount(600, 2);
  panelState().handleDragStart();
  panelState().handleDragUpdate(10.0);
  // 10 / 74 is about 0.14 of a level, which alone would round back to 2; the release speed of 900
  // carries it to 3.
  panelState().handleDragEnd(900.0);
  EXPECT_EQ(slider.scaleStep(), 3);
  panelState().handleTap();
  EXPECT_EQ(slider.scaleStep(), 2) << "as on the home page: the next stop below";
}

TEST_F(ViewfinderDateTimePanelTest, AToolsPageProfileUsesTheWindowDerivedUnit) {
  mount(600, 2);
  EXPECT_EQ(host->levelUnit(), 74);
  pageProfileActive().setValue(true);
  EXPECT_NE(host->levelUnit(), 74);
  // Drag distances are divided by this unit, so it must not fall to zero.
  EXPECT_GE(host->levelUnit(), 1);
}

TEST_F(ViewfinderDateTimePanelTest, ThePanelHeightIsPublishedAfterTheFrameAndClearedOnRemoval) {
  mount(600, 2);
  settle();
  platform::FrameScheduler::instance().pumpFrame();
  const double shown = host->panel()->height();
  EXPECT_GT(shown, 0);
  EXPECT_EQ(viewfinder::viewfinderPanelHeight().value(), shown);
  int notices = 0;
  const platform::ListenerHandle listening = viewfinder::viewfinderPanelHeight().addListener([&] { ++notices; });
  slider.setTimeScaleStep(4);
  settle();
  platform::FrameScheduler::instance().pumpFrame();
  // The clock settles before the one frame is pumped, so the whole height change arrives as a
  // single notice.
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(viewfinder::viewfinderPanelHeight().value(), host->panel()->height());
  // Deleting the child directly detaches it from its parent and clears the QPointer, so the parent
  // does not delete it again.
  delete host;
  EXPECT_EQ(viewfinder::viewfinderPanelHeight().value(), 0);
}

TEST_F(ViewfinderDateTimePanelTest, TheSliderRowAlwaysShows) {
  mount(600, 2);
  slider.setTimeSliderPosition(1);
  settle();
  EXPECT_EQ(host->panel()->reveal().sliderRow, 1);
  EXPECT_EQ(host->panel()->sliderBox()->height(), 50);
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/date_time_panel_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(viewfinder->grab().save(dir + "/viewfinder_panel.png"));
}

}  // namespace
}  // namespace orvane::home
