#include "weather/forecast/ui/refresh_header_row.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/widgets/cards/card_elements.h"
#include "weather/forecast/ui/window_title.h"

namespace orvane::weather {
namespace {

using base::DateTime;

TEST(ForecastTitleBlockTest, SameDayRangeIsShortAndAnotherDayRepeatsTheDate) {
  const common::FormatContext context{.localeName = "en_US", .alwaysUse24HourFormat = true};
  const DateTime from = DateTime::local(2026, 6, 16, 19);
  const std::string date = common::formatLongDate(context, from);
  EXPECT_EQ(windowRangeText(context, from, std::nullopt), date + " 19:00");
  EXPECT_EQ(windowRangeText(context, from, DateTime::local(2026, 6, 16, 23)), date + " 19:00–23:00");
  const DateTime next = DateTime::local(2026, 6, 17, 1);
  EXPECT_EQ(windowRangeText(context, from, next),
            date + " 19:00 – " + common::formatLongDate(context, next) + " 01:00");
  EXPECT_NE(date, common::formatLongDate(context, next));
}

TEST(RefreshHeaderRowTest, BusyRowOffersNoRefresh) {
  int refreshes = 0;
  RefreshHeaderRow idle(new QLabel("Weather"), false, [&] { ++refreshes; });
  ASSERT_NE(idle.refreshButton()->button(), nullptr);
  QTest::mouseClick(idle.refreshButton()->button(), Qt::LeftButton);
  EXPECT_EQ(refreshes, 1);

  RefreshHeaderRow busy(new QLabel("Weather"), true, [&] { ++refreshes; });
  EXPECT_TRUE(busy.refreshButton()->isBusy());
  EXPECT_EQ(busy.refreshButton()->button(), nullptr);
  EXPECT_EQ(busy.refreshButton()->size(), QSize(32, 32));
}

}  // namespace
}  // namespace orvane::weather
