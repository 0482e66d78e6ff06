// The ground surfaces list on the user's path: with the camera pin placed and
// a Google 3D tiles key, the camera height editor's "Get Data from Google 3D
// Tiles" opens the list in a sheet, the hidden probe reads the point, and a
// picked deck becomes the camera's standing surface.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "map/engines/providers/provider_credentials_store.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ui/camera_elevation_editor.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_web_page.h"
#include "user_data/threed_tiles/ui/ground_surface_views.h"
#include "user_data/threed_tiles/ui/three_d_tiles_surface_probe.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;

class GroundSurfacesPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Past the privacy consent, on the home page.
    platform::Preferences::instance().setBool("privacy_accepted", true);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    user_data::ThreeDTilesSurfaceProbe::instance().resetForTesting();
    user_data::clearGroundProbeCacheForTesting();
    map::ProviderCredentialsStore::instance().resetForTesting();
    map::placeHomeMapPin(map::HomeMapPinKind::camera, std::nullopt, {.resolveGroundElevation = false});
    AppStartTest::TearDown();
  }
  // While the list probes, its spinner turns for good: time moves on without
  // waiting for every animation to end.
  void pump() {
    for (int i = 0; i < 3; ++i) {
      clock.advance(std::chrono::milliseconds(400));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The views have no meta-object of their own: found by type among the window's widgets.
  template <typename View>
  std::vector<View*> views() const {
    std::vector<View*> found;
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (auto* typed = dynamic_cast<View*>(child)) found.push_back(typed);
    }
    return found;
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  orvane::testing::RecordingWebPages pages;
};

TEST_F(GroundSurfacesPathTest, TheHeightEditorOpensTheListAndAPickedDeckIsTheCameraSurface) {
  settle();
  auto& store = map::ProviderCredentialsStore::instance();
  orvane::testing::runTask(store.setProviderCredential("google_3d_tiles", "AIzaPathKey"));
  store.setProviderEnabled("google_3d_tiles", true);
  constexpr common::GeoPoint kCamera{47.3769, 8.5417};
  map::placeHomeMapPin(map::HomeMapPinKind::camera, kCamera, {.resolveGroundElevation = false});
  map::setCameraGroundElevation(408);
  settle();

  // The camera pin's Height action opens this editor.
  platform::runDetached(map::showCameraElevationEditor(currentPage()));
  settle();
  const auto editors = views<map::CameraElevationEditor>();
  ASSERT_EQ(editors.size(), 1u);
  QPushButton* fromTiles = editors.front()->threeDTilesButton();
  ASSERT_NE(fromTiles, nullptr) << "a 3D tiles key offers the 3D surfaces";
  QTest::mouseClick(fromTiles, Qt::LeftButton, {}, fromTiles->rect().center());
  pump();
  auto* sheet = view->findChild<QWidget*>(QStringLiteral("ground_surfaces_sheet"));
  ASSERT_NE(sheet, nullptr);
  platform::FrameScheduler::instance().pumpFrame();
  pump();
  snapshot("ground_surfaces_sheet_loading");

  ASSERT_TRUE(runLoopUntil([&] { return pages.last() != nullptr && pages.record->loads > 0; }));
  pages.last()->finishLoad(true);
  ASSERT_TRUE(runLoopUntil([&] { return !pages.record->scriptsStartingWith("g3dInit(").isEmpty(); }));
  EXPECT_TRUE(pages.record->scriptsStartingWith("g3dInit(").front().contains(R"("lat":47.3769)"));
  pages.last()->callHandler(QStringLiteral("Orvane"),
                            {QStringLiteral(R"({"type":"surface","data":{"requestedEyeM":438,"eyeM":438,)"
                                            R"("pinSurfacesM":[420.5,408.2],"lat":47.3769,"lng":8.5417,)"
                                            R"("groundM":408.2}})")});
  ASSERT_TRUE(runLoopUntil([&] { return views<user_data::GroundSurfaceRowView>().size() == 2; }));
  pump();
  snapshot("ground_surfaces_sheet_rows");
  sheet = view->findChild<QWidget*>(QStringLiteral("ground_surfaces_sheet"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->grab().save(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/root_view_snapshots/ground_surfaces_sheet_content.png")));

  user_data::GroundSurfaceRowView* deck = views<user_data::GroundSurfaceRowView>().back();
  EXPECT_EQ(deck->title(), "Deck / roof");
  QTest::mouseClick(deck, Qt::LeftButton, {}, deck->rect().center());
  ASSERT_TRUE(runLoopUntil([&] { return map::cameraGroundElevationOverride().value() == 408.2; }));
  EXPECT_NEAR(map::cameraSurfaceHeight().value(), 12.3, 1e-9) << "the deck is the surface the camera stands on";
  pump();
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("ground_surfaces_sheet")), nullptr) << "the sheet closes";
}

}  // namespace
}  // namespace orvane::root
