#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <memory>

#include "home/shell/home_page_slot.h"
#include "host/main_window.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::host::testing {

// The host's window with the application started in it and its home page
// shown, as a user meets it.
class HostAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    window = std::make_unique<MainWindow>();
    window->resize(1100, 760);
    window->show();
    orvane::testing::keepStartedAppOnTheMachine();
    root::appMain();
    ASSERT_TRUE(orvane::testing::waitForAppStart());
    ASSERT_TRUE(orvane::testing::runLoopUntil([] { return home::currentHomePage() != nullptr; }));
    settle();
  }
  void TearDown() override {
    // Calls to the host that are still on their way get their answers, so no
    // waiting task outlives the test.
    orvane::testing::runLoopFor(std::chrono::milliseconds(100));
    common::chosenLocaleNotifier().setValue(std::nullopt);
    delete window->centralWidget()->findChild<root::AppRoot*>();
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Calls started on the last turns wait for the next one; without the
    // window they end as unanswered.
    orvane::testing::runLoopFor(std::chrono::milliseconds(50));
    platform::Preferences::instance().remove(root::kPrivacyAcceptedKey);
    QSettings().remove(QString::fromLatin1(MainWindow::kFrameAutosaveName));
    orvane::testing::forgetStartedAppState();
    // The app opened the shared user-data store in this test's folder, which
    // goes with the test.
    user_data::userDataSyncService().closeStoreForTesting();
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::FrameScheduler::instance().pumpFrame();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<MainWindow> window;
};

}  // namespace orvane::host::testing
