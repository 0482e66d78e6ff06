#include <gtest/gtest.h>

#include "common/context/planning_context.h"
#include "map/overlays/eclipse/eclipse_overlay_inputs.h"
#include "planning/eclipse_catalogue/eclipse_browser_state.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

using platform::Preferences;

class EclipseBrowserStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inputs().selectedEclipse.setValue(std::nullopt);
    inputs().eclipseSelectionFlag.setValue(false);
    for (const char* key : {kEclipseVisibleHereOnlyPreference, kEclipseFamilyPreference, kEclipseKindPreference,
                            kEclipseYearPreference})
      Preferences::instance().remove(key);
  }
  static map::EclipseOverlayInputs& inputs() { return map::EclipseOverlayInputs::instance(); }

  const map::EclipseEntry eclipse{astro::EclipseFamily::solar, astro::EclipseKind::Total, 1.02, 2'000'000'000'000};
};

TEST_F(EclipseBrowserStateTest, ClosingKeepsTheChosenEclipseOnlyWhileTheSelectionFlagIsSet) {
  {
    EclipseBrowserState state(nullptr);
    inputs().selectedEclipse.setValue(eclipse);  // chosen elsewhere, the flag cleared since
    disposeEclipseBrowser(state);
    EXPECT_FALSE(inputs().selectedEclipse.value());
  }
  {
    EclipseBrowserState state(nullptr);
    state.chooseEclipse(eclipse);
    EXPECT_TRUE(inputs().eclipseSelectionFlag.value());
    disposeEclipseBrowser(state);
    EXPECT_EQ(inputs().selectedEclipse.value(), eclipse);
  }
}

TEST_F(EclipseBrowserStateTest, ListensToPlanningChangesFromStartUntilDisposal) {
  common::PlanningContext planning;
  EclipseBrowserState state(&planning);
  int rebuilds = 0;
  state.rebuild = [&] { ++rebuilds; };
  state.start();
  EXPECT_TRUE(state.listensToPlanning());
  planning.place().setValue(common::GeoPoint{46.0, 8.0});
  EXPECT_EQ(rebuilds, 1);
  disposeEclipseBrowser(state);
  EXPECT_FALSE(state.listensToPlanning());
  planning.place().setValue(common::GeoPoint{47.0, 8.0});
  EXPECT_EQ(rebuilds, 1);

  // Without a planning context nothing is listened to; disposal still
  // clears an unflagged selection.
  EclipseBrowserState alone(nullptr);
  alone.start();
  EXPECT_FALSE(alone.listensToPlanning());
  inputs().selectedEclipse.setValue(eclipse);
  disposeEclipseBrowser(alone);
  EXPECT_FALSE(inputs().selectedEclipse.value());
}

TEST_F(EclipseBrowserStateTest, FilterChangesAreStoredAndTakenByTheNextBrowser) {
  const base::DateTime now = eclipseCatalogueNow();
  EclipseBrowserState first(nullptr);
  first.start();
  EXPECT_EQ(first.filters(), defaultEclipseFilters(now)) << "nothing stored yet";

  EclipseCatalogueFilters changed = first.filters();
  changed.family = astro::EclipseFamilyFilter::lunar;
  changed.kind = astro::EclipseKind::Partial;
  changed.visibleHereOnly = true;
  changed.fromYear = 2040;
  changed.toYear = 2049;
  first.setFilters(changed);
  EXPECT_EQ(Preferences::instance().getString(kEclipseFamilyPreference), "lunar");
  EXPECT_EQ(Preferences::instance().getString(kEclipseKindPreference), "Partial");
  EXPECT_EQ(Preferences::instance().getString(kEclipseYearPreference), "y2040s");
  EXPECT_EQ(Preferences::instance().getBool(kEclipseVisibleHereOnlyPreference), true);

  EclipseBrowserState second(nullptr);
  EXPECT_EQ(second.filters(), defaultEclipseFilters(now)) << "created with the defaults";
  second.start();
  EXPECT_EQ(second.filters(), changed);

  // Opened on the next ten years: the stored years give way to that preset.
  EclipseBrowserState nextTen(nullptr, true);
  nextTen.start();
  EXPECT_EQ(nextTen.filters().fromYear, defaultEclipseFilters(now).fromYear);
  EXPECT_EQ(nextTen.filters().toYear, defaultEclipseFilters(now).toYear);
  EXPECT_EQ(nextTen.filters().kind, astro::EclipseKind::Partial);

  // Every kind and a range that is no preset remove their keys.
  changed.kind.reset();
  changed.fromYear = 2041;
  second.setFilters(changed);
  EXPECT_FALSE(Preferences::instance().containsKey(kEclipseKindPreference));
  EXPECT_FALSE(Preferences::instance().containsKey(kEclipseYearPreference));
}

}  // namespace
}  // namespace orvane::planning
