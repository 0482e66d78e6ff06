// The pass and transit framing previews: no space without an aim or an
// embedded viewfinder, keys that follow the lens, the frame proportions, and
// the transit's stored or computed direction.
#include "aerospace/station_transits/ui/framing_previews.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/pass_shoot_fixture.h"
#include "aerospace/station_transits/ports.h"

namespace orvane::aerospace {
namespace {

// Fills the embedded viewfinder port with a builder that keeps each request and returns a plain
// label, so the tests can read what a preview asks of the viewfinder without drawing a sky.
class FramingPreviewsTest : public testing::PassShootTest {
 protected:
  // Declared before the port fill whose builder appends to it, so it is still alive when the fill
  // is destroyed.
  std::vector<EmbeddedViewfinderRequest> requests;
  orvane::testing::ScopedPortFill<EmbeddedViewfinderPort> viewfinder{embeddedViewfinderPort, [this](auto& port) {
    port.build = [this](const EmbeddedViewfinderRequest& request, QWidget* parent) -> QWidget* {
      requests.push_back(request);
      return new QLabel("sky", parent);
    };
  }};
  // Three points 5 s apart, drifting from azimuth 300 to 280 while climbing from 10 to 19 degrees.
  // The time of the first one goes into the preview's key.
  std::vector<PassTrackPoint> track() const {
    return {PassTrackPoint{in(0), {300, 10}}, PassTrackPoint{in(5), {290, 14}}, PassTrackPoint{in(10), {280, 19}}};
  }
};

TEST_F(FramingPreviewsTest, APassPreviewWithoutAnAimTakesNoSpace) {
  // The track is complete and the viewfinder is available, so the missing aim alone accounts for
  // the zero size, the empty key and the absence of a request.
  StationPassShootPreview preview("ISS|1", track(), std::nullopt, &navigator);
  EXPECT_EQ(preview.sizeHint(), QSize(0, 0));
  EXPECT_TRUE(preview.key().empty());
  EXPECT_TRUE(requests.empty());
}

TEST_F(FramingPreviewsTest, ThePassPreviewsKeyFollowsTheLens) {
  // The key carries the first point's time in milliseconds since the epoch.
  const std::string first = std::to_string(in(0).millisecondsSinceEpoch());
  StationPassShootPreview at50("ISS|1", track(), SkyAim{290, 14}, &navigator);
  EXPECT_EQ(at50.key(), "station-pass-shoot-vr-ISS|1-" + first + "-3-50.0");
  EXPECT_DOUBLE_EQ(at50.frameRatio(), 1.5) << "no camera chosen: 36 x 24 mm";
  // The height follows from the frame ratio: 300 / 1.5 = 200.
  EXPECT_EQ(at50.heightForWidth(300), 200);
  EXPECT_TRUE(at50.testAttribute(Qt::WA_TransparentForMouseEvents));
  // The lens is changed between the two constructions, so the second preview has to pick up 85 mm
  // from the shared setting; the same track and aim then give a key that differs just in its last
  // part, 85.0 for 50.0.
  common::setFocalLengthMm(85);
  StationPassShootPreview at85("ISS|1", track(), SkyAim{290, 14}, &navigator);
  EXPECT_EQ(at85.key(), "station-pass-shoot-vr-ISS|1-" + first + "-3-85.0");
  // One request per preview, in order of construction, so index 1 belongs to the 85 mm one.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].focalLengthMm, 85);
  EXPECT_EQ(requests[1].azimuthDeg, 290);
  // The second flag is off here, while the transit preview sends all four on.
  EXPECT_EQ(requests[1].optionsAfterFocal, (std::array<bool, 4>{true, false, true, true}));
  EXPECT_FALSE(requests[1].optionBeforeAzimuth || requests[1].lastOption);
}

TEST_F(FramingPreviewsTest, TheTransitPreviewShowsTheStoredOrTheComputedDirection) {
  StationTransitFramingInputs inputs{.transitId = "ISS|7",
                                     .body = TransitTarget::moon,
                                     .transitTime = in(3600),
                                     .storedDirection = {123, 45},
                                     .focalLengthMm = 600,
                                     .time = in(3600),
                                     .computeDirection = false};
  // With computeDirection off the stored 123 degrees is returned unchanged, and the Moon's place
  // at the transit time plays no part.
  StationTransitFramingPreview stored(inputs, &navigator);
  EXPECT_EQ(stored.direction().azimuthDeg, 123);
  EXPECT_EQ(stored.key(), "station-transit-framing-ISS|7-" + std::to_string(in(3600).millisecondsSinceEpoch()) +
                              "-600.0");
  // The stored direction stays in the inputs, so the checks below also show that it is passed over
  // once computing is on.
  inputs.computeDirection = true;
  inputs.cameraHeightMetres = 1500;
  inputs.compositionRatio = 16.0 / 9;
  StationTransitFramingPreview computed(inputs, &navigator);
  // The expected direction is worked out from the place the preview itself uses, with the 1500 m
  // camera height as the observer's third value; leaving the height out would shift the Moon
  // slightly and break the comparison.
  const common::GeoPoint place = framingPreviewLocation();
  const BodyDisk moon = bodyDiskPosition({place.latitude, place.longitude, 1500}, TransitTarget::moon, in(3600));
  EXPECT_DOUBLE_EQ(computed.direction().azimuthDeg, moon.azimuthDeg);
  EXPECT_DOUBLE_EQ(computed.direction().altitudeDeg, moon.altitudeDeg);
  EXPECT_DOUBLE_EQ(computed.frameRatio(), 16.0 / 9);
  // The stored and the computed preview each made one request, so index 1 is the computed one.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].optionsAfterFocal, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(FramingPreviewsTest, ThePlannersPreviewIsAimedAtTheMiddleOfItsFrames) {
  // The epoch 24122.5 is noon UTC on day 122 of 2024, 1 May, eight hours before the first frame
  // below, so the orbit is propagated over a short span.
  const TleRecord iss = parseTle(
      "ISS (ZARYA)\n1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671");
  const base::DateTime start = base::DateTime::utc(2024, 5, 1, 20, 0);
  // Two 30 s frames with a 0.8 s gap cover 0 to 60.8 s. Their middle, 30.4 s, falls in the gap, so
  // an aim taken from either frame alone would not match.
  PassPreviewRequest request{.objectName = "ISS", .elementSet = iss, .siteLatitude = 48.2, .siteLongitude = 16.4,
                             .frames = {{start, start.add(base::Duration::seconds(30))},
                                        {start.add(base::Duration::milliseconds(30'800)),
                                         start.add(base::Duration::milliseconds(60'800))}}};
  QWidget* preview = buildPassShootPreview(request, &navigator);
  // The builder returns a plain QWidget pointer, so the cast checks the type and gives access to
  // the key.
  auto* pass = dynamic_cast<StationPassShootPreview*>(preview);
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->key(), "station-pass-shoot-vr-ISS-" + std::to_string(start.millisecondsSinceEpoch()) + "-3-50.0");
  ASSERT_EQ(requests.size(), 1u);
  // A tracker of the test's own gives the expected angles at 30.4 s for the same site at height 0;
  // the preview's altitude is compared with the tracker's elevation.
  SatelliteTracker tracker = initOrbitPropagator(iss);
  const SatelliteLookAngles middle =
      satelliteLookAngles(tracker, start.add(base::Duration::milliseconds(30'400)), {48.2, 16.4, 0});
  EXPECT_DOUBLE_EQ(requests[0].azimuthDeg, middle.azimuthDeg);
  EXPECT_DOUBLE_EQ(requests[0].altitudeDeg, middle.elevationDeg);

  // Without frames there is no middle to aim at. The builder still returns a preview, one of zero
  // size, and not null.
  request.frames.clear();
  auto* none = dynamic_cast<StationPassShootPreview*>(buildPassShootPreview(request, &navigator));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->sizeHint(), QSize(0, 0));
}

// A plain test without the fixture, so no builder is put into the port. The pass preview does have
// an aim, which shows that the aim alone is not enough to claim space.
TEST(FramingPreviewsWithoutViewfinder, TakeNoSpace) {
  StationPassShootPreview pass("ISS|1", {}, SkyAim{1, 2});
  EXPECT_EQ(pass.sizeHint(), QSize(0, 0));
  StationTransitFramingPreview transit({.transitId = "ISS|7"});
  EXPECT_EQ(transit.sizeHint(), QSize(0, 0));
}

}  // namespace
}  // namespace orvane::aerospace
