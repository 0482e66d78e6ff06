// The "Background" group of the viewfinder rail: the quick switches it
// holds for the background shown, their taps, and the home map's
// street-view marker.
#include "viewfinder/page/ui/background_quick_controls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>
#include <string>

#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_items.h"
#include "platform/core/microtask_queue.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_control_rail.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/panorama/street_view_pane.h"
#include "viewfinder/scene/core/terrain_shading.h"
#include "viewfinder/scene/planning_time_lighting.h"
#include "viewfinder/scene_loading/scene_relight.h"
#include "viewfinder/scene_loading/sky_refresh_loop.h"

namespace orvane::viewfinder {
namespace {

// The fixture owns one page in a 960 by 600 window and clears the process-wide state that the page
// reads: elevation caches, stored settings, home map items, the camera pin and the pending
// background. A test that changes another shared value has to put it back itself, or it leaks into
// the next test.
class BackgroundQuickControlsTest : public common::testing::MessengerViewTest {
 protected:
  // The order matters: shared state is emptied first, then the mountain tile and the camera pin at
  // the same 46.5, 8.45 are put in place, and the page is built last, so that it starts from them.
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
    // A virtual call works here because gtest runs SetUp after the whole object is constructed, so
    // a derived class's answer counts. A fixture that answers true gets no page from SetUp, and
    // its test must call open() before it touches `page` or rail().
    if (!streetView()) open();
  }
  // Street View as the background, for the user's key, on recorded pages.
  virtual bool streetView() const { return false; }
  // Builds the page, waits for its scene and then lets late work run out. The assertion inside
  // returns from this helper alone, so a test that calls open() itself goes on after a timeout,
  // with `page` set but its scene possibly still loading.
  void open() {
    page = new ViewfinderPage({.key = "vr"}, home);
    home->layout()->addWidget(page);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    // A microtask can post Qt events and an event can queue microtasks, so the two queues are
    // emptied in turn over a few rounds; a single round could leave the rail one step behind the
    // state.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  }
  // The page goes first, while its window still exists, and the shared values are reset after it,
  // so no living page reacts to the resets. Deleting a null page is harmless, which covers a test
  // that failed before open().
  void TearDown() override {
    delete page;
    MessengerViewTest::TearDown();
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapItems().resetForTesting();
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
    pendingViewfinderBackground().setValue(std::nullopt);
  }

  // Finds the rail by its C++ type through dynamic_cast, which needs no Qt meta-object for the
  // class. It gives null when the page has no rail, and entry() uses the result unchecked.
  ViewfinderControlRail* rail() const {
    for (QWidget* child : page->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<ViewfinderControlRail*>(child)) return found;
    }
    return nullptr;
  }
  // Null means that the rail has no such quick switch, which the tests use to prove absence. A
  // pointer from here should be fetched again after a state change, since the rail may have
  // replaced its buttons.
  QWidget* entry(const char* name) const { return rail()->button(QStringLiteral("vr.background.") + name); }
  // Searches the whole window, not just the page, and accepts a toast that is visible and whose
  // text matches exactly, so a hidden toast from an earlier step does not count.
  bool snackShows(const QString& text) {
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      const auto* toast = dynamic_cast<const common::ToastCard*>(widget);
      if (toast != nullptr && toast->isVisible() && toast->text() == text) return true;
    }
    return false;
  }

  ViewfinderPage* page = nullptr;
};

// Walks the rail through three shapes: the group with two entries, the single button while the
// terrain is hidden, and nothing once the setting is also unpinned. The steps build on each other,
// so their order must stay.
TEST_F(BackgroundQuickControlsTest, TheSyntheticViewOffersTerrainLightWhileItsTerrainShowsAndBackgroundIsPinned) {
  ASSERT_NE(rail(), nullptr);
  ASSERT_TRUE(isControlPinned(controlStateOf(*page), "background")) << "pinned by default";
  // "Background", then "Terrain light" in the accent colour while it is on.
  QWidget* group = rail()->button("vr.group.Background");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(entry("background"), nullptr);
  // The cast to the concrete button type is what gives access to isSelected(), the state behind
  // the accent colour; entry() itself returns a plain widget.
  auto* light = dynamic_cast<common::RoundIconButton*>(entry("terrain_light"));
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(entry("streetview_pin"), nullptr) << "no street view";
  EXPECT_EQ(rail()->button("vr.control.background"), nullptr) << "the toolbar stands for the single button";
  EXPECT_EQ(light->toolTip(), "Terrain light");
  EXPECT_EQ(entry("background")->toolTip(), "Background");
  EXPECT_EQ(light->size(), QSize(42, 42));
  EXPECT_TRUE(light->isSelected());
  // Both top left corners are mapped into the group's coordinates, so the comparison holds even if
  // the two buttons have different direct parents. The smaller y is the higher button.
  EXPECT_LT(entry("background")->mapTo(group, QPoint()).y(), light->mapTo(group, QPoint()).y());
  EXPECT_TRUE(group->grab().save(common::testing::snapshotDir() + "/viewfinder_background_quick_controls.png"));

  // Its tap turns the lighting off, stored, and the entry follows.
  QTest::mouseClick(light, Qt::LeftButton);
  settle();
  // The tap has to reach two places: the state that the open page draws from and the stored
  // setting that outlives the page. Checking one would miss a change that is lost in the other.
  EXPECT_FALSE(page->state().terrainDynamicLighting);
  EXPECT_FALSE(viewfinderSettingValues().terrainDynamicLighting.value());
  light = dynamic_cast<common::RoundIconButton*>(entry("terrain_light"));
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->isSelected());

  // Terrain hidden: the group is the single "background" button again.
  page->update([](ViewfinderPageState& state) { state.showTerrain = false; });
  settle();
  // The setting is still pinned at this point, so the single button remains; what ended the group
  // is that no quick switch is left to stand beside it.
  EXPECT_EQ(entry("terrain_light"), nullptr);
  EXPECT_EQ(entry("background"), nullptr);
  EXPECT_NE(rail()->button("vr.control.background"), nullptr);

  // Not pinned, on the synthetic view: no group at all.
  setSettingPinned("background", false);
  settle();
  EXPECT_EQ(rail()->button("vr.group.Background"), nullptr);
  EXPECT_EQ(rail()->button("vr.control.background"), nullptr);
}

// The colours each base-mesh vertex of the page's scene shows under `lighting`.
bool sceneLitWith(const ViewfinderPage& page, const SceneLighting& lighting) {
  const TerrainMesh& mesh = page.state().scene->inputs.baseMesh;
  // Normals are stored flat, three numbers to a vertex, so the sizes must match before indexing.
  // An empty mesh counts as not lit, since the loop below would otherwise pass without checking a
  // vertex.
  if (mesh.normals.size() != 3 * mesh.colours.size() || mesh.colours.empty()) return false;
  // A sample of the mesh is enough and keeps the repeated polling cheap: vertices 0, 97, 194 and
  // so on.
  for (std::size_t v = 0; v < mesh.colours.size(); v += 97) {
    // The dot product of the vertex normal and the light direction, in east, north, up order. The
    // colour is then compared exactly, so the scene must have been shaded from the same inputs by
    // the same function.
    const double d = mesh.normals[v * 3] * lighting.lightEast + mesh.normals[v * 3 + 1] * lighting.lightNorth +
                     mesh.normals[v * 3 + 2] * lighting.lightUp;
    if (mesh.colours[v] != shadeTerrainVertex(lighting, d)) return false;
  }
  return true;
}

TEST_F(BackgroundQuickControlsTest, TheTerrainLightAndThePlanningTimeRelightTheSceneOnScreen) {
  // Holding the shared pointer keeps the first scene alive, so a replacement could not be given
  // the same address and the comparison at the end really proves identity.
  const std::shared_ptr<ScenePreview> scene = page->state().scene;
  ASSERT_NE(scene, nullptr);
  // Night at the pin: the planning time's light is not the neutral one.
  common::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(1'799'103'600'000, true));
  // The wanted lighting is worked out anew at each poll, because it can move while the sky
  // positions are refreshed. Both the lighting recorded as applied and the colours in the mesh
  // must agree, so a relight that is noted but not yet drawn does not pass.
  const auto relitFor = [&](bool dynamic) {
    const SceneLighting wanted = currentSceneLighting(dynamic);
    const std::optional<SceneLighting>& applied = page->sceneRelight().appliedLighting();
    return applied && lightingNearlyEqual(*applied, wanted) && sceneLitWith(*page, wanted);
  };
  const common::SkyBodyPositions& sky = common::context::PlanningContext::instance().skyBodyPositions();
  ASSERT_TRUE(QTest::qWaitFor([&] { return sky.valid() && !sky.isRefreshing(); }, 60000));
  // Guards the meaning of the test: if the planning light were close to the neutral one, neither
  // wait below could tell a relit scene from an untouched one.
  ASSERT_FALSE(lightingNearlyEqual(currentSceneLighting(true), neutralSceneLighting));
  ASSERT_TRUE(QTest::qWaitFor([&] { return relitFor(true); }, 60000));
  // The tap on "Terrain light" turns to the neutral light.
  QTest::mouseClick(entry("terrain_light"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return relitFor(false); }, 60000));
  EXPECT_FALSE(page->sceneRelight().workerFailed());
  EXPECT_EQ(page->state().scene, scene) << "the scene is relit where it stands";
}

TEST_F(BackgroundQuickControlsTest, EachNewSecondOfTheRunningClockRecomputesTheSkyOnce) {
  common::context::PlanningContext& planning = common::context::PlanningContext::instance();
  ASSERT_FALSE(planning.clock().isPinned());
  common::SkyBodyPositions& sky = planning.skyBodyPositions();
  // A refresh still under way could add to the request count or move the time, so both the
  // positions and the page's loop must be idle before counting starts.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sky.isRefreshing() && !page->skyRefresh().running(); }, 60000));
  // Integer division drops the milliseconds, so 5400 becomes 5000. Then ms + 1000 is the first
  // millisecond of the next second and ms + 1999 the last one of that same second.
  const std::int64_t ms = sky.time().millisecondsSinceEpoch() / 1000 * 1000;
  // The ticker moves the positions' time, then ticks.
  sky.setTime(base::DateTime::fromMillisecondsSinceEpoch(ms + 1000, true));
  // Read after setTime(), so that a request made by the time change itself would not be counted as
  // the tick's.
  const std::int64_t asked = sky.refreshRequests();
  common::liveClockTick().setValue(common::liveClockTick().value() + 1);
  // Checked with no event loop run in between: the request has to be made directly within the
  // tick's notification.
  EXPECT_EQ(sky.refreshRequests(), asked + 1);
  EXPECT_EQ(page->skyRefresh().lastSkyRefreshSecond(), ms / 1000 + 1);
  // Within the same second, or once the positions come back, nothing more is asked.
  sky.setTime(base::DateTime::fromMillisecondsSinceEpoch(ms + 1999, true));
  common::liveClockTick().setValue(common::liveClockTick().value() + 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->skyRefresh().running(); }, 60000));
  EXPECT_EQ(sky.refreshRequests(), asked + 1);
}

TEST_F(BackgroundQuickControlsTest, TheEntriesOfViewsThisPageCannotShowSayTheyAreNotAvailable) {
  const QString unavailable = "This background view is not available in this version.";
  for (const BackgroundEntryKind kind :
       {BackgroundEntryKind::modelOverlay, BackgroundEntryKind::recalibrate, BackgroundEntryKind::calibrationGhost,
        BackgroundEntryKind::calibrationLevel, BackgroundEntryKind::cancelCalibration,
        BackgroundEntryKind::finishCalibration}) {
    runBackgroundEntry(*page, kind);
    EXPECT_TRUE(snackShows(unavailable)) << static_cast<int>(kind);
    // A refused entry must leave no trace: the background stays, and the sky mask keeps its value
    // both in the page and in the stored settings.
    EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
    EXPECT_TRUE(page->state().google3dSkyMask);
    EXPECT_TRUE(viewfinderSettingValues().google3dSkyMask.value());
    // Moves the fixture's clock on so that this toast can run out; otherwise the next kind would
    // pass on the text left by the one before.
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

// The key ring and the recorded pages are members, so they exist before SetUp and outlive the page
// that TearDown deletes.
class StreetViewQuickControlsTest : public BackgroundQuickControlsTest {
 protected:
  bool streetView() const override { return true; }
  void TearDown() override {
    // The base class deletes the page first, so the credentials are reset when no page is left
    // that uses them.
    BackgroundQuickControlsTest::TearDown();
    map::ProviderCredentialsStore::instance().resetForTesting();
  }
  // Where the panorama tells that it stands now.
  void walkTo(double latitude, double longitude) {
    // The position travels as JSON text, as a web page would send it. The library writes doubles
    // so that they read back unchanged, which is why the test can compare the resulting points
    // exactly.
    const nlohmann::json message{{"type", "position"}, {"data", {{"lat", latitude}, {"lng", longitude}}}};
    pages.last()->callHandler(QStringLiteral("Orvane"), {QString::fromStdString(message.dump())});
    settle();
  }
  std::optional<common::GeoPoint> marker() const {
    const map::MapMarker* shown = map::homeMapItems().markers().get(std::string(kStreetViewMarkerId));
    return shown != nullptr ? std::optional(shown->position) : std::nullopt;
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  orvane::testing::RecordingWebPages pages;
};

// A metre of latitude at 46.5° N (the meridian arc there, 111 151 m a degree).
constexpr double kDegreesPerMetre = 1 / 111151.0;

TEST_F(StreetViewQuickControlsTest, TheStreetViewMoreThanAMetreFromThePinOffersItselfAsTheCameraPin) {
  map::ProviderCredentialsStore& store = map::ProviderCredentialsStore::instance();
  store.resetForTesting();
  // The stored key, the enabled provider and the pending background must all be in place before
  // open().
  orvane::testing::runTask(store.load());
  orvane::testing::runTask(store.setProviderCredential("google_streetview", "AIzaStreetKey"));
  store.setProviderEnabled("google_streetview", true);
  pendingViewfinderBackground().setValue(ViewfinderBackground::streetView);
  open();
  ASSERT_NE(page->streetView(), nullptr);
  ASSERT_NE(pages.last(), nullptr);
  // The recorded page finishes loading when the test tells it to.
  pages.last()->finishLoad();
  settle();
  // Opened at the camera pin: no terrain light over a panorama and nothing
  // to offer, so the group is the single "background" button, shown unpinned
  // for a background other than the synthetic one; no marker.
  setSettingPinned("background", false);
  settle();
  EXPECT_NE(rail()->button("vr.control.background"), nullptr);
  EXPECT_EQ(entry("background"), nullptr);
  EXPECT_EQ(entry("terrain_light"), nullptr);
  EXPECT_EQ(entry("streetview_pin"), nullptr);
  EXPECT_FALSE(marker());

  // 0.8 m is about 0.0000072 degrees of latitude, and the 1.5 m below about 0.0000135, so the two
  // walks lie on either side of the one metre limit.
  walkTo(46.5 + 0.8 * kDegreesPerMetre, 8.45);
  EXPECT_EQ(entry("streetview_pin"), nullptr) << "0.8 m away";
  EXPECT_FALSE(marker());

  const common::GeoPoint there{46.5 + 1.5 * kDegreesPerMetre, 8.45};
  walkTo(there.latitude, there.longitude);
  QWidget* pin = entry("streetview_pin");
  ASSERT_NE(pin, nullptr) << "1.5 m away";
  EXPECT_NE(entry("background"), nullptr) << "first of the group's quick switches";
  EXPECT_EQ(pin->toolTip(), "Set as camera pin");
  EXPECT_EQ(marker(), there);
  EXPECT_TRUE(rail()
                  ->button("vr.group.Background")
                  ->grab()
                  .save(common::testing::snapshotDir() + "/viewfinder_streetview_quick_controls.png"));

  QTest::mouseClick(pin, Qt::LeftButton);
  settle();
  // The pin takes the panorama's exact point, which brings the distance to zero; that is why the
  // offer and the marker both disappear afterwards.
  EXPECT_EQ(map::cameraPinLocation().value(), there);
  EXPECT_TRUE(snackShows("Camera pin set to this Street View location."));
  EXPECT_EQ(entry("streetview_pin"), nullptr) << "the pin stands there now";
  EXPECT_FALSE(marker());
}

}  // namespace
}  // namespace orvane::viewfinder
