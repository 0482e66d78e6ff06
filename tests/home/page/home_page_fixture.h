#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/rail/rail_collapsed.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {

// A window in English whose navigator's first page is the home page, with
// animations on a manual clock.
class HomePageFixture : public ::testing::Test {
 protected:
  // The process-wide state a test may leave behind: the rails' collapse flag,
  // and the shared store, which was opened in that test's own folder.
  ~HomePageFixture() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    railCollapsed().setValue(false);
    user_data::userDataSyncService().closeStoreForTesting();
  }

  HomePage* open(QSize size = {480, 800}) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(size);
    window->show();
    page = new HomePage;
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    return page;
  }
  // Runs animations, frames, microtasks, events and deferred deletes.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::FrameScheduler::instance().pumpFrame();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  HomePage* page = nullptr;
};

}  // namespace orvane::home
