// The "Background" group of the viewfinder rail: the quick switches it
// holds for the background shown, their taps, and the home map's
// street-view marker.
#include "viewfinder/page/ui/background_quick_controls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_items.h"
#include "platform/core/microtask_queue.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_control_rail.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

class BackgroundQuickControlsTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
    map::homeMapItems().resetForTesting();
    openMessengerWindow({960, 600}, new common::testing::SizedPage({960, 600}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    page = new ViewfinderPage({.key = "vr"}, home);
    home->layout()->addWidget(page);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, 20000));
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  }
  void TearDown() override {
    delete page;
    MessengerViewTest::TearDown();
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapItems().resetForTesting();
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
  }

  ViewfinderControlRail* rail() const {
    for (QWidget* child : page->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<ViewfinderControlRail*>(child)) return found;
    }
    return nullptr;
  }
  QWidget* entry(const char* name) const { return rail()->button(QStringLiteral("vr.background.") + name); }
  bool snackShows(const QString& text) {
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      const auto* toast = dynamic_cast<const common::ToastCard*>(widget);
      if (toast != nullptr && toast->isVisible() && toast->text() == text) return true;
    }
    return false;
  }

  ViewfinderPage* page = nullptr;
};

TEST_F(BackgroundQuickControlsTest, TheSyntheticViewOffersTerrainLightWhileItsTerrainShowsAndBackgroundIsPinned) {
  ASSERT_NE(rail(), nullptr);
  ASSERT_TRUE(isControlPinned(controlStateOf(*page), "background")) << "pinned by default";
  // "Background", then "Terrain light" in the accent colour while it is on.
  QWidget* group = rail()->button("vr.group.Background");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(entry("background"), nullptr);
  auto* light = dynamic_cast<common::RoundIconButton*>(entry("terrain_light"));
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(entry("streetview_pin"), nullptr) << "no street view";
  EXPECT_EQ(rail()->button("vr.control.background"), nullptr) << "the toolbar stands for the single button";
  EXPECT_EQ(light->toolTip(), "Terrain light");
  EXPECT_EQ(entry("background")->toolTip(), "Background");
  EXPECT_EQ(light->size(), QSize(42, 42));
  EXPECT_TRUE(light->isSelected());
  EXPECT_LT(entry("background")->mapTo(group, QPoint()).y(), light->mapTo(group, QPoint()).y());
  EXPECT_TRUE(group->grab().save(common::testing::snapshotDir() + "/viewfinder_background_quick_controls.png"));

  // Its tap turns the lighting off, stored, and the entry follows.
  QTest::mouseClick(light, Qt::LeftButton);
  settle();
  EXPECT_FALSE(page->state().terrainDynamicLighting);
  EXPECT_FALSE(viewfinderSettingValues().terrainDynamicLighting.value());
  light = dynamic_cast<common::RoundIconButton*>(entry("terrain_light"));
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->isSelected());

  // Terrain hidden: the group is the single "background" button again.
  page->update([](ViewfinderPageState& state) { state.showTerrain = false; });
  settle();
  EXPECT_EQ(entry("terrain_light"), nullptr);
  EXPECT_EQ(entry("background"), nullptr);
  EXPECT_NE(rail()->button("vr.control.background"), nullptr);

  // Not pinned, on the synthetic view: no group at all.
  setSettingPinned("background", false);
  settle();
  EXPECT_EQ(rail()->button("vr.group.Background"), nullptr);
  EXPECT_EQ(rail()->button("vr.control.background"), nullptr);
}

TEST_F(BackgroundQuickControlsTest, TheEntriesOfViewsThisPageCannotShowSayTheyAreNotAvailable) {
  const QString unavailable = "This background view is not available in this version.";
  for (const BackgroundEntryKind kind :
       {BackgroundEntryKind::skyMask, BackgroundEntryKind::modelOverlay, BackgroundEntryKind::recalibrate,
        BackgroundEntryKind::calibrationGhost, BackgroundEntryKind::calibrationLevel,
        BackgroundEntryKind::cancelCalibration, BackgroundEntryKind::finishCalibration}) {
    runBackgroundEntry(*page, kind);
    EXPECT_TRUE(snackShows(unavailable)) << static_cast<int>(kind);
    EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
    EXPECT_TRUE(page->state().google3dSkyMask);
    EXPECT_TRUE(viewfinderSettingValues().google3dSkyMask.value());
    clock.advance(std::chrono::seconds(10));
    settle();
  }
  // The street-view pin needs a street view: nothing happens without one.
  runBackgroundEntry(*page, BackgroundEntryKind::streetViewPin);
  EXPECT_FALSE(snackShows("Camera pin set to this Street View location."));
  EXPECT_EQ(map::cameraPinLocation().value(), (common::GeoPoint{46.5, 8.45}));
}

TEST_F(BackgroundQuickControlsTest, WithoutAStreetViewTheHomeMapShowsNoStreetViewMarker) {
  const BackgroundControlsInput input = backgroundControlsOf(*page);
  EXPECT_FALSE(input.backgroundViewActive);
  EXPECT_FALSE(input.streetViewPosition);
  EXPECT_EQ(input.cameraPin, (common::GeoPoint{46.5, 8.45}));
  EXPECT_TRUE(input.hasCameraPosition);
  // A marker left from a street view that is gone is taken off.
  map::homeMapItems().putMarker({.id = kStreetViewMarkerId, .position = {46.5, 8.46}});
  updateStreetViewMarker(*page);
  EXPECT_FALSE(map::homeMapItems().markers().contains(kStreetViewMarkerId));
}

}  // namespace
}  // namespace orvane::viewfinder
