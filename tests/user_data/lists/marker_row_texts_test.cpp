/*
 * Checks the text made from a marker's modification time in three locales, and the time zone a
 * list row finds from its position. The row looks the zone up on first use, keeps it, passes it on
 * to copies and looks again once its coordinates differ.
 */
#include "user_data/lists/marker_row_texts.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {
namespace {

// 2024-03-15 12:30 UTC: the same calendar day in every zone within 11 hours of UTC.
constexpr std::int64_t kMoment = 1710505800000;

TEST(MarkerRowTextsTest, TheModifiedTimeIsTheDateOfTheLocaleAndTheCompactClock) {
  struct Case {
    const char* locale;
    const char* pattern;
  };
  // The hour is left open because the device's zone decides it. The anchors still rule out extra
  // text, so "12:30 PM" would fail for en_US.
  for (const Case& c : {Case{"en_US", "^Mar 15, 2024 \\d{1,2}:\\d\\d$"}, Case{"de_DE", "^15\\. März 2024 \\d{2}:\\d\\d$"},
                        Case{"ja_JP", "^2024年3月15日 \\d{1,2}:\\d\\d$"}}) {
    const QString text = QString::fromStdString(formatModifiedDateTime(kMoment, {.localeName = c.locale}));
    EXPECT_TRUE(QRegularExpression(c.pattern).match(text).hasMatch()) << c.locale << ": " << text.toStdString();
  }
}

TEST(MarkerRowTextsTest, ARowLooksItsZoneUpOnceAndAgainOnlyForAnotherPlace) {
  UserDataListRow row;
  EXPECT_FALSE(row.zoneHolder.hasLookup()) << "made on first use";
  EXPECT_EQ(row.zone().zone(), nullptr) << "no position: the device's zone";
  // The lookup made without a position must not stick once coordinates are set.
  row.latitude = 35.68;
  row.longitude = 139.69;
  const auto tokyo = row.zone().zone();
  ASSERT_NE(tokyo, nullptr);
  EXPECT_EQ(tokyo->name(), "Asia/Tokyo");
  EXPECT_TRUE(row.zoneHolder.hasLookup()) << "kept";
  const UserDataListRow copy = row;
  EXPECT_TRUE(copy.zoneHolder.hasLookup()) << "a copy keeps the lookup";
  EXPECT_EQ(copy.zone().zone(), tokyo);
  UserDataListRow moved = row;
  moved.latitude = 52.52;
  moved.longitude = 13.40;
  ASSERT_NE(moved.zone().zone(), nullptr);
  EXPECT_EQ(moved.zone().zone()->name(), "Europe/Berlin") << "another place looks again";
  // The copy's new lookup must leave the row it was copied from unchanged.
  EXPECT_EQ(row.zone().zone()->name(), "Asia/Tokyo");
}

}  // namespace
}  // namespace orvane::user_data
