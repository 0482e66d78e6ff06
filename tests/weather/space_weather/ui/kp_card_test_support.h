/*
 * Gives card tests a live window: SetUp provides the place, the messages, the navigator and the
 * home page, a test adds its card to the home layout, and settle or waitUntil lets queued work run
 * until the card has caught up. TearDown destroys the window first, then drains what that left
 * behind and resets the shared planning state. The server is held in an optional, so a test can
 * stop or replace it midway.
 */
#pragma once

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/space_weather/kp_product_fixtures.h"
#include "weather/space_weather/space_weather_test_server.h"

namespace orvane::weather::testing {

// A window with a navigator whose home page holds the card under test, the
// English messages, and a local SWPC stand-in; the card's clock is `now`.
class KpCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::markHomeScreenStateCreated();
    common::PlanningContext::instance().place().setValue(common::GeoPoint{64.14, -21.94});
    window = std::make_unique<QWidget>();
    window->resize(460, 900);
    const common::LocaleParts locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    navigator = new platform::ui::Navigator(window.get());
    // No layout manages the navigator, so it takes the window's 460 x 900 by hand.
    navigator->resize(window->size());
    home = new QWidget;
    homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(10, 10, 10, 10);
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(home).colors().background);
    home->setPalette(palette);
    // Without this flag Qt would not fill a child widget with its palette's window colour, and the
    // colour set above would not show.
    home->setAutoFillBackground(true);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  void TearDown() override {
    // The window goes first, so that work queued by the dying widgets is still run by the two
    // drains below; the planning state is cleared last, when the window's widgets can no longer
    // react to it.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    common::PlanningContext::instance().clearPlanningTime();
    common::PlanningContext::instance().place().setValue(std::nullopt);
  }
  // A microtask can post events and an event can queue microtasks, so one pass may not be enough.
  // Four is a fixed number of rounds, not a wait for quiet. Deferred deletes are sent explicitly
  // because processEvents alone does not carry them out here.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  void waitUntil(const std::function<bool()>& condition) {
    // A failed ASSERT leaves only this helper: the settle below is skipped, but the calling test
    // goes on.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      platform::drainMicrotasks();
      return condition();
    }));
    settle();
  }
  // Saves the view beside the test executable for a look.
  void snapshot(QWidget* view, const QString& name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + name + ".png"));
  }
  // The shown text of the label named `name` under `root`, or empty.
  static QString labelText(const QWidget* root, const QString& name) {
    auto* label = root->findChild<QLabel*>(name);
    // isVisibleTo looks at hidden widgets up to `root` only, so the result does not depend on the
    // window being on screen.
    return label && label->isVisibleTo(root) ? label->text() : QString();
  }

  // Built in place together with the fixture, so it exists before SetUp runs and a test can add
  // routes before it creates its card.
  std::optional<SpaceWeatherTestServer> server{std::in_place};
  std::unique_ptr<QWidget> window;
  // A child of the window and deleted with it, so the pointer is not to be used after TearDown has
  // reset the window.
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  QVBoxLayout* homeLayout = nullptr;
};

}  // namespace orvane::weather::testing
