/*
 * Drives the reminder editors, the reminder list and the notification pages through their widgets,
 * then checks the reminder objects, the stored entries and the pending notifications. A navigator
 * in a test window holds a blank home page at the bottom, so an editor that has closed shows up as
 * home being on top again. Animations run on a manual clock, and page changes, coroutines and
 * deferred deletes are brought to rest by one helper, which the tests call after an action before
 * they look at its result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../reminder_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/task_runner.h"
#include "user_data/reminders/ui/heads_up_editor.h"
#include "user_data/reminders/ui/notification_check_panel.h"
#include "user_data/reminders/ui/notification_settings_page.h"
#include "user_data/reminders/notification_settings.h"
#include "user_data/reminders/ui/reminder_editor_flow.h"
#include "user_data/reminders/ui/reminder_editor_pages.h"
#include "user_data/reminders/ui/reminder_list_panel.h"
#include "user_data/reminders/ui/reminder_wheel.h"

namespace orvane::user_data {
namespace {

// A wheel of a page by its name.
ReminderWheel* wheelOf(const QWidget* page, const char* name) {
  // The search goes by the Qt base class and the cast narrows the result. A name that is missing,
  // or that belongs to a plain list widget, gives null.
  return dynamic_cast<ReminderWheel*>(page->findChild<QListWidget*>(name));
}

// The reminder pages in a window of their own, over a navigator.
class ReminderPagesTest : public testing::ReminderTest {
 protected:
  // The home page goes in before any page under test, since the editors are opened from it and
  // return to it.
  ReminderPagesTest() {
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    // English is fixed here because the tests compare literal texts such as "Add Event Reminder".
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    // No layout is set on the window, so the navigator gets its size by hand.
    navigator->resize(window->size());
    home = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  // Destroys the window, and the navigator inside it, while the clock and the base fixture still
  // exist.
  ~ReminderPagesTest() override { window.reset(); }

  // One round is not enough: a finished animation can resume a coroutine, which can post events or
  // start the next animation. Three rounds let such a chain run out. Deferred deletes are sent
  // explicitly because processEvents() does not deliver them by itself here, and a closed page
  // would otherwise still be alive and found by name.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Comparing this with home tells whether an editor has closed.
  QWidget* top() const { return navigator->currentRoute()->page(); }
  void snapshot(const QString& name) {
    // Only a failed save fails the test; the picture is not compared with anything.
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Starts the confirm flow for a page the test has built itself, and hands the same page back
  // with its own type so that its members can be used directly.
  template <typename T>
  T* open(T* page) {
    // The flow is not awaited: the test has to go on while the page is open, because its own click
    // on the confirm button is what ends the flow.
    platform::runDetached(confirmReminderEditor(home, page->reminder(), page));
    settle();
    return page;
  }

  // Declared before the window, so it is destroyed after it.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
};

// The order matters as much as the content, because a row of the event wheel is an index into this
// list: Moonset is row 1 and Sunset row 6.
TEST(ReminderEventTypes, TheEditorOffersTheseTypesInThisOrderAndNoOthers) {
  using E = EventType;
  const std::vector<EventType> expected{
      E::Moonrise, E::Moonset, E::AstronomicalRise, E::GrayRise, E::Sunrise, E::GoldenSet, E::Sunset, E::BlueSet,
      E::AstronomicalSet, E::MilkyWayCenterRise, E::MilkyWayArchAt10, E::MilkyWayArchAt20, E::MilkyWayArchAt30,
      E::MilkyWayArchAt40, E::MilkyWayArchAt50, E::MilkyWayAt60, E::MilkyWayAt70, E::MilkyWayAt80,
      E::MilkyWayVertical, E::MilkyWayReverseAt80, E::MilkyWayReverseAt70, E::MilkyWayReverseAt60,
      E::MilkyWayReverseArchAt50, E::MilkyWayReverseArchAt40, E::MilkyWayReverseArchAt30,
      E::MilkyWayReverseArchAt20, E::MilkyWayReverseArchAt10, E::MilkyWayCenterSet};
  // A wrong size stops the test here, before the loop could index past the end of the shorter
  // list.
  ASSERT_EQ(selectableReminderEventTypes().size(), 28u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(selectableReminderEventTypes()[i], expected[i]) << i << " " << astro::sky::eventTypeName(expected[i]);
  }
  // Both lists are searched, so a type added by mistake to the expected list is caught as well.
  for (const EventType never : {E::Noon, E::Midnight, E::CivilRise, E::CivilSet, E::NauticalRise, E::NauticalSet,
                                E::BlueRise, E::GoldenRise, E::None}) {
    EXPECT_EQ(std::count(expected.begin(), expected.end(), never), 0);
    EXPECT_EQ(std::count(selectableReminderEventTypes().begin(), selectableReminderEventTypes().end(), never), 0)
        << astro::sky::eventTypeName(never);
  }
}

// The page edits the very object that is in the list, so the shared pointer shows a wheel move
// before anything is confirmed. Confirming then writes the entry to storage.
TEST_F(ReminderPagesTest, TheEventEditorOffersItsTypesAndStoresAnEditWithoutScheduling) {
  auto reminder = std::make_shared<EventReminder>(EventType::Moonset);
  ReminderList::instance().add(reminder);
  auto* page = open(new EventReminderEditorPage(ReminderList::instance(), reminder, ReminderEditMode::Edit, home));
  EXPECT_EQ(page->eventTypes().size(), 28u);
  EXPECT_EQ(page->eventTypes().front(), EventType::Moonrise);
  EXPECT_EQ(page->eventTypes().back(), EventType::MilkyWayCenterSet);
  EXPECT_EQ(page->findChild<QLabel*>("editorTitle")->text(), "Add Event Reminder") << "the title stays in Edit mode";
  EXPECT_TRUE(page->confirmButton()->text().endsWith("Done"));
  auto* wheel = wheelOf(page, "eventWheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->count(), 28);
  EXPECT_EQ(wheel->currentRow(), 1);
  // Rows count from zero, so row 6 is the seventh type, Sunset.
  wheel->setCurrentRow(6);
  EXPECT_EQ(reminder->type, EventType::Sunset) << "a wheel move sets the type at once";
  snapshot("reminder_event_editor");
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(top(), home);
  // The stored number is 2 although the wheel stood on row 6, so the entry does not keep the row.
  EXPECT_NE(storedEntries().front().find("\"type\":2"), std::string::npos);
  EXPECT_TRUE(notifications->pending().empty()) << "an edit schedules nothing";
}

TEST_F(ReminderPagesTest, TheTimeEditorAddsAndSwitchesTheNewReminderOn) {
  // The seconds are deliberately not zero, to show that the editor drops them: 21:47:30 becomes
  // 21:47:00.
  now = base::DateTime::local(2031, 6, 15, 21, 47, 30);
  platform::runDetached(openTimeReminderEditor(home, ReminderList::instance()));
  settle();
  // The flow builds this page itself, so it has to be fetched from the navigator. The cast gives
  // null if another page is on top.
  auto* page = dynamic_cast<TimeReminderEditorPage*>(top());
  ASSERT_NE(page, nullptr);
  auto reminder = std::static_pointer_cast<TimeReminder>(page->reminder());
  EXPECT_EQ(std::tuple(reminder->hour, reminder->minute, reminder->second), std::tuple(21, 47, 0));
  EXPECT_FALSE(reminder->hasDate());
  EXPECT_EQ(page->findChild<QLabel*>("editorTitle")->text(), "Add Time Reminder");
  EXPECT_EQ(wheelOf(page, "hourWheel")->count(), 24);
  // Minute rows start at 0, so row 50 is minute 50.
  wheelOf(page, "minuteWheel")->setCurrentRow(50);
  snapshot("reminder_time_editor");
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(top(), home);
  ASSERT_EQ(ReminderList::instance().reminders().size(), 1u);
  EXPECT_TRUE(reminder->enabled) << "an added reminder is switched on";
  // Without a date the reminder falls on the same day here, since 21:50:00 is still ahead of
  // 21:47:30.
  EXPECT_EQ(timesOf(*reminder, "dateTime"),
            std::vector<std::int64_t>{base::DateTime::local(2031, 6, 15, 21, 50, 0).millisecondsSinceEpoch()});
}

// Four seconds is too short and five is accepted, so the same confirm button is clicked once on
// each side of that limit.
TEST_F(ReminderPagesTest, TheIntervalEditorRefusesAShortIntervalAndCountsToNinetyNine) {
  auto reminder = newIntervalReminderFrom(base::Duration::seconds(4));
  reminder->count = 1;
  auto* page = open(new IntervalReminderEditorPage(ReminderList::instance(), reminder, ReminderEditMode::Add, home));
  auto* count = wheelOf(page, "countWheel");
  EXPECT_EQ(count->count(), 99);
  // The count wheel starts at 1, not 0: row 0 is a count of 1, row 2 a count of 3, and 99 rows end
  // at 99.
  EXPECT_EQ(count->currentRow(), 0);
  auto* name = page->findChild<QLineEdit*>("reminderName");
  QTest::keyClicks(name, "Eclipse");
  // Typing reaches the reminder directly, with no confirm in between.
  EXPECT_EQ(reminder->note, "Eclipse");
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(top(), page) << "the page stays open";
  EXPECT_TRUE(ReminderList::instance().reminders().empty());
  snapshot("reminder_interval_editor_too_short");
  wheelOf(page, "secondWheel")->setCurrentRow(5);
  count->setCurrentRow(2);
  EXPECT_EQ(reminder->count, 3);
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(ReminderList::instance().reminders().size(), 1u);
  // One notification is pending for each repeat, so a count of 3 gives three.
  EXPECT_EQ(notifications->pending().size(), 3u);
}

// The editor watches the lead list of the reminder: adding a lead to the list alone, without a
// call to the editor, brings up its chip.
TEST_F(ReminderPagesTest, HeadsUpChipsFollowTheLeadList) {
  auto reminder = std::make_shared<EventReminder>();
  // Leads are seconds before the event, so 0 reads as the event itself and 3600 as one hour.
  reminder->durations.assign({0, 3600});
  HeadsUpEditor editor(reminder, window.get());
  editor.show();
  settle();
  auto chipTexts = [&] {
    QStringList texts;
    for (auto* chip : editor.findChildren<QWidget*>("headsUpChip")) {
      // Hidden chips are left out, so the texts are the ones a user would see.
      if (!chip->isHidden()) texts << chip->findChild<QLabel*>()->text();
    }
    return texts;
  };
  EXPECT_EQ(chipTexts(), (QStringList{"At time of event", "1 hr before"}));
  // 7201 seconds are 2 × 3600 + 1, hence "2 hrs 1 sec before".
  reminder->durations.addLead(7201);
  settle();
  EXPECT_EQ(chipTexts(), (QStringList{"At time of event", "1 hr before", "2 hrs 1 sec before"}));
  EXPECT_EQ(std::size(kHeadsUpChoices), 18u);
  // A stored size that is too large is cut to 0.9, while a value that is not a number falls back
  // to 0.5.
  platform::Preferences::instance().setDouble(kHeadsUpSheetSizeKey, 3.0);
  EXPECT_EQ(headsUpSheetSize(), 0.9);
  platform::Preferences::instance().setString(kHeadsUpSheetSizeKey, "tall");
  EXPECT_EQ(headsUpSheetSize(), 0.5);
}

TEST_F(ReminderPagesTest, TheListShowsTheKindsWhenEmptyAndRowsOnceAdded) {
  // The panel is a route of its own above home, so after the editor closes the panel is on top,
  // not home.
  auto* panel = new ReminderListPanel(ReminderList::instance());
  navigator->push(std::make_unique<platform::ui::PageRoute>(panel));
  settle();
  EXPECT_NE(panel->findChild<QLabel*>("reminderOverview"), nullptr);
  EXPECT_NE(panel->findChild<QWidget*>("kindCard_label_event"), nullptr);
  snapshot("reminder_list_empty");

  // The event card opens the editor on Sunset; adding it switches it on.
  setUpcomingEventFinder([this](EventType) -> QCoro::Task<std::optional<base::DateTime>> {
    // Whatever type is asked for, the event comes nine hours from now, so the added reminder has a
    // future time to schedule.
    co_return now.add(base::Duration::hours(9));
  });
  QTest::mouseClick(panel->findChild<QPushButton*>("kindCard_label_event"), Qt::LeftButton);
  settle();
  auto* editor = dynamic_cast<EventReminderEditorPage*>(top());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(std::static_pointer_cast<EventReminder>(editor->reminder())->type, EventType::Sunset);
  QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(top(), panel);
  EXPECT_NE(panel->findChild<QLabel*>("activeSection"), nullptr);
  auto* title = panel->findChild<QLabel*>("reminderTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Sunset");
  EXPECT_TRUE(panel->findChild<QCheckBox*>("reminderSwitch")->isChecked());
  snapshot("reminder_list_added");

  // A reminder whose event does not come shows why it failed.
  setUpcomingEventFinder({});
  // This click switches the reminder off and cancels its notification. The next one tries to
  // switch it on again with no finder set, which leaves it off.
  QTest::mouseClick(panel->findChild<QCheckBox*>("reminderSwitch"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(notifications->pending().empty());
  QTest::mouseClick(panel->findChild<QCheckBox*>("reminderSwitch"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(ReminderList::instance().reminders().front()->enabled);
  snapshot("reminder_list_failed");

  // Removing cancels and takes the row away.
  removeReminder(panel, ReminderList::instance(), ReminderList::instance().reminders().front());
  settle();
  // With its last reminder gone the list is back in its empty state, overview included.
  EXPECT_NE(panel->findChild<QLabel*>("reminderOverview"), nullptr);
  EXPECT_TRUE(storedEntries().empty());
}

TEST_F(ReminderPagesTest, TheNotificationCheckIsUnavailableHere) {
  auto* status = new QLabel("status");
  NotificationCheckPanel panel(status, window.get());
  panel.show();
  EXPECT_FALSE(panel.checkButton()->isEnabled());
  // isVisible() also needs the ancestors to be shown. The window and the panel are, so the result
  // depends on whether the panel is expanded.
  EXPECT_FALSE(panel.findChild<QLabel*>("notificationCheckSummary")->isVisible());
  panel.setExpanded(true);
  EXPECT_TRUE(panel.findChild<QLabel*>("notificationCheckSummary")->isVisible());
  EXPECT_FALSE(status->isVisible()) << "the child belongs to the platform that checks";
  EXPECT_TRUE(panel.findChildren<QWidget*>(QRegularExpression("^diagnostic-")).isEmpty());
}

TEST_F(ReminderPagesTest, PlanKindsCannotBeSwitchedOnHere) {
  // The settings are one shared instance, so they are reset before the test and again at its end
  // to keep the tests apart.
  NotificationSettings::instance().resetForTesting();
  auto* page = new NotificationSettingsPage;
  navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  settle();
  auto* bell = page->findChild<QWidget*>("bell-tomorrowPlans");
  ASSERT_NE(bell, nullptr);
  page->toggle(NotificationKind::tomorrowPlans);
  settle();
  EXPECT_FALSE(NotificationSettings::instance().isNotificationKindEnabled(NotificationKind::tomorrowPlans));
  // A refused toggle must not write to the preferences either, or the kind would have a stored
  // choice the user never got.
  EXPECT_FALSE(platform::Preferences::instance().containsKey(NotificationSettings::kPreferenceKey));
  snapshot("notification_settings_unavailable");
  page->toggle(NotificationKind::appUpdates);
  settle();
  EXPECT_FALSE(NotificationSettings::instance().isNotificationKindEnabled(NotificationKind::appUpdates))
      << "without the feedback service push notices are not supported";
  NotificationSettings::instance().resetForTesting();
}

}  // namespace
}  // namespace orvane::user_data
