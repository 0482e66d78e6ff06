/*
 * Checks the headings that date groups get relative to a given now, and how a list is cut into
 * sections by those groups. The mode decides how coarse a heading is, from single days up to whole
 * years, and the locale decides its wording. The sectioning test supplies its own group function,
 * so it does not depend on dates.
 */
#include "user_data/lists/date_groups.h"

#include <gtest/gtest.h>

#include "common/settings/display_settings.h"
#include "l10n/generated/cards_locales.h"

namespace orvane::user_data {
namespace {

// Noon keeps each date well away from midnight, where a small shift would move it to a
// neighbouring day.
base::DateTime on(int year, int month, int day) { return base::DateTime::utc(year, month, day, 12); }

TEST(DateGroupOf, EnglishHeadings) {
  const auto cards = l10n::cards::makeLocaleMessages("en");
  const common::FormatContext en{"en_US"};
  const base::DateTime now = on(2026, 12, 16);
  EXPECT_EQ(dateGroupOf(*cards, en, now, now, DateGroupMode::day, 0), (DateGroup{"today", "Today"}));
  EXPECT_EQ(dateGroupOf(*cards, en, on(2026, 12, 15), now, DateGroupMode::day, 0).heading, "Yesterday");
  // December 16, 2026 is a Wednesday, so the 14th is the Monday of the same week.
  EXPECT_EQ(dateGroupOf(*cards, en, on(2026, 12, 14), now, DateGroupMode::recent, 0).heading, "This Week");
  // Recent mode has no month headings: January of the same year is already Earlier, while past
  // mode names April.
  EXPECT_EQ(dateGroupOf(*cards, en, on(2026, 1, 14), now, DateGroupMode::recent, 0).heading, "Earlier");
  EXPECT_EQ(dateGroupOf(*cards, en, on(2026, 12, 1), now, DateGroupMode::past, 0).heading, "This Month");
  EXPECT_EQ(dateGroupOf(*cards, en, on(2026, 4, 2), now, DateGroupMode::past, 0).heading, "April");
  // A later year keeps its month in upcoming mode, but an earlier year in past mode shrinks to the
  // bare year.
  EXPECT_EQ(dateGroupOf(*cards, en, on(2027, 4, 2), now, DateGroupMode::upcoming, 0).heading, "April 2027");
  EXPECT_EQ(dateGroupOf(*cards, en, on(2025, 4, 2), now, DateGroupMode::past, 0).heading, "2025");
}

TEST(DateGroupOf, DayHeadingsCarryTheWeekdayAndTheYearOnlyWhenOther) {
  // The display settings are one shared instance, and the headings below depend on its date
  // format, so it is set before they are built.
  common::DisplaySettings::instance().setDateFormat(common::AppDateFormat::automatic);
  const auto cards = l10n::cards::makeLocaleMessages("en");
  const common::FormatContext en{"en_US"};
  const base::DateTime now = on(2026, 12, 16);
  EXPECT_EQ(dateGroupOf(*cards, en, on(2026, 12, 10), now, DateGroupMode::day, 0).heading, "Thu, Dec 10");
  EXPECT_EQ(dateGroupOf(*cards, en, on(2025, 12, 10), now, DateGroupMode::day, 0).heading, "Wed, Dec 10, 2025");
}

TEST(DateGroupOf, JapaneseMonthsUseTheShortForm) {
  const auto cards = l10n::cards::makeLocaleMessages("ja");
  const DateGroup group = dateGroupOf(*cards, {"ja_JP"}, on(2026, 4, 2), on(2026, 12, 16), DateGroupMode::past, 0);
  // The key is built from the month number and not from the translated heading.
  EXPECT_EQ(group.key, "m4");
  EXPECT_EQ(group.heading, "4月");
}

TEST(GroupByDate, OneSectionPerRunHeadedByItsGroup) {
  // The two neighbouring ones share a section with count 2; the 0 has no group and gets a section
  // without a label.
  const std::vector<int> items = {1, 1, 2, 0};
  const auto sections = groupByDate<int>(items, [](const int& item) -> std::optional<DateGroup> {
    if (item == 0) return std::nullopt;
    return DateGroup{std::to_string(item), "Heading " + std::to_string(item)};
  });
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].label, "Heading 1");
  EXPECT_EQ(sections[0].countText, "2");
  EXPECT_EQ(sections[1].label, "Heading 2");
  EXPECT_FALSE(sections[2].label);
}

}  // namespace
}  // namespace orvane::user_data
