/*
 * Tests what start-up wires between the application's features, along with a few plain functions
 * behind those features. The application itself is not started: a test either calls a function on
 * its own local objects, or runs the installing function and then calls the hook through its
 * global port, as a feature would. Ports, the chosen locale and the planning place are shared by
 * the whole process, so temporary changes to the follow flag, the default view and the locale are
 * reversed at the end of the test.
 */
#include "root/startup/bootstrap_hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <QWidget>

#include "astronomy/time_zones/services/ports.h"
#include "common/context/follow_device_place.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/widgets/cards/ports.h"
#include "community/feedback/chosen_locale_tag.h"
#include "home/banners/home_banner_center.h"
#include "map/state/ports.h"
#include "planning/eclipse_planner/eclipse_planner_hooks_registration.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/viewfinder_frame.h"
#include "planning/skyglow/skyglow_exposure.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/platform_view.h"
#include "root/home_rebuild_signal.h"
#include "root/locales/message_classes.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_ports.h"
#include "root/startup/planning_listeners.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/sync/ports.h"
#include "user_data/time_zones/ports.h"

namespace orvane::root {
namespace {

// The same limit applies to both axes: altitude 19.7 is inside, although half the height of a 36 x
// 24 mm frame is only about 13.5° at 50 mm. Without a camera the direction counts as inside; a NaN
// azimuth does not.
TEST(ViewfinderFrameTest, ADirectionCountsWithinHalfTheHorizontalFieldOfView) {
  using planning::ViewfinderCamera;
  // Half the width is atan(18 / 50) = 19.8°, so azimuth 70.5, which is 19.5° off, is in and
  // azimuth 115, 25° off, is out.
  const ViewfinderCamera fiftyMillimetres{.yaw = 90, .pitch = 0, .focalLength35 = 50};  // about 39.6° wide
  const struct {
    double azimuth, altitude;
    std::optional<ViewfinderCamera> camera;
    bool inside;
  } cases[] = {
      {100, 0, fiftyMillimetres, true},
      {115, 0, fiftyMillimetres, false},
      {90, 19.7, fiftyMillimetres, true},
      {90, 20, fiftyMillimetres, false},
      {70.5, 0, fiftyMillimetres, true},
      {270, 80, std::nullopt, true},  // the viewfinder is closed
      {std::nan(""), 0, fiftyMillimetres, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(planning::inViewfinderFrame(c.azimuth, c.altitude, c.camera), c.inside) << c.azimuth << " " << c.altitude;
  }
}

// A missing or negative brightness gives the fixed fraction 0.12. Otherwise the fraction is
// logarithmic between 0.00174 (0) and 7.13 (1) and clamped outside: 7.13 / 0.00174 = 4097.7, so 64
// times the lower end gives ln 64 / ln 4097.7, about 0.5.
TEST(SkyglowExposureTest, TheFactorIsTheDataLevelTimesTheBrightnessFraction) {
  const struct {
    std::optional<double> brightness;
    double fraction;
  } cases[] = {
      {std::nullopt, 0.12}, {-1.0, 0.12}, {0.0, 0.0}, {0.00174, 0.0}, {7.13, 1.0}, {50.0, 1.0},
      {0.00174 * 64, std::log(64.0) / std::log(4097.701149425287)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(planning::skyglowBrightnessFraction(c.brightness), c.fraction, 1e-12) << c.brightness.value_or(-99);
  }
  planning::SkyglowLayerState layer;
  layer.brightness.setValue(7.13);
  EXPECT_EQ(planning::skyglowExposureFactor(layer), 0) << "no skyglow data loaded";
  layer.data = planning::SkyglowData{.overallLevel = 0.5};
  EXPECT_DOUBLE_EQ(planning::skyglowExposureFactor(layer), 0.5);
  // With data loaded an unknown brightness still counts: 0.5 x 0.12 = 0.06.
  layer.brightness.setValue(std::nullopt);
  EXPECT_DOUBLE_EQ(planning::skyglowExposureFactor(layer), 0.06);
}

// A missing script leaves no gap: pt, no script and BR join with a single hyphen.
TEST(ChosenLocaleTagTest, PartsJoinWithHyphensAndNoChoiceIsEnglish) {
  EXPECT_EQ(community::chosenLocaleTag(std::nullopt), "en");
  EXPECT_EQ(community::chosenLocaleTag(common::LocaleParts{"zh", "Hant", std::nullopt}), "zh-Hant");
  EXPECT_EQ(community::chosenLocaleTag(common::LocaleParts{"pt", std::nullopt, "BR"}), "pt-BR");
}

// The fallback path decides the text: without one, the user is asked to pick a folder and
// /media/sd is not mentioned. The full English wording is compared, so editing those messages
// breaks this test.
TEST(RecordingStorageNoticeTest, TheTextNamesTheFallbackWhenThereIsOne) {
  const auto cards = lookupCardMessages(common::parseLocaleName("en"));
  EXPECT_EQ(recordingStorageNoticeText(*cards, "/media/sd", std::nullopt),
            "The recording folder could not be written to. Check phone storage and select an available folder "
            "before capture.");
  EXPECT_EQ(recordingStorageNoticeText(*cards, std::nullopt, "/home/me/Recordings"),
            "The selected folder () is unavailable. Recordings will use phone storage for this session: "
            "/home/me/Recordings");
}

TEST(BootstrapHooksTest, TheEclipsePlannerSeesAClosedViewfinderUntilOneIsPublished) {
  planning::registerEclipsePlannerHooks();
  // The reference is taken before a viewfinder is published and used again afterwards, so the
  // hooks have to look at the viewfinder port on each call, not keep what they found at
  // registration.
  const auto& hooks = planning::eclipsePlannerHooksPort.get();
  EXPECT_FALSE(hooks.viewfinderOpen());
  EXPECT_TRUE(hooks.inViewfinderFrame(0, -30));
  testing::ScopedPortFill<planning::EclipseViewfinderPort> viewfinder(
      planning::eclipseViewfinderPort, [](planning::EclipseViewfinderPort& port) {
        port.publishedViewfinderCamera = [] {
          return planning::ViewfinderCamera{.yaw = 180, .pitch = 10, .focalLength35 = 200};
        };
      });
  EXPECT_TRUE(hooks.viewfinderOpen());
  // At 200 mm half the width is only atan(18 / 200) = 5.1°; azimuth 181 is 1° from the yaw.
  EXPECT_TRUE(hooks.inViewfinderFrame(181, 10));
  EXPECT_FALSE(hooks.inViewfinderFrame(0, -30));
}

// syncSkyBrightness() copies the brightness with or without data, but raises the revision only
// when the value has changed and data is loaded. The three calls try no data, then no change, then
// both conditions met.
TEST(PlanningListenersTest, ASkyBrightnessChangeRedrawsTheSkyglowOnlyWithData) {
  common::LocationService service;
  planning::SkyglowLayerState layer;
  service.skyBrightness = 0.5;
  syncSkyBrightness(service, layer);
  EXPECT_EQ(layer.brightness.value(), 0.5);
  EXPECT_EQ(layer.revision.value(), 0) << "no skyglow data loaded";
  layer.data = planning::SkyglowData{.overallLevel = 0.3};
  syncSkyBrightness(service, layer);
  EXPECT_EQ(layer.revision.value(), 0) << "unchanged brightness";
  service.skyBrightness = -1;
  syncSkyBrightness(service, layer);
  EXPECT_EQ(layer.brightness.value(), -1);
  EXPECT_EQ(layer.revision.value(), 1);
}

TEST(PlanningListenersTest, TheDevicePositionBecomesThePlanningPlaceOnlyWhenItIsKnownAndFollowed) {
  auto& place = common::PlanningContext::instance().place();
  // An app started earlier in the process leaves its planning place behind.
  place.setValue(std::nullopt);
  common::LocationService service;
  service.deviceLatitude = 47.37;
  service.deviceLongitude = 8.54;
  followDeviceLocation(service);
  EXPECT_FALSE(place.value()) << "the place does not follow the device";

  common::followDevicePlaceFlag().setValue(true);
  // Each row fails one condition only: 0, 0 counts as a position not yet known, then a search is
  // still running, then the search has failed.
  const struct {
    double latitude, longitude;
    bool locating, failed;
  } ignored[] = {{0, 0, false, false}, {47.37, 8.54, true, false}, {47.37, 8.54, false, true}};
  for (const auto& c : ignored) {
    service.deviceLatitude = c.latitude;
    service.deviceLongitude = c.longitude;
    service.locating = c.locating;
    service.locationFailed = c.failed;
    followDeviceLocation(service);
    EXPECT_FALSE(place.value()) << c.latitude << " " << c.locating << " " << c.failed;
  }
  service.locationFailed = false;
  followDeviceLocation(service);
  ASSERT_TRUE(place.value());
  EXPECT_EQ(*place.value(), (common::GeoPoint{47.37, 8.54}));
  common::followDevicePlaceFlag().setValue(false);
}

}  // namespace
}  // namespace orvane::root

namespace orvane::root {
namespace {

TEST(FeedbackPortsTest, ACardsReportLinkOpensTheMenusFeedback) {
  installPorts();
  const auto& open = common::cardsHomePort.get().openFeedback;
  ASSERT_TRUE(open) << "start-up gives the report links the composer";
  // The capture must exist before the link is opened, or the message could be missed. The card
  // stays alive on the stack while the loop runs the link's work.
  orvane::testing::LogCapture log;
  QWidget card;
  open(&card, common::FeedbackKind::general, "menu_feedback");
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return log.contains("feedback: no navigator to open the community page on"); }))
      << "a card outside any page has no navigator for the community page";
}

}  // namespace
}  // namespace orvane::root

namespace orvane::root {
namespace {

TEST(ChosenLocaleChangeTest, ANewLanguageForgetsTheDevicePlaceNameAndRebuildsTheHomePage) {
  // The hooks connect the locale to the place name and the rebuild signal, so they must be
  // installed before the locale changes.
  installBootstrapHooks();
  int rebuilds = 0;
  const platform::ListenerHandle listening = homeRebuildSignal().addListener([&] { ++rebuilds; });
  auto& location = common::LocationService::instance();
  location.devicePlaceName = "Zürich";
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("ja"));
  EXPECT_FALSE(location.devicePlaceName) << "it is looked up again in the new language";
  platform::drainMicrotasks();
  EXPECT_EQ(rebuilds, 1);
  // Back to no choice for later tests. Draining here runs a rebuild this may queue while the
  // counter that the listener writes to still exists.
  common::chosenLocaleNotifier().setValue(std::nullopt);
  platform::drainMicrotasks();
}

}  // namespace
}  // namespace orvane::root

namespace orvane::root {
namespace {

TEST(HomeMapCameraPortsTest, PinBitmapsAreMadeAtTheMainViewsRatio) {
  installPorts();
  const auto& ratio = map::homeMapCameraPort.get().mainViewPixelRatio;
  ASSERT_TRUE(ratio);
  QWidget* const previous = platform::ui::defaultView();
  platform::ui::setDefaultView(nullptr);
  // The same function answers nullopt without a view and then the new view's ratio, so the default
  // view is read at each call and not stored by installPorts().
  EXPECT_EQ(ratio(), std::nullopt);
  QWidget view;
  platform::ui::setDefaultView(&view);
  EXPECT_EQ(ratio(), view.devicePixelRatioF());
  // `view` is about to be destroyed, so the default view must not keep pointing to it.
  platform::ui::setDefaultView(previous);
}

}  // namespace
}  // namespace orvane::root

namespace orvane::root {
namespace {

// Border places are confirmed on the network only with keys the user entered;
// without any, start-up's lookup answers none and the offline zone stands.
TEST(TimeZonePortsTest, BorderPlacesAskTheNetworkOnlyWithTheUsersKeys) {
  installPorts();
  const auto& lookup = astro::timeZonesGeodataPort.get().networkZoneLookup;
  ASSERT_TRUE(lookup) << "start-up gives the confirmation its network lookup";
  // Emptied after installPorts(), so credentials filled in by start-up or an earlier test cannot
  // lead the lookup to the network. The point asked for lies in Andorra, close to the Spanish
  // border.
  const orvane::testing::ScopedPortFill<user_data::TimeZonesCredentialsPort> noCredentials(
      user_data::timeZonesCredentialsPort, [](user_data::TimeZonesCredentialsPort& port) { port = {}; });
  EXPECT_EQ(orvane::testing::runTask(lookup(42.5, 1.5)), std::nullopt);
}

}  // namespace
}  // namespace orvane::root
