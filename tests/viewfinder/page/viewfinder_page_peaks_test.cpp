/*
 * Serves a one-summit terrain tile and a small peak catalogue from inside the process, opens a
 * viewfinder page looking at the summit, and checks which peaks the finished scene labels. The
 * tile goes into the elevation cache and the catalogue onto a local HTTP server whose address is
 * written to the preferences. Pin, view direction and layer toggles are process-wide values that
 * the page picks up, so they are set before it is built and put back when the test ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/backend/backend_settings.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/local_satellite_tiles.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

// The peak catalogue answers one named summit on a mountain north-east of
// the camera pin, and an unnamed top beside it.
TEST(ViewfinderPagePeaks, TheCataloguesSummitInViewIsLabelledOnTheTerrain) {
  // 240 intervals need 241 samples a side, because both edges of the degree square are stored.
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Row 0 is the northern edge at latitude 47. The factors 111 and 76 turn degrees of latitude
      // and longitude into kilometres near 46.5 north, so d is the distance from the summit in km.
      const double d = std::hypot((47 - row / 240.0 - 46.58) * 111, (8 + col / 240.0 - 8.55) * 76);
      // The height falls from 3100 m at the summit to a plain of 900 m. At the pin d is about
      // 11.7, the exponential is practically zero and the sample is 900.
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  // The clearing comes first, so that the tile remembered next is the one the page finds.
  geodata::clearHgtMemoryCaches();
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);

  testing::LocalHttpServer backend;
  backend.route("GET", "/parse/classes/Peak", [](const testing::RecordedRequest&) {
    const auto row = [](const char* id, const char* name, double latitude, double longitude, double elevation) {
      nlohmann::json r = {{"objectId", id},
                          {"location", {{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}}},
                          {"elevationMeters", elevation}};
      // An empty name leaves the key out of the row altogether, instead of sending an empty
      // string.
      if (*name) r["name"] = name;
      return r;
    };
    const nlohmann::json rows = {row("g", "Gipfelhorn", 46.58, 8.55, 3100), row("u", "", 46.6, 8.5, 2000)};
    return testing::LocalHttpServer::Response{.body = nlohmann::json{{"results", rows}}.dump()};
  });
  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, backend.url("/parse"));
  prefs.setString(common::kBackendApplicationIdKey, "appId");
  prefs.setString(common::kBackendRestKeyKey, "restKey");
  const ViewfinderLayerToggles layersBefore = viewfinderSettingValues().layerToggles.value();
  // Working on a copy changes showPeaks alone and keeps the other toggles as they were.
  ViewfinderLayerToggles layers = layersBefore;
  layers.showPeaks = true;
  viewfinderSettingValues().layerToggles.setValue(layers);
  // Put back what the test changed, whatever way it ends.
  const std::shared_ptr<void> restore(nullptr, [layersBefore](void*) {
    // A shared_ptr built with a deleter runs it even for a null pointer, so this also happens when
    // an ASSERT returns early. Window and page are declared later and are therefore gone by then.
    viewfinderSettingValues().layerToggles.setValue(layersBefore);
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
    // The imagery stores opened under this test's home are not the next test's.
    geodata::resetMbtilesStores();
  });
  testing::LocalSatelliteTiles tiles;

  // From this pin the summit bears about 40.5 degrees, so a direction of 40 puts it near the
  // middle of the view.
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(40);
  map::homeMapCameraState().cameraPitchDeg.setValue(2);
  QWidget window;
  window.resize(960, 600);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  new QVBoxLayout(&window);
  window.layout()->setContentsMargins(0, 0, 0, 0);
  auto* page = new ViewfinderPage({.key = "vr"}, &window);  // the window owns it
  window.layout()->addWidget(page);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().sceneComplete; }, orvane::testing::kSceneLoadWaitMs));
  const std::vector<VisiblePeak>& labels = page->state().scene->inputs.peaks;
  // Two rows were served, but only the named one may become a label.
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].name, "Gipfelhorn");
  // 8.9 km north and 7.6 km east of the pin; the terrain's top stands there.
  EXPECT_NEAR(labels[0].distance, std::hypot(0.08 * 111195, 0.1 * 76600), 300);
  // The summit rises just 2200 m above the ground at the pin, so a bound of 2900 also shows that
  // up is not counted from that ground.
  EXPECT_GT(labels[0].up, 2900);
  // A complete scene may still be waiting to be drawn, and the picture should show the finished
  // frame.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/viewfinder_page_peaks.png"));
}

}  // namespace
}  // namespace orvane::viewfinder
