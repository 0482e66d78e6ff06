// The USB radio dongle read over its host channel: the desktop has no
// dongle service, a host that answers, and the last snapshot standing in for
// a failed read.
#include "aerospace/aircraft/dongle_snapshot_fetch.h"

#include <gtest/gtest.h>

#include "platform/core/channel_registry.h"
#include "platform/core/completer.h"
#include "platform/core/platform_error.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::runTask;

// Puts a scripted host behind the USB radio channel and runs fetchDongleSnapshot against it to the
// end, checking the aircraft, the failure and the arguments sent. A test calls host() first, since
// the handler set at that moment answers the next fetch. The channel registry and the snapshot
// memory are shared by the whole process, so the fixture empties the memory before and after each
// test and takes its handler away again.
class DongleSnapshotFetchTest : public ::testing::Test {
 protected:
  void SetUp() override { dongleSnapshotMemory() = DongleSnapshotMemory(); }
  void TearDown() override {
    platform::ChannelRegistry::instance().setMethodHandler(kRtlSdrChannel, {});
    dongleSnapshotMemory() = DongleSnapshotMemory();
  }

  // A host that answers every call with `reply`, or fails with `error`, and
  // keeps the arguments.
  void host(json reply, std::exception_ptr error = nullptr) {
    // The handler holds a pointer to this fixture, so TearDown must remove it before the fixture
    // goes. Reply and error are copied in, which lets one host() serve several fetches.
    platform::ChannelRegistry::instance().setMethodHandler(
        kRtlSdrChannel, [this, reply, error](const std::string& method, const json& args) -> QCoro::Task<json> {
          // Recorded before the throw, so a failing call is kept as well.
          calls.push_back({method, args});
          if (error) std::rethrow_exception(error);
          co_return reply;
        });
  }

  std::vector<std::pair<std::string, json>> calls;
};

// Two of the three come back: the second, with zero altitude and zero speed, is dropped, while the
// third stays although it has no speed and only a geometric altitude.
const json kTwoAircraft = json::array({
    {{"lat", 47.4}, {"lng", 8.5}, {"gsKt", 240}, {"altBaroFt", 8000}, {"hex", "4b1805"}},
    {{"lat", 47.5}, {"lng", 8.6}, {"altBaroFt", 0}, {"gsKt", 0}, {"hex", "parked"}},
    {{"lat", 47.6}, {"lng", 8.7}, {"altGeomFt", 500}, {"hex", "4b1806"}},
});

TEST_F(DongleSnapshotFetchTest, TheDesktopHasNoDongleService) {
  const DongleFetchResult result = runTask(fetchDongleSnapshot(47.4, 8.5, 25));
  EXPECT_EQ(result.failure, FetchOutcome::notFound);
  EXPECT_TRUE(result.aircraft.empty());
}

TEST_F(DongleSnapshotFetchTest, TheSnapshotIsReadItemByItem) {
  host(kTwoAircraft);
  const DongleFetchResult result = runTask(fetchDongleSnapshot(47.4, 8.5, 25));
  ASSERT_FALSE(result.failure);
  ASSERT_EQ(result.aircraft.size(), 2u);
  EXPECT_EQ(result.aircraft[0].icao, "4b1805");
  EXPECT_EQ(result.aircraft[1].icao, "4b1806");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, "snapshot");
  // The JSON library compares integers and floating-point numbers by value, so 25 matches 25.0.
  EXPECT_EQ(calls[0].second, (json{{"lat", 47.4}, {"lng", 8.5}, {"radiusNm", 25}}));
}

TEST_F(DongleSnapshotFetchTest, AFailedReadAnswersWithTheLastSnapshot) {
  host(kTwoAircraft);
  runTask(fetchDongleSnapshot(47.4, 8.5, 25));
  // Replaces the first handler. The two aircraft remembered from the first fetch are what hide
  // this error from the caller.
  host(nullptr, std::make_exception_ptr(platform::PlatformError("no_device", "unplugged")));
  const DongleFetchResult result = runTask(fetchDongleSnapshot(47.4, 8.5, 25));
  EXPECT_FALSE(result.failure);
  EXPECT_EQ(result.aircraft.size(), 2u);

  host(json::array());
  EXPECT_TRUE(runTask(fetchDongleSnapshot(47.4, 8.5, 25)).aircraft.empty()) << "an empty sky is no failure";
  // Still true because the first fetch's snapshot remains; the empty answer did not clear it.
  EXPECT_TRUE(dongleSnapshotMemory().lastDongleSnapshot(base::DateTime::now())) << "and is not stored";
}

TEST_F(DongleSnapshotFetchTest, FailuresWithoutASnapshot) {
  // The last three share the code "error" and differ only in their message, so the outcome there
  // has to come from the text.
  const std::pair<std::exception_ptr, FetchOutcome> cases[] = {
      {std::make_exception_ptr(platform::PlatformError("permission_denied", "USB permission refused")),
       FetchOutcome::notFound},
      {std::make_exception_ptr(platform::PlatformError("error", "no_device attached")), FetchOutcome::notFound},
      {std::make_exception_ptr(platform::PlatformError("error", "read timeout")), FetchOutcome::timeout},
      {std::make_exception_ptr(platform::PlatformError("error", "driver crashed")), FetchOutcome::server},
  };
  // No fetch in this test succeeds, so the memory stays empty and each failure comes through.
  for (const auto& [error, outcome] : cases) {
    host(nullptr, error);
    EXPECT_EQ(runTask(fetchDongleSnapshot(47.4, 8.5, 25)).failure, outcome) << static_cast<int>(outcome);
  }
  host(json{{"aircraft", json::array()}});
  EXPECT_EQ(runTask(fetchDongleSnapshot(47.4, 8.5, 25)).failure, FetchOutcome::server) << "not a list";
}

TEST_F(DongleSnapshotFetchTest, AHostThatDoesNotAnswerTimesOut) {
  // The handler refers to both locals, so the test may not end before the handler has finished.
  platform::Completer<json> late;
  bool answered = false;
  platform::ChannelRegistry::instance().setMethodHandler(
      kRtlSdrChannel, [&](const std::string&, const json&) -> QCoro::Task<json> {
        json reply = co_await late;
        answered = true;
        co_return reply;
      });
  EXPECT_EQ(runTask(fetchDongleSnapshot(47.4, 8.5, 25, 50ms)).failure, FetchOutcome::timeout);
  late.complete(json::array());  // the late answer is dropped
  ASSERT_TRUE(testing::runLoopUntil([&] { return answered; }));
  // Lets whatever follows the handler's return run while the locals still exist.
  testing::runLoopFor(10ms);
}

}  // namespace
}  // namespace orvane::aerospace
