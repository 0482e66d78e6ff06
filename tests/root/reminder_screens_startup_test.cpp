/*
 * Drives the reminder screens of the running app from their entry points: the settings row, the
 * port behind a tapped notice, and the ports used by plan rows and sky cards. The reminders sheet
 * has a navigator of its own, so its pages are read through sheetList and sheetPage, while the
 * settings page and the editors opened from plans and sky events are read through currentPage.
 * Screens appear asynchronously, so each step waits with settleUntil and then asserts.
 * ReminderList is one shared instance, and the tests that leave reminders in it reset it at their
 * end.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "home/page/ports.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/overlays/settings_and_about/ui/settings_index_page.h"
#include "platform/services/local_notifications.h"
#include "support/app_start_fixture.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/ui/notification_check_panel.h"
#include "user_data/reminders/ui/reminder_editor_pages.h"
#include "user_data/reminders/ui/reminder_list_panel.h"
#include "platform/core/async.h"
#include "user_data/plans/ports.h"
#include "weather/cards/ports.h"

namespace orvane::root {
namespace {

// The reminder list panel under `parent` (the panel declares no meta-object
// of its own, so it is told by its object name and C++ type).
template <typename P>
auto* reminderPanelIn(P* parent) {
  return dynamic_cast<orvane::user_data::ReminderListPanel*>(parent->template findChild<QWidget*>(QStringLiteral("reminderListPanel")));
}

// The reminder screens in the started application, opened the way the user
// reaches them: the settings index's notifications row, and the reminders
// page that a tapped reminder notification opens.
class ReminderScreensStartupTest : public orvane::testing::AppStartTest {
 protected:
  void settleUntil(const std::function<bool()>& done) {
    // At most 30 rounds are run, then one more so that what follows from the awaited change is
    // also finished. Nothing is returned when the condition stays false, so callers assert it
    // again afterwards.
    for (int i = 0; i < 30 && !done(); ++i) settle();
    settle();
  }
  // The reminder list of the open reminder sheet, null while none is shown.
  user_data::ReminderListPanel* sheetList() const {
    auto* panel = reminderPanelIn(root);
    return panel != nullptr && panel->isVisible() ? panel : nullptr;
  }
  // The page on top of the reminder sheet's own navigator.
  QWidget* sheetPage() const {
    // The list panel is only the way in: the navigator around it is the sheet's, and its current
    // route may be an editor lying over the list. With the list itself on top, the result is the
    // panel.
    auto* panel = reminderPanelIn(root);
    platform::ui::Navigator* inner = panel != nullptr ? platform::ui::Navigator::of(panel) : nullptr;
    return inner != nullptr && inner->currentRoute() != nullptr ? inner->currentRoute()->page() : nullptr;
  }
};

TEST_F(ReminderScreensStartupTest, TheSettingsRowOpensTheNotificationSettings) {
  auto opened = root->navigator().pushNamed(map::kSettingsIndexRoute);
  settle();
  QWidget* notifications = nullptr;
  // The row is found by its visible title, and the climb below then goes from the label to the
  // enclosing entry, which is the widget that takes the click. If no title matches, or no ancestor
  // is an entry, the pointer ends up null and the assertion stops the test.
  for (QLabel* title : currentPage()->findChildren<QLabel*>(QStringLiteral("settingsEntryTitle"))) {
    if (title->text() == QStringLiteral("Notifications")) notifications = title->parentWidget();
  }
  while (notifications != nullptr && notifications->objectName() != QStringLiteral("settingsEntry")) {
    notifications = notifications->parentWidget();
  }
  ASSERT_NE(notifications, nullptr);
  QTest::mouseClick(notifications, Qt::LeftButton, {}, notifications->rect().center());
  settleUntil([&] { return currentPage() != nullptr && currentPage()->objectName() == "notificationSettingsPage"; });
  ASSERT_EQ(currentPage()->objectName(), QStringLiteral("notificationSettingsPage"));
  auto* panel = dynamic_cast<user_data::NotificationCheckPanel*>(
      currentPage()->findChild<QWidget*>(QStringLiteral("notificationCheckPanel")));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->checkButton()->isEnabled()) << "the desktop host answers no diagnostics";
  panel->setExpanded(true);
  settle();
  snapshot("app_notification_settings");
}

TEST_F(ReminderScreensStartupTest, ATappedReminderNoticeOpensTheRemindersPage) {
  const auto& open = home::homePageServicesPort.get().openRemindersSheet;
  // The port holds a callable that has to be installed by the time the app has started; an empty
  // one would throw when called.
  ASSERT_TRUE(open);
  open(currentPage());
  settleUntil([&] { return sheetList() != nullptr; });
  auto* panel = sheetList();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(platform::ui::Navigator::of(panel), &root->navigator()) << "the sheet holds a navigator of its own";
  snapshot("app_reminders_empty");

  // The add sheet's time choice opens the time editor; adding switches it on,
  // which this desktop without a notification service cannot do.
  panel->openAddReminderSheet();
  settle();
  snapshot("app_reminders_add_sheet");
  auto* time = root->findChild<QPushButton*>("addChoice_label_time_reminder");
  ASSERT_NE(time, nullptr);
  QTest::mouseClick(time, Qt::LeftButton);
  // The editor opens inside the sheet, so it shows up in sheetPage and not as the root navigator's
  // current page.
  settleUntil([&] { return sheetPage() != nullptr && sheetPage()->objectName() == "reminderEditorPage"; });
  ASSERT_EQ(sheetPage()->objectName(), QStringLiteral("reminderEditorPage"));
  snapshot("app_time_reminder_editor");
  QTest::mouseClick(sheetPage()->findChild<QPushButton*>("confirmReminder"), Qt::LeftButton);
  // The panel being the top page again means that confirming has closed the editor, so the list
  // can be checked.
  settleUntil([&] { return sheetPage() == panel; });
  ASSERT_EQ(user_data::ReminderList::instance().reminders().size(), 1u);
  // The outcome is fixed only where notifications are unavailable: the reminder is added but stays
  // switched off. On a host that has the service, nothing is claimed about its state.
  if (!platform::services::localNotifications().available()) {
    EXPECT_FALSE(user_data::ReminderList::instance().reminders().front()->enabled);
  }
  snapshot("app_reminders_one");
  // The list is shared by the whole process, and another test here expects it to be empty at its
  // end.
  user_data::ReminderList::instance().resetForTesting();
}

TEST_F(ReminderScreensStartupTest, OpeningTheRemindersPageSwitchesOffLapsedReminders) {
  auto lapsed = std::make_shared<user_data::TimeReminder>();
  lapsed->enabled = true;
  // The time is 1000 milliseconds after the epoch, so it has long passed, while the other reminder
  // lies 400 days ahead of now.
  lapsed->times = nlohmann::ordered_json::array({user_data::reminderTimeEntry(1000, 7)});
  auto coming = std::make_shared<user_data::TimeReminder>();
  coming->enabled = true;
  coming->times = nlohmann::ordered_json::array(
      {user_data::reminderTimeEntry(base::DateTime::now().add(base::Duration::days(400)).millisecondsSinceEpoch(), 8)});
  // The list receives the same shared objects that the test holds, so changes made by the page can
  // be read from `lapsed` and `coming` directly.
  user_data::ReminderList::instance().add(lapsed);
  user_data::ReminderList::instance().add(coming);
  home::homePageServicesPort.get().openRemindersSheet(currentPage());
  // The wait covers both the sheet and the switch-off, because the list being visible does not yet
  // mean that lapsed times have been dealt with.
  settleUntil([&] { return sheetList() != nullptr && !lapsed->enabled; });
  EXPECT_FALSE(lapsed->enabled);
  EXPECT_TRUE(lapsed->times.empty());
  // The future reminder is the counter-check: only what has lapsed may be switched off.
  EXPECT_TRUE(coming->enabled);
  user_data::ReminderList::instance().resetForTesting();
}

TEST_F(ReminderScreensStartupTest, PlanRowsAndSkyEventsOpenTheReminderEditors) {
  const auto& plan = user_data::planReminderEditorPort.get().editPlaceReminder;
  ASSERT_TRUE(plan);
  const base::DateTime shot = base::DateTime::now().add(base::Duration::days(2));
  // The task is started without waiting for it, because the editor has to be examined while it is
  // still open.
  platform::runDetached(plan(currentPage(), std::nullopt, "plan-5", shot, "Arch at dawn"));
  settleUntil([&] { return dynamic_cast<user_data::TimeReminderEditorPage*>(currentPage()) != nullptr; });
  auto* timeEditor = dynamic_cast<user_data::TimeReminderEditorPage*>(currentPage());
  ASSERT_NE(timeEditor, nullptr);
  // The cast is unchecked and relies on the page type asserted above: this editor holds a time
  // reminder.
  const auto reminder = std::static_pointer_cast<user_data::TimeReminder>(timeEditor->reminder());
  EXPECT_EQ(reminder->linkedPlanSid, "plan-5");
  EXPECT_EQ(reminder->note, "Arch at dawn");
  // The day is compared in local time, which can differ from the UTC day: 23:30 UTC on the 4th is
  // already the 5th one hour further east.
  EXPECT_EQ(reminder->dateDay, shot.toLocal().day());
  // Popping with false leaves the editor without adding its reminder, which the last expectation
  // of this test relies on.
  root->navigator().pop(false);
  settle();

  const auto& sky = weather::skyCardsRemindersPort.get().openEventReminderEditor;
  ASSERT_TRUE(sky);
  sky(currentPage(), astro::sky::EventType::Moonrise);
  settleUntil([&] { return dynamic_cast<user_data::EventReminderEditorPage*>(currentPage()) != nullptr; });
  auto* eventEditor = dynamic_cast<user_data::EventReminderEditorPage*>(currentPage());
  ASSERT_NE(eventEditor, nullptr);
  EXPECT_EQ(std::static_pointer_cast<user_data::EventReminder>(eventEditor->reminder())->type,
            astro::sky::EventType::Moonrise);
  snapshot("app_event_reminder_editor_from_sky_card");
  root->navigator().pop(false);
  settle();
  EXPECT_TRUE(user_data::ReminderList::instance().reminders().empty()) << "a reminder not added is dropped";
}

}  // namespace
}  // namespace orvane::root
