/*
 * Gives menu tests a localized window with a navigator and one plain page, base, at the bottom of
 * its stack. A test calls open first, then pushes routes or parents widgets to base, and calls
 * settle to let animations, microtasks and posted events finish.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::home::testing {

// A window in a language with a root navigator over a plain first page, for
// the home menu's views and sheets.
class MenuWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The window goes first; the two calls after it finish work and deferred deletions it leaves
    // behind.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void open(const char* locale, QSize size) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(size);
    window->show();
    base = new QWidget;
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(base)));
    settle();
  }
  // Runs every transition to its end and deletes what went away.
  void settle() {
    // One round can start work for the next, such as a finished transition that posts an event,
    // hence three rounds.
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // Deferred deletions are sent explicitly because processEvents alone does not reliably
      // deliver them.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* base = nullptr;
};

}  // namespace orvane::home::testing
