/*
 * Runs the alignment watcher through one sequence of pin and Sun movements and counts its ticks by
 * the plays that reach a counting audio player. The fixture installs a beep synthesizer and that
 * player before the watcher starts and takes both out afterwards, because they are process-wide.
 * Once the watcher runs, the microtask queue is drained after a change and before the count is
 * read; sunAt() does that for itself.
 */
#include "map/pins/alignment_watcher.h"

#include <gtest/gtest.h>

#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/beep_player.h"

namespace orvane::map {
namespace {

// Counts the beeps the watcher sounds.
class CountingAudioPlayer final : public platform::services::AudioPlayer {
 public:
  explicit CountingAudioPlayer(int& count) : count_(count) {}
  void stop() override {}
  void play(const QString&, double) override { ++count_; }

 private:
  int& count_;
};

class AlignmentWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAlignmentWatcherForTesting();
    platform::services::clearBeepClipCache();
    // The player below ignores the clip it is given, so fixed bytes stand in for a synthesized
    // tone.
    platform::services::setBeepSynthesizer([](int, std::optional<double>, int) { return QByteArray("RIFF....WAVE"); });
    platform::services::setAudioPlayer(std::make_shared<CountingAudioPlayer>(ticks));
  }
  void TearDown() override {
    // The player holds a reference to the fixture's counter, so it is taken out before the fixture
    // goes away.
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::clearBeepClipCache();
    map::resetHomeMapCameraStateForTesting();
  }

  // The Sun up at `azimuth`; the core up, the Sun too high for it.
  static void sunAt(double azimuth) {
    astro::sky::SkyBodyComputation sky;
    sky.numbers.sunAltitude = 12;
    sky.numbers.sunAzimuth = azimuth;
    sky.numbers.moonAltitude = -10;
    sky.numbers.coreAltitude = 30;
    // The core shares the Sun's azimuth, so a tick of its own would show up as an extra count.
    sky.numbers.coreAzimuth = azimuth;
    common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, true);
    platform::drainMicrotasks();
  }

  int ticks = 0;
};

TEST_F(AlignmentWatcherTest, TicksWhenTheSceneComesToPointAtTheSun) {
  map::HomeMapCameraState& pins = map::homeMapCameraState();
  const common::GeoPoint camera{46.0, 7.0};
  pins.cameraPinPoint.setValue(camera);
  pins.scenePinPoint.setValue(common::destinationPoint(camera, 4000, 120));
  // Measured from the computed pin instead of taken as 120, so that the Sun lies on the line
  // without a rounding difference.
  const double bearing = common::bearingBetween(camera, *pins.scenePinPoint.value());
  sunAt(bearing);
  startAlignmentWatcher();
  EXPECT_EQ(ticks, 0) << "already aligned at the start: no tick";

  pins.scenePinPoint.setValue(common::destinationPoint(camera, 4000, 125));
  platform::drainMicrotasks();
  EXPECT_EQ(ticks, 0);
  pins.scenePinPoint.setValue(common::destinationPoint(camera, 4000, 120));
  platform::drainMicrotasks();
  EXPECT_EQ(ticks, 1) << "the line came back onto the Sun";
  // The Sun moving off and back on ticks again; the core never does while the Sun is up.
  sunAt(bearing + 3);
  sunAt(bearing);
  EXPECT_EQ(ticks, 2);
  startAlignmentWatcher();
  EXPECT_EQ(ticks, 2) << "a second start is ignored";
}

}  // namespace
}  // namespace orvane::map
