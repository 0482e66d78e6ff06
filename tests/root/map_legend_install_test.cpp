#include "map/legend/ports.h"
#include "root/startup/install_map_legend.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "weather/camera_cloud/camera_cloud_state.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/alignment/alignment_state.h"
#include "platform/core/preferences.h"

namespace orvane::root {
namespace {

class MapLegendInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installMapLegendPorts();
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  void TearDown() override {
    weather::setCameraCloudModel(std::nullopt);
    weather::cameraCloudShownBands().setValue({weather::CloudBand::low});
    weather::cameraCloudLoadState().setValue({});
    weather::cameraCloudBandHeights().setValue({});
    map::mapLegendFeaturesPort.clear();
  }
  QWidget window;
};

TEST_F(MapLegendInstallTest, TheLegendReadsTheCameraCloudState) {
  const map::MapLegendFeaturesPort& port = map::mapLegendFeaturesPort.get();
  weather::cameraCloudLoadState().setValue({.status = weather::CameraCloudLoadStatus::partial,
                                         .loadedBands = {weather::CloudBand::high, weather::CloudBand::low}});
  weather::cameraCloudBandHeights().setValue({{weather::CloudBand::mid, 4200}});
  const map::CameraCloudLegendSnapshot snapshot = port.cameraCloudSnapshot();
  EXPECT_EQ(snapshot.status, map::CameraCloudLegendStatus::partial);
  EXPECT_EQ(snapshot.layers, (std::vector<map::CloudLevel>{map::CloudLevel::low, map::CloudLevel::high}));
  ASSERT_EQ(snapshot.bands.size(), 1u);
  EXPECT_EQ(snapshot.bands[0].level, map::CloudLevel::mid);
  EXPECT_EQ(snapshot.bands[0].baseHeightM, 4200);

  port.toggleCloudLevel(map::CloudLevel::mid);
  EXPECT_EQ(port.visibleCloudLevels(), (std::set<map::CloudLevel>{map::CloudLevel::low, map::CloudLevel::mid}));
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_HOME_MAP_CAMERA_CLOUD_BAND"), "low,mid");
  port.toggleCloudLevel(map::CloudLevel::low);
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_HOME_MAP_CAMERA_CLOUD_BAND"), "mid");
}

TEST_F(MapLegendInstallTest, TheCameraHeightResetRestartsTheAlignmentSearch) {
  ASSERT_TRUE(map::mapLegendFeaturesPort.get().restartAlignmentSearch);
  const auto generation = planning::alignmentState().generation;
  map::mapLegendFeaturesPort.get().restartAlignmentSearch();
  EXPECT_EQ(planning::alignmentState().generation, generation + 1);
}

TEST_F(MapLegendInstallTest, TheModelRowChoosesAndStoresTheCloudModel) {
  const map::MapLegendFeaturesPort& port = map::mapLegendFeaturesPort.get();
  auto* chip = qobject_cast<QToolButton*>(port.buildCloudModelRow(&window));
  ASSERT_NE(chip, nullptr);
  EXPECT_TRUE(chip->text().startsWith("Auto · ")) << chip->text().toStdString();
  const QList<QAction*> entries = chip->menu()->actions();
  ASSERT_EQ(entries.size(), 5);
  EXPECT_TRUE(entries[0]->isChecked());
  entries[3]->trigger();
  EXPECT_EQ(weather::cameraCloudModelOverride().value(), "gfs_seamless");
  EXPECT_EQ(platform::Preferences::instance().getString(weather::kPrefHomeMapCameraCloudModel), "gfs_seamless");
  entries[0]->trigger();
  EXPECT_EQ(weather::cameraCloudModelOverride().value(), std::nullopt);
  EXPECT_FALSE(platform::Preferences::instance().getString(weather::kPrefHomeMapCameraCloudModel));
  weather::setCameraCloudModel("best_match");
  EXPECT_EQ(weather::cameraCloudModelOverride().value(), std::nullopt) << "not one of the choices";
}

}  // namespace
}  // namespace orvane::root
