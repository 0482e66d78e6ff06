#include <gtest/gtest.h>

#include <QDir>
#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "common/context/planning_context.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/sky_events/calendar/ui/agenda_filter_controls.h"
#include "planning/sky_events/calendar/ui/astro_calendar_page_view.h"
#include "planning/sky_events/calendar/ui/calendar_tab_bar.h"
#include "planning/sky_events/calendar_views/ui/calendar_plan_row.h"
#include "planning/sky_events/calendar_views/ui/day_agenda_view.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/plans/working_session.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/sync/user_data_sync_service.h"

#include <nlohmann/json.hpp>

namespace orvane::home {
namespace {

// The application as the host starts it, past the privacy terms.
class AstroCalendarMenuPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<root::PrivacyGate*>(split->map())) return dynamic_cast<HomePage*>(gate->content());
    }
    return nullptr;
  }
  // A picture of the page as it stands.
  void look(QWidget* page, const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(page->grab().save(dir + "/" + name + ".png"));
  }
  // Closes the page through its own route, so that the opener's wait ends.
  void closeCalendar(planning::AstroCalendarPageView* calendar) {
    platform::ui::Route* route = platform::ui::Route::of(calendar);
    ASSERT_NE(route, nullptr);
    route->navigator()->pop();
    orvane::testing::runLoopUntil([this, calendar] { return currentPage() != calendar; });
    settle();
  }
  // Opens the menu and taps the entry of that title; answers the page on top.
  planning::AstroCalendarPageView* openFromMenu(const QString& title, bool settleAfter = true) {
    HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = dynamic_cast<HomeMenu*>(currentPage());
    if (menu == nullptr) return nullptr;
    auto* entry = dynamic_cast<HomeMenuEntry*>(menu->entryTitled(title));
    if (entry == nullptr) return nullptr;
    menu->body()->ensureWidgetVisible(entry);
    settle();
    QTest::mouseClick(entry->tapArea(), Qt::LeftButton, {}, entry->tapArea()->rect().center());
    orvane::testing::runLoopUntil([this] { return dynamic_cast<HomeMenu*>(currentPage()) == nullptr; });
    orvane::testing::runLoopUntil(
        [this] { return dynamic_cast<planning::AstroCalendarPageView*>(currentPage()) != nullptr; });
    auto* calendar = dynamic_cast<planning::AstroCalendarPageView*>(currentPage());
    if (calendar == nullptr) return nullptr;
    // The month's sky events are computed in a worker; their spinner turns until then.
    EXPECT_TRUE(orvane::testing::runLoopUntil([calendar] { return !calendar->state().eventsLoading(); },
                                              std::chrono::seconds(90)));
    // The views hear of the loaded events in the next delivery, before which
    // the loading spinner would keep the animations running.
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    // The grid's neighbouring months and the endless agenda keep loading
    // (their spinners turning) as they fill; the page is looked at as it stands.
    if (settleAfter) settle();
    return calendar;
  }
};

TEST_F(AstroCalendarMenuPathTest, TheMenuOpensTheCalendarOnItsGridOrOnItsEvents) {
  planning::AstroCalendarPageView* calendar = openFromMenu(QStringLiteral("Calendar"), false);
  ASSERT_NE(calendar, nullptr) << "the menu's calendar entry opens the calendar page";
  EXPECT_EQ(calendar->state().view(), planning::CalendarView::month);
  EXPECT_TRUE(calendar->kindBar()->isVisible());
  EXPECT_NE(calendar->findChild<QWidget*>("astro_calendar_column"), nullptr) << "the grid column is shown";
  EXPECT_NE(calendar->findChild<QWidget*>("astro_calendar_day_details"), nullptr) << "the day details are shown";
  look(calendar, "astro_calendar_from_menu");
  closeCalendar(calendar);

  calendar = openFromMenu(QStringLiteral("Events"), false);
  ASSERT_NE(calendar, nullptr) << "the menu's events entry opens the calendar page";
  EXPECT_EQ(calendar->state().view(), planning::CalendarView::day);
  EXPECT_TRUE(calendar->filterRow()->isVisible());
  auto* agenda = dynamic_cast<planning::DayAgendaView*>(calendar->findChild<QWidget*>("astro_calendar_agenda"));
  ASSERT_NE(agenda, nullptr) << "the events view shows the day agenda";
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [agenda] { return !agenda->model().forwardBusy() && !agenda->model().backwardBusy(); },
      std::chrono::seconds(120)));
  look(calendar, "astro_calendar_events_from_menu");
  closeCalendar(calendar);
}

TEST_F(AstroCalendarMenuPathTest, TheDayOfASavedPlanShowsItsPlanRowWhichOpensItsTime) {
  // A plan at the planning time lies on the day the calendar opens on.
  const base::DateTime planTime = base::DateTime::fromMillisecondsSinceEpoch(
      common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch() / 60'000 * 60'000, true);
  const nlohmann::json plan = {{"title", "Moonrise over the lake"},
                               {"ephemeris", {{"currentTime", planTime.millisecondsSinceEpoch()}}}};
  orvane::testing::runTask(user_data::userDataSyncService().savePlanRecord(plan.dump(), "calendar-path-plan"));
  // The neighbouring months keep loading (their spinners turning) while the
  // row is used, so the page is not settled.
  planning::AstroCalendarPageView* calendar = openFromMenu(QStringLiteral("Calendar"), false);
  ASSERT_NE(calendar, nullptr);
  // The details are rebuilt as the neighbouring months load: the row is
  // looked up again before each use. A replaced list stays hidden until the
  // loop deletes it, so the row of the list shown comes first.
  const auto planRow = [calendar]() -> planning::CalendarPlanRowView* {
    planning::CalendarPlanRowView* found = nullptr;
    for (QWidget* child : calendar->findChildren<QWidget*>()) {
      auto* candidate = dynamic_cast<planning::CalendarPlanRowView*>(child);
      if (candidate == nullptr || candidate->plan().planId != "calendar-path-plan") continue;
      if (candidate->isVisible()) return candidate;
      if (found == nullptr) found = candidate;
    }
    return found;
  };
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return planRow() != nullptr; }, std::chrono::seconds(30)))
      << "the day details list the plan";
  look(calendar, "astro_calendar_with_plan");
  common::setPlanningTime(base::DateTime::utc(2020, 1, 1), false);
  planning::CalendarPlanRowView* row = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        row = planRow();
        return row != nullptr && row->isVisible();
      },
      std::chrono::seconds(30)));
  EXPECT_EQ(row->reminderBell()->toolTip(), QStringLiteral("Reminder"));
  EXPECT_FALSE(row->reminderPending()) << "no reminder yet: the plain bell";
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return currentPage() != calendar; }, std::chrono::seconds(10)))
      << "the calendar closes";
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [&] { return common::PlanningContext::instance().currentPlanningTime().toUtc() == planTime.toUtc(); },
      std::chrono::seconds(10)))
      << "the plan is opened into the working session, with its time";
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [] { return user_data::readActivePlan().value_or(user_data::ActivePlan{}).sid == "calendar-path-plan"; },
      std::chrono::seconds(10)))
      << "and becomes the active plan";
  settle();
  orvane::testing::runTask(user_data::closeActivePlan());
  orvane::testing::runTask(user_data::userDataSyncService().deletePlanRecord("calendar-path-plan"));
  common::setPlanningTime(std::nullopt, false);
}

// A day without plans lists none; a plan whose reminder still has a
// notification to come rings its bell.
TEST_F(AstroCalendarMenuPathTest, APlanRowRingsWhileItsReminderIsToComeAndOtherDaysHaveNoRows) {
  const base::DateTime planTime = base::DateTime::fromMillisecondsSinceEpoch(
      common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch() / 60'000 * 60'000, true);
  const nlohmann::json plan = {{"title", "Perseids above the ridge, with the Milky Way core setting in the west"},
                               {"ephemeris", {{"currentTime", planTime.millisecondsSinceEpoch()}}}};
  orvane::testing::runTask(user_data::userDataSyncService().savePlanRecord(plan.dump(), "calendar-bell-plan"));
  const nlohmann::json shot = {{"title", "Wide"}, {"parentSid", "calendar-bell-plan"},
                               {"ephemeris", {{"currentTime", planTime.millisecondsSinceEpoch()}}}};
  orvane::testing::runTask(user_data::userDataSyncService().savePlanRecord(shot.dump(), "calendar-bell-shot"));
  auto reminder = std::make_shared<user_data::TimeReminder>();
  reminder->linkedPlanSid = "calendar-bell-plan";
  reminder->enabled = true;
  reminder->times.push_back(user_data::reminderTimeEntry(base::DateTime::now().millisecondsSinceEpoch() + 86'400'000, 1));
  user_data::ReminderList::instance().add(reminder);

  planning::AstroCalendarPageView* calendar = openFromMenu(QStringLiteral("Calendar"), false);
  ASSERT_NE(calendar, nullptr);
  const auto planRow = [calendar]() -> planning::CalendarPlanRowView* {
    for (QWidget* child : calendar->findChildren<QWidget*>()) {
      auto* candidate = dynamic_cast<planning::CalendarPlanRowView*>(child);
      if (candidate != nullptr && candidate->plan().planId == "calendar-bell-plan" && candidate->isVisible()) {
        return candidate;
      }
    }
    return nullptr;
  };
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return planRow() != nullptr; }, std::chrono::seconds(30)));
  EXPECT_TRUE(planRow()->reminderPending());
  EXPECT_EQ(planRow()->plan().count, 1) << "its one shot";
  look(calendar, "astro_calendar_plan_row_ringing");

  // The next day has no plan.
  calendar->state().pickDay(calendar->state().selectedDay().addDays(1));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return planRow() == nullptr; }, std::chrono::seconds(30)));
  look(calendar, "astro_calendar_day_without_plans");

  user_data::ReminderList::instance().remove(reminder.get());
  closeCalendar(calendar);
  orvane::testing::runTask(user_data::userDataSyncService().deletePlanRecord("calendar-bell-shot"));
  orvane::testing::runTask(user_data::userDataSyncService().deletePlanRecord("calendar-bell-plan"));
}

}  // namespace
}  // namespace orvane::home
