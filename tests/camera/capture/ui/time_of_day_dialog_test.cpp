#include "camera/capture/ui/time_of_day_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "common/widgets/view_test_support.h"
#include "support/scoped_time_zone.h"

namespace orvane::camera {
namespace {

using base::DateTime;

struct Picked {
  bool answered = false;
  std::optional<DateTime> time;
};

std::unique_ptr<TimeOfDayDialog> dialog(const DateTime& initial, bool use24, DateTime now, Picked& picked) {
  return std::make_unique<TimeOfDayDialog>(
      TimeOfDayDialog::Texts{"Start", "Cancel", "Done"}, initial, use24, [now] { return now; },
      [&picked](std::optional<DateTime> time) {
        picked.answered = true;
        picked.time = time;
      });
}

TEST(TimeOfDayDialog, TwelveHourClockShowsTheHalfAndAnswersNoonForTwelvePm) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 6, 1, 10, 0, 0);
  Picked picked;
  auto view = dialog(DateTime::local(2026, 6, 1, 12, 5, 9), false, now, picked);
  EXPECT_EQ(view->hoursField()->text(), "12");
  EXPECT_EQ(view->minutesField()->text(), "05");
  EXPECT_EQ(view->secondsField()->text(), "09");
  ASSERT_NE(view->pmButton(), nullptr);
  EXPECT_TRUE(view->pmButton()->isChecked());
  EXPECT_FALSE(view->amButton()->isChecked());
  EXPECT_EQ(view->amButton()->size(), QSize(44, 32));
  view->resize(360, view->sizeHint().height());
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/time_of_day_dialog.png"));

  view->minutesField()->setText("00");
  view->secondsField()->setText("00");
  view->doneButton()->click();
  EXPECT_EQ(picked.time, DateTime::local(2026, 6, 1, 12, 0, 0));

  view->amButton()->click();  // 12 AM is midnight, already past: tomorrow
  EXPECT_FALSE(view->pmButton()->isChecked());
  view->doneButton()->click();
  EXPECT_EQ(picked.time, DateTime::local(2026, 6, 2, 0, 0, 0));
}

TEST(TimeOfDayDialog, TwentyFourHourClockHasNoHalvesAndCancelAnswersNothing) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 6, 1, 22, 0, 0);
  Picked picked;
  auto view = dialog(DateTime::local(2026, 6, 1, 23, 30, 0), true, now, picked);
  EXPECT_EQ(view->hoursField()->text(), "23");
  EXPECT_EQ(view->amButton(), nullptr);
  view->hoursField()->setText("21");  // earlier than now: tomorrow
  view->doneButton()->click();
  EXPECT_EQ(picked.time, DateTime::local(2026, 6, 2, 21, 30, 0));
  picked = {};
  view->cancelButton()->click();
  EXPECT_TRUE(picked.answered);
  EXPECT_FALSE(picked.time);
}

}  // namespace
}  // namespace orvane::camera
