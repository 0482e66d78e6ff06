#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSize>
#include <QWidget>
#include <memory>

#include "common/context/location_service.h"
#include "common/settings/display_settings.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "platform/ui/route.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::testing {

// The application as the host starts it, offscreen, for opening screens by
// their route names and looking at them.
class AppStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::DisplaySettings::instance().resetForTesting();
    view = std::make_unique<QWidget>();
    view->resize(viewSize());
    ASSERT_TRUE(startAppOn(*view));
    view->show();
    root = view->findChild<root::AppRoot*>();
    ASSERT_NE(root, nullptr);
    root->resize(view->size());
  }
  void TearDown() override {
    platform::ui::setDefaultView(nullptr);
    view.reset();
    // Calls the started app made just before the end (a host channel answers
    // on the next loop turn) finish here rather than outlive the test.
    orvane::testing::runLoopFor(std::chrono::milliseconds(200));
    // The device locate of the first frame holds its spinner for a minimum
    // time; it ends here rather than be left suspended at the test's end.
    orvane::testing::runLoopUntil([] { return !common::LocationService::instance().locating; },
                                  std::chrono::seconds(10));
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    common::chosenLocaleNotifier().setValue(std::nullopt);
    common::DisplaySettings::instance().resetForTesting();
    // The ephemeris page's tab and header outlive its page.
    planning::EphemerisSlots::instance().resetForTesting();
    forgetStartedAppState();
    // The app opened the shared user-data store in this test's folder, which
    // goes with the test.
    user_data::userDataSyncService().closeStoreForTesting();
  }
  // The size of the window the application starts in.
  virtual QSize viewSize() const { return {480, 800}; }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      settleWithEvents(clock);
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The page of the route on top.
  QWidget* currentPage() const {
    platform::ui::Route* route = root->navigator().currentRoute();
    return route != nullptr ? route->page() : nullptr;
  }
  void snapshot(const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> view;
  root::AppRoot* root = nullptr;
};

}  // namespace orvane::testing
