/*
 * Runs whole deep links through applyIncomingLink and applyDeepLink and looks at what changes:
 * pins, lens, planning time, camera moves and calls to other features. Those features are reached
 * through ports, which the fixture fills with recorders, and the parser port returns a prepared
 * DeepLink whatever the text says. Other tests cover time zones, and links that arrive from the
 * host over its channel.
 */
#include "map/overlays/controller/deep_link_apply.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/context/planning_context.h"
#include "common/settings/camera_preferences.h"
#include "map/overlays/controller/link_time.h"
#include "map/overlays/controller/ports.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

// An engine view standing at a place, as the link waits for one.
class PlacedView : public MapEngineView {
 public:
  // Having both a target and a zoom makes this view count as placed.
  std::optional<GeoPoint> cameraTarget() const override { return GeoPoint{45, 6}; }
  std::optional<double> cameraZoom() const override { return 10; }
  // Moves are recorded and not carried out, so target and zoom stay the same throughout a test.
  void moveCamera(const HomeMapCamera::CameraMove& move) override { moves.push_back(move); }
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(GeoPoint) override { co_return std::nullopt; }
  void resetCameraOrientation() override {}
  std::vector<HomeMapCamera::CameraMove> moves;
};

// Fills the ports for the length of one test and keeps what they were called with. The recorders
// are declared ahead of the fills whose lambdas write to them, so they are built earlier and
// destroyed later.
class DeepLinkApplyTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Links, the controller and the pins are shared by the whole process. Without this a pin or a
  // recently handled link could leak into the next test.
  static void reset() {
    resetDeepLinksForTesting();
    HomeMapController::instance().resetForTesting();
    placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
    placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
  }

  std::vector<std::string> parsed;
  std::vector<std::string> files;
  std::vector<std::string> plans;
  std::vector<int> sections;
  // What the parser port answers. While it is empty a link reaches the parser but has nothing to
  // apply, which is enough for the routing tests.
  std::optional<DeepLink> link;
  orvane::testing::ScopedPortFill<DeepLinkServicesPort> fill{deepLinkServicesPort, [this](DeepLinkServicesPort& p) {
    p.parseDeepLink = [this](const std::string& text) {
      parsed.push_back(text);
      return link;
    };
    p.openExternalFile = [this](std::string text) -> QCoro::Task<> {
      files.push_back(std::move(text));
      co_return;
    };
    p.openEphemerisSection = [this](int section) { sections.push_back(section); };
  }};
  std::vector<double> apertures;
  orvane::testing::ScopedPortFill<DeepLinkViewfinderPort> viewfinderFill{
      deepLinkViewfinderPort, [this](DeepLinkViewfinderPort& p) {
        p.setDofAperture = [this](double fNumber) { apertures.push_back(fNumber); };
      }};
  orvane::testing::ScopedPortFill<DeepLinkPlansPort> plansFill{deepLinkPlansPort, [this](DeepLinkPlansPort& p) {
    p.openPlanBySid = [this](std::string sid) -> QCoro::Task<> {
      plans.push_back(std::move(sid));
      co_return;
    };
  }};
};

// File and plan links go to their own ports and do not reach the parser. The two equal view links
// follow each other at once, well within the three seconds.
TEST_F(DeepLinkApplyTest, LinksAreRoutedByKindAndARepeatWithinThreeSecondsIsDropped) {
  orvane::testing::runTask(applyIncomingLink("file:///tmp/spots.kml"));
  orvane::testing::runTask(applyIncomingLink("orvaneearth://plan?sid=p1"));
  orvane::testing::runTask(applyIncomingLink("orvane://view?z=4"));
  orvane::testing::runTask(applyIncomingLink("orvane://view?z=4"));
  EXPECT_EQ(files, (std::vector<std::string>{"file:///tmp/spots.kml"}));
  EXPECT_EQ(plans, (std::vector<std::string>{"p1"}));
  EXPECT_EQ(parsed, (std::vector<std::string>{"orvane://view?z=4"})) << "the repeat was dropped";
}

TEST_F(DeepLinkApplyTest, AFailingLinkIsLoggedAndTheNextOneIsHandled) {
  // Takes the place of the fixture's plan port while this test runs.
  orvane::testing::ScopedPortFill<DeepLinkPlansPort> failing{deepLinkPlansPort, [](DeepLinkPlansPort& p) {
    p.openPlanBySid = [](std::string) -> QCoro::Task<> {
      throw std::runtime_error("no such plan");
      // Makes the lambda a coroutine, although it is not reached. The exception then surfaces when
      // the task is awaited, as a real failure would, and not from the call itself.
      co_return;
    };
  }};
  EXPECT_NO_THROW(orvane::testing::runTask(applyIncomingLink("orvane://plan?sid=gone")));
  orvane::testing::runTask(applyIncomingLink("orvane://view?z=5"));
  // The later link still got as far as the parser, so the failure did not block the ones after it.
  EXPECT_EQ(parsed.size(), 1u);
}

TEST_F(DeepLinkApplyTest, APlanningLinkSetsPinsApertureFocusSectionAndCamera) {
  PlacedView view;
  homeMapCamera().attachMapView(view);
  link = DeepLink{.camera = GeoPoint{46.1, 7.1},
                  .scene = GeoPoint{46.2, 7.3},
                  .zoom = 14,
                  .aperture = 64,
                  .focusDistance = "Subject",
                  .view = "sky.deep.objects"};
  // The text is arbitrary, since the parser port returns the link prepared above.
  orvane::testing::runTask(applyDeepLink("orvane://view?whatever"));
  EXPECT_EQ(cameraPinLocation().value(), (GeoPoint{46.1, 7.1}));
  EXPECT_EQ(scenePinLocation().value(), (GeoPoint{46.2, 7.3}));
  EXPECT_EQ(apertures, (std::vector<double>{64})) << "handed on as asked; the viewfinder keeps it in range";
  EXPECT_TRUE(map::homeMapCameraState().focusTracksScene.value()) << "\"Subject\" in any case";
  // "sky.deep.objects" leads to section 3, as featureSectionIndex decides.
  EXPECT_EQ(sections, (std::vector<int>{3}));
  ASSERT_EQ(view.moves.size(), 1u);
  EXPECT_EQ(view.moves[0].target, (GeoPoint{46.1, 7.1})) << "without a centre the camera point is the target";
  EXPECT_EQ(view.moves[0].zoom, 14);
  // The camera was handed a reference to a local view, so it has to let go before the view is
  // destroyed.
  homeMapCamera().detachMapView(view);
}

// Zero counts as not given: the aperture is not handed on, and the focus keeps its value and is
// not raised to the smallest allowed distance.
TEST_F(DeepLinkApplyTest, AZeroApertureAndAZeroFocusChangeNothing) {
  map::homeMapCameraState().focusTracksScene.setValue(false);
  const double focus = map::homeMapCameraState().cameraFocusDistanceM.value();
  link = DeepLink{.aperture = 0, .focusDistance = "0"};
  orvane::testing::runTask(applyDeepLink("orvane://view?a=0"));
  EXPECT_TRUE(apertures.empty());
  EXPECT_EQ(map::homeMapCameraState().cameraFocusDistanceM.value(), focus);
}

TEST_F(DeepLinkApplyTest, APlanningLinkSetsHeightsGroundTimeAimAndLens) {
  // A body two thirds the width of full frame, so that a focal length taken over unconverted would
  // show.
  common::selectedCameraNotifier().setValue(common::CameraSensor{.name = "Crop", .maker = std::nullopt, .widthMm = 24, .heightMm = 16, .megapixels = std::nullopt});
  HomeMapPinSettings& pins = homeMapPinSettings();
  // The starting orientation is fixed as landscape, because it decides whether the 24 mm or the 16
  // mm side is used for the focal length.
  orvane::testing::runTask(pins.setCameraPortrait(false, false));
  PlacedView view;
  homeMapCamera().attachMapView(view);
  link = DeepLink{.camera = GeoPoint{46.1, 7.1},
                  .cameraHeight = 12,
                  .scene = GeoPoint{46.2, 7.3},
                  .sceneHeight = 30,
                  .groundElevation = 1450,
                  .azimuth = 370,
                  .focalLength = 72,
                  .sensor = DeepLink::Sensor{36, 24},
                  .time = "2024-06-14T20:15:00+02:00"};
  orvane::testing::runTask(applyDeepLink("orvane://view?full"));
  EXPECT_EQ(pins.cameraHeightM().value(), 12);
  EXPECT_EQ(pins.sceneHeightM().value(), 30);
  EXPECT_EQ(pins.cameraGroundElevationM().value(), 1450);
  EXPECT_TRUE(pins.cameraGroundElevationExplicit());
  EXPECT_NEAR(pins.cameraDirectionDeg().value(), 10, 1e-9) << "the azimuth is brought into [0, 360)";
  EXPECT_NEAR(pins.cameraFocalMm().value(), 48, 1e-9) << "72 mm on full frame is 48 mm on a 24 mm wide body";
  // 20:15 at +02:00 is 18:15 UTC, so the offset in the text has been applied.
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), 1718388900000);

  // A camera point without a ground elevation clears the explicit ground;
  // an angle of view sets the focal length for the body in use.
  link = DeepLink{.camera = GeoPoint{46.15, 7.15}, .elevationAngle = 12, .angleOfView = 90, .portrait = true};
  orvane::testing::runTask(applyDeepLink("orvane://view?second"));
  // The ground elevation belonged to the earlier camera point and must not be carried to the new
  // one.
  EXPECT_FALSE(pins.cameraGroundElevationExplicit());
  EXPECT_EQ(pins.cameraHeightM().value(), 12) << "the camera keeps its height";
  // The pitch is passed on as an aim event in radians, and the value has to exist before it is
  // read below.
  ASSERT_TRUE(pins.cameraAimEvent().value());
  EXPECT_NEAR(pins.cameraAimEvent().value()->pitchRad, 12 * M_PI / 180, 1e-9);
  EXPECT_NEAR(pins.cameraDirectionDeg().value(), 10, 1e-9) << "the direction stays";
  // Half of 16 mm divided by tan(45°) is 8 mm.
  EXPECT_NEAR(pins.cameraFocalMm().value(), 8, 1e-9) << "90 degrees across the 16 mm portrait width";

  // A time that does not read leaves the planning time.
  link = DeepLink{.time = "soon"};
  orvane::testing::runTask(applyDeepLink("orvane://view?third"));
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), 1718388900000);
  // Neither the planning time nor the selected body is named in reset(), so both are put back
  // here.
  common::PlanningContext::instance().clearPlanningTime();
  common::selectedCameraNotifier().setValue(std::nullopt);
  homeMapCamera().detachMapView(view);
}

// A reading without a zone takes the link's zone first and the zone at the place second. 08:00 in
// Tokyo is 23:00 UTC the day before, while at the place it is 07:00 UTC in January and 06:00 in
// July, so daylight saving follows the date of the reading. Text that carries its own zone ignores
// both.
TEST(LinkTime, ReadingsWithoutAZoneAreTakenInTheLinksZoneOrThePlacesZone) {
  struct Case {
    const char* what;
    const char* text;
    std::optional<GeoPoint> place;
    std::optional<std::string> zone;
    std::optional<std::int64_t> expectedMs;
  };
  const Case cases[] = {
      {"the link's zone", "2024-01-10T08:00", std::nullopt, "Asia/Tokyo", 1704841200000},
      {"the zone wins over the place", "2024-01-10T08:00", GeoPoint{46.2, 7.3}, "Asia/Tokyo", 1704841200000},
      {"the place's zone in winter", "2024-01-10T08:00", GeoPoint{46.2, 7.3}, std::nullopt, 1704870000000},
      {"the place's zone in summer", "2024-07-10T08:00", GeoPoint{46.2, 7.3}, std::nullopt, 1720591200000},
      {"an unknown zone falls back to the place", "2024-01-10T08:00", GeoPoint{46.2, 7.3}, "Mars/Olympus",
       1704870000000},
      {"an instant ignores the zone", "2024-01-10T08:00:00Z", GeoPoint{46.2, 7.3}, "Asia/Tokyo", 1704873600000},
      {"text that does not read", "half past eight", GeoPoint{46.2, 7.3}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = resolveLinkTime(c.text, c.place, c.zone);
    ASSERT_EQ(got.has_value(), c.expectedMs.has_value()) << c.what;
    if (got) {
      EXPECT_EQ(got->millisecondsSinceEpoch(), *c.expectedMs) << c.what;
      // The result is in UTC whichever zone was used to read it.
      EXPECT_TRUE(got->isUtc()) << c.what;
    }
  }
}

// Plays the host's side of the channel: a method call answers with the link the app was started
// with, and a stream brings later ones. The two plan ids differ, so the second link is not dropped
// as a repeat.
TEST_F(DeepLinkApplyTest, TheStartLinkAndStreamLinksOfTheHostAreApplied) {
  platform::ChannelRegistry& channels = platform::ChannelRegistry::instance();
  std::optional<platform::EventSink> sink;
  platform::StreamHandler handler;
  // Keeps the sink, through which the test later sends a link as the host would.
  handler.onListen = [&](const nlohmann::json&, platform::EventSink given) { sink = std::move(given); };
  channels.setStreamHandler(platform::kDeepLinkChannel, std::move(handler));
  channels.setMethodHandler(platform::kDeepLinkChannel,
                            [](const std::string&, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
                              co_return nlohmann::json{{"link", "orvane://plan?sid=start"}};
                            });
  orvane::testing::runTask(listenDeepLinks());
  // The start link has been applied by the time listenDeepLinks() finishes.
  EXPECT_EQ(plans, (std::vector<std::string>{"start"}));
  // Listening on the stream may begin only once the event loop runs, and sending needs the sink.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return sink.has_value(); }));
  sink->success({{"link", "orvane://plan?sid=later"}});
  // A link from the stream is handled on the event loop, so its effect is waited for.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return plans.size() == 2; }));
  EXPECT_EQ(plans.back(), "later");
  // The stream handler refers to a local of this test and the registry outlives it, so the
  // handlers are taken out before the test returns.
  channels.setStreamHandler(platform::kDeepLinkChannel, {});
  channels.setMethodHandler(platform::kDeepLinkChannel, {});
}

}  // namespace
}  // namespace orvane::map
