/*
 * Runs a HomeDatePanelHost with a recording panel in place of the real one and checks its
 * geometry, drags and sliding. The fixture's port fill makes the host build a RecordingPanel; the
 * host hands it values through setHostValues, and the tests act as the user by calling the
 * callbacks the panel was given. Outcomes are read from the shared TimeSliderState, from widget
 * geometry and from reportedSpace. Animation time passes through clock.advance or settle(), so a
 * finished layout is checked after settle().
 */
#include "home/shell/ui/home_date_panel_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsEffect>
#include <QPainter>
#include <QString>
#include <vector>

#include "common/widgets/view_test_support.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/ports.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/opacity_fade.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;

// A stand-in date-time panel: as tall as its level leaves it open, showing
// the values its host gives it.
class RecordingPanel : public DatePanelView {
 public:
  RecordingPanel(DatePanelCallbacks callbacks, QWidget* parent) : DatePanelView(parent), callbacks(std::move(callbacks)) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x1E2438));
    setPalette(colours);
  }
  void setHostValues(const DatePanelValues& next) override {
    values = next;
    // The size hint depends on the level, so the layout has to hear of the change; update() alone
    // would repaint at the old height.
    updateGeometry();
    update();
  }
  // Each level toward 0 adds 40 to the height: level 4 gives 60, level 2 gives 140 and level 0
  // gives 220.
  QSize sizeHint() const override { return {640, static_cast<int>(60 + (4 - values.level) * 40)}; }

  DatePanelCallbacks callbacks;
  DatePanelValues values;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter,
                     QStringLiteral("level %1  position %2").arg(values.level, 0, 'f', 2).arg(values.position, 0, 'f', 2));
  }
};

class HomeDatePanelHostTest : public ::testing::Test {
 protected:
  HomeDatePanelHostTest() {
    pane.resize(1000, 700);
    pane.setAutoFillBackground(true);
    slider.setStepProfile({.stops = {0, 1, 2, 3, 4}});
  }

  HomeDatePanelHost* makeHost(WorkspacePane which = WorkspacePane::map) {
    auto* host = new HomeDatePanelHost(
        {.pane = which,
         .slider = &slider,
         .mapBottomCovered = [this] { return mapSelected.value(); },
         .coverSources = {&mapSelected},
         .bottomSpaceChanged = [this](double space, QSizeF) { reportedSpace = space; }},
        &pane);
    pane.show();
    settle();
    return host;
  }
  RecordingPanel* panelOf(HomeDatePanelHost* host) { return static_cast<RecordingPanel*>(host->panel()); }
  // Queued work runs first, so an animation it starts is also brought to its end by the clock; the
  // frame comes last, for work that waits for one.
  void settle() {
    platform::drainMicrotasks();
    clock.settle();
    platform::FrameScheduler::instance().pumpFrame();
  }

  platform::ui::ManualAnimationClock clock;
  TimeSliderState slider;
  platform::ValueNotifier<bool> mapSelected{false};
  // Empty until the host reports for the first time, so a check against 0 also proves that a
  // report came.
  std::optional<double> reportedSpace;
  // Declared after the slider, the notifier and reportedSpace, so it is destroyed before them, and
  // the hosts it owns as children go while the things they point to still exist.
  QWidget pane;
  orvane::testing::ScopedPortFill<HomeDatePanelViewPort> panels{
      homeDatePanelViewPort, [](HomeDatePanelViewPort& port) {
        port.buildDatePanel = [](DatePanelCallbacks callbacks, QWidget* parent) -> DatePanelView* {
          return new RecordingPanel(std::move(callbacks), parent);
        };
      }};
};

TEST_F(HomeDatePanelHostTest, LiesAlongThePanesBottomAtMost640WideAndCentred) {
  HomeDatePanelHost* host = makeHost();
  // At level 4 the panel is 60 high, which puts the host at y 640; the 640 wide panel is centred
  // at (1000 - 640) / 2 = 180.
  EXPECT_EQ(host->geometry(), QRect(0, 700 - 60, 1000, 60));
  EXPECT_EQ(host->panel()->geometry(), QRect(180, 0, 640, 60));
  EXPECT_EQ(reportedSpace, 60) << "the map keeps its bottom free of the panel";
  EXPECT_TRUE(pane.grab().save(common::testing::snapshotDir() + "/home_date_panel_host.png"));
  pane.resize(500, 700);
  settle();
  EXPECT_EQ(host->panel()->geometry(), QRect(0, 0, 500, 60)) << "a narrow pane gives the panel its full width";
}

// The panel ends a forwarded drag from queued work (its disposal, a lifted
// pointer): the end acts on a living host and is dropped for a deleted one.
TEST_F(HomeDatePanelHostTest, APanelsQueuedDragEndActsOnlyWhileItsHostLives) {
  HomeDatePanelHost* host = makeHost();
  // A copy, where the drag tests below use a reference: these callbacks are still called after the
  // host is deleted.
  const DatePanelCallbacks callbacks = panelOf(host)->callbacks;
  const auto endLater = [&callbacks] { platform::scheduleMicrotask([end = callbacks.levelDragEnd] { end(0.0); }); };
  callbacks.levelDragStart();
  EXPECT_TRUE(host->drags().levelDragActive);
  endLater();
  settle();
  EXPECT_FALSE(host->drags().levelDragActive);

  callbacks.levelDragStart();
  const double level = slider.scaleStep();
  endLater();
  delete host;
  settle();
  EXPECT_EQ(slider.scaleStep(), level);
  callbacks.handleTap();
  EXPECT_EQ(slider.scaleStep(), level) << "every call of a gone host is dropped";
}

// A message handler is a plain function pointer, so its lambda cannot capture a local list; the
// static inside this function gives both the handler and the test a way to reach it.
std::vector<std::string>& painterWarnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

// The shown panel with a half-revealed section inside, as the date-time
// panel's sections fade while it opens: the section paints with the window's
// painter, and Qt warns of none that fails to begin.
TEST_F(HomeDatePanelHostTest, AFadingSectionInsideTheShownPanelPaints) {
  HomeDatePanelHost* host = makeHost();
  auto* section = new QWidget(host->panel());
  section->setAutoFillBackground(true);
  section->setGeometry(10, 10, 200, 30);
  platform::ui::setFadeOpacity(section, 0.5);
  section->show();
  settle();

  painterWarnings().clear();
  // While this handler is installed, messages with another prefix are dropped and not passed on.
  // The previous handler goes back before the checks, so their output is handled as usual.
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QStringLiteral("QPainter::"))) painterWarnings().push_back(text.toStdString());
  });
  for (int i = 0; i < 3; ++i) {
    section->update();
    QApplication::processEvents();
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(painterWarnings(), std::vector<std::string>{});
  for (const auto& [opacity, enabled] : {std::pair{0.0, true}, {0.5, true}, {1.0, false}}) {
    platform::ui::setFadeOpacity(section, opacity);
    EXPECT_EQ(section->graphicsEffect()->isEnabled(), enabled) << "at full opacity the fade steps aside: " << opacity;
  }
}

TEST_F(HomeDatePanelHostTest, AMapSelectionSlidesThePanelAwayFromTheMapPaneOnly) {
  HomeDatePanelHost* map = makeHost(WorkspacePane::map);
  HomeDatePanelHost* viewfinder = makeHost(WorkspacePane::vr);
  mapSelected.setValue(true);
  // hidden() turns at once, before any animation time has passed; the widget's own visibility is
  // checked after the slide has ended.
  EXPECT_TRUE(map->hidden());
  EXPECT_FALSE(viewfinder->hidden()) << "map selections leave the viewfinder's panel alone";
  clock.advance(140ms);
  EXPECT_GT(map->panel()->y(), 0) << "half-way down";
  EXPECT_LT(map->panel()->y(), 60);
  settle();
  EXPECT_FALSE(map->isVisible());
  EXPECT_TRUE(viewfinder->isVisible());
  EXPECT_EQ(map->bottomSpace(), 0) << "the map's bottom is free again";
  EXPECT_EQ(viewfinder->bottomSpace(), 60);

  mapSelected.setValue(false);
  settle();
  EXPECT_TRUE(map->isVisible());
  EXPECT_EQ(map->panel()->y(), 0);
}

TEST_F(HomeDatePanelHostTest, TheHiddenMapPaneReportsNoBottomSpace) {
  mapSelected.setValue(true);
  HomeDatePanelHost* map = makeHost(WorkspacePane::map);
  EXPECT_TRUE(map->hidden());
  EXPECT_EQ(reportedSpace, 0);
}

TEST_F(HomeDatePanelHostTest, LevelDragsFollowTheFingerAndSnapAtTheEnd) {
  HomeDatePanelHost* host = makeHost();
  const DatePanelCallbacks& panel = panelOf(host)->callbacks;
  panel.levelDragStart();
  panel.levelDragUpdate(-74);
  // The updates add up to -174, and 74 of travel make one level: 4 - 174 / 74 is about 1.65.
  // Without a velocity at the end, the closest stop, 2, is taken.
  panel.levelDragUpdate(-100);
  EXPECT_TRUE(host->drags().levelDragActive);
  EXPECT_NEAR(host->shownValues().level, 4 - 174.0 / 74, 1e-9) << "no animation while dragging";
  EXPECT_EQ(slider.scaleStep(), 4) << "stored only at the end";
  panel.levelDragEnd(std::nullopt);
  EXPECT_FALSE(host->drags().levelDragActive);
  EXPECT_EQ(slider.scaleStep(), 2) << "1.65 settles on the closest stop";
  settle();
  EXPECT_EQ(host->shownValues().level, 2);
  EXPECT_EQ(host->shownValues().arrowState, 1);

  panel.levelDragStart();
  panel.levelDragUpdate(30);
  // The drag reaches 2 + 30 / 74, about 2.41, which is closest to 2, but the velocity of 700
  // carries it on to 3. The stored step is 3 at once, while the panel's level still moves between
  // the two.
  panel.levelDragEnd(700);
  EXPECT_EQ(slider.scaleStep(), 3) << "a fling goes on to the next stop";
  clock.advance(120ms);
  EXPECT_GT(panelOf(host)->values.level, 2.4) << "animated toward it";
  EXPECT_LT(panelOf(host)->values.level, 3);
}

TEST_F(HomeDatePanelHostTest, ALevelDragPastFullyOpenHidesTheSliderRow) {
  slider.setTimeScaleStep(0);
  slider.setTimeSliderPosition(1);
  HomeDatePanelHost* host = makeHost();
  const DatePanelCallbacks& panel = panelOf(host)->callbacks;
  panel.levelDragStart();
  // The level is already 0, so the drag eats into the position instead: 37 / 74 is half a level,
  // and 1 - 0.5 leaves 0.5.
  panel.levelDragUpdate(-37);
  settle();
  EXPECT_DOUBLE_EQ(host->shownValues().position, 0.5) << "half a level past open, while the drag lasts";
  // In total 57 / 74, about 0.77 of a level past open, so the position ends at 0 and not back at
  // 1.
  panel.levelDragUpdate(-20);
  panel.levelDragEnd(0);
  EXPECT_EQ(slider.scaleStep(), 0);
  EXPECT_EQ(slider.sliderPosition(), 0) << "dragged more than half a level past open";
}

TEST_F(HomeDatePanelHostTest, PositionDragsAndTheHandleTap) {
  slider.setTimeScaleStep(0);
  const DatePanelCallbacks& panel = panelOf(makeHost())->callbacks;
  panel.positionDragStart();
  panel.positionDragUpdate(40);
  panel.positionDragEnd(std::nullopt);
  EXPECT_EQ(slider.sliderPosition(), 1);
  panel.positionDragStart();
  panel.positionDragUpdate(-5);
  // A drag of 5 is short, but the fling's velocity of -700 decides and takes the position to 0.
  panel.positionDragEnd(-700);
  EXPECT_EQ(slider.sliderPosition(), 0);

  panel.handleTap();
  EXPECT_EQ(slider.scaleStep(), 4) << "fully open with the slider row shown: the tap collapses";
  // Lower steps are more open, so stepDown goes from 4 to 3 and makes the panel taller; stepUp
  // closes it again by one.
  panel.stepDown();
  EXPECT_EQ(slider.scaleStep(), 3);
  panel.stepUp();
  EXPECT_EQ(slider.scaleStep(), 4);
}

// Uses no fixture, so no port fill supplies a builder and panel() stays null. The host still has
// to report a space of 0, since the optional starts empty and a missing report would fail the last
// check.
TEST(HomeDatePanelHostWithoutPanel, ShowsNothingAndLeavesThePaneFree) {
  platform::ui::ManualAnimationClock clock;
  QWidget pane;
  pane.resize(800, 600);
  std::optional<double> space;
  TimeSliderState slider;
  auto* host = new HomeDatePanelHost(
      {.slider = &slider, .bottomSpaceChanged = [&](double reported, QSizeF) { space = reported; }}, &pane);
  pane.show();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(host->panel(), nullptr);
  EXPECT_FALSE(host->isVisible());
  EXPECT_EQ(space, 0);
}

}  // namespace
}  // namespace orvane::home
