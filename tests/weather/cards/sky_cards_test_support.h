#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "common/context/planning_test_support.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::weather::testing {

using base::DateTime;

// A page that shows a card for a date and place of its own, the way the
// card share page does: it provides a computed timeline and positions, and
// the English catalogues.
class SkyCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LocalizationScope::provide(&window, root::lookupCardMessages({"en", std::nullopt, std::nullopt}),
                                       root::lookupAppLocalizations({"en", std::nullopt, std::nullopt}));
    window.resize(420, 900);
    column = new QVBoxLayout(&window);
    column->setContentsMargins(12, 12, 12, 12);
  }

  void TearDown() override {
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Provides the day of `time` at the place, computed by the real sky
  // computations (or by `computer`), and the positions at `time`.
  void provideDay(double latitude, double longitude, DateTime time,
                  common::SunEventDayComputer computer = astro::sky::computeSunEventDay) {
    timeline = std::make_unique<common::SunEventTimeline>(time, latitude, longitude, std::move(computer));
    orvane::testing::runTask(common::recomputeSunEventTimeline(*timeline, true));
    positions = std::make_unique<common::SkyBodyPositions>(time, latitude, longitude);
    orvane::testing::runTask(common::requestSkyBodyRefresh(*positions));
    platform::ui::provideScope(&window, timeline.get());
    platform::ui::provideScope(&window, positions.get());
  }

  // Moves the positions to another time of the day.
  void movePositions(DateTime time) {
    positions->setTime(time);
    orvane::testing::runTask(common::requestSkyBodyRefresh(*positions));
    settle();
  }

  template <typename Card>
  Card* showCard() {
    auto* card = new Card;
    column->addWidget(card);
    column->addStretch(1);
    window.show();
    settle();
    return card;
  }

  void settle() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  void snapshot(const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
  }

  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
  common::testing::ScopedDisplayZone displayZone{"Europe/Berlin"};
  // Long presses wait for this clock.
  platform::ui::ManualAnimationClock clock;
  // Declared before the window, which holds views listening to them.
  std::unique_ptr<common::SunEventTimeline> timeline;
  std::unique_ptr<common::SkyBodyPositions> positions;
  QWidget window;
  QVBoxLayout* column = nullptr;
};

}  // namespace orvane::weather::testing
