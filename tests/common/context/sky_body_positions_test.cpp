#include "common/context/sky_body_positions.h"

#include <gtest/gtest.h>

#include <QObject>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/context/planning_test_support.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "support/uncaught_error_capture.h"

namespace orvane::common {
namespace {

using base::DateTime;
using testing::FakeSkyComputer;

class SkyBodyPositionsTest : public ::testing::Test {
 protected:
  orvane::testing::ScopedTimeZone zone{"UTC"};
  FakeSkyComputer sky;
  SkyBodyPositions positions{DateTime::local(2024, 6, 1, 22), 48.0, 11.0, sky.computer()};
};

TEST_F(SkyBodyPositionsTest, BeforeTheFirstComputationTheCoreCountsAsDown) {
  EXPECT_FALSE(positions.valid());
  EXPECT_EQ(positions.numbers().coreAltitude, -2);
  EXPECT_EQ(positions.numbers().sunAltitude, 0);
  EXPECT_TRUE(std::isnan(positions.moonIllumination()));
  EXPECT_TRUE(positions.bandCoarse().empty());
  EXPECT_FALSE(positions.isRefreshing());
}

TEST_F(SkyBodyPositionsTest, RequestsDuringAComputationCostOneMoreComputationAndOneNotification) {
  int notified = 0;
  auto listener = positions.addListener([&] { ++notified; });
  QCoro::Task<> loop = requestSkyBodyRefresh(positions);
  ASSERT_EQ(sky.calls().size(), 1u);
  for (int i = 0; i < 10; ++i) static_cast<void>(requestSkyBodyRefresh(positions));
  EXPECT_EQ(sky.calls().size(), 1u) << "one computation in flight";

  sky.answer(0);
  EXPECT_EQ(sky.calls().size(), 2u) << "the loop computes again for the newest state";
  EXPECT_FALSE(positions.valid()) << "the superseded result is not applied";

  sky.answer(1);
  orvane::testing::runTask(std::move(loop));
  EXPECT_EQ(sky.calls().size(), 2u);
  EXPECT_TRUE(positions.valid());
  EXPECT_EQ(positions.numbers().sunAltitude, 1) << "the result of the second computation";
  EXPECT_EQ(positions.bandCoarse().size(), 144u);
  EXPECT_DOUBLE_EQ(positions.moonIllumination(), 75.0);
  EXPECT_FALSE(positions.isRefreshing());
  platform::drainMicrotasks();
  EXPECT_EQ(notified, 1);
}

TEST_F(SkyBodyPositionsTest, AResultForAnOlderTimeIsDroppedAndTheNewOneApplied) {
  static_cast<void>(requestSkyBodyRefresh(positions));
  const DateTime later = DateTime::local(2024, 6, 1, 23);
  positions.setTime(later);
  static_cast<void>(requestSkyBodyRefresh(positions));
  sky.answer(0);
  ASSERT_EQ(sky.calls().size(), 2u);
  EXPECT_EQ(sky.calls()[1].request.wallClock, base::WallClock::of(later));
  EXPECT_FALSE(positions.valid());
  sky.answer(1);
  EXPECT_TRUE(positions.valid());
  EXPECT_EQ(positions.numbers().sunAltitude, 1);
}

TEST_F(SkyBodyPositionsTest, EnsureRequestsOnlyWhileNotValid) {
  ensureSkyBodyPositions(positions);
  ASSERT_EQ(sky.calls().size(), 1u);
  ensureSkyBodyPositions(positions);
  EXPECT_EQ(positions.refreshRequests(), 2) << "while computing, ensure counts one more request";
  sky.answer(0);
  ASSERT_EQ(sky.calls().size(), 2u);
  sky.answer(1);
  ASSERT_TRUE(positions.valid());
  ensureSkyBodyPositions(positions);
  EXPECT_EQ(positions.refreshRequests(), 2);
  EXPECT_EQ(sky.calls().size(), 2u);
}

TEST_F(SkyBodyPositionsTest, TheComputationSeesTheDisplayZoneWallClockAndOffset) {
  testing::ScopedDisplayZone display("Asia/Kathmandu");
  positions.setTime(DateTime::utc(2024, 1, 1, 0, 0, 0, 500, 250));
  positions.setLocation(27.7, 85.3);
  static_cast<void>(requestSkyBodyRefresh(positions));
  ASSERT_EQ(sky.calls().size(), 1u);
  const astro::sky::SkyBodyRequest& request = sky.calls()[0].request;
  // Kathmandu's wall clock to the millisecond: the microseconds are dropped.
  EXPECT_EQ(request.wallClock, (base::WallClock{2024, 1, 1, 5, 45, 0, 500}));
  EXPECT_DOUBLE_EQ(request.utcOffsetHours, 5.75);
  EXPECT_DOUBLE_EQ(request.latitude, 27.7);
  EXPECT_DOUBLE_EQ(request.longitude, 85.3);
  sky.answer(0);
}

TEST_F(SkyBodyPositionsTest, AFailingComputationEndsTheLoopAndTheNextRequestStartsAnother) {
  orvane::testing::UncaughtErrorCapture errors;
  QCoro::Task<> loop = requestSkyBodyRefresh(positions);
  sky.fail(0, std::make_exception_ptr(std::runtime_error("sky failed")));
  const auto failure = orvane::testing::failureOf<std::runtime_error>(std::move(loop));
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "sky failed");
  EXPECT_EQ(errors.messages(), std::vector<std::string>{"sky failed"}) << "reported once, by the loop";
  EXPECT_FALSE(positions.isRefreshing());
  EXPECT_FALSE(positions.valid());

  static_cast<void>(requestSkyBodyRefresh(positions));
  EXPECT_EQ(sky.calls().size(), 2u);
  sky.answer(1);
  EXPECT_TRUE(positions.valid());
}

TEST(SkyBodyPositions, WithoutAComputationThePositionsCannotBeMade) {
  EXPECT_THROW(SkyBodyPositions(DateTime::local(2024, 6, 1), 0, 0, SkyBodyComputer{}), std::invalid_argument);
}

TEST(SkyBodyPositions, TheStandardComputationRunsTheSkyComputationInTheBackground) {
  astro::sky::SkyBodyRequest request;
  request.wallClock = base::WallClock{2024, 3, 20, 12};
  const astro::sky::SkyBodyComputation direct = astro::sky::computeSkyBodyPositions(request);
  const astro::sky::SkyBodyComputation background =
      orvane::testing::runTask(computeSkyBodyPositionsInBackground(request));
  EXPECT_EQ(direct.numbers, background.numbers);
  EXPECT_EQ(direct.bandFine, background.bandFine);
  EXPECT_GT(background.numbers.sunAltitude, 85) << "the Sun near the zenith at the equinox noon on the equator";
}

TEST(SkyBodyPositions, AResultArrivingAfterThePositionsWentAwayIsDropped) {
  FakeSkyComputer sky;
  auto positions = std::make_unique<SkyBodyPositions>(DateTime::local(2024, 6, 1), 0, 0, sky.computer());
  static_cast<void>(requestSkyBodyRefresh(*positions));
  ASSERT_EQ(sky.calls().size(), 1u);
  positions.reset();
  sky.answer(0);  // AddressSanitizer reports any touch of the freed positions
  EXPECT_EQ(sky.calls().size(), 1u);
}

TEST(SkyBodyPositions, IlluminationAndPhaseOfThePhaseAngle) {
  struct Case {
    double angle;
    double percent;
    MoonPhase phase;
  };
  const Case cases[] = {
      {0, 100.0, MoonPhase::Full},           {180, 0.0, MoonPhase::New},
      {90, 50.0, MoonPhase::FirstQuarter},   {270, 50.0, MoonPhase::LastQuarter},
      {60, 75.0, MoonPhase::WaxingGibbous},  {300, 75.0, MoonPhase::WaningGibbous},
      {120, 25.0, MoonPhase::WaxingCrescent}, {240, 25.0, MoonPhase::WaningCrescent},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(illuminatedPercent(c.angle), c.percent) << c.angle;
    EXPECT_EQ(moonPhaseOf(c.angle), c.phase) << c.angle;
  }
  EXPECT_TRUE(std::isnan(illuminatedPercent(std::nan(""))));
}

TEST(SkyBodyPositions, ThePhaseLabelIsTheCardsMessageOfThePhase) {
  QObject host;
  LocalizationScope::provide(&host, std::make_shared<testing::KeyMessages>(),
                             std::make_shared<testing::KeyMessages>());
  SkyBodyPositions positions(DateTime::local(2024, 6, 1), 0, 0);
  astro::sky::SkyBodyComputation waning;
  waning.numbers.moonPhaseAngle = 200;
  applySkyBodyPositions(positions, waning, false);
  EXPECT_EQ(moonPhaseLabel(&host, positions), "text_waning_crescent");
}

}  // namespace
}  // namespace orvane::common
