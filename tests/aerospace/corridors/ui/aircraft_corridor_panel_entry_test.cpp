/*
 * Opens the corridor panel through its two entry points and watches what appears in an overlay
 * host. A fake builder supplies the content and hands the fixture the panel's close callback, so a
 * test can follow a panel from the opening coroutine to the deletion of its frame. The direct
 * opening runs detached where a panel is expected, because that coroutine ends only with its
 * panel, while the sheet switch returns with the panel still open.
 */
#include "aerospace/corridors/ui/aircraft_corridor_panel_entry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <memory>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "map/state/home_map_camera.h"
#include "map/state/map_popup_overlay.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/overlay_host.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runLoopUntil;

// A tall content widget, as the request panel can be.
class TallContent : public QLabel {
 public:
  using QLabel::QLabel;
  // Larger than the panel's 640 width and 480 height in the 1000 by 1000 host, so a test sees the
  // limits at work and not the content's own size.
  QSize sizeHint() const override { return {900, 900}; }
};

// The window's overlay with a view inside it and a controller whose refresh
// finds no map centre (no network involved).
class AircraftCorridorPanelEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map::homeMapCamera().setCameraTarget(std::nullopt);
    host.resize(1000, 1000);
    host.show();
  }
  void TearDown() override {
    map::dismissOverlayFlow();
    // The condition is never true, so this simply runs the event loop for 20 ms to let dismissed
    // panels finish before the host is destroyed.
    runLoopUntil([] { return false; }, std::chrono::milliseconds(20));
    platform::drainMicrotasks();
  }

  CorridorPanelBuilder builder() {
    return [this](QWidget* parent, std::function<void()> closePanel) {
      // Overwritten by each build, so after a second opening this closes the newer panel.
      close = std::move(closePanel);
      ++built;
      return new TallContent(QStringLiteral("corridors"), parent);
    };
  }
  AircraftCorridorPanelFrame* frame() const {
    // A closed panel's widget goes with the deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* child : host.findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<AircraftCorridorPanelFrame*>(child)) return found;
    }
    return nullptr;
  }

  bool staff = true;
  AircraftCorridorController controller{{.staffToolsEnabled = [this] { return staff; }}};
  platform::ui::OverlayHost host;
  QWidget* context = new QWidget(&host);
  std::function<void()> close;
  int built = 0;
};

TEST_F(AircraftCorridorPanelEntryTest, ThePanelIsBottomCentreAtMost640WideAndEndsWhenClosed) {
  auto ended = std::make_shared<bool>(false);
  // The lambda captures nothing and takes its state as parameters: they are copied into the
  // coroutine frame, whereas the closure itself is gone once this statement ends.
  platform::runDetached([](AircraftCorridorController& c, QWidget* at, CorridorPanelBuilder build,
                           std::shared_ptr<bool> ended) -> QCoro::Task<> {
    co_await openAircraftCorridorPanel(c, at, std::move(build));
    *ended = true;
  }(controller, context, builder(), ended));
  ASSERT_TRUE(runLoopUntil([this] { return frame() != nullptr; }, std::chrono::seconds(2)));
  EXPECT_EQ(frame()->sizeHint(), QSize(640, 480)) << "0.48 of the height without a result";
  // QRect::bottom() is top + height - 1, so a panel touching the edge of the 1000 high host ends
  // at 999.
  EXPECT_EQ(frame()->geometry().bottom(), host.height() - 1);
  EXPECT_EQ(frame()->geometry().left(), (host.width() - 640) / 2);
  EXPECT_FALSE(*ended);

  // A second opening replaces the first panel.
  platform::runDetached(openAircraftCorridorPanel(controller, context, builder()));
  ASSERT_TRUE(runLoopUntil(
      [this, ended] {
        // Called for its side effect: it delivers the deferred deletions on each poll.
        frame();
        return built == 2 && *ended;
      },
      std::chrono::seconds(2)))
      << "the first panel's wait ended with it";
  close();
  ASSERT_TRUE(runLoopUntil([this] { return frame() == nullptr; }, std::chrono::seconds(2)));
}

TEST_F(AircraftCorridorPanelEntryTest, WithoutStaffToolsNoPanelOpens) {
  staff = false;
  orvane::testing::runTask(openAircraftCorridorPanel(controller, context, builder()));
  EXPECT_EQ(built, 0);
  EXPECT_EQ(frame(), nullptr);
}

TEST_F(AircraftCorridorPanelEntryTest, TheSheetSwitchWithoutAResultClosesTheSheetOpensThePanelAndSwitchesOn) {
  bool sheetClosed = false;
  orvane::testing::runTask(
      toggleAircraftCorridorsFromSheet(controller, context, [&sheetClosed] { sheetClosed = true; }, builder()));
  EXPECT_TRUE(sheetClosed);
  EXPECT_TRUE(controller.enabled());
  EXPECT_EQ(controller.status(), "location") << "the refresh it started found no map centre";
  ASSERT_TRUE(runLoopUntil([this] { return frame() != nullptr; }, std::chrono::seconds(2)));
  close();
  ASSERT_TRUE(runLoopUntil([this] { return frame() == nullptr; }, std::chrono::seconds(2)));
}

}  // namespace
}  // namespace orvane::aerospace
