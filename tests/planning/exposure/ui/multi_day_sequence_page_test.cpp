/*
 * Opens the multi-day sequence page and checks its range labels, the notice shown without a place,
 * and the positions computed once a place is set. The place lives in a planning context shared by
 * the whole process, which the fixture does not reset. The order of the tests therefore matters:
 * the one that sets a place comes last.
 */
#include "planning/exposure/ui/multi_day_sequence_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "common/context/planning_context.h"
#include "common/widgets/view_test_support.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

using MultiDaySequencePageTest = testing::ExposureToolPageTest;

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// Before any place is known the card says so and computes nothing; this runs
// first in the process while the planning context has no place.
TEST_F(MultiDaySequencePageTest, TheRangeLabelNamesTheQuickRanges) {
  auto* page = openToolCard<MultiDaySequencePage>("multi_day_ephemeris");
  ASSERT_NE(page, nullptr);
  const std::pair<int, const char*> rows[] = {{7, "1 week"},     {15, "15 days"}, {30, "1 month"}, {183, "6 months"},
                                              {365, "1 year"},   {14, "14 days"}, {1, "1 day"},   {31, "31 days"}};
  // Only the exact quick ranges get a name of their own: 7 is a week, but 14 stays "14 days", and
  // 30 is a month while 31 is not.
  for (const auto& [days, label] : rows) EXPECT_EQ(multiDayRangeLabel(page, days), QString::fromUtf8(label)) << days;
}

TEST_F(MultiDaySequencePageTest, AWithoutAPlaceTheCardSaysSo) {
  // Skipped rather than failed when a place is already set, since the notice cannot appear then.
  if (common::PlanningContext::instance().place().value() || common::PlanningContext::instance().hasSkyPlace()) {
    GTEST_SKIP() << "another test gave the planning context a place";
  }
  auto* page = openToolCard<MultiDaySequencePage>("multi_day_ephemeris");
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->findChild<QWidget*>("noLocation"), nullptr);
  EXPECT_TRUE(page->positions().empty());
  EXPECT_TRUE(window->grab().save(snapshot("multi_day_no_location.png")));
}

TEST_F(MultiDaySequencePageTest, TheSunsDefaultYearAndAPlanetWithoutPositions) {
  // Set before the page is opened, so that the first build already has a place to compute for.
  common::PlanningContext::instance().setPlanningLocation({48.14, 11.58});
  auto* page = openToolCard<MultiDaySequencePage>("multi_day_ephemeris");
  ASSERT_NE(page, nullptr);
  // A year in steps of seven days covers day 0, 7, and so on up to 364, which makes 52 + 1
  // positions.
  EXPECT_EQ(page->positions().size(), 53u);
  EXPECT_TRUE(page->summary().endsWith(" · every 7 days · 10:00")) << page->summary().toStdString();
  ASSERT_NE(page->listButton(), nullptr);
  EXPECT_TRUE(page->listButton()->isEnabled());
  EXPECT_TRUE(window->grab().save(snapshot("multi_day_sun.png")));

  page->state().chooseBody(SequenceBody::planet);
  page->state().choosePlanet("Vulcan");
  // The state is changed directly here, not through the page's controls, so the page has to be
  // told to rebuild.
  page->rebuild();
  settle();
  EXPECT_TRUE(page->positions().empty());
  // The button is fetched again because the rebuild may have replaced it. Without positions it
  // stays visible to the caller but is disabled.
  ASSERT_NE(page->listButton(), nullptr);
  EXPECT_FALSE(page->listButton()->isEnabled());
  EXPECT_TRUE(window->grab().save(snapshot("multi_day_no_positions.png")));
  EXPECT_EQ(platform::Preferences::instance().getInt("md.body"), 2);
}

}  // namespace
}  // namespace orvane::planning
