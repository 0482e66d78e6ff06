/*
 * Opens the two pages that a SoundingView pushes, full screen and help, on a real Navigator and
 * checks what they show. The fixture puts the view into a home route, so there is a page to go
 * back to. Opening and closing run through animations, microtasks and deferred deletes, so each
 * test calls settle after an action and before it looks for widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTextEdit>

#include "common/l10n/message_lookup.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "weather/forecast/ui/sounding_view.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

std::vector<map::SoundingLevel> column() {
  // Temperature falls by 6.8 degrees per 1000 m, from about 29.3 at 110 m to about -53 at 12200 m;
  // the dew point lies 4 degrees below it at the bottom and 16 at the top.
  std::vector<map::SoundingLevel> levels;
  const double pressures[] = {1000, 925, 850, 700, 500, 300, 200};
  const double heights[] = {110, 780, 1490, 3100, 5700, 9500, 12200};
  for (int i = 0; i < 7; ++i) {
    const double t = 30 - heights[i] * 0.0068;
    levels.push_back({.pressure = pressures[i], .height = heights[i], .temperature = t, .dewPoint = t - 4 - i * 2.0,
                      .windSpeed = 20.0 + 15 * i, .windDirection = 240.0});
  }
  return levels;
}

// The full-screen page and the help dialog open from the view's buttons on a navigator.
class SoundingPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    window = std::make_unique<QWidget>();
    window->resize(760, 560);
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    weatherModelChoice().setValue(std::nullopt);
    // The window owns the navigator and the home page owns the view, so both raw pointers are dead
    // once TearDown resets the window.
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    auto* home = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    view = new SoundingView(column(), base::DateTime::local(2024, 6, 15, 12), false, true, nullptr, home);
    view->resize(440, 520);
    window->show();
    settle();
  }
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void settle() {
    // One pass can queue work for the next, such as a finished animation that leads to a deferred
    // delete, hence the four rounds. Deferred deletes are sent explicitly because processEvents
    // does not deliver them here.
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  SoundingView* view = nullptr;
};

TEST_F(SoundingPagesTest, FullScreenPageShowsItsOwnView) {
  // The view was built in skew mode; changing it first shows that the page takes the current mode,
  // not the initial one.
  view->chooseMode(false);
  view->openFullScreen();
  settle();
  ASSERT_TRUE(navigator->canPop());
  // The last match is taken, and the comparison with view below makes sure it is not the card's
  // own.
  QWidget* page = navigator->currentRoute() ? window->findChildren<QWidget*>("sounding-view").back() : nullptr;
  ASSERT_NE(page, nullptr);
  auto* full = dynamic_cast<SoundingView*>(page);
  ASSERT_NE(full, nullptr);
  EXPECT_NE(full, view);
  EXPECT_FALSE(*full->state().skew) << "it starts in the mode the card shows";
  EXPECT_EQ(full->findChild<QWidget*>("sounding-fullscreen"), nullptr);
  // Its own state: picking there leaves the card's view alone.
  full->chooseMode(true);
  EXPECT_FALSE(*view->state().skew);
  settle();
  const QString dir = QDir::currentPath() + "/screens";
  QDir().mkpath(dir);
  EXPECT_TRUE(window->grab().save(dir + "/sounding_full_screen.png"));
}

TEST_F(SoundingPagesTest, HelpDialogExplainsTheChart) {
  view->openHelp();
  settle();
  QWidget* help = window->findChild<QWidget*>("sounding-help-dialog");
  ASSERT_NE(help, nullptr);
  const QString text = help->findChild<QTextEdit*>()->toPlainText();
  EXPECT_TRUE(text.contains("This is a model forecast at the selected location and hour, not a radiosonde observation."));
  // 1000 hPa is the lowest level of column().
  EXPECT_TRUE(text.startsWith("CAPE/CIN Start Level: 1000 hPa")) << text.left(60).toStdString();
  QPushButton* close = help->findChild<QPushButton*>();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "Close");
  close->click();
  settle();
  EXPECT_EQ(window->findChild<QWidget*>("sounding-help-dialog"), nullptr);
}

}  // namespace
}  // namespace orvane::weather
