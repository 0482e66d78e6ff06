/*
 * Opens the reminder list sheet over a home page and checks its size, its nested navigator and its
 * closing. A test builds a window with an outer navigator, shows the sheet from the home page,
 * lets animations and queued work finish and then looks at the routes. The animation clock is a
 * manual one, so transitions do not depend on real time.
 */
#include "user_data/reminders/ui/reminder_list_sheet.h"

#include <gtest/gtest.h>

#include "../reminder_fixture.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/task_runner.h"
#include "user_data/reminders/ui/reminder_list_panel.h"

namespace orvane::user_data {
namespace {

// The reminder list panel under `parent` (the panel declares no meta-object
// of its own, so it is told by its object name and C++ type).
template <typename P>
auto* reminderPanelIn(P* parent) {
  // A missing panel and a widget of another type both give null, since the cast passes null
  // through.
  return dynamic_cast<orvane::user_data::ReminderListPanel*>(parent->template findChild<QWidget*>(QStringLiteral("reminderListPanel")));
}

class ReminderListSheetTest : public testing::ReminderTest {
 protected:
  void openWindow(QSize size) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(size);
    home = new QWidget;
    platform::runDetached(
        navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"})));
    window->show();
    settle();
  }
  void settle() {
    // One pass may queue work for the next, for instance when a finished transition wakes a task
    // that then drops a widget. Deferred deletes are sent explicitly because processEvents leaves
    // them waiting.
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  ReminderListPanel* panel() const { return reminderPanelIn(window.get()); }

  // Members are destroyed in reverse order, so the window and its contents go while the clock
  // still exists.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
};

TEST_F(ReminderListSheetTest, ASheetOfAtMostSevenSixtyBySevenTwentyHoldsItsOwnNavigator) {
  openWindow({1200, 900});
  platform::runDetached(showReminderListSheet(home));
  settle();
  ASSERT_EQ(navigator->routes().size(), 2u);
  ReminderListPanel* list = panel();
  ASSERT_NE(list, nullptr);
  platform::ui::Navigator* inner = platform::ui::Navigator::of(list);
  // The sheet's pages are pushed inside it, so the panel's nearest navigator must not be the
  // window's own.
  ASSERT_NE(inner, navigator);
  EXPECT_EQ(inner->currentRoute()->name(), "ReminderList");
  // 1200 by 900 less 64 each way would allow 1136 by 836, so the upper limits apply.
  EXPECT_EQ(navigator->currentRoute()->page()->sizeHint(), QSize(760, 720));
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/reminder_list_sheet.png"));

  // Its close control closes the sheet.
  list->findChild<common::RoundIconButton*>()->click();
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(ReminderListSheetTest, ASmallWindowLeavesSixtyFourEachWay) {
  openWindow({600, 500});
  platform::runDetached(showReminderListSheet(home));
  settle();
  // 600 less 64 is 536 and 500 less 64 is 436, both below the limits of 760 and 720.
  EXPECT_EQ(navigator->currentRoute()->page()->sizeHint(), QSize(536, 436));
  // Without a widget to start from the call fails with a logic error, which surfaces when the task
  // is run.
  EXPECT_THROW(orvane::testing::runTask(showReminderListSheet(nullptr)), std::logic_error);
}

}  // namespace
}  // namespace orvane::user_data
