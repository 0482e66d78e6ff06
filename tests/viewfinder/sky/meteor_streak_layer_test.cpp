/*
 * Tests the layer that animates meteor streaks and the painter that draws them. For the layer, the
 * fixture puts a recording simulation behind the port and moves time with a manual clock, so each
 * frame leaves one request to inspect. The chosen shower, the simulation mode, the overlay mode
 * and the page's activity together decide whether frames run, and a stop sends one last request
 * without a shower. The settings, the preferences and the port are shared by the whole process, so
 * the fixture puts them back after each test. The painter is checked by reading pixels around
 * known points of the streaks.
 */
#include "viewfinder/sky/meteor_streak_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;
constexpr double kPi = std::numbers::pi;

// Pitch 30° with a 60° field puts the middle column between 0° and 60° altitude, which the tests
// of the visible share rely on.
ViewProjection lookingEastAndUp(ViewportSize size = {480, 320}) {
  ViewCameraPose pose;
  pose.heading = kPi / 2;
  pose.pitch = kPi / 6;
  pose.fieldOfView = kPi / 3;
  return buildViewProjection(pose, size);
}

// The simulation as the layer sees it: records what it is asked and answers
// with one streak per frame while a shower is given.
class MeteorStreakLayerTest : public ::testing::Test {
 protected:
  MeteorStreakLayerTest() {
    resetViewfinderSettingValuesForTesting();
    skyMeteorStreaksPort.fill({
        .meteorFrame =
            [this](const MeteorStreakFrameRequest& request) {
              requests.push_back(request);
              MeteorStreakFrame frame;
              // Asking for a repaint on every frame makes the repaint count follow the frame
              // count.
              frame.repaint = true;
              // A request without a shower gets an empty frame, so a test can see from the layer's
              // frame that the reset answer was taken over.
              if (request.showerCode) {
                frame.streaks.push_back({.path = {base::LocalVector::fromAzimuthElevation(90, 30),
                                                  base::LocalVector::fromAzimuthElevation(92, 28)},
                                         .magnitude = 0,
                                         .age = 0.1,
                                         .duration = 0.5,
                                         .lifetime = 0.85});
              }
              return frame;
            },
        .openSkyFraction =
            [this](const SkyViewCone& cone, const std::function<bool(double, double)>& counts) {
              cones.push_back(cone);
              // Cleared first, so it holds only the answers for the latest cone, in the order of
              // the probes.
              probed.clear();
              for (const auto& [altitude, azimuth] : probes) probed.push_back(counts(altitude, azimuth));
              return shareAnswer;
            },
    });
  }
  // A test's layer is a local of the test body and is gone before this runs, so its closing
  // request still finds the port filled. The port must be emptied here because its functions hold
  // this.
  ~MeteorStreakLayerTest() override {
    skyMeteorStreaksPort.fill({});
    OverlayPreferences::instance().meteorMode = MeteorOverlayMode::selected;
    resetViewfinderSettingValuesForTesting();
  }

  // Frames come 16 ms apart and only when a test advances this clock.
  platform::ui::ManualAnimationClock clock;
  std::vector<MeteorStreakFrameRequest> requests;
  std::vector<SkyViewCone> cones;
  // Directions (altitude, azimuth) the share is asked about, what the layer
  // said of each, and the share the simulation answers.
  std::vector<std::pair<double, double>> probes;
  std::vector<bool> probed;
  double shareAnswer = 0.6;
  int repaints = 0;
};

TEST_F(MeteorStreakLayerTest, FramesRunWhileAShowerIsChosenAndTheModeIsNotOff) {
  MeteorStreakLayer layer([this] { ++repaints; });
  layer.setView(lookingEastAndUp());
  EXPECT_FALSE(layer.running()) << "no shower yet";

  ViewfinderSettingValues& values = viewfinderSettingValues();
  values.selectedMeteorShower.setValue("PER");
  ASSERT_TRUE(layer.running());
  // Three frames of 16 ms: three requests with 0.016 s each, not one request with 0.048 s.
  clock.advance(48ms);
  ASSERT_EQ(requests.size(), 3u);
  const MeteorStreakFrameRequest& first = requests.front();
  EXPECT_EQ(first.mode, MeteorSimMode::accelerated);
  EXPECT_EQ(first.showerCode, "PER");
  EXPECT_NEAR(first.cone.azimuth, 90, 1e-9);
  EXPECT_NEAR(first.cone.altitude, 30, 1e-9);
  EXPECT_NEAR(first.elapsedSeconds, 0.016, 1e-9);
  // The share answered by the port is passed on with the very first request, so it is asked for
  // before the simulation is.
  EXPECT_EQ(first.openSky, 0.6);
  EXPECT_EQ(layer.frame().streaks.size(), 1u);
  EXPECT_EQ(repaints, 3);

  // Off with the meteor layer on: the real rate.
  values.meteorSimMode.setValue(MeteorSimMode::off);
  clock.advance(16ms);
  EXPECT_EQ(requests.back().mode, MeteorSimMode::realTime);

  // The layer off stops even the fast mode: the ticker stops on its next
  // frame, after one request without a shower that resets the simulation.
  values.meteorSimMode.setValue(MeteorSimMode::accelerated);
  OverlayPreferences::instance().meteorMode = MeteorOverlayMode::off;
  // Counted before the clock moves, so that the single reset request can be told from the frames
  // before it.
  const std::size_t before = requests.size();
  clock.advance(16ms);
  EXPECT_FALSE(layer.running());
  ASSERT_EQ(requests.size(), before + 1);
  EXPECT_FALSE(requests.back().showerCode);
  EXPECT_TRUE(layer.frame().streaks.empty());
  clock.advance(100ms);
  EXPECT_EQ(requests.size(), before + 1) << "nothing more while stopped";

  // The overlay goes back on before the setting changes, so the layer finds both conditions met
  // when it hears of the change.
  OverlayPreferences::instance().meteorMode = MeteorOverlayMode::selected;
  values.meteorSimMode.setValue(MeteorSimMode::off);
  ASSERT_TRUE(layer.running()) << "back at the real rate";
  values.selectedMeteorShower.setValue(std::nullopt);
  EXPECT_FALSE(layer.running()) << "clearing the shower stops at once";
  // The clock has not moved since the shower was cleared, so the reset request went out within
  // setValue.
  EXPECT_FALSE(requests.back().showerCode);
}

TEST_F(MeteorStreakLayerTest, TheVisibleShareCountsWhatThePictureShowsOncePerCone) {
  // Looking east 30° up through 60° over 320 px: the picture's middle column
  // runs from the horizon to 60° up; the west lies behind the eye.
  probes = {{30, 90}, {59, 90}, {61, 90}, {30, 270}, {1, 90}, {-1, 90}};
  MeteorStreakLayer layer([] {});
  layer.setView(lookingEastAndUp());
  viewfinderSettingValues().selectedMeteorShower.setValue("GEM");
  // Ten frames, yet the share is asked for once: it is tied to the view, not to the frame.
  clock.advance(160ms);
  ASSERT_EQ(cones.size(), 1u) << "a steady view keeps its share";
  // 30° and 59° lie inside the picture and 61° just above its top edge. Azimuth 270° is behind the
  // eye, 1° is just above the horizon and −1° below it.
  EXPECT_EQ(probed, (std::vector<bool>{true, true, false, false, true, false}));
  EXPECT_EQ(layer.visibleShare(), 0.6);
  EXPECT_EQ(requests.back().openSky, 0.6);

  // The same view over a picture one pixel taller is looked at again; a
  // share of nothing is kept at 0.01.
  shareAnswer = 0;
  // Only the viewport's height differs, so the picture's size must be part of what makes a view
  // new.
  layer.setView(lookingEastAndUp({480, 321}));
  clock.advance(16ms);
  EXPECT_EQ(cones.size(), 2u);
  EXPECT_EQ(layer.visibleShare(), 0.01);
}

TEST_F(MeteorStreakLayerTest, AnInactivePageRunsNoMeteorsAndStartsAgainWithAnEmptySky) {
  MeteorStreakLayer layer([] {});
  layer.setView(lookingEastAndUp());
  viewfinderSettingValues().selectedMeteorShower.setValue("PER");
  clock.advance(16ms);
  ASSERT_TRUE(layer.running());
  ASSERT_FALSE(layer.frame().streaks.empty());

  // Taken out of use without touching the shower, which is why setActive(true) below can resume
  // with the same one.
  layer.setActive(false);
  EXPECT_FALSE(layer.running());
  EXPECT_FALSE(requests.back().showerCode) << "stopping resets the simulation";
  EXPECT_TRUE(layer.frame().streaks.empty());
  const std::size_t before = requests.size();
  clock.advance(100ms);
  EXPECT_EQ(requests.size(), before);

  layer.setActive(true);
  EXPECT_TRUE(layer.running());
  clock.advance(16ms);
  EXPECT_EQ(requests.back().showerCode, "PER");
  // If the 100 ms spent inactive were carried over, this would be 0.116.
  EXPECT_NEAR(requests.back().elapsedSeconds, 0.016, 1e-9) << "the time away is not handed on";
}

TEST_F(MeteorStreakLayerTest, AClosedViewResetsTheSimulation) {
  {
    // The inner block ends the layer's life while the fixture still listens; the second request
    // can only come from its destruction.
    MeteorStreakLayer layer([] {});
    layer.setView(lookingEastAndUp());
    viewfinderSettingValues().selectedMeteorShower.setValue("LYR");
    clock.advance(16ms);
    ASSERT_EQ(requests.size(), 1u);
  }
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests.back().showerCode);
}

// Streaks around a radiant low in the east, from faint to bright, growing
// and finished ones, and one that has faded out.
std::vector<DrawnMeteorStreak> sampleStreaks() {
  std::vector<DrawnMeteorStreak> streaks;
  const double magnitudes[] = {-4, -2, 0, 1.5, 3};
  for (int i = 0; i < 10; ++i) {
    DrawnMeteorStreak streak;
    // Ten directions, 36° apart, go once around the radiant at azimuth 90°, elevation 30°.
    const double bearing = i * 36.0 * kPi / 180;
    for (int j = 0; j < 14; ++j) {
      // Streaks start 4, 7 or 10 degrees out and are 8 + i degrees long, spread over 14 points.
      // For i = 4 the path runs from 7 to 19 degrees.
      const double out = 4 + i % 3 * 3 + j * (8.0 + i) / 13;
      streak.path.push_back(
          base::LocalVector::fromAzimuthElevation(90 + out * std::sin(bearing), 30 + out * std::cos(bearing)));
    }
    // Five magnitudes for ten streaks: 0 and 5 are the brightest, 4 and 9 the faintest.
    streak.magnitude = magnitudes[i % 5];
    streak.duration = 1;
    // The first five have reached their full duration; the others are at 0.6 of it and still
    // growing.
    streak.age = i < 5 ? 1 : 0.6;
    streak.lifetime = 2;
    streaks.push_back(streak);
  }
  streaks[9].age = 2;  // faded out: not drawn
  return streaks;
}

TEST(MeteorStreakPainterTest, BrightStreaksShowAndFadedOnesDoNot) {
  QImage image(480, 320, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(12, 18, 40));
  const ViewProjection projection = lookingEastAndUp();
  const std::vector<DrawnMeteorStreak> streaks = sampleStreaks();
  {
    // The painter must be gone before the image is saved and read, hence the block.
    QPainter painter(&image);
    paintMeteorStreaks(painter, projection, streaks);
  }
  image.save(common::testing::snapshotDir() + "/meteor_streaks.png");

  const auto brightestNear = [&](const base::LocalVector& direction) {
    // The dot products with the view's three axes turn a sky direction into camera coordinates,
    // which the projection then takes to a pixel.
    const CameraPoint p{direction.dot(projection.right), direction.dot(projection.up),
                        direction.dot(projection.forward)};
    const common::PlanePoint at = projectCameraPoint(projection, p);
    int best = 0;
    // Searches 5 × 5 pixels, because the cast to int drops the fraction and the streak's brightest
    // pixel may lie beside the computed one.
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const QRgb c = image.pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        best = std::max(best, qRed(c) + qGreen(c) + qBlue(c));
      }
    }
    return best;
  };
  const int sky = 12 + 18 + 40;
  // Point 12 is the last but one of 14, close to the head of a finished streak.
  const int brightHead = brightestNear(streaks[0].path[12]);
  const int faintHead = brightestNear(streaks[4].path[12]);
  // The sum of the three channels can reach 765, and the bare sky gives 70.
  EXPECT_GT(brightHead, 600) << "a −4 meteor's head is near white";
  EXPECT_GT(faintHead, sky + 40) << "a magnitude 3 meteor still shows";
  EXPECT_LT(faintHead, brightHead);
  EXPECT_EQ(brightestNear(streaks[9].path[12]), sky) << "a faded streak leaves the sky as it was";
}

}  // namespace
}  // namespace orvane::viewfinder
