// The interval panel's segment row: the four segments in order, each
// segment's title and value for the schedule, the selection and the taps.
#include "camera/remote/ui/interval_segment_row.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"

namespace orvane::camera {
namespace {

using base::DateTime;

// Tests the title and value functions on schedules written by hand, with no page state behind
// them. Both functions need a widget to find the texts through, and `root` carries the theme and
// the English messages for them and for the row.
class IntervalSegmentRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application's palette under the theme's background, as in the application.
    platform::ui::Theme::application();
    root.setAutoFillBackground(true);
    platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&root, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    root.resize(420, 80);
  }
  QString value(IntervalField field, const CaptureSchedule& schedule) {
    return intervalSegmentValue(field, schedule, &root);
  }
  QString title(IntervalField field, const CaptureSchedule& schedule) {
    return intervalSegmentTitle(field, schedule, &root);
  }

  // Fixes the zone in which the tests build their local times and the segments show them, whatever
  // the machine is set to.
  testing::ScopedTimeZone zone{"Europe/Berlin"};
  QWidget root;
};

// The rows pin down which setting wins. For shots a count of 0 or less comes first and reads ∞,
// then an end time, then the count; for the delay a start time comes before the seconds. A gap
// with a fraction is rounded to one decimal, 2.46 to 2.5s, while whole seconds take the duration
// form, 75 to 1m 15s.
TEST_F(IntervalSegmentRowTest, EachSegmentReadsItsValue) {
  // Minutes and seconds differ between the two times, so 30:05 and 45:17 tell start from end.
  // Matching just that part keeps the test free of how the hour is written.
  const DateTime start = DateTime::local(2026, 8, 12, 21, 30, 5);
  const DateTime end = DateTime::local(2026, 8, 13, 3, 45, 17);
  const struct {
    const char* name;
    IntervalField field;
    CaptureSchedule schedule;
    QString shown;  // "" when the text must only hold `contains`
    QString contains;
  } cases[] = {
      {"delay as a duration", IntervalField::delay, {.startDelaySeconds = 90}, "1m 30s", {}},
      {"a start time outweighs the delay",
       IntervalField::delay,
       {.startDelaySeconds = 90, .startTime = start},
       {},
       "30:05"},
      {"fastest at 0", IntervalField::interval, {.gapSeconds = 0}, "Fastest", {}},
      {"fastest below 0", IntervalField::interval, {.gapSeconds = -1}, "Fastest", {}},
      {"a tenth of a second", IntervalField::interval, {.gapSeconds = 2.46}, "2.5s", {}},
      {"whole seconds as a duration", IntervalField::interval, {.gapSeconds = 2}, "2s", {}},
      {"a minute and more as a duration", IntervalField::interval, {.gapSeconds = 75}, "1m 15s", {}},
      {"hold as a duration", IntervalField::hold, {.exposureSeconds = 8}, "8s", {}},
      {"shots as a number", IntervalField::shots, {.frameCount = 250}, "250", {}},
      {"one shot", IntervalField::shots, {.frameCount = 1}, "1", {}},
      {"no limit", IntervalField::shots, {.frameCount = 0}, "∞", {}},
      {"no limit below 0", IntervalField::shots, {.frameCount = -3}, "∞", {}},
      {"no limit outweighs the end time", IntervalField::shots, {.frameCount = 0, .endTime = end}, "∞", {}},
      {"an end time outweighs the count", IntervalField::shots, {.frameCount = 40, .endTime = end}, {}, "45:17"},
  };
  for (const auto& c : cases) {
    const QString shown = value(c.field, c.schedule);
    // An empty text switches its check off, so a row fills in either the exact text or the part to
    // look for.
    if (!c.shown.isEmpty()) EXPECT_EQ(shown, c.shown) << c.name;
    if (!c.contains.isEmpty()) EXPECT_TRUE(shown.contains(c.contains)) << c.name << ": " << shown.toStdString();
  }
}

// "End" needs both an end time and a count above 0. With a count of 0 the value reads ∞, so the
// title has to stay "Shots" to match it.
TEST_F(IntervalSegmentRowTest, TitlesFollowTheStartAndEndTimes) {
  const DateTime at = DateTime::local(2026, 8, 12, 21, 30, 5);
  const CaptureSchedule plain{.frameCount = 10};
  EXPECT_EQ(title(IntervalField::delay, plain), "Delay");
  EXPECT_EQ(title(IntervalField::delay, {.startTime = at}), "Start");
  EXPECT_EQ(title(IntervalField::interval, plain), "Gap");
  EXPECT_EQ(title(IntervalField::hold, plain), "Exposure time");
  EXPECT_EQ(title(IntervalField::shots, plain), "Shots");
  EXPECT_EQ(title(IntervalField::shots, {.frameCount = 1, .endTime = at}), "End");
  EXPECT_EQ(title(IntervalField::shots, {.frameCount = 0, .endTime = at}), "Shots");
}

TEST_F(IntervalSegmentRowTest, FourEqualSegmentsInOrderAndATapSelects) {
  std::vector<IntervalField> tapped;
  // The values take a different form in each segment: a duration, a decimal, a duration of the
  // exposure and the ∞ sign.
  const CaptureSchedule schedule{.startDelaySeconds = 5, .gapSeconds = 2.46, .exposureSeconds = 8, .frameCount = 0};
  auto* row = new IntervalSegmentRow(
      IntervalField::hold, schedule, [&tapped](IntervalField field) { tapped.push_back(field); }, &root);
  // No layout holds the row, so it gets its size by hand; `root` owns it.
  row->resize(400, row->sizeHint().height());
  // Shown before anything is measured, because the positions and widths read below come from the
  // layout.
  root.show();
  EXPECT_TRUE(row->grab().save(common::testing::snapshotDir() + "/interval_segment_row.png"));
  // Below 0, so that a first segment at x = 0 still passes the strict comparison.
  int left = -1;
  for (const IntervalField field : kIntervalFields) {
    IntervalSegment* segment = row->segment(field);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->field(), field);
    // True for hold and false for the other three, so a row that marks two segments fails too.
    EXPECT_EQ(segment->selected(), field == IntervalField::hold);
    EXPECT_EQ(segment->title(), title(field, schedule));
    EXPECT_EQ(segment->value(), value(field, schedule));
    EXPECT_GT(segment->x(), left);
    left = segment->x();
    // One pixel of tolerance, as the width left for the segments need not divide by four.
    EXPECT_NEAR(segment->width(), row->segment(IntervalField::delay)->width(), 1);
  }
  // Tapped against the order of the row, last segment first, so the recorded list shows that a tap
  // reports its own field and not a position in a sequence.
  QTest::mouseClick(row->segment(IntervalField::shots), Qt::LeftButton);
  QTest::mouseClick(row->segment(IntervalField::delay), Qt::LeftButton);
  EXPECT_EQ(tapped, (std::vector<IntervalField>{IntervalField::shots, IntervalField::delay}));
}

}  // namespace
}  // namespace orvane::camera
