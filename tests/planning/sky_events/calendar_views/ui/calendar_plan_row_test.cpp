/*
 * Checks how a plan row in the calendar shows its shot time, reminder bell and title, and what a
 * tap on it does. Each case builds rows from small plan records, shows them on a page pushed over
 * the home page, then reads the row's state or clicks it. Rows take the clock format, display zone
 * and reminders from shared singletons, so a case can change one of these after the row is shown
 * and ask the same row again. Set-up and tear-down put those singletons back, which keeps the
 * cases independent of their order.
 */
#include "planning/sky_events/calendar_views/ui/calendar_plan_row.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/route.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"
#include "user_data/reminders/reminder_list.h"

namespace orvane::planning {
namespace {

using base::DateTime;

// Rows on a page over the home page, in English, in a device zone of
// Zurich with the display zone set apart where a case needs it.
class CalendarPlanRowTest : public common::testing::ViewTest {
 protected:
  // The base set-up comes first because the texts are provided on its window. The 24-hour clock is
  // fixed here since the expected times are written in it, and the reminder list is emptied so
  // that no reminder from an earlier case can make a bell ring.
  void SetUp() override {
    ViewTest::SetUp();
    common::DisplaySettings::instance().setClockFormat(common::ClockFormat::hour24);
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    user_data::ReminderList::instance().resetForTesting();
  }
  // Undoes the shared state before the base class takes its own part down. The zone and clock
  // cases leave Tokyo and the military format set, which would otherwise carry over into the next
  // test.
  void TearDown() override {
    user_data::ReminderList::instance().resetForTesting();
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    common::DisplaySettings::instance().resetForTesting();
    ViewTest::TearDown();
  }

  // The rows on a calendar page pushed over the home page.
  QWidget* showRows(const std::vector<CalendarPlanRowView*>& rows) {
    // The page starts without a parent and goes to the route below. Adding the rows to its layout
    // makes them its children, so a test keeps plain pointers and does not delete the rows itself.
    auto* page = new QWidget;
    page->setObjectName("calendar_page");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    for (CalendarPlanRowView* row : rows) column->addWidget(row);
    // The stretch takes the spare height of the page. Without it the layout could share that
    // height among the rows, and the height comparisons would no longer measure the rows' own
    // content.
    column->addStretch(1);
    // With the 12 px margins on both sides a row gets 420 - 24 = 396 px, the width that decides
    // where a long title wraps.
    page->setFixedWidth(420);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "calendar"}));
    settle();
    return page;
  }

  // Adds one reminder linked to the plan by its id, with times in milliseconds since the epoch.
  // Entry ids start again at 1 for each reminder, so they tell entries apart within one reminder
  // but not across several.
  void addReminder(const std::string& planId, std::vector<std::int64_t> timesMs, bool enabled = true) {
    auto reminder = std::make_shared<user_data::TimeReminder>();
    reminder->linkedPlanSid = planId;
    reminder->enabled = enabled;
    std::int64_t id = 1;
    for (std::int64_t at : timesMs) reminder->times.push_back(user_data::reminderTimeEntry(at, id++));
    user_data::ReminderList::instance().add(reminder);
  }

  // Fails only when the image cannot be written; the pixels are not compared with anything.
  void snapshot(QWidget* view, const QString& name) {
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // As a member, the zone is set before SetUp runs and restored after TearDown, so it covers both
  // as well as the test body.
  orvane::testing::ScopedTimeZone zone{"Europe/Zurich"};
};

CalendarPlanRow planAt(std::string id, QString title, int count, DateTime shot) {
  return {.planId = std::move(id), .title = std::move(title), .count = count, .shotTime = shot};
}

TEST_F(CalendarPlanRowTest, TheShotTimeFollowsTheDisplayZoneAndTheClockFormat) {
  // 16:05 UTC: 18:05 in Zurich, 01:05 the next day in Tokyo.
  auto* row = new CalendarPlanRowView(planAt("p", "Perseids", 0, DateTime::utc(2025, 8, 12, 16, 5)), {});
  showRows({row});
  EXPECT_EQ(row->shotTimeText(), "18:05") << "the device zone while it is the display zone";
  platform::SelectedTimeZone::instance().applyDisplayZone("Asia/Tokyo",
                                                          platform::EphemerisTimezoneStatus::mapperConfirmed);
  // The row is not rebuilt between these checks: the same widget has to give the new text after
  // each change of zone or format.
  EXPECT_EQ(row->shotTimeText(), "01:05");
  common::DisplaySettings::instance().setClockFormat(common::ClockFormat::hour12);
  // The hour loses its leading zero here. The digits and the AM marker are checked apart, so the
  // kind of space between them does not matter.
  EXPECT_EQ(row->shotTimeText().toStdString().substr(0, 4), "1:05");
  EXPECT_NE(row->shotTimeText().indexOf("AM"), -1);
  common::DisplaySettings::instance().setClockFormat(common::ClockFormat::military);
  EXPECT_EQ(row->shotTimeText(), "0105");
}

TEST_F(CalendarPlanRowTest, TheBellRingsOnlyForAReminderStillToCome) {
  // The current time is read once and the reminder times are offsets from it. "fired" lies one
  // hour and one minute back, "coming" mixes a past time with one an hour ahead, and "off" is
  // ahead but disabled, so one future time is enough if the reminder is enabled.
  const std::int64_t now = DateTime::now().millisecondsSinceEpoch();
  addReminder("fired", {now - 3'600'000, now - 60'000});
  addReminder("coming", {now - 60'000, now + 3'600'000});
  addReminder("off", {now + 3'600'000}, false);
  auto* fired = new CalendarPlanRowView(planAt("fired", "Sunrise", 0, DateTime::utc(2025, 8, 12, 4)), {});
  auto* coming = new CalendarPlanRowView(planAt("coming", "Moonset", 2, DateTime::utc(2025, 8, 12, 5)), {});
  auto* off = new CalendarPlanRowView(planAt("off", "Milky Way", 0, DateTime::utc(2025, 8, 12, 22)), {});
  auto* none = new CalendarPlanRowView(planAt("none", "Blue hour", 0, DateTime::utc(2025, 8, 12, 19)), {});
  showRows({fired, coming, off, none});
  EXPECT_FALSE(fired->reminderPending()) << "all notifications fired: the plain bell";
  EXPECT_TRUE(coming->reminderPending());
  EXPECT_FALSE(off->reminderPending()) << "switched off";
  EXPECT_FALSE(none->reminderPending());
  EXPECT_EQ(coming->reminderBell()->toolTip(), "Reminder");

  // A reminder added while the calendar is shown rings at once.
  addReminder("none", {now + 60'000});
  platform::drainMicrotasks();
  EXPECT_TRUE(none->reminderPending());
}

TEST_F(CalendarPlanRowTest, ATapClosesTheCalendarAndOpensThePlanAndTheBellAddsTheShot) {
  // Lists of ids rather than flags, so that one comparison checks both which plan was passed on
  // and that it happened once.
  std::vector<std::string> opened;
  std::vector<std::string> reminded;
  auto* row = new CalendarPlanRowView(
      planAt("p1", "Perseids", 3, DateTime::utc(2025, 8, 12, 16)),
      [&opened](const std::string& id) { opened.push_back(id); },
      [&reminded](QWidget*, const CalendarPlanRow& plan) { reminded.push_back(plan.planId); });
  showRows({row});
  QTest::mouseClick(row->reminderBell(), Qt::LeftButton);
  EXPECT_EQ(reminded, std::vector<std::string>{"p1"});
  EXPECT_TRUE(opened.empty()) << "the bell does not open the plan";
  ASSERT_EQ(navigator->routes().size(), 2u);

  // The point lies on the body of the row, away from the bell. The plan is reported during the
  // click itself, before settle(), while the page needs settle() to finish closing.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(60, row->height() / 2));
  EXPECT_EQ(opened, std::vector<std::string>{"p1"});
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u) << "the calendar page closed";
}

TEST_F(CalendarPlanRowTest, ALongTitleTakesTwoLinesAtMostAndTheRowGrows) {
  const QString longTitle = "Perseids over the Aletsch glacier from the Eggishorn ridge with the Milky Way core "
                            "setting behind the Jungfrau and the last light of the blue hour";
  auto* plain = new CalendarPlanRowView(planAt("a", "Sunrise", 0, DateTime::utc(2025, 8, 12, 4, 30)), {},
                                        [](QWidget*, const CalendarPlanRow&) {});
  auto* counted = new CalendarPlanRowView(planAt("b", "Perseids", 3, DateTime::utc(2025, 8, 12, 21)), {},
                                          [](QWidget*, const CalendarPlanRow&) {});
  auto* wrapped = new CalendarPlanRowView(planAt("c", longTitle, 12, DateTime::utc(2025, 8, 12, 23, 45)), {},
                                          [](QWidget*, const CalendarPlanRow&) {});
  addReminder("b", {DateTime::now().millisecondsSinceEpoch() + 3'600'000});
  QWidget* page = showRows({plain, counted, wrapped});
  EXPECT_EQ(plain->titleLines(), "Sunrise");
  // The title's lines come joined by newlines. The size is asserted before lines[1] is read, since
  // a title on one line would make that index invalid.
  const QStringList lines = wrapped->titleLines().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << "the second line ends with an ellipsis";
  EXPECT_GT(wrapped->height(), plain->height());
  // The second row has a count of 3 and a pending reminder, the first has neither; both must leave
  // the height unchanged, so that only a wrapped title makes a row taller.
  EXPECT_EQ(plain->height(), counted->height());
  snapshot(page, "calendar_plan_rows");
}

}  // namespace
}  // namespace orvane::planning
