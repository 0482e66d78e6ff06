// The window row and the sort control of the transit windows page.
#include "aerospace/corridors/ui/transit_window_row.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "aerospace/corridors/core/corridor_test_support.h"

namespace orvane::aerospace {
namespace {

// The test cases share one order of calls: use() first, then the widget under test, because rows
// and sort controls take their theme and message lookup from the scope installed on the host.
// GoogleTest builds a new fixture for each test, so changing the window in one test does not reach
// the next.
class TransitWindowRowTest : public ::testing::Test {
 protected:
  void use(const char* locale) {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
  }
  // Widgets under test are locals parented to this member. They are destroyed at the end of the
  // test body, before the host, so Qt detaches them and the host never deletes a stack object.
  QWidget host;
  // 2026-06-10 21:05 to 21:20 UTC, corridor index 2, 4.25 passes an hour.
  CorridorTransitWindow window{2, false,
                               base::ZonedDateTime(base::DateTime::utc(2026, 6, 10, 21, 5).microsecondsSinceEpoch(), 0),
                               base::ZonedDateTime(base::DateTime::utc(2026, 6, 10, 21, 20).microsecondsSinceEpoch(), 0),
                               4.25};
};

TEST_F(TransitWindowRowTest, ShowsBodyTimesInTheObserversZoneCorridorAndFlow) {
  use("en");
  // The zone is UTC+2, so 21:05 UTC must read 23:05.
  TransitWindowRow row(window, testing::fixedZone(2 * 3600), false, &host);
  EXPECT_EQ(row.windowText(), "Sun: 23:05–23:20");  // 24-hour clock in the zone
  // The stored index is zero-based while the label counts from one: index 2 reads as 3.
  EXPECT_EQ(row.corridorText(), "Corridor 3");
  EXPECT_EQ(row.rateText(), "Historical Flow During Window: Up to 4.3 Flights/Hour");

  window.moon = true;
  // With a null zone the times stay in UTC.
  TransitWindowRow utc(window, nullptr, true, &host);
  EXPECT_EQ(utc.windowText(), "Moon: 21:05–21:20");
  EXPECT_EQ(utc.rateText(), "") << "a truncated analysis hides the flow";
}

TEST_F(TransitWindowRowTest, FollowsTheLocale) {
  use("de");
  TransitWindowRow row(window, nullptr, false, &host);
  EXPECT_EQ(row.windowText(), "Sonne: 21:05–21:20");
  // The German text also checks number formatting: 4.25 rounds to 4.3 and is written with a
  // decimal comma.
  EXPECT_EQ(row.rateText(), "Bisheriger Verkehr im Zeitfenster: bis zu 4,3 Flüge/Stunde");
}

TEST_F(TransitWindowRowTest, TheSortControlShowsTheCurrentChoice) {
  use("en");
  TransitWindowSortControl byFlow(false, {}, &host);
  EXPECT_EQ(byFlow.valueText(), "By Traffic");
  TransitWindowSortControl byTime(true, {}, &host);
  EXPECT_EQ(byTime.valueText(), "By Time");
}

}  // namespace
}  // namespace orvane::aerospace
