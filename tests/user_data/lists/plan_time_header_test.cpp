/*
 * Checks the header shown for a plan: its date and time, its count badge and its status colour.
 * The widgets are built on a host that supplies the theme and the English texts, so the host has
 * to be set up first. Date and time must follow the zone of the plan's coordinates and not that of
 * the device. Time block and badge each depend on their own data, and a plan without shots takes
 * the colour of a past one.
 */
#include "user_data/lists/ui/plan_time_header.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/view_format_context.h"
#include "marker_list_fixture.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/scoped_time_zone.h"

namespace orvane::user_data {
namespace {

class PlanTimeHeaderTest : public ::testing::Test {
 protected:
  PlanTimeHeaderTest() {
    platform::ui::provideScope(&host_, std::make_shared<platform::ui::Theme>());
    testing_support::provideEnglish(&host_);
    host_.resize(420, 120);
  }
  QWidget host_;
};

// 2026-07-14 12:00:00 UTC.
const std::int64_t kNoonUtc = base::DateTime::utc(2026, 7, 14, 12, 0, 0).millisecondsSinceEpoch();

TEST_F(PlanTimeHeaderTest, APlanMadeInAnotherZoneShowsItsPlacesDateAndTime) {
  // The device is put in a zone far from the plan's, so a block that used the device's clock would
  // show 08:00 and fail.
  const orvane::testing::ScopedTimeZone device("America/New_York");
  const PlanTimeHeaderPlan tokyo{.latitude = 35.6586, .longitude = 139.7454, .timeMs = kNoonUtc, .shotCount = 2};
  PlanTimeBlock block(&host_, tokyo, &host_);
  const common::FormatContext format = common::viewFormatContext(&host_);
  // 21:00 on the same day in Tokyo; 08:00 in New York.
  const base::DateTime tokyoClock = base::DateTime::utc(2026, 7, 14, 21, 0, 0);
  EXPECT_EQ(block.timeLabel()->text().toStdString(), common::formatTimeWithSeconds(format, tokyoClock));
  EXPECT_EQ(block.dateLabel()->text().toStdString(), common::formatDisplayDate(format, tokyoClock));
  EXPECT_NE(block.timeLabel()->text().toStdString(),
            common::formatTimeWithSeconds(format, base::DateTime::utc(2026, 7, 14, 8, 0, 0)));
  EXPECT_TRUE(block.timeLabel()->font().bold());
  // Qt gives -1 here for a font sized in points, so these checks also hold the labels to pixel
  // sizes.
  EXPECT_EQ(block.timeLabel()->font().pixelSize(), 16);
  EXPECT_EQ(block.dateLabel()->font().pixelSize(), 12);
}

TEST_F(PlanTimeHeaderTest, ABadgeCountsTheShotsAndAPlanWithoutShotsHasNone) {
  const PlanTimeHeaderPlan alps{.latitude = 46.0, .longitude = 7.75, .timeMs = kNoonUtc, .shotCount = 3};
  // The headers are locals while the host belongs to the fixture, so they are destroyed first; a
  // Qt parent that went before them would try to delete objects on the stack.
  PlanTimeHeader header(&host_, alps, "Alps", PlanTimeStatus::upcoming, &host_);
  ASSERT_NE(header.countBadge(), nullptr);
  ASSERT_NE(header.timeBlock(), nullptr);
  EXPECT_EQ(header.titleLabel()->text(), "Alps");
  // Nothing lays the header out here, so it is given its hinted height before the picture is
  // taken. The picture is for looking at; no check depends on it.
  header.resize(420, header.sizeHint().height());
  header.grab().save(QCoreApplication::applicationDirPath() + "/plan_time_header.png");

  PlanTimeHeader empty(&host_, {.latitude = 46.0, .longitude = 7.75, .timeMs = kNoonUtc, .shotCount = 0}, "Empty",
                       PlanTimeStatus::upcoming, &host_);
  EXPECT_EQ(empty.countBadge(), nullptr);
  // Only the shot count is given, so place and time keep their defaults. The time block goes away,
  // but the badge does not depend on it.
  PlanTimeHeader untimed(&host_, {.shotCount = 1}, "No time", PlanTimeStatus::past, &host_);
  EXPECT_EQ(untimed.timeBlock(), nullptr);
  EXPECT_NE(untimed.countBadge(), nullptr);
}

TEST_F(PlanTimeHeaderTest, TheColourFollowsTheStatusAndAPlanWithoutShotsIsPast) {
  const common::ThemePalette& palette = common::currentPalette();
  struct Case {
    PlanTimeStatus status;
    int shots;
    QColor colour;
  };
  // The first three rows give each status its own colour. The last two repeat soon and upcoming
  // with no shots, where the count wins over the status: soon with 1 shot gives dateToday, with 0
  // it gives datePast.
  for (const Case& c : {Case{PlanTimeStatus::soon, 1, common::toQColor(palette.dateToday)},
                        Case{PlanTimeStatus::upcoming, 4, common::toQColor(palette.dateFuture)},
                        Case{PlanTimeStatus::past, 2, common::toQColor(palette.datePast)},
                        Case{PlanTimeStatus::soon, 0, common::toQColor(palette.datePast)},
                        Case{PlanTimeStatus::upcoming, 0, common::toQColor(palette.datePast)}}) {
    EXPECT_EQ(planStatusColour(c.status, c.shots), c.colour) << static_cast<int>(c.status) << " " << c.shots;
  }
}

}  // namespace
}  // namespace orvane::user_data
