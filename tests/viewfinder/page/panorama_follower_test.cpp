// The street view behind the viewfinder leads its view: the poses it
// reports become the page's, gestures over it turn it, and a tap reaches
// the viewfinder only when the panorama stayed where it was.
#include "viewfinder/page/ui/panorama_follower.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "common/l10n/message_lookup.h"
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
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/panorama/street_view_pane.h"

namespace orvane::viewfinder {
namespace {

// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr double kDeg = std::numbers::pi / 180;

// Runs the page with a street view whose web page is a recorder. send() plays the part of the
// panorama reporting to the viewfinder, and povScripts() reads what the viewfinder sent back, so
// both directions can be checked without a network.
class PanoramaFollowerTest : public common::testing::MessengerViewTest {
 protected:
  // The order matters. Terrain, pin, credentials and the wanted background are in place before the
  // page is built, and the bridge to the panorama is there once the web page has loaded and
  // reported itself ready.
  void SetUp() override {
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
    map::homeMapItems().resetForTesting();
    // 960 x 540: the view is 16:9, whose widest rectilinear view is street-view zoom -1.
    openMessengerWindow({960, 540}, new common::testing::SizedPage({960, 540}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    map::ProviderCredentialsStore& store = map::ProviderCredentialsStore::instance();
    store.resetForTesting();
    // The store is loaded before the credential is set and the provider enabled. Its data goes to
    // the in-memory keyring of this fixture, not to the system's.
    orvane::testing::runTask(store.load());
    orvane::testing::runTask(store.setProviderCredential("google_streetview", "AIzaStreetKey"));
    store.setProviderEnabled("google_streetview", true);
    // A wish left for the next page to be opened, so it has to be set before the constructor runs.
    // TearDown() clears it so that later pages start without it.
    pendingViewfinderBackground().setValue(ViewfinderBackground::streetView);
    page = new ViewfinderPage({.key = "vr"}, home);
    home->layout()->addWidget(page);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    ASSERT_NE(page->streetView(), nullptr);
    ASSERT_NE(page->panoramaFollower(), nullptr);
    ASSERT_NE(pages.last(), nullptr);
    pages.last()->finishLoad();
    send("ready", nlohmann::json::object());
    ASSERT_NE(page->panoramaFollower()->bridge(), nullptr);
    EXPECT_TRUE(page->streetView()->isVisible());
  }
  // The page is deleted before the base class takes down the window that holds it. The shared pin,
  // credentials and settings are cleared after that.
  void TearDown() override {
    delete page;
    MessengerViewTest::TearDown();
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapItems().resetForTesting();
    map::ProviderCredentialsStore::instance().resetForTesting();
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
    pendingViewfinderBackground().setValue(std::nullopt);
  }
  // The panorama talks in JSON text with a type and its data, passed to one named handler.
  // Settling afterwards lets the page act on the message before the test looks.
  void send(const char* type, const nlohmann::json& data) {
    const nlohmann::json message{{"type", type}, {"data", data}};
    pages.last()->callHandler(QStringLiteral("Orvane"), {QString::fromStdString(message.dump())});
    settle();
  }
  // The record runs from the start of the test, so the counts include earlier calls.
  QStringList povScripts() const { return pages.record->scriptsStartingWith("svSetPov("); }
  // The three numbers of a "svSetPov(" call.
  static std::vector<double> povNumbers(const QString& script) {
    std::vector<double> numbers;
    // Nine characters are the name and its bracket, and the last one closes the call:
    // "svSetPov(725.0, 0.0, -1.0)" becomes 725, 0 and -1.
    for (const QString& text : script.mid(9).chopped(1).split(", ")) numbers.push_back(text.toDouble());
    return numbers;
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  orvane::testing::RecordingWebPages pages;
  ViewfinderPage* page = nullptr;
};

TEST_F(PanoramaFollowerTest, ThePanoramasPoseBecomesThePagesAndAWiderOneIsHeldAtTheWidestView) {
  send("pov", {{"heading", -30}, {"pitch", 10}, {"zoom", 1}});
  // Headings arrive in degrees and may lie outside a full turn. The page keeps radians from 0 up,
  // so -30 becomes 330 degrees.
  const ViewfinderCameraPose& pose = page->state().pose;
  EXPECT_NEAR(pose.yaw, 330 * kDeg, 1e-12);
  EXPECT_NEAR(pose.pitch, 10 * kDeg, 1e-12);
  // Zoom 1 spans 90° across: tan 1 across, 9/16 up.
  EXPECT_NEAR(std::tan(pose.fieldOfView / 2) * pose.fieldOfViewScale, 9.0 / 16, 1e-9);
  EXPECT_TRUE(povScripts().isEmpty()) << "a pose within the viewfinder's reach is not answered";
  // The new pose is not stored at once but after a delay, which the last line of the test waits
  // for.
  EXPECT_TRUE(page->panoramaFollower()->poseStorePending());

  // 725 is two full turns and 5 degrees, and zoom -2 is wider than the widest view, so the page
  // keeps the direction but holds the zoom.
  send("pov", {{"heading", 725}, {"pitch", 0}, {"zoom", -2}});
  EXPECT_NEAR(page->state().pose.yaw, 5 * kDeg, 1e-12);
  // The answer repeats the heading of 725 as it came, so the panorama does not spin back two
  // turns, and changes the zoom to -1.
  ASSERT_EQ(povScripts().size(), 1);
  EXPECT_TRUE(povScripts().front().startsWith("svSetPov(725.0, 0.0, ")) << povScripts().front().toStdString();
  EXPECT_NEAR(povNumbers(povScripts().front())[2], -1, 1e-9);
  // The tangent of half the width is 1 at zoom 1 and doubles with each zoom step outwards. At zoom
  // -1 it is 4, and 4 x 9/16 = 2.25.
  EXPECT_NEAR(std::tan(page->state().pose.fieldOfView / 2) * page->state().pose.fieldOfViewScale, 2.25, 1e-9);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->panoramaFollower()->poseStorePending(); }, 5000));
}

TEST_F(PanoramaFollowerTest, ADragOverThePanoramaTurnsItAndThePage) {
  PanoramaFollower& street = *page->panoramaFollower();
  // This pose is within reach and is not answered, so the one script counted below comes from the
  // drag.
  send("pov", {{"heading", 90}, {"pitch", 0}, {"zoom", 1}});
  const double fieldOfView = page->state().pose.fieldOfView;
  street.onScaleStart();
  ScaleUpdateDetails drag;
  // 54 px to the right with an unchanged scale: a pure drag without a pinch.
  drag.focalPointDelta = {54, 0};
  drag.scale = 1;
  street.onScaleUpdate(drag);
  // 2 tan(f / 2) / 540 rad per px, f spanning 9/16 of tan 1 across 540 px: 54 px are 0.1125 rad.
  const double turned = 54 * 2 * (9.0 / 16) / 540;
  // Dragging to the right pulls the scene along and so turns the view to the left. 0.1125 rad are
  // about 6.45 degrees, which takes the heading from 90 to 83.55.
  EXPECT_NEAR(page->state().pose.yaw, 90 * kDeg - turned, 1e-9);
  EXPECT_EQ(page->state().pose.fieldOfView, fieldOfView);
  // The panorama is sent the new heading, level, at the same zoom 1.
  ASSERT_EQ(povScripts().size(), 1);
  const std::vector<double> numbers = povNumbers(povScripts().front());
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_NEAR(numbers[0], 90 - turned / kDeg, 1e-9);
  EXPECT_EQ(numbers[1], 0);
  EXPECT_NEAR(numbers[2], 1, 1e-9);
  street.onScaleEnd();
}

TEST_F(PanoramaFollowerTest, ATapReachesTheViewfinderOnlyWhenThePanoramaStayed) {
  PanoramaFollower& street = *page->panoramaFollower();
  // Counts the taps that got through to the viewfinder. It must stay at 0 while the panorama still
  // may move.
  int resolved = 0;
  const auto resolve = [&](QPointF at) {
    ++resolved;
    EXPECT_EQ(at, QPointF(120, 45.5));
  };
  // The tap goes to the panorama first and is held back until it is known whether the panorama
  // moved.
  street.onTap({120, 45.5}, resolve);
  EXPECT_EQ(pages.record->scriptsStartingWith("svTapAt("), QStringList{"svTapAt(120.0, 45.5)"});
  EXPECT_TRUE(street.tapPending());
  // The tap walked the panorama: the viewfinder never sees it.
  send("position", {{"lat", 46.5001}, {"lng", 8.45}});
  EXPECT_FALSE(street.tapPending());
  EXPECT_EQ(resolved, 0);

  // The same tap with no new position reported: after a short wait it is handed on, once and at
  // the same point.
  street.onTap({120, 45.5}, resolve);
  EXPECT_TRUE(QTest::qWaitFor([&] { return resolved == 1; }, 5000));
  EXPECT_FALSE(street.tapPending());
}

}  // namespace
}  // namespace orvane::viewfinder
