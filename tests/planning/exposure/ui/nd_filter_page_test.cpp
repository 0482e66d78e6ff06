/*
 * Opens the neutral-density filter page and checks the exposure time it works out from the shared
 * shutter and two stacked filters. Stops of both filters are added, and each stop doubles the
 * time. The shutter comes from the shared exposure settings, the filters from stored preferences,
 * and the tests change them either before opening the page or while it is shown. Stored stops that
 * are not in the list are replaced by the default.
 */
#include "planning/exposure/ui/nd_filter_page.h"

#include <gtest/gtest.h>

#include "common/settings/exposure_settings.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_support.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

using NdFilterPageTest = testing::ExposureToolPageTest;

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

TEST_F(NdFilterPageTest, TheToolCardOpensWithTenStopsOnTheMeteredShutter) {
  // 0.008 s times 2^10 is 8.192 s. The exact line keeps two decimals, while the main time is shown
  // as 8s.
  common::setExposureShutter(0.008);
  auto* page = openToolCard<NdFilterPage>("nd_calculator");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state().firstFilter(), NdFilterOption{10});
  EXPECT_EQ(page->state().secondFilter(), NdFilterOption{0});
  EXPECT_EQ(page->shown().time, "8s");
  EXPECT_EQ(page->shown().detail, "Nearest stop: 8\"");
  EXPECT_EQ(page->shown().total, "10 stops");
  EXPECT_EQ(page->shown().exact, "8.19 s");
  // The wheel starts with "No filter" at index 0, so an entry's index equals its number of stops.
  EXPECT_EQ(page->firstPicker()->wheel()->items()[10].label, "ND1024");
  EXPECT_TRUE(window->grab().save(snapshot("nd_filter_normal.png")));
}

TEST_F(NdFilterPageTest, StackingPastThirtySecondsAsksForBulbAndIsStored) {
  common::setExposureShutter(1.0 / 60);
  auto* page = openToolCard<NdFilterPage>("nd_calculator");
  ASSERT_NE(page, nullptr);
  // Calls the picker's own callback, as turning the wheel would. 10 + 6 stops give 65536 / 60 =
  // 1092 s, far beyond 30 s, so bulb mode replaces the nearest stop.
  page->stackedPicker()->params().onChanged(NdFilterOption{6});
  settle();
  EXPECT_EQ(platform::Preferences::instance().getInt("nd.f2"), 6);
  EXPECT_EQ(page->shown().detail, "Bulb mode");
  EXPECT_EQ(page->shown().exact, "1092 s");
  EXPECT_EQ(page->shown().total, "16 stops");
  EXPECT_TRUE(window->grab().save(snapshot("nd_filter_bulb.png")));
}

TEST_F(NdFilterPageTest, NoFiltersAndUnknownStoredStops) {
  // Stored before the page opens, since the filters are restored at that point.
  platform::Preferences::instance().setInt("nd.f1", 20);
  common::setExposureShutter(1.0 / 4000);
  auto* page = openToolCard<NdFilterPage>("nd_calculator");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state().firstFilter(), NdFilterOption{10}) << "20 stops is not in the list";
  page->firstPicker()->params().onChanged(NdFilterOption{0});
  settle();
  EXPECT_EQ(page->shown().total, "0 stops");
  // 1/4000 s is 0.00025 s and vanishes at two decimals, which is why the main time is checked as a
  // fraction as well.
  EXPECT_EQ(page->shown().exact, "0.00 s");
  EXPECT_EQ(page->shown().time, "1/4000");
  EXPECT_TRUE(window->grab().save(snapshot("nd_filter_none.png")));
}

TEST_F(NdFilterPageTest, TheThreeLabelsOfEachOption) {
  auto* page = openToolCard<NdFilterPage>("nd_calculator");
  ASSERT_NE(page, nullptr);
  const struct {
    int stops;
    const char *wheel, *under, *sheet;
  } rows[] = {
      {0, "No filter", "", "No filter"},
      {1, "ND2", "1 stops", "ND2 · 1 stops"},
      {10, "ND1024", "10 stops", "ND1024 · 10 stops"},
      {16, "ND65536", "16 stops", "ND65536 · 16 stops"},
  };
  // The filter number is 2 to the power of the stops, so 16 stops read ND65536. With no filter the
  // caption is empty, and the sheet label leaves out the separator too.
  for (const auto& row : rows) {
    const NdFilterOption option{row.stops};
    EXPECT_EQ(ndFilterShortLabel(page, option), QString::fromUtf8(row.wheel)) << row.stops;
    EXPECT_EQ(ndStopsCaption(page, option), QString::fromUtf8(row.under)) << row.stops;
    EXPECT_EQ(ndFilterSheetLabel(page, option), QString::fromUtf8(row.sheet)) << row.stops;
  }
  ASSERT_EQ(ndFilterOptions().size(), 17u);
  // Options run from 0 to 16 without gaps, 17 in all; code that uses stops as an index depends on
  // this.
  for (int stops = 0; stops <= 16; ++stops) EXPECT_EQ(ndFilterOptions()[static_cast<std::size_t>(stops)].stops, stops);
  // -1 is no option either: the stored first filter stays at 10 stops.
  platform::Preferences::instance().setInt("nd.f1", -1);
  // A separate state, restored by hand, so the stored value is read again without reopening the
  // page.
  NdFilterPageState state;
  state.restore();
  EXPECT_EQ(state.firstFilter(), NdFilterOption{10});
  page->stackedPicker()->params().onChanged(NdFilterOption{0});
  // Choosing no second filter is stored as 0, like any other choice.
  EXPECT_EQ(platform::Preferences::instance().getInt("nd.f2"), 0);
}

TEST_F(NdFilterPageTest, AChangeOfTheSharedShutterElsewhereIsFollowed) {
  common::setExposureShutter(0.008);
  auto* page = openToolCard<NdFilterPage>("nd_calculator");
  ASSERT_NE(page, nullptr);
  common::setExposureShutter(1.0 / 1000);
  settle();
  // The page stays open and must recompute: 0.001 s times 1024 is 1.024 s.
  EXPECT_EQ(page->shown().exact, "1.02 s");
}

}  // namespace
}  // namespace orvane::planning
