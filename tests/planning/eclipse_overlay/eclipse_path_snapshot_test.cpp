// The eclipse path over the running raster home map: a path file's band and
// the computed contact curves of a lunar eclipse.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <fstream>
#include <string>

#include "base/zoned_date_time.h"
#include "common/backend/backend_settings.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "map/overlays/heatmap/grid_tile_home_map.h"
#include "map/state/home_map_camera.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::planning {
namespace {

// A central band across Europe in the style of the published path files.
std::string bandFile() {
  // KML wants longitude before latitude. The south edge is built by prepending, so the ring runs
  // east along the north edge and back west along the south; appending would make the outline
  // cross itself.
  std::string north, south, centre;
  for (int i = 0; i <= 20; ++i) {
    // The centre line runs from 52° N, 10° W (i = 0) to 40° N, 20° E (i = 20), and the edges lie
    // 1.2° of latitude to either side.
    const double lng = -10 + i * 1.5;
    const double lat = 52 - i * 0.6;
    north += std::to_string(lng) + "," + std::to_string(lat + 1.2) + " ";
    centre += std::to_string(lng) + "," + std::to_string(lat) + " ";
    south = std::to_string(lng) + "," + std::to_string(lat - 1.2) + " " + south;
  }
  // KML colours are written alpha, blue, green, red: ff3399ff is an opaque orange outline,
  // 553399ff the same orange at a third of the opacity, and ff0000ff a red centre line.
  return R"(<?xml version="1.0" encoding="UTF-8"?><kml xmlns="http://www.opengis.net/kml/2.2"><Document>
<Style id="band"><LineStyle><color>ff3399ff</color><width>1.5</width></LineStyle><PolyStyle><color>553399ff</color></PolyStyle></Style>
<Style id="centre"><LineStyle><color>ff0000ff</color><width>2.5</width></LineStyle></Style>
<Placemark><styleUrl>#band</styleUrl><Polygon><outerBoundaryIs><LinearRing><coordinates>)" +
         north + south + R"(</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
<Placemark><styleUrl>#centre</styleUrl><LineString><coordinates>)" +
         centre + "</coordinates></LineString></Placemark></Document></kml>";
}

TEST(EclipsePathSnapshot, APathFileAndLunarCurvesShowOverTheMap) {
  platform::Preferences::instance().setString(common::kBackendEndpointKey, "");
  map::GridTileHomeMap home;
  map::HomeMapState& map = home.show({47.35, 8.5}, 3, QSize(720, 460));
  EclipseFileStore files{orvane::testing::testHome() / "eclipse"};
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the controller reads it.
  std::ofstream(files.eclipseOfflineFile("tse_2030_06_01.kml"), std::ios::binary) << bandFile();
  EclipseOverlayInputs inputs;
  EclipseOverlayController controller(map::HomeMapController::instance().items(), files, inputs, [](bool) {});

  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  orvane::testing::runTask(controller.applyEclipseOverlay("tse_2030_06_01.kml", false));
  ASSERT_EQ(controller.shownFile(), "tse_2030_06_01.kml");
  // The event loop runs for a while so that the map can draw. The test then checks that the
  // picture could be saved; its content is not compared.
  orvane::testing::runLoopFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(map.grab().save(folder + "/home_map_eclipse_path_file.png"));

  // The test writes no file of this name: the curves are computed, and the task gets up to 30 s
  // for it.
  orvane::testing::runTask(controller.applyEclipseOverlay("tle_2025_03_14.kml", false), std::chrono::seconds(30));
  ASSERT_EQ(controller.shownFile(), "tle_2025_03_14.kml");
  // The view moves from Europe to a world zoom. The camera is set before the second show, whose
  // returned state is the one grabbed from here on.
  map::homeMapCamera().setPendingCameraExactly({20, -60}, 0, 0, 1);
  map::HomeMapState& world = home.show({20, -60}, 1, QSize(720, 460));
  orvane::testing::runLoopFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(world.grab().save(folder + "/home_map_eclipse_lunar_curves.png"));

  // No path file is written for this solar eclipse. Starting the overlay for it must also take
  // down the lunar curves, and shownFile is already empty when the call returns.
  inputs.selectedEclipse.setValue(EclipseEntry{astro::EclipseFamily::solar, astro::EclipseKind::Total, 1,
                                               base::ZonedDateTime::utc(2060, 4, 30).millisecondsSinceEpoch()});
  controller.startEclipseOverlay();
  EXPECT_EQ(controller.shownFile(), std::nullopt);
  orvane::testing::runLoopFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(world.grab().save(folder + "/home_map_eclipse_none.png"));
}

}  // namespace
}  // namespace orvane::planning
