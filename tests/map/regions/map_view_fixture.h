#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::map::testing {

// A window with the English messages and a root navigator showing an empty
// home page; transitions run on a manual clock.
class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(900, 700);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    home = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    settle();
  }

  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void settle() {
    clock.settle();
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Runs the transitions for half a second, for views with endless
  // animations (a loading spinner) that settle() would wait on forever.
  void pump() {
    clock.advance(std::chrono::milliseconds(500));
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }

  // Where the PNGs of these views go: map_view_snapshots/ beside the test program.
  static QString snapshotPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/map_view_snapshots");
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
};

}  // namespace orvane::map::testing
