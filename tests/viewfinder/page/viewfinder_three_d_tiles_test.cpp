/*
 * Drives the viewfinder page's 3D tiles background with a recorded web page in place of a browser.
 * A test stores a provider key or leaves it out, opens the page at a mountain, then asks for the
 * tiles or lets the saved background bring them back. It plays the web side by sending JSON
 * messages through the "Orvane" handler, and reads what the page told the tiles from the recorded
 * scripts and the view's configuration. The key store, saved background, camera values and server
 * ports are shared by the whole process, so the fixture and guards inside the tests put them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTcpServer>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <numbers>
#include <random>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/overlay_host.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"
#include "support/viewfinder_page_fixture.h"
#include "user_data/threed_tiles/three_d_tiles_asset_server.h"
#include "user_data/threed_tiles/three_d_tiles_view.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/page/core/background_entries.h"
#include "viewfinder/page/ui/background_quick_controls.h"
#include "viewfinder/page/ui/three_d_tiles_background.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runLoopUntil;

// The probe listens on the loopback address only, and its destructor closes the socket on return,
// so the port is free again for the server that is to take it.
bool canBind(int port) {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, static_cast<quint16>(port));
}

// A block of free loopback ports for the tiles' asset server and its proxies.
std::uint16_t freePortBlock() {
  // A random start makes it unlikely that two test processes running side by side settle on the
  // same block.
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> base(30001, 40000);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int port = base(random);
    bool free = true;
    // The bound is inclusive: the base port and kThreeDTilesProxyPorts ports after it must be
    // free, one more than the constant. The first taken port clears the flag and ends the inner
    // loop, and another random base is drawn.
    for (int offset = 0; offset <= user_data::kThreeDTilesProxyPorts && free; ++offset) free = canBind(port + offset);
    if (free) return static_cast<std::uint16_t>(port);
  }
  // The fixture's constructor calls this, so the exception fails the test before any page is
  // built.
  throw std::runtime_error("no block of free ports");
}

// Whether the window's toast shows the text.
bool toastShows(const QString& text) {
  // No toast at all counts as not showing the text. The comparison is exact, so a toast with extra
  // words does not match.
  const common::ToastCard* toast = common::currentWindowToast();
  return toast != nullptr && toast->text() == text;
}

class ViewfinderThreeDTilesTest : public ::testing::Test {
 protected:
  ViewfinderThreeDTilesTest() {
    user_data::setThreeDTilesServerSettings({.basePort = freePortBlock()});
    // The store is a process-wide singleton: what an earlier test left in it is dropped, then it
    // loads from this fixture's in-memory key store.
    store.resetForTesting();
    orvane::testing::runTask(store.load());
    window.resize(960, 600);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    geodata::clearHgtMemoryCaches();
  }
  ~ViewfinderThreeDTilesTest() override {
    delete overlay;  // and the page in it
    // Handling one event can post another, so several rounds run before the shared values are
    // reset beneath whatever is still winding down.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    store.resetForTesting();
    user_data::setThreeDTilesServerSettings({});
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    // A background left pending here would still be waiting when the next test opens its page.
    pendingViewfinderBackground().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
  }

  // Puts the elevation tile and the camera values in place before building the page, which takes
  // its pose from them: the first test finds 46.5, 8.45, heading 285 and pitch 4 again in the
  // tiles' configuration. Returns once the scene has loaded. It has to return void because
  // ASSERT_TRUE expands to a plain return.
  void open(ViewfinderConfiguration params = {.key = "vr"}) {
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 12, -9);
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    map::homeMapCameraState().cameraDirectionDeg.setValue(285);
    map::homeMapCameraState().cameraPitchDeg.setValue(4);
    // The window's overlay carries the toasts.
    overlay = new platform::ui::OverlayHost;
    window.layout()->addWidget(overlay);
    page = new ViewfinderPage(std::move(params));
    overlay->setContent(page);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    platform::drainMicrotasks();
    QApplication::processEvents();
  }

  // The web page made last. There is none until the tiles view has created one, so a test waits
  // for it before using the result.
  orvane::testing::RecordingWebPage* tilesPage() const { return pages.last(); }
  // Delivers a message as the script in the web page would: one JSON string as the handler's only
  // argument. Needs a web page to exist.
  void tilesSay(const QString& json) { tilesPage()->callHandler(QStringLiteral("Orvane"), {json}); }

  // Declared ahead of the other members, so it is in place before the constructor's body loads the
  // store, and it is destroyed after them.
  orvane::testing::ScopedInMemorySecureStore keyring;
  map::ProviderCredentialsStore& store = map::ProviderCredentialsStore::instance();
  orvane::testing::RecordingWebPages pages;
  QWidget window;
  platform::ui::OverlayHost* overlay = nullptr;
  ViewfinderPage* page = nullptr;
};

// Follows one session through its stages: configuration, page load, init script, ready message,
// sky reports, a turn of the camera and a failure. Each stage builds on the state the one before
// it left.
TEST_F(ViewfinderThreeDTilesTest, TheTilesStandAtTheCameraAndFollowTheViewUntilTheyFail) {
  orvane::testing::runTask(store.setProviderCredential("google_3d_tiles", "AIzaTiles"));
  store.setProviderEnabled("google_3d_tiles", true);
  open();
  // The request takes effect within the call: the tiles and the new background are checked next
  // without turning the event loop.
  page->requestBackground(ViewfinderBackground::google3dTiles);
  ASSERT_NE(page->threeDTiles(), nullptr);
  EXPECT_EQ(page->state().background, ViewfinderBackground::google3dTiles);
  user_data::ThreeDTilesView* view = page->threeDTiles()->view();
  ASSERT_NE(view, nullptr);
  // The view fills the scene canvas, under the overlays.
  EXPECT_EQ(view->parentWidget(), page->sceneCanvas());
  EXPECT_TRUE(view->isVisible());
  const user_data::ThreeDTilesViewConfig& shown = view->configuration();
  EXPECT_EQ(shown.latitude, 46.5);
  EXPECT_EQ(shown.longitude, 8.45);
  // The pose holds angles in radians, so heading and pitch are compared with a tolerance for the
  // conversion there and back, while the latitude and longitude must match exactly.
  EXPECT_NEAR(shown.heading, 285, 1e-9);
  EXPECT_NEAR(shown.pitch, 4, 1e-9);
  EXPECT_EQ(shown.apiKey, "AIzaTiles");
  EXPECT_EQ(shown.ionToken, std::nullopt);
  // The scene's eye, above sea level, over the 900 m valley floor.
  EXPECT_GT(shown.height, 900);

  // The web page is made and loaded asynchronously. The init script is awaited only after the load
  // has been reported as finished.
  ASSERT_TRUE(runLoopUntil([&] { return tilesPage() != nullptr && pages.record->loads > 0; }));
  tilesPage()->finishLoad(true);
  ASSERT_TRUE(runLoopUntil([&] { return !pages.record->scriptsStartingWith("g3dInit(").isEmpty(); }));
  const QString init = pages.record->scriptsStartingWith("g3dInit(").front();
  EXPECT_TRUE(init.contains(R"("lat":46.5)")) << init.toStdString();
  EXPECT_TRUE(init.contains(R"("headingDeg":285)")) << init.toStdString();
  tilesSay(R"({"type":"ready"})");
  ASSERT_TRUE(view->isReady());

  // The page's sky shows only where the tiles show sky: above the horizon
  // at first, then above their skyline, then in their sky coverage.
  ArOverlayPainter& sky = *page->skyOverlay();
  const QSizeF size = sky.size();
  // Takes fractions of the canvas, with y counted downwards. No clip means the sky is drawn
  // everywhere, so each point then counts as sky.
  const auto skyAt = [&](double x, double y) {
    const std::optional<QPainterPath> clip = sky.canvasClip(size);
    return !clip || clip->contains(QPointF(x * size.width(), y * size.height()));
  };
  EXPECT_TRUE(skyAt(0.1, 0.1));
  // The camera looks 4 degrees up, which puts the horizon a little below the middle of the canvas:
  // 0.1 lies above it and 0.95 below.
  EXPECT_FALSE(skyAt(0.1, 0.95));
  tilesSay(R"({"type":"skyline","data":{"points":[{"x":0,"y":0.2},{"x":1,"y":0.2}]}})");
  EXPECT_TRUE(skyAt(0.1, 0.1));
  // 0.4 lies above the horizon but below the skyline at 0.2, so this fails if the clip still
  // follows the horizon.
  EXPECT_FALSE(skyAt(0.1, 0.4));
  // One row stands for the full height, with sky from x 0 to 0.5. Both points checked lie above
  // the skyline at 0.2, so the false at 0.75 shows that the coverage has replaced the skyline.
  tilesSay(R"({"type":"skyCoverage","data":{"rows":1,"spans":[[0,0.5]]}})");
  EXPECT_TRUE(skyAt(0.25, 0.1));
  EXPECT_FALSE(skyAt(0.75, 0.1));

  // Turning the page turns the tiles' camera.
  page->update([](ViewfinderPageState& state) { state.pose.yaw = 300 * std::numbers::pi / 180; });
  // Several camera scripts may be sent on the way, so only the latest one has to carry the new
  // heading.
  ASSERT_TRUE(runLoopUntil([&] {
    const QStringList cameras = pages.record->scriptsStartingWith("g3dSetCamera(");
    return !cameras.isEmpty() && cameras.back().contains(R"("headingDeg":300)");
  }));
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_three_d_tiles.png");

  // A failure of the tiles brings the terrain back, saying so.
  tilesSay(R"({"type":"error","data":{"message":"quota"}})");
  ASSERT_TRUE(runLoopUntil([&] { return page->threeDTiles() == nullptr; }));
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  EXPECT_TRUE(toastShows(QStringLiteral("Google 3D Tiles unavailable.")));
  // Going back to the terrain starts a scene load, which is left to end before the fixture takes
  // the page down.
  ASSERT_TRUE(runLoopUntil([&] { return !page->sceneLoading(); }));
}

TEST_F(ViewfinderThreeDTilesTest, TheSkyMaskSwitchOverTheTilesForgetsTheirSkyAndMeasuresItAgain) {
  orvane::testing::runTask(store.setProviderCredential("google_3d_tiles", "AIzaTiles"));
  store.setProviderEnabled("google_3d_tiles", true);
  open();
  page->requestBackground(ViewfinderBackground::google3dTiles);
  ASSERT_NE(page->threeDTiles(), nullptr);
  user_data::ThreeDTilesView* view = page->threeDTiles()->view();
  // With usable tiles the background entries offer the switch (the background
  // pinned), on as stored.
  setSettingPinned("background", true);
  const BackgroundControlsInput input = backgroundControlsOf(*page);
  EXPECT_TRUE(input.threeDTilesUsable);
  const BackgroundPanel panel = backgroundPanelEntries(input);
  // The entry is looked up by its kind, so the test does not depend on its position in the panel.
  const auto offered = std::find_if(panel.entries.begin(), panel.entries.end(), [](const BackgroundEntry& entry) {
    return entry.kind == BackgroundEntryKind::skyMask;
  });
  ASSERT_NE(offered, panel.entries.end());
  EXPECT_TRUE(offered->on);

  const QSizeF size(400, 300);
  tilesSay(R"({"type":"skyline","data":{"points":[{"x":0,"y":0.2},{"x":1,"y":0.2}]}})");
  ASSERT_TRUE(page->threeDTiles()->skyClip(size).has_value());
  EXPECT_FALSE(page->threeDTiles()->skyClip(size)->contains(QPointF(40, 120)));

  // One run of the entry flips the switch in four places, checked in turn: the page's state, the
  // stored setting, the sky clip and the configuration the tiles view works from.
  runBackgroundEntry(*page, BackgroundEntryKind::skyMask);
  EXPECT_FALSE(page->state().google3dSkyMask);
  EXPECT_FALSE(viewfinderSettingValues().google3dSkyMask.value());
  EXPECT_EQ(page->threeDTiles()->skyClip(size), std::nullopt) << "the sky is drawn everywhere";
  EXPECT_FALSE(view->configuration().skyline) << "the tiles stop measuring their skyline";

  runBackgroundEntry(*page, BackgroundEntryKind::skyMask);
  EXPECT_TRUE(page->state().google3dSkyMask);
  EXPECT_TRUE(viewfinderSettingValues().google3dSkyMask.value());
  EXPECT_TRUE(view->configuration().skyline);
  // The old skyline is gone: until the tiles report again, above the horizon.
  ASSERT_TRUE(page->threeDTiles()->skyClip(size).has_value());
  EXPECT_TRUE(page->threeDTiles()->skyClip(size)->contains(QPointF(40, 120)));

  // A new lens: the skyline the tiles measured for the old one is forgotten.
  tilesSay(R"({"type":"skyline","data":{"points":[{"x":0,"y":0.2},{"x":1,"y":0.2}]}})");
  ASSERT_FALSE(page->threeDTiles()->skyClip(size)->contains(QPointF(40, 120)));
  // A longer lens moves the horizon further below the middle, so the point stays above it and is
  // inside the clip once the skyline is gone.
  applyLensFocalMm(*page, 85);
  EXPECT_TRUE(page->threeDTiles()->skyClip(size)->contains(QPointF(40, 120)));
  // The pin is a setting and not part of the page, so closing the page would not undo it.
  setSettingPinned("background", false);
}

TEST_F(ViewfinderThreeDTilesTest, ChoosingTheTerrainAgainEndsTheTilesAndLoadsTheScene) {
  orvane::testing::runTask(store.setProviderCredential("cesium_ion", "ionToken"));
  store.setProviderEnabled("cesium_ion", true);
  open();
  page->requestBackground(ViewfinderBackground::google3dTiles);
  ASSERT_NE(page->threeDTiles(), nullptr);
  // Through Cesium ion: the token, and no Google key.
  EXPECT_EQ(page->threeDTiles()->view()->configuration().ionToken, "ionToken");
  EXPECT_EQ(page->threeDTiles()->view()->configuration().apiKey, "");
  // A QPointer turns null when its widget is destroyed, so the view can still be asked about after
  // the page has let go of it.
  const QPointer<user_data::ThreeDTilesView> view = page->threeDTiles()->view();
  page->requestBackground(ViewfinderBackground::synthetic);
  EXPECT_EQ(page->threeDTiles(), nullptr);
  EXPECT_EQ(page->skyOverlay()->canvasClip(QSizeF(100, 100)), std::nullopt);
  // Either outcome is accepted: already destroyed, or disposed and waiting for its deletion. The
  // null test comes first because it guards the call after it.
  EXPECT_TRUE(view.isNull() || view->isDisposed());
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  ASSERT_TRUE(runLoopUntil([&] { return !page->sceneLoading(); }));
  EXPECT_NE(page->state().scene, nullptr);
  // The view itself goes once its deferred deletion runs.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
}

// The saved 3D tiles come back by themselves only on a page that keeps its
// background, that is no sky-only view, and while a provider key is usable.
TEST_F(ViewfinderThreeDTilesTest, TheSavedTilesComeBackOnlyWhereThePageKeepsItsBackground) {
  // One row of the table: the label for failure messages, how the page is opened, whether a
  // provider key is stored, and whether the saved tiles should return.
  struct Case {
    std::string what;
    ViewfinderConfiguration params;
    bool key;
    bool restored;
  };
  // The key, once stored, stays in the key store: the case without one comes first.
  const std::vector<Case> cases{
      {"no usable key", {.key = "vr", .persistBackground = true}, false, false},
      {"a persisting page", {.key = "vr", .persistBackground = true}, true, true},
      {"a plan preview", {.key = "vr", .persistBackground = false}, true, false},
      {"a sky-only page",
       {.sceneMode = ViewfinderSceneMode::skyOnly, .key = "vr", .persistBackground = true},
       true,
       false},
  };
  // A shared_ptr runs its deleter even for a null pointer, so this works as a scope guard: the
  // saved background goes back to the terrain however the test body is left.
  const std::shared_ptr<void> restore(nullptr, [](void*) { saveBackground(ViewfinderBackground::synthetic); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.resetForTesting();
    orvane::testing::runTask(store.load());
    if (c.key) {
      orvane::testing::runTask(store.setProviderCredential("cesium_ion", "ionToken"));
      store.setProviderEnabled("cesium_ion", true);
    }
    // Saved before the page opens, since the page decides about restoring while it is opening.
    saveBackground(ViewfinderBackground::google3dTiles);
    open(c.params);
    EXPECT_EQ(page->threeDTiles() != nullptr, c.restored);
    EXPECT_EQ(page->state().background,
              c.restored ? ViewfinderBackground::google3dTiles : ViewfinderBackground::synthetic);
    delete overlay;  // and the page in it
    // Cleared because the next case opens a new page, and because the fixture's destructor deletes
    // this pointer too.
    overlay = nullptr;
    page = nullptr;
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
}

TEST_F(ViewfinderThreeDTilesTest, AChoiceMadeWhileThePageWasHiddenWinsOverTheSavedTiles) {
  orvane::testing::runTask(store.setProviderCredential("cesium_ion", "ionToken"));
  store.setProviderEnabled("cesium_ion", true);
  saveBackground(ViewfinderBackground::google3dTiles);
  platform::ValueNotifier<std::optional<bool>> active(false);
  const std::shared_ptr<void> restore(nullptr, [](void*) { saveBackground(ViewfinderBackground::synthetic); });
  // Hidden at its first frame the page restores nothing yet; the user picks the terrain.
  open({.key = "vr", .persistBackground = true, .activeNotifier = &active});
  page->requestBackground(ViewfinderBackground::synthetic);
  // The tiles are saved once more after the choice, so the saved value by itself would bring them
  // back. Only the page's memory of the user's choice can keep the terrain now.
  saveBackground(ViewfinderBackground::google3dTiles);
  active.setValue(true);
  QApplication::processEvents();
  EXPECT_EQ(page->threeDTiles(), nullptr);
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  // No web page was ever made, so the tiles were not even started and dropped again.
  EXPECT_EQ(pages.record->pagesMade, 0);
}

// The counterpart of the test above: the same hidden page, but without a choice in between.
TEST_F(ViewfinderThreeDTilesTest, AHiddenPageRestoresTheSavedTilesWhenItIsShown) {
  orvane::testing::runTask(store.setProviderCredential("cesium_ion", "ionToken"));
  store.setProviderEnabled("cesium_ion", true);
  saveBackground(ViewfinderBackground::google3dTiles);
  platform::ValueNotifier<std::optional<bool>> active(false);
  const std::shared_ptr<void> restore(nullptr, [](void*) { saveBackground(ViewfinderBackground::synthetic); });
  open({.key = "vr", .persistBackground = true, .activeNotifier = &active});
  EXPECT_EQ(page->threeDTiles(), nullptr);
  // The restore happens inside this call. The tiles are there on the next line, with no event
  // processed in between.
  active.setValue(true);
  EXPECT_NE(page->threeDTiles(), nullptr);
  EXPECT_EQ(page->state().background, ViewfinderBackground::google3dTiles);
}

TEST_F(ViewfinderThreeDTilesTest, WithoutAProviderKeyThePageKeepsItsTerrain) {
  open();
  // The wish arrives through the shared pending value here and not through requestBackground, and
  // with no key it must leave no trace either.
  pendingViewfinderBackground().setValue(ViewfinderBackground::google3dTiles);
  EXPECT_EQ(page->threeDTiles(), nullptr);
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  EXPECT_EQ(pages.record->pagesMade, 0);
}

}  // namespace
}  // namespace orvane::viewfinder
