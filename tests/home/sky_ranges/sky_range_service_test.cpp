/*
 * Drives the sky range service through a hand-run environment and checks which ranges it asks for,
 * computes, keeps and shows. World holds the inputs as plain fields, which a test edits before
 * calling changed() to make the service look again. A year's computation waits as a Job until the
 * test finishes it, after which the published result grows and, for a Moon span, the next year's
 * job appears. Other tests turn the service's results into sweep arc items and check their ids,
 * colours and labels.
 */
#include "home/sky_ranges/sky_range_service.h"
#include "home/sky_ranges/sweep_arc_items.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "map/state/home_map_layer_flags.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/value_notifier.h"
#include "support/uncaught_error_capture.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::home {
namespace {

// The outside world of the service, with year jobs the test finishes by hand.
struct World {
  SkyRangeSearchState search{};
  common::GeoPoint place{47.3769, 8.5417};
  bool sunSweep = false;
  bool moonSweep = false;
  bool viewfinderSweep = false;
  bool overlaySweep = false;
  struct Job {
    SkyRangeRequest request;
    platform::Completer<SkyRangeYear> done;
  };
  std::deque<Job> jobs;
  int jobsStarted = 0;
  platform::ValueNotifier<int> changes{0};

  // The callbacks capture this and read the fields on each call, so later edits are seen without
  // building a new environment. The World must therefore outlive a service that holds them.
  SkyRangeEnvironment environment() {
    SkyRangeEnvironment env;
    env.skySearch = [this] { return search; };
    env.planningPlace = [this] { return place; };
    env.currentYear = [] { return 2025; };
    env.homeMapSunSweep = [this] { return sunSweep; };
    env.homeMapMoonSweep = [this] { return moonSweep; };
    env.viewfinderSweep = [this] { return viewfinderSweep; };
    env.overlaySweep = [this] { return overlaySweep; };
    env.computeYear = [this](SkyRangeRequest request) -> QCoro::Task<SkyRangeYear> {
      // jobs shrinks as jobs are finished but this counter does not, so it tells a reused result
      // from a fresh computation.
      ++jobsStarted;
      jobs.push_back({request, {}});
      // The coroutine waits on its own copy of the completer, since the queued Job is popped
      // before it is completed. The copies share one outcome, so completing the popped one ends
      // this wait.
      const platform::Completer<SkyRangeYear> done = jobs.back().done;
      co_return co_await done;
    };
    env.choiceSources = {&changes};
    return env;
  }

  // Finishes the oldest job with a span of 60..120 + year offset.
  void finishJob() {
    ASSERT_FALSE(jobs.empty());
    Job job = jobs.front();
    jobs.pop_front();
    SkyRangeYear year{job.request.startYear, {}, {}};
    const SkyRangeDay day{job.request.startYear, 6, 21};
    // The lower end drops by one degree a year, from 60 for 2025 to 55 for 2030, so a merged
    // minimum shows how far the years have been taken in.
    addAzimuthSample(year.rising, 60.0 - (job.request.startYear - 2025), day);
    addAzimuthSample(year.rising, 120.0, day);
    year.rising.count = 2;
    job.done.complete(year);
    // Draining lets the waiting coroutines run on, so the new result and the next year's job, if
    // there is one, are in place when this returns.
    platform::drainMicrotasks();
  }
  // Adding one makes each call a real change of value.
  void changed() { changes.setValue(changes.value() + 1); }

  // Finishes the oldest job with the arcs asked for: rising 60..120, setting
  // 240..300.
  void finishJobWith(bool rising, bool setting) {
    ASSERT_FALSE(jobs.empty());
    Job job = jobs.front();
    jobs.pop_front();
    SkyRangeYear year{job.request.startYear, {}, {}};
    const SkyRangeDay day{job.request.startYear, 6, 21};
    if (rising) {
      addAzimuthSample(year.rising, 60.0, day);
      addAzimuthSample(year.rising, 120.0, day);
      year.rising.count = 2;
    }
    if (setting) {
      addAzimuthSample(year.setting, 240.0, day);
      addAzimuthSample(year.setting, 300.0, day);
      year.setting.count = 2;
    }
    job.done.complete(year);
    platform::drainMicrotasks();
  }
};

class SkyRangeServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<SkyRangeService> make() {
    // The listener holds its own reference to the counter, which stays valid as long as the
    // listener does. It is attached after construction, so anything announced by the constructor
    // is not counted.
    auto service = std::make_unique<SkyRangeService>(world.environment());
    notified = std::make_shared<int>(0);
    handle = service->addListener([count = notified] { ++*count; });
    return service;
  }
  // Jobs still running when a test ends finish after their service went.
  void TearDown() override {
    while (!world.jobs.empty()) world.finishJob();
  }

  World world;
  std::shared_ptr<int> notified;
  platform::ListenerHandle handle;
};

// The azimuth is the same for each framing: request keys carry place, altitude, years and body, so
// only the altitude tells two framings apart.
common::SkyFraming framingAt(double altitude) {
  common::SkyFraming framing;
  framing.centreAzimuth = 100;
  framing.centreAltitude = altitude;
  return framing;
}

TEST_F(SkyRangeServiceTest, FramingAltitudesAreRoundedAndClamped) {
  struct Case {
    double altitude;
    double expected;
  };
  // Altitudes go to the nearest quarter degree and are held within -18 to 89. 12.37 * 4 = 49.48
  // rounds to 49 and gives 12.25, while 12.38 * 4 = 49.52 rounds to 50 and gives 12.5.
  for (const Case c : {Case{12.37, 12.25}, Case{-25, -18}, Case{95, 89}, Case{0.1, 0}, Case{12.38, 12.5}}) {
    EXPECT_DOUBLE_EQ(skyRangeFramingAltitude(c.altitude), c.expected) << c.altitude;
  }
}

TEST_F(SkyRangeServiceTest, DefaultRequestsFollowTheSweepSwitches) {
  world.viewfinderSweep = true;
  auto service = make();
  ASSERT_EQ(service->requests().size(), 2u);
  // The key holds latitude, longitude and altitude to two decimals, then the first year, the last
  // year and the body. Default requests span the current year alone, so both years are 2025.
  EXPECT_EQ(skyRangeKey(service->requests()[0]), "47.38|8.54|0.00|2025|2025|sun");
  EXPECT_EQ(skyRangeKey(service->requests()[1]), "47.38|8.54|0.00|2025|2025|moon");
  EXPECT_EQ(world.jobsStarted, 2);
  world.finishJob();
  world.finishJob();
  EXPECT_EQ(service->skyRangeResults().size(), 2u);
  EXPECT_TRUE(service->skyRangesForHomeMap().empty());
  EXPECT_EQ(service->skyRangesForViewfinder().size(), 2u);
  EXPECT_TRUE(service->skyRangesForOverlay().empty());

  // The Sun's home-map switch changes what the map shows, not the requests.
  const int before = *notified;
  world.sunSweep = true;
  world.changed();
  EXPECT_EQ(*notified, before);
  EXPECT_EQ(world.jobsStarted, 2);
  ASSERT_EQ(service->skyRangesForHomeMap().size(), 1u);
  EXPECT_EQ(service->skyRangesForHomeMap()[0].request.body, SkyRangeBody::sun);

  world.viewfinderSweep = false;
  world.changed();
  // The Sun's home-map switch still asks for its range after the viewfinder stops, while no switch
  // asks for the Moon any longer.
  ASSERT_EQ(service->requests().size(), 1u);
  EXPECT_EQ(world.jobsStarted, 2) << "the Sun's result is kept";
}

TEST_F(SkyRangeServiceTest, AMoonSearchIsComputedYearByYear) {
  world.search = {SkySearchTarget::moon, framingAt(12.37), std::nullopt, std::nullopt, 2025, 2030};
  auto service = make();
  ASSERT_EQ(service->requests().size(), 1u);
  const std::string key = skyRangeKey(service->requests()[0]);
  EXPECT_EQ(key, "47.38|8.54|12.25|2025|2030|moon");
  EXPECT_FALSE(service->requests()[0].isDefault);
  EXPECT_TRUE(service->skyRangeResults().empty()) << "nothing before the first year";
  // One job waits at a time: the next year starts only when the previous one has been delivered.
  // The partial result can be read in between, with throughYear telling how far it reaches.
  for (int year = 2025; year <= 2030; ++year) {
    ASSERT_EQ(world.jobs.size(), 1u);
    EXPECT_EQ(world.jobs.front().request.startYear, year);
    world.finishJob();
    ASSERT_EQ(service->skyRangeResults().size(), 1u);
    EXPECT_EQ(service->skyRangeResults()[0].throughYear, year);
  }
  EXPECT_EQ(world.jobsStarted, 6);
  const SkyRangeResult done = service->skyRangeResults()[0];
  // 55 is the lower end of 2030, 60 - 5, and the count adds two from each of the six years.
  EXPECT_DOUBLE_EQ(done.rising.minAzimuth, 55);
  EXPECT_EQ(done.rising.count, 12);
  EXPECT_TRUE(service->isCached(key));
  EXPECT_FALSE(service->isInFlight(key));
  EXPECT_EQ(service->skyRangesForHomeMap().size(), 1u) << "search ranges show whatever the switches";
}

TEST_F(SkyRangeServiceTest, TheSunCountsOneYearForItsWholeSpan) {
  world.search = {SkySearchTarget::sun, framingAt(-3), 2025, 2027, std::nullopt, std::nullopt};
  auto service = make();
  ASSERT_EQ(world.jobs.size(), 1u);
  world.finishJob();
  // The Sun's yearly path hardly changes, so the 2025 job answers for the whole span and
  // throughYear goes straight to 2027.
  EXPECT_EQ(world.jobsStarted, 1);
  ASSERT_EQ(service->skyRangeResults().size(), 1u);
  EXPECT_EQ(service->skyRangeResults()[0].throughYear, 2027);
}

TEST_F(SkyRangeServiceTest, ASupersededComputationStopsAndIsNotKept) {
  world.search = {SkySearchTarget::moon, framingAt(10), std::nullopt, std::nullopt, 2025, 2027};
  auto service = make();
  const std::string moonKey = skyRangeKey(service->requests()[0]);
  // This publishes 2025 and leaves the job for 2026 waiting. After the framing changes, the queue
  // holds that old job in front and the new request's first year behind it.
  world.finishJob();
  world.search = {SkySearchTarget::moon, framingAt(20), std::nullopt, std::nullopt, 2025, 2027};
  world.changed();
  EXPECT_EQ(service->skyRangeResults().size(), 0u) << "the old result left with its request";
  ASSERT_EQ(world.jobs.size(), 2u);
  world.finishJob();  // the old request's second year: dropped
  EXPECT_FALSE(service->isInFlight(moonKey));
  EXPECT_FALSE(service->isCached(moonKey));
  EXPECT_EQ(world.jobs.size(), 1u) << "no third year for the old request";

  // Going back starts it again from its first year.
  world.search = {SkySearchTarget::moon, framingAt(10), std::nullopt, std::nullopt, 2025, 2027};
  world.changed();
  EXPECT_TRUE(service->isInFlight(moonKey));
}

TEST_F(SkyRangeServiceTest, AFailingYearEndsOnlyItsRequestAndKeepsWhatWasPublished) {
  // The failure is reported as an uncaught error, so the capture has to be in place before the job
  // fails.
  orvane::testing::UncaughtErrorCapture errors;
  world.search = {SkySearchTarget::moon, framingAt(5), std::nullopt, std::nullopt, 2025, 2027};
  auto service = make();
  const std::string key = skyRangeKey(service->requests()[0]);
  world.finishJob();
  ASSERT_EQ(world.jobs.size(), 1u);
  // The second year, 2026, fails. The result through 2025 stays published, but the span is
  // incomplete and so does not enter the cache.
  world.jobs.front().done.completeError(std::make_exception_ptr(std::runtime_error("engine failed")));
  world.jobs.pop_front();
  platform::drainMicrotasks();
  EXPECT_FALSE(service->isInFlight(key));
  EXPECT_FALSE(service->isCached(key));
  ASSERT_EQ(service->skyRangeResults().size(), 1u);
  EXPECT_EQ(service->skyRangeResults()[0].throughYear, 2025);
  ASSERT_EQ(errors.messages().size(), 1u);
  EXPECT_NE(errors.messages()[0].find("engine failed"), std::string::npos);
}

TEST_F(SkyRangeServiceTest, CompletedResultsAreReusedAndTheOldestOfNineIsEvicted) {
  world.search = {SkySearchTarget::sun, framingAt(0), std::nullopt, std::nullopt, 2025, 2025};
  auto service = make();
  world.finishJob();
  std::vector<std::string> keys{skyRangeKey(service->requests()[0])};
  // Altitudes 0 to 8 give nine finished results, one more than the cache keeps, so the first key
  // drops out. Whole degrees are not changed by the quarter-degree rounding, so no two keys
  // coincide.
  for (int i = 1; i <= 8; ++i) {
    world.search.framing = framingAt(i);
    world.changed();
    keys.push_back(skyRangeKey(service->requests()[0]));
    world.finishJob();
  }
  EXPECT_FALSE(service->isCached(keys[0]));
  for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_TRUE(service->isCached(keys[i])) << i;
  const int started = world.jobsStarted;
  world.search.framing = framingAt(3);
  world.changed();
  EXPECT_EQ(world.jobsStarted, started) << "a cached result is reused";
  EXPECT_EQ(service->skyRangeResults().size(), 1u);
}

TEST_F(SkyRangeServiceTest, PolarPlacesAndPinnedFramings) {
  world.place = {86, 10};
  world.sunSweep = world.moonSweep = true;
  world.search = {SkySearchTarget::moon, framingAt(10), std::nullopt, std::nullopt, 2025, 2026};
  auto service = make();
  // Both switches and the search ask for ranges, yet at latitude 86 no request is made for either.
  EXPECT_FALSE(service->hasSkyRangeRequests());
  EXPECT_TRUE(service->skyRangesForHomeMap().empty());

  world.place = {47.0, 8.0};
  // An empty search has no target, so the two switches that are still on bring their default
  // requests.
  world.search = {};
  world.changed();
  ASSERT_EQ(service->requests().size(), 2u);
  EXPECT_TRUE(service->requests()[0].isDefault);
  // The viewfinder's framing takes over while the search has no target; the
  // body is the one the last sky search looked for.
  service->pinSkyRangeFraming(framingAt(30));
  // The pinned framing replaces both defaults with one request. The Moon comes from the search
  // made at latitude 86, although that search led to no request itself.
  ASSERT_EQ(service->requests().size(), 1u);
  EXPECT_EQ(skyRangeKey(service->requests()[0]), "47.00|8.00|30.00|2025|2025|moon");
  // A change in the inputs does not drop the pin. It holds until releaseSkyRangeFraming, after
  // which the two default requests return.
  world.changed();
  EXPECT_EQ(service->requests()[0].altitude, 30);
  service->releaseSkyRangeFraming();
  EXPECT_EQ(service->requests().size(), 2u);
}

TEST(SweepArcColourTest, EachBodyAndDirectionHasItsColour) {
  struct Case {
    SkyRangeBody body;
    SkyRangeBranch branch;
    std::uint32_t colour;
  };
  for (const Case c : {Case{SkyRangeBody::sun, SkyRangeBranch::rising, 0xFFFFB71D},
                       Case{SkyRangeBody::sun, SkyRangeBranch::setting, 0xFFE67903},
                       Case{SkyRangeBody::moon, SkyRangeBranch::rising, 0xFF7EBCFC},
                       Case{SkyRangeBody::moon, SkyRangeBranch::setting, 0xFF0071FC}}) {
    EXPECT_EQ(sweepArcColour(c.body, c.branch), c.colour) << static_cast<int>(c.body) << static_cast<int>(c.branch);
  }
}

std::vector<std::string> idsOf(const std::vector<map::SweepArcItem>& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.id);
  return ids;
}

TEST_F(SkyRangeServiceTest, SweepArcItemsFollowTheSweepSwitchesBothWays) {
  const common::FormatContext english{"en_US"};
  auto service = make();
  ASSERT_FALSE(service->hasSkyRangeRequests());
  EXPECT_TRUE(sweepArcItems(english, *service).empty()) << "no targets, nothing to draw";

  // The viewfinder asks for the horizon sweeps; the map's switches stay off.
  world.viewfinderSweep = true;
  world.changed();
  ASSERT_EQ(service->requests().size(), 2u);
  // Jobs finish in the order of the requests, so the first call feeds the Sun and the second the
  // Moon. The Moon's rising count stays 0, which keeps that arc out of the items below.
  world.finishJobWith(true, true);   // the Sun
  world.finishJobWith(false, true);  // the Moon: only a setting arc
  EXPECT_TRUE(sweepArcItems(english, *service).empty()) << "their layers are off";

  // No changed() is needed here: the switch is read when the items are built, and the ranges are
  // already computed.
  world.sunSweep = true;
  std::vector<map::SweepArcItem> items = sweepArcItems(english, *service);
  EXPECT_EQ(idsOf(items), (std::vector<std::string>{"sun-rising", "sun-setting"}));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].startAzimuth, 60);
  EXPECT_EQ(items[0].endAzimuth, 120);
  EXPECT_EQ(items[0].colour, 0xFFFFB71Du);
  EXPECT_EQ(items[1].startAzimuth, 240);
  EXPECT_EQ(items[1].colour, 0xFFE67903u);
  EXPECT_EQ(items[0].altitudeLabel, std::nullopt) << "a horizon sweep has no label";

  world.moonSweep = true;
  items = sweepArcItems(english, *service);
  EXPECT_EQ(idsOf(items), (std::vector<std::string>{"sun-rising", "sun-setting", "moon-setting"}));
  EXPECT_EQ(items.back().colour, 0xFF0071FCu);

  world.sunSweep = false;
  EXPECT_EQ(idsOf(sweepArcItems(english, *service)), (std::vector<std::string>{"moon-setting"}));
}

TEST_F(SkyRangeServiceTest, ARaisedSweepOfItsOwnIsDrawnWithItsAltitudeWhateverTheSwitches) {
  auto service = make();
  // The false marks this as no default request, so its arc is shown although both layer switches
  // are off.
  service->setSkyRangeRequests({{47.0, 8.0, false, -0.5, 2025, 2025, SkyRangeBody::moon}});
  ASSERT_EQ(world.jobs.size(), 1u);
  world.finishJobWith(true, false);
  ASSERT_FALSE(world.sunSweep || world.moonSweep);
  const std::vector<map::SweepArcItem> items = sweepArcItems({"en_US"}, *service);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].id, "moon-rising");
  EXPECT_EQ(items[0].colour, 0xFF7EBCFCu);
  // The label begins with the minus sign U+2212, not a hyphen. The escape takes exactly four hex
  // digits, so the text after it is 0.5°.
  EXPECT_EQ(items[0].altitudeLabel, "\u22120.5°");
}

// The app's service follows the viewfinder's sweep switch: on, it asks for
// the year's Sun and Moon horizon ranges and hands them to the viewfinder
// (not to the home map, whose switches stay off); off, it asks for nothing.
TEST_F(SkyRangeServiceTest, TheViewfinderSweepSwitchAsksForTheRangesTheViewfinderShows) {
  // Only the computation and the year are replaced. The switches and their change signals are the
  // app's own, while the jobs still wait in World for finishJob.
  SkyRangeEnvironment env = SkyRangeEnvironment::standard();
  env.computeYear = world.environment().computeYear;
  env.currentYear = [] { return 2025; };
  // These flags are shared by the whole process, so the test first makes sure that both are off.
  ASSERT_FALSE(map::homeMapLayerFlags().sunSweep.value() || map::homeMapLayerFlags().moonSweep.value());
  viewfinder::setSweepEnabled(false);
  SkyRangeService service(std::move(env));
  EXPECT_FALSE(service.hasSkyRangeRequests());

  // The service hears of this through the standard environment's own change sources, so no
  // changed() call follows.
  viewfinder::setSweepEnabled(true);
  ASSERT_EQ(service.requests().size(), 2u);
  EXPECT_EQ(service.requests()[0].body, SkyRangeBody::sun);
  EXPECT_EQ(service.requests()[1].body, SkyRangeBody::moon);
  for (const SkyRangeRequest& request : service.requests()) {
    EXPECT_TRUE(request.isDefault);
    EXPECT_EQ(request.altitude, 0);
    EXPECT_EQ(request.startYear, 2025);
  }
  world.finishJob();
  world.finishJob();
  EXPECT_EQ(service.skyRangesForViewfinder().size(), 2u);
  EXPECT_TRUE(service.skyRangesForHomeMap().empty());

  viewfinder::setSweepEnabled(false);
  EXPECT_FALSE(service.hasSkyRangeRequests());
  EXPECT_TRUE(service.skyRangesForViewfinder().empty());
}

}  // namespace
}  // namespace orvane::home
