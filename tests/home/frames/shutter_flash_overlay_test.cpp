/*
 * Drives the shutter flash over a page on a hand-moved clock, so its phases are stepped exactly:
 * 300 ms forward, the capture, a 90 ms hold and 340 ms back. The fixture puts a button below the
 * overlay host. After moving the clock a test calls settle, which lets waiting coroutines and
 * events catch up before anything is checked.
 */
#include "home/frames/shutter_flash_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>

#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/overlay_host.h"
#include "support/log_capture.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;

class ShutterFlashOverlayTest : public ::testing::Test {
 protected:
  ShutterFlashOverlayTest() {
    host.resize(320, 240);
    page = new QPushButton("Page below");
    page->setStyleSheet("background: #203040; color: white;");
    host.setContent(page);
    host.show();
    settle();
  }
  void settle() {
    // Several rounds, because an event can queue a microtask and a microtask can post an event.
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  }
  // Gives null once the host holds no flash layer, which is how the tests see that it has been
  // taken away.
  ShutterFlashOverlay* flashLayer() const {
    for (const platform::ui::OverlayEntry& entry : host.entries()) {
      if (auto* layer = dynamic_cast<ShutterFlashOverlay*>(entry.widget())) return layer;
    }
    return nullptr;
  }

  platform::ui::ManualAnimationClock clock;
  platform::ui::OverlayHost host;
  QPushButton* page = nullptr;
};

TEST_F(ShutterFlashOverlayTest, TheFlashRunsForwardCapturesHoldsAndRunsBack) {
  int captures = 0;
  bool done = false;
  auto play = [&]() -> QCoro::Task<> {
    co_await playShutterFlash(page, [&]() -> QCoro::Task<> {
      ++captures;
      co_return;
    });
    done = true;
  };
  platform::runDetached(play());
  ASSERT_TRUE(flashLayer());
  clock.advance(150ms);
  settle();
  EXPECT_GT(flashLayer()->grab().toImage().pixelColor(10, 10).red(), 100) << "the flash lightens the page";
  host.grab().save(common::testing::snapshotDir() + "/shutter_flash_half.png");
  EXPECT_EQ(captures, 0);
  clock.advance(150ms);
  settle();
  EXPECT_EQ(captures, 1) << "the capture runs once the forward run has finished";
  // These steps end the 90 ms hold and go 200 ms into the way back; the 140 ms below complete its
  // 340.
  clock.advance(90ms);
  clock.advance(200ms);
  settle();
  ASSERT_TRUE(flashLayer()) << "still running back";
  EXPECT_FALSE(done);
  clock.advance(140ms);
  settle();
  EXPECT_TRUE(done);
  EXPECT_FALSE(flashLayer()) << "the layer goes after the backward run";
}

TEST_F(ShutterFlashOverlayTest, TapsDuringTheFlashReachThePageBelow) {
  ShutterFlashOverlayState state;
  host.insert(new ShutterFlashOverlay(state), platform::ui::OverlayPlacement::fill());
  state.flash().setValue(1);
  settle();
  // childAt passes over widgets that are transparent for the mouse, so it finds the button
  // although the layer fills the host.
  EXPECT_EQ(host.childAt(160, 120), page);
}

TEST_F(ShutterFlashOverlayTest, AFailedCaptureIsLoggedAndTheFlashStillCloses) {
  testing::LogCapture log;
  ShutterFlashOverlayState state;
  bool closed = false;
  // The co_return after the throw is never reached, but it makes the lambda a coroutine: the error
  // then surfaces when the task is awaited, not at the call.
  platform::runDetached(state.start([]() -> QCoro::Task<> { throw std::runtime_error("disk full"); co_return; },
                                    [&] { closed = true; }));
  for (const auto step : {300ms, 90ms, 340ms}) {
    clock.advance(step);
    settle();
  }
  EXPECT_TRUE(log.contains("shutter capture onClosed failed: disk full"));
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace orvane::home
