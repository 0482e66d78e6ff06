// The viewfinder's Sun and Moon sweeps come from the app's sky range service.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/context/planning_context.h"
#include "home/sky_ranges/sky_range_service.h"
#include "home/sky_ranges/sweep_arcs_registration.h"
#include "map/painters/ports.h"
#include "support/async_test_helpers.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::home {
namespace {

// At the equator the Sun rises over the year between 90° ∓ the obliquity
// (23.44°) and sets between 270° ∓ 23.44°; refraction moves these by less
// than 0.1° there. The Moon, whose orbit is tilted 5.1° further, rises over
// a wider span.
TEST(ViewfinderSweepTracks, TheViewfinderDrawsTheYearsRangesOfTheService) {
  // Both ports are shared by the whole process. Their contents are taken out here and put back at
  // the end, and registerSweepArcs fills the empty ports in between.
  const std::optional<viewfinder::SweepTracksPort> savedTracks = viewfinder::sweepTracksPort.exchange(std::nullopt);
  const std::optional<map::HomeMapSweepArcsPort> savedArcs = map::homeMapSweepArcsPort.exchange(std::nullopt);
  common::setPlanningLocation({0.0, 10.0});
  viewfinder::setSweepEnabled(true);
  registerSweepArcs();
  const viewfinder::SweepTracksPort& port = viewfinder::sweepTracksPort.get();
  ASSERT_TRUE(port.sweepTracks && port.sweepChanges);
  // The viewfinder has to listen to the same service instance that its tracks are read from, or it
  // would miss new results.
  ASSERT_EQ(port.sweepChanges(), &SkyRangeService::instance());
  const SkyRangeService& service = SkyRangeService::instance();
  // Ready means two requests, neither in flight, and two ranges to show. The number of ranges
  // alone would not do, since a result can be published while its request is still running.
  const auto done = [&] {
    if (service.requests().size() != 2) return false;
    for (const SkyRangeRequest& request : service.requests()) {
      if (service.isInFlight(skyRangeKey(request))) return false;
    }
    return service.skyRangesForViewfinder().size() == 2;
  };
  // The years are really computed here, hence the wait of up to four minutes.
  ASSERT_TRUE(orvane::testing::runLoopUntil(done, std::chrono::minutes(4)));

  const std::vector<viewfinder::SweepTrack> tracks = port.sweepTracks();
  ASSERT_EQ(tracks.size(), 2u);
  ASSERT_EQ(tracks[0].body, viewfinder::SweepBody::sun);
  ASSERT_EQ(tracks[0].crossings.size(), 2u);
  const viewfinder::SweepCrossing& sunrise = tracks[0].crossings[0];
  const viewfinder::SweepCrossing& sunset = tracks[0].crossings[1];
  EXPECT_EQ(sunrise.direction, viewfinder::SweepDirection::rising);
  // The ends are expected at 66.56 and 113.44 degrees, each within 0.3.
  EXPECT_NEAR(sunrise.startAzimuth, 90 - 23.44, 0.3);
  EXPECT_NEAR(sunrise.endAzimuth, 90 + 23.44, 0.3);
  EXPECT_GT(sunrise.count, 360);
  EXPECT_EQ(sunset.direction, viewfinder::SweepDirection::setting);
  EXPECT_NEAR(sunset.startAzimuth, 270 - 23.44, 0.3);
  EXPECT_NEAR(sunset.endAzimuth, 270 + 23.44, 0.3);
  ASSERT_EQ(tracks[1].body, viewfinder::SweepBody::moon);
  ASSERT_EQ(tracks[1].crossings.size(), 2u);
  const viewfinder::SweepCrossing& moonrise = tracks[1].crossings[0];
  EXPECT_EQ(moonrise.body, viewfinder::SweepBody::moon);
  EXPECT_LT(moonrise.startAzimuth, sunrise.startAzimuth);
  EXPECT_GT(moonrise.endAzimuth, sunrise.endAzimuth);
  // The Moon's span also has an upper bound: 2 * (23.44 + 5.15) + 2 = 59.18 degrees, the full
  // swing of its declination plus two degrees of slack.
  EXPECT_LT(moonrise.endAzimuth - moonrise.startAzimuth, 2 * (23.44 + 5.15) + 2);

  // The tracks must be gone at once, without running the loop again. The setting is shared state
  // too, so it is not left on for later tests.
  viewfinder::setSweepEnabled(false);
  EXPECT_TRUE(port.sweepTracks().empty());
  viewfinder::sweepTracksPort.exchange(savedTracks);
  map::homeMapSweepArcsPort.exchange(savedArcs);
}

}  // namespace
}  // namespace orvane::home
