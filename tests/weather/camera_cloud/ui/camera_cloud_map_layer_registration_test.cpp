/*
 * Checks that the camera clouds plug into the home map through the legend port, the cloud model
 * row, the layer registry and the rings layer. Control starts at the port, a menu entry or a layer
 * flag, and the tests then look for the effect in the shared state, the stored preference, the
 * legend rows or the map's overlay shapes. That state is process-wide, so the fixture fills the
 * port before each test and puts the shared values back after it. The rings test also resets two
 * singletons itself, before and after its run.
 */
#include "weather/camera_cloud/ui/camera_cloud_map_layer_registration.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/lists/menu_button.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/legend/legend_group_order.h"
#include "map/legend/legend_rows.h"
#include "map/legend/ports.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/layers_after_first_frame.h"
#include "platform/core/preferences.h"
#include "weather/camera_cloud/camera_cloud_rings_layer.h"
#include "weather/camera_cloud/camera_cloud_state.h"
#include "weather/camera_cloud/core/camera_cloud_shapes.h"

namespace orvane::weather {
namespace {

class CameraCloudMapLayerRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The port has to be filled before a test calls get() on it; TearDown clears it again.
    fillCameraCloudLegendPort();
    // The window gets the English messages before a row is built in it, because the model test
    // expects English chip text.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  void TearDown() override {
    // These values outlive a test, so they go back to a known start: no model override, low as the
    // one shown band, no load state or heights, both flags off and no pin. The first test counts
    // on low being shown when it toggles mid.
    setCameraCloudModel(std::nullopt);
    cameraCloudShownBands().setValue({CloudBand::low});
    cameraCloudLoadState().setValue({});
    cameraCloudBandHeights().setValue({});
    map::setLayerFlag(map::homeMapLayerFlags().cameraClouds, false);
    map::setLayerFlag(map::homeMapLayerFlags().aurora, false);
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    map::mapLegendCameraCloudPort.clear();
  }
  // Handed to the localization scope and to the row builders. GoogleTest makes a new fixture
  // object per test, so widgets are not shared between tests.
  QWidget window;
};

TEST_F(CameraCloudMapLayerRegistrationTest, TheLegendReadsTheCameraCloudState) {
  const map::MapLegendCameraCloudPort& port = map::mapLegendCameraCloudPort.get();
  // High is named before low here, yet the snapshot must list low first, and in the map's own
  // CloudLevel type.
  cameraCloudLoadState().setValue(
      {.status = CameraCloudLoadStatus::partial, .loadedBands = {CloudBand::high, CloudBand::low}});
  // Only mid has a height although it is not among the loaded bands: the snapshot's bands follow
  // the heights, while its layers follow the loaded bands.
  cameraCloudBandHeights().setValue({{CloudBand::mid, 4200}});
  const map::CameraCloudLegendSnapshot snapshot = port.cameraCloudSnapshot();
  EXPECT_EQ(snapshot.status, map::CameraCloudLegendStatus::partial);
  EXPECT_EQ(snapshot.layers, (std::vector<map::CloudLevel>{map::CloudLevel::low, map::CloudLevel::high}));
  ASSERT_EQ(snapshot.bands.size(), 1u);
  EXPECT_EQ(snapshot.bands[0].level, map::CloudLevel::mid);
  EXPECT_EQ(snapshot.bands[0].baseHeightM, 4200);

  // Starting from low, the first toggle adds mid and the second removes low. Each toggle must also
  // rewrite the preference as a comma-separated list, "low,mid" and then "mid".
  port.toggleCloudLevel(map::CloudLevel::mid);
  EXPECT_EQ(port.visibleCloudLevels(), (std::set<map::CloudLevel>{map::CloudLevel::low, map::CloudLevel::mid}));
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_HOME_MAP_CAMERA_CLOUD_BAND"), "low,mid");
  port.toggleCloudLevel(map::CloudLevel::low);
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_HOME_MAP_CAMERA_CLOUD_BAND"), "mid");
}

// Whether an icon draws anything: the check mark does, the blank beside the
// other entries does not.
bool inked(const QIcon& icon) {
  // One pixel with alpha above 0 is enough. An empty icon gives an image of height 0, so the loops
  // are skipped and the answer is false.
  const QImage image = icon.pixmap(24).toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

TEST_F(CameraCloudMapLayerRegistrationTest, TheModelRowChoosesAndStoresTheCloudModel) {
  const map::MapLegendCameraCloudPort& port = map::mapLegendCameraCloudPort.get();
  auto* picker = dynamic_cast<common::MenuButton*>(port.buildCloudModelRow(&window));
  ASSERT_NE(picker, nullptr);
  auto* chip = qobject_cast<QToolButton*>(picker->anchor());
  ASSERT_NE(chip, nullptr);
  // Without an override the chip starts with the automatic label. Only this prefix is compared, so
  // the test does not depend on what follows the dot.
  EXPECT_TRUE(chip->text().startsWith("Auto · ")) << chip->text().toStdString();
  chip->click();
  ASSERT_NE(picker->openMenu(), nullptr);
  const QList<QAction*> entries = picker->openMenu()->actions();
  // Entry 0 is the automatic choice and the four models follow, so label i belongs to entry i + 1.
  ASSERT_EQ(entries.size(), 5);
  const std::vector<std::string> labels = {"ecmwf_ifs025", "ecmwf_ifs", "gfs_seamless", "icon_seamless"};
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(entries[static_cast<int>(i) + 1]->text().toStdString(), labels[i]);
  EXPECT_TRUE(inked(entries[0]->icon())) << "the automatic entry is chosen";
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(inked(entries[i]->icon())) << i;
  // Entry 3 is labels[2], gfs_seamless. Triggering it has to change both the live override and the
  // stored preference.
  entries[3]->trigger();
  EXPECT_EQ(cameraCloudModelOverride().value(), "gfs_seamless");
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapCameraCloudModel), "gfs_seamless");
  // A row built afresh must pick up the current override: the chip names the model and the check
  // mark has moved from entry 0 to entry 3.
  const std::unique_ptr<QWidget> again(port.buildCloudModelRow(&window));
  auto* rebuilt = dynamic_cast<common::MenuButton*>(again.get());
  EXPECT_EQ(qobject_cast<QToolButton*>(rebuilt->anchor())->text(), QStringLiteral("gfs_seamless ▾"));
  rebuilt->toggle();
  EXPECT_TRUE(inked(rebuilt->openMenu()->actions()[3]->icon()));
  EXPECT_FALSE(inked(rebuilt->openMenu()->actions()[0]->icon()));
  // Going back to automatic must remove the stored preference, not just the live override.
  rebuilt->openMenu()->actions()[0]->trigger();
  EXPECT_EQ(cameraCloudModelOverride().value(), std::nullopt);
  EXPECT_FALSE(platform::Preferences::instance().getString(kPrefHomeMapCameraCloudModel));
  setCameraCloudModel("best_match");
  EXPECT_EQ(cameraCloudModelOverride().value(), std::nullopt) << "not one of the choices";
}

// The camera clouds' rows come from the weather area's registration, with
// their stored switch, at their place between the aurora's and the bows'.
TEST_F(CameraCloudMapLayerRegistrationTest, TheRegisteredGroupFollowsItsStoredSwitchAfterTheAurora) {
  const map::MapLayerRegistry& registry = map::MapLayerRegistry::instance();
  const auto registration = std::find_if(registry.all().begin(), registry.all().end(),
                                         [](const auto& each) { return each.key == "camera_clouds"; });
  ASSERT_NE(registration, registry.all().end());
  // Compares addresses: the registration has to point at the very flag object that setLayerFlag
  // changes further down, not at a copy.
  EXPECT_EQ(registration->toggle, &map::homeMapLayerFlags().cameraClouds);
  EXPECT_EQ(registration->toggle->key(), "PREF_HOME_MAP_CAMERA_CLOUD_ON");

  // The pin and the aurora flag stay the same for both readings, so a difference between them
  // comes from the camera cloud switch alone.
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46, 8});
  map::setLayerFlag(map::homeMapLayerFlags().aurora, true);
  // Builds the rows anew with a fresh legend state on each call, so the list reflects the flags at
  // that moment. A row without an id still takes its place, as an empty string.
  const auto ids = [&] {
    std::vector<std::string> out;
    for (const map::LegendRow& row : map::buildLegendRows(&window, std::make_shared<map::MapLegendState>(), registry)) {
      out.push_back(row.id.value_or(""));
    }
    return out;
  };
  const std::vector<std::string> off = ids();
  EXPECT_EQ(std::find(off.begin(), off.end(), "camera-cloud-band"), off.end()) << "switch off: no rows";
  map::setLayerFlag(map::homeMapLayerFlags().cameraClouds, true);
  const std::vector<std::string> on = ids();
  const auto clouds = std::find(on.begin(), on.end(), "camera-cloud-band");
  const auto aurora = std::find(on.begin(), on.end(), "aurora-altitude");
  // Both ids must be found before the order is compared, since a missing cloud row would give
  // on.end(), which lies after the aurora and would pass the comparison.
  ASSERT_NE(clouds, on.end());
  ASSERT_NE(aurora, on.end());
  EXPECT_LT(aurora, clouds);
}

// The rings are a layer of the run: once the first frame made it, they follow
// their switch and the camera pin.
TEST_F(CameraCloudMapLayerRegistrationTest, TheLayerOfTheRunStartsTheRingsFollowingTheirSwitch) {
  CameraCloudRingsLayer& rings = CameraCloudRingsLayer::instance();
  // Both singletons are cleared first, so rings left by an earlier run cannot count as drawn.
  rings.resetForTesting();
  map::HomeMapController::instance().resetForTesting();
  const auto drawn = [] {
    return map::HomeMapController::instance().items().overlayShapes().contains(kCameraCloudRingsOwner);
  };
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.0});
  map::setLayerFlag(map::homeMapLayerFlags().cameraClouds, true);
  map::startLayerAfterFirstFrame("camera_clouds");
  // qWaitFor keeps processing events for up to 5 seconds until the condition holds, so the rings
  // need not appear at once. The second wait, for their removal, means something only because they
  // were seen here.
  EXPECT_TRUE(QTest::qWaitFor(drawn, 5000));
  map::setLayerFlag(map::homeMapLayerFlags().cameraClouds, false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !drawn(); }, 5000));
  rings.resetForTesting();
  map::cameraPinLocation().setValue(std::nullopt);
  map::HomeMapController::instance().resetForTesting();
}

}  // namespace
}  // namespace orvane::weather
