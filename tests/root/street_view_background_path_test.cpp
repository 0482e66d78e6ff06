// The Street View background on the user's path: with a planning place and
// the user's street-view key, the menu's "explore.vr.streetview" opens the
// viewfinder page over the panorama at the place (the terrain not loaded
// behind it), a new planning place moves the panorama unless the panorama is
// there already, and a place without coverage gives way to the terrain with
// its message. With the key switched off the menu opens the credentials instead.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "home/locator/feature_target.h"
#include "home/shell/home_page_slot.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/state/home_map_camera.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/panorama/street_view_pane.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;

QString message(const char* type, const nlohmann::json& data = nlohmann::json::object()) {
  return QString::fromStdString(nlohmann::json({{"type", type}, {"data", data}}).dump());
}

class StreetViewBackgroundPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 700}; }
  void SetUp() override {
    platform::Preferences::instance().setBool("privacy_accepted", true);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    map::ProviderCredentialsStore::instance().resetForTesting();
    AppStartTest::TearDown();
  }
  // The planning place, with the home map centred on it: with the viewfinder
  // open and no camera pin, the home map puts the planning place at its
  // centre 600 ms after a change of the pins or the mode.
  void startAt(common::GeoPoint place) {
    map::homeMapCamera().moveCamera({.target = place, .zoom = 12, .animate = false});
    common::setPlanningLocation(place);
  }
  void storeKey() {
    auto& store = map::ProviderCredentialsStore::instance();
    orvane::testing::runTask(store.setProviderCredential("google_streetview", "AIzaStreetKey"));
    store.setProviderEnabled("google_streetview", true);
  }
  // Start-up's locate (at least 900 ms of real time) ends with a fallback
  // place that would undo the places the tests choose, so they wait for it.
  void settleAfterStartUpLocate() {
    ASSERT_TRUE(runLoopUntil([&] {
      settle();
      return !common::LocationService::instance().locating;
    }));
  }
  viewfinder::ViewfinderPage* openFromTheMenu() {
    EXPECT_TRUE(home::openFeatureTarget(home::currentHomePage(), "explore.vr.streetview"));
    // Opening the viewfinder starts the home map's 600 ms wait to put the
    // planning place on the pins; these tests move the place themselves.
    map::cancelPinFollowForTesting();
    viewfinder::ViewfinderPage* page = nullptr;
    EXPECT_TRUE(runLoopUntil(
        [&] {
          settle();
          page = orvane::testing::shownViewfinderPage(view.get());
          return page != nullptr;
        },
        std::chrono::seconds(10)));
    map::cancelPinFollowForTesting();
    return page;
  }
  void closeTheViewfinder(viewfinder::ViewfinderPage* page) {
    auto* back = page->findChild<QWidget*>("viewfinderBack");
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    ASSERT_TRUE(runLoopUntil([&] {
      settle();
      return orvane::testing::shownViewfinderPage(view.get()) == nullptr;
    }));
  }
  void post(const QString& text) { pages.last()->callHandler(QStringLiteral("Orvane"), {text}); }
  QStringList sent(const char* prefix) const { return pages.record->scriptsStartingWith(QString::fromLatin1(prefix)); }
  static bool textShown(const QString& text) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text) return true;
      }
    }
    return false;
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  orvane::testing::RecordingWebPages pages;
};

TEST_F(StreetViewBackgroundPathTest, TheMenuOpensThePanoramaAtThePlaceWhichFollowsThePlace) {
  settleAfterStartUpLocate();
  storeKey();
  startAt({47.5, 8.25});
  settle();
  viewfinder::ViewfinderPage* page = openFromTheMenu();
  ASSERT_NE(page, nullptr);
  viewfinder::StreetViewPane* pane = page->streetView();
  ASSERT_NE(pane, nullptr) << "the Street View background, not the terrain";
  EXPECT_EQ(pane->parentWidget(), page->sceneCanvas()) << "under the canvas's overlays";
  EXPECT_EQ(pane->geometry(), page->sceneCanvas()->rect());
  EXPECT_EQ(page->state().sceneSource, viewfinder::ScenePreviewSource::loading) << "no terrain is loaded behind it";
  EXPECT_EQ(page->state().background, viewfinder::ViewfinderBackground::streetView);
  ASSERT_NE(pages.last(), nullptr);
  EXPECT_TRUE(pages.record->html.contains("svInit")) << "the street-level page";
  pages.last()->finishLoad();
  settle();
  ASSERT_EQ(sent("svInit(").size(), 1);
  // North and level, as the home map camera looks.
  const QStringList init = sent("svInit(").front().chopped(1).mid(7).split(", ");
  ASSERT_EQ(init.size(), 8) << sent("svInit(").front().toStdString();
  EXPECT_EQ(init.mid(0, 5), (QStringList{"'AIzaStreetKey'", "47.5", "8.25", "0", "0"}));
  EXPECT_EQ(init.mid(6), (QStringList{"true", "0"}));
  post(message("ready"));
  settle();
  // Once ready, the panorama takes the street-level zoom of the page's view as laid out.
  ASSERT_FALSE(sent("svSetViewport(").isEmpty());
  const QStringList viewport = sent("svSetViewport(").back().chopped(1).mid(14).split(", ");
  ASSERT_EQ(viewport.size(), 4) << sent("svSetViewport(").back().toStdString();
  const viewfinder::ViewfinderPageState& state = page->state();
  EXPECT_NEAR(viewport[3].toDouble(),
              viewfinder::streetViewZoomForFov(state.pose.fieldOfView, state.pose.fieldOfViewScale,
                                               {double(state.viewportWidth), double(state.viewportHeight)}),
              1e-6);
  snapshot("street_view_background");

  // The page walked to a place; the planning place following it moves nothing.
  post(message("position", {{"lat", 47.5001}, {"lng", 8.2501}}));
  common::setPlanningLocation({47.5001, 8.2501});
  settle();
  EXPECT_TRUE(sent("svMoveTo(").isEmpty());
  common::setPlanningLocation({47.6, 8.3});
  settle();
  EXPECT_EQ(sent("svMoveTo("), QStringList{"svMoveTo(47.6, 8.3)"});

  // No coverage there: the terrain takes over, saying why.
  post(message("noPano"));
  ASSERT_TRUE(runLoopUntil(
      [&] {
        settle();
        return page->state().sceneSource != viewfinder::ScenePreviewSource::loading;
      },
      std::chrono::seconds(10)));
  EXPECT_EQ(page->streetView(), nullptr);
  EXPECT_EQ(page->state().background, viewfinder::ViewfinderBackground::synthetic);
  EXPECT_TRUE(textShown("No Street View coverage here."));
  snapshot("street_view_background_no_coverage");
}

TEST_F(StreetViewBackgroundPathTest, WithoutAPlaceTheTerrainShowsAndWithTheKeyOffTheCredentialsOpen) {
  settleAfterStartUpLocate();
  storeKey();
  common::PlanningContext::instance().place().setValue(std::nullopt);
  viewfinder::ViewfinderPage* page = openFromTheMenu();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->streetView(), nullptr);
  EXPECT_TRUE(page->state().sceneUnavailable);
  EXPECT_EQ(page->state().background, viewfinder::ViewfinderBackground::synthetic);
  EXPECT_EQ(pages.record->pagesMade, 0);
  closeTheViewfinder(page);

  map::ProviderCredentialsStore::instance().setProviderEnabled("google_streetview", false);
  startAt({47.5, 8.25});
  ASSERT_TRUE(home::openFeatureTarget(home::currentHomePage(), "explore.vr.streetview"));
  settle();
  EXPECT_EQ(orvane::testing::shownViewfinderPage(view.get()), nullptr);
  EXPECT_EQ(pages.record->pagesMade, 0);
}

}  // namespace
}  // namespace orvane::root
