#include <gtest/gtest.h>

#include <QDir>
#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "common/context/follow_device_place.h"
#include "common/context/planning_context.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "map/pins/home_map_pins.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/sky_events/calendar/ui/agenda_filter_controls.h"
#include "planning/sky_events/calendar/ui/astro_calendar_page_view.h"
#include "planning/sky_events/calendar/ui/calendar_tab_bar.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_column.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_page.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_pager.h"
#include "planning/sky_events/calendar_views/ui/calendar_plan_row.h"
#include "planning/sky_events/calendar_views/ui/day_agenda_view.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "support/app_start_fixture.h"
#include "support/scoped_time_zone.h"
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
  // The shown view of that type: the page on top, or one that a wide window
  // shows in its side panel.
  template <typename T>
  T* shown() const {
    if (auto* top = dynamic_cast<T*>(currentPage())) return top;
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(child); found != nullptr && found->isVisible()) return found;
    }
    return nullptr;
  }
  planning::AstroCalendarPageView* openFromMenu(const QString& title, bool settleAfter = true) {
    HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = shown<HomeMenu>();
    if (menu == nullptr) return nullptr;
    auto* entry = dynamic_cast<HomeMenuEntry*>(menu->entryTitled(title));
    if (entry == nullptr) return nullptr;
    menu->body()->ensureWidgetVisible(entry);
    settle();
    QTest::mouseClick(entry->tapArea(), Qt::LeftButton, {}, entry->tapArea()->rect().center());
    orvane::testing::runLoopUntil([this] { return shown<HomeMenu>() == nullptr; });
    orvane::testing::runLoopUntil([this] { return shown<planning::AstroCalendarPageView>() != nullptr; });
    auto* calendar = shown<planning::AstroCalendarPageView>();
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


// A click on a day cell plans that day, at the time of day planned before,
// read in the display zone (the zone of the planning place): whatever the
// device's zone, with a place in another zone, and at times near midnight on
// either side.
TEST_F(AstroCalendarMenuPathTest, ADayClickedInTheGridPlansThatDay) {
  const common::GeoPoint berlin{52.52, 13.40}, losAngeles{34.05, -118.24}, auckland{-36.85, 174.76},
      kolkata{22.57, 88.36};
  struct Case {
    const char* device;
    const char* placeZone;  // the zone of the place, which the display takes
    common::GeoPoint at;
    std::optional<base::DateTime> planned;  // UTC; none: the time follows the clock
  };
  const Case cases[] = {
      {"America/Los_Angeles", "America/Los_Angeles", losAngeles, base::DateTime::utc(2027, 2, 22, 7, 30)},  // 23:30
      {"Pacific/Auckland", "Pacific/Auckland", auckland, base::DateTime::utc(2027, 2, 20, 11, 15)},  // 00:15
      {"Europe/Berlin", "Pacific/Auckland", auckland, base::DateTime::utc(2027, 2, 20, 22, 0)},  // 11:00 on the 21st
      {"Pacific/Auckland", "Europe/Berlin", berlin, base::DateTime::utc(2027, 2, 21, 22, 30)},  // 23:30
      {"America/Los_Angeles", "Asia/Kolkata", kolkata, base::DateTime::utc(2027, 2, 20, 19, 0)},  // 00:30 on the 21st
      {"Asia/Kolkata", "America/Los_Angeles", losAngeles, std::nullopt},
  };

  platform::SelectedTimeZone& zone = platform::SelectedTimeZone::instance();
  // The cases put the camera pin at their places, which the planning place
  // then follows rather than the device's whereabouts.
  platform::ValueNotifier<bool>& followDevice = common::followDevicePlaceFlag();
  const bool followedDevice = followDevice.value();
  followDevice.setValue(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("device in ") + c.device + ", place in " + c.placeZone);
    orvane::testing::ScopedTimeZone device(c.device);
    map::placeHomeMapPin(common::HomeMapPinKind::camera, c.at);
    ASSERT_TRUE(orvane::testing::runLoopUntil(
        [&] { return common::PlanningContext::instance().place().value() == std::optional(c.at); },
        std::chrono::seconds(10)));
    ASSERT_EQ(zone.displayZoneName(), std::optional<std::string_view>(c.placeZone));
    // The app's own setters give device-local date-times.
    common::setPlanningTime(c.planned ? std::optional(c.planned->toLocal()) : std::nullopt, false);
    settle();
    const std::int64_t zoneRevision = zone.displayZoneRevision();
    const base::ZonedDateTime before =
        platform::toSelectedTimeZone(common::PlanningContext::instance().currentPlanningTime().toLocal());
    const auto dayOf = [](const base::ZonedDateTime& t) { return base::CalendarDate{t.year(), t.month(), t.day()}; };
    planning::AstroCalendarPageView* calendar = openFromMenu(QStringLiteral("Calendar"));
    ASSERT_NE(calendar, nullptr);
    // Following the clock, the page takes the time of day as it opens, which
    // may be a minute or more after the one read before.
    const base::ZonedDateTime opened =
        platform::toSelectedTimeZone(common::PlanningContext::instance().currentPlanningTime().toLocal());
    const base::CalendarDate highlighted = calendar->state().selectedDay();
    ASSERT_EQ(highlighted, dayOf(before))
        << "the calendar opens on the planned day";
    // The day before the highlighted one, in the same month.
    const base::CalendarDate clicked = highlighted.addDays(highlighted.day > 1 ? -1 : 1);
    // The views have no meta-objects of their own: found by their types.
    planning::CalendarGridColumn* column = nullptr;
    for (QWidget* child : calendar->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<planning::CalendarGridColumn*>(child)) column = found;
    }
    ASSERT_NE(column, nullptr);
    planning::CalendarGridPage* shownPage = nullptr;
    for (QWidget* child : column->pager()->findChildren<QWidget*>()) {
      auto* candidate = dynamic_cast<planning::CalendarGridPage*>(child);
      if (candidate != nullptr && candidate->isVisible() && candidate->model().month == clicked.firstOfMonth() &&
          candidate->geometry().intersects(column->pager()->rect())) {
        shownPage = candidate;
      }
    }
    ASSERT_NE(shownPage, nullptr);
    std::optional<QPoint> cell;
    for (int row = 0; row < 6 && !cell; ++row) {
      for (int column = 0; column < 7 && !cell; ++column) {
        if (shownPage->dateAt(row, column) == clicked) cell = shownPage->cellRect(row, column).center().toPoint();
      }
    }
    ASSERT_TRUE(cell.has_value());
    // The click goes to whatever the window has under the pointer.
    const QPoint at = shownPage->mapTo(view.get(), *cell);
    QWidget* under = view->childAt(at);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(view.get(), at));
    settle();
    EXPECT_EQ(calendar->state().selectedDay(), clicked) << "the clicked day is highlighted";
    const base::ZonedDateTime planned =
        platform::toSelectedTimeZone(common::PlanningContext::instance().currentPlanningTime().toLocal());
    EXPECT_EQ(dayOf(planned), clicked)
        << "the clicked day is planned";
    const auto minuteOfDay = [](const base::ZonedDateTime& t) { return t.hour() * 60 + t.minute(); };
    EXPECT_GE(minuteOfDay(planned), minuteOfDay(before)) << "at the time of day planned before";
    EXPECT_LE(minuteOfDay(planned), minuteOfDay(opened)) << "at the time of day planned before";
    // A second click on the day closes the calendar, leaving that day planned.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(view.get(), at));
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return currentPage() != calendar; }, std::chrono::seconds(10)));
    settle();
    EXPECT_EQ(dayOf(platform::toSelectedTimeZone(common::PlanningContext::instance().currentPlanningTime().toLocal())),
              clicked)
        << "the closed calendar leaves the clicked day planned";
    EXPECT_EQ(zone.displayZoneRevision(), zoneRevision) << "the display zone stayed as the case chose it";
  }
  map::placeHomeMapPin(common::HomeMapPinKind::camera, std::nullopt);
  followDevice.setValue(followedDevice);
  common::setPlanningTime(std::nullopt, false);
}

}  // namespace
}  // namespace orvane::home
