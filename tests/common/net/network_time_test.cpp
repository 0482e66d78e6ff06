#include "common/net/network_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/net/sntp_client.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/sntp_responder.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using base::DateTime;
using base::Duration;

using testing::SntpResponder;

QByteArray serverAnswer(std::int64_t offsetMs, int mode = 4, int stratum = 2) {
  return SntpResponder::serverReply(Duration::milliseconds(offsetMs), mode, stratum);
}

void useServers(const std::vector<std::string>& servers) {
  platform::Preferences::instance().setStringList(kTimeSyncServersKey, servers);
}

TEST(SntpClient, MeasuresTheServersOffset) {
  for (const std::int64_t offset : {5000, -12345, 0}) {
    SCOPED_TRACE(offset);
    SntpResponder server(Duration::milliseconds(offset));
    const auto answer = testing::runTask(queryNtpServer(server.serverName()));
    ASSERT_TRUE(answer.has_value());
    // On the loopback the exchange is symmetric to well within this.
    EXPECT_NEAR(static_cast<double>(answer->offset.inMilliseconds()), static_cast<double>(offset), 50);
    EXPECT_GE(answer->roundTrip, Duration());
    EXPECT_LT(answer->roundTrip, Duration::milliseconds(200));
    EXPECT_EQ(answer->server, server.serverName());
    EXPECT_EQ(server.requests(), 1);
  }
}

TEST(SntpClient, SendsAVersionThreeClientRequest) {
  QByteArray seen;
  SntpResponder server([&seen](const QByteArray& request) {
    seen = request;
    return serverAnswer(0);
  });
  ASSERT_TRUE(testing::runTask(queryNtpServer(server.serverName())).has_value());
  QByteArray expected(48, '\0');
  expected[0] = 0x1B;
  EXPECT_EQ(seen, expected);
}

TEST(SntpClient, RejectsRepliesThatAreNoServerAnswer) {
  struct Case {
    std::string name;
    SntpResponder::Reply reply;
  };
  const std::vector<Case> cases = {
      {"short", [](const QByteArray&) { return serverAnswer(0).left(47); }},
      {"client mode", [](const QByteArray&) { return serverAnswer(0, 3); }},
      {"stratum 0", [](const QByteArray&) { return serverAnswer(0, 4, 0); }},
      {"unsynchronised (stratum 16)", [](const QByteArray&) { return serverAnswer(0, 4, 16); }},
      {"unsynchronised (leap indicator 3)",
       [](const QByteArray&) {
         QByteArray packet = serverAnswer(0);
         packet[0] = static_cast<char>(packet[0] | 0xC0);
         return packet;
       }},
      {"no receive time", [](const QByteArray&) { return serverAnswer(0).replace(32, 8, QByteArray(8, '\0')); }},
      {"no transmit time", [](const QByteArray&) { return serverAnswer(0).replace(40, 8, QByteArray(8, '\0')); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SntpResponder server(c.reply);
    testing::LogCapture logs;
    EXPECT_EQ(testing::runTask(queryNtpServer(server.serverName(), 2s)), std::nullopt);
    EXPECT_TRUE(logs.contains("timesync: " + server.serverName() + " — unusable reply"));
  }
  SntpResponder broadcastLike([](const QByteArray&) { return serverAnswer(0, 5); });
  EXPECT_TRUE(testing::runTask(queryNtpServer(broadcastLike.serverName(), 2s)).has_value()) << "mode 5 counts";
}

TEST(SntpClient, ALostPacketGivesNoneAfterTheWait) {
  SntpResponder silent;
  silent.setFault(SntpResponder::Fault::kLost);
  testing::LogCapture logs;
  EXPECT_EQ(testing::runTask(queryNtpServer(silent.serverName(), 150ms)), std::nullopt);
  EXPECT_EQ(silent.requests(), 1);
  EXPECT_TRUE(logs.contains("timesync: " + silent.serverName() + " — no reply within 150 ms"));
}

TEST(SntpClient, AMalformedReplyGivesNone) {
  SntpResponder garbled;
  garbled.setFault(SntpResponder::Fault::kMalformed);
  testing::LogCapture logs;
  EXPECT_EQ(testing::runTask(queryNtpServer(garbled.serverName(), 2s)), std::nullopt);
  EXPECT_TRUE(logs.contains("timesync: " + garbled.serverName() + " — unusable reply"));
}

TEST(SntpClient, AReplyAfterTheWaitIsIgnored) {
  SntpResponder late;
  late.setReplyDelay(400ms);
  testing::LogCapture logs;
  EXPECT_EQ(testing::runTask(queryNtpServer(late.serverName(), 100ms)), std::nullopt);
  EXPECT_TRUE(logs.contains("no reply within 100 ms"));
  // The late reply reaches a closed exchange and changes nothing.
  EXPECT_TRUE(testing::runLoopUntil([&] { return late.repliesSent() == 1; }));
}

TEST(PickNtpSample, DropsOutliersThenTakesTheShortestRoundTrip) {
  const auto answer = [](std::int64_t offset, std::int64_t roundTrip, const char* server) {
    return NtpSample{Duration::milliseconds(offset), Duration::milliseconds(roundTrip), server};
  };
  testing::LogCapture logs;
  EXPECT_EQ(pickNtpSample({}), std::nullopt);
  EXPECT_EQ(pickNtpSample({answer(9000, 40, "a"), answer(100, 10, "b")})->server, "b")
      << "with two answers nothing is dropped";
  EXPECT_FALSE(logs.contains("ignored"));
  EXPECT_EQ(pickNtpSample({answer(120, 30, "a"), answer(9000, 5, "far"), answer(100, 30, "c"),
                                answer(1100, 20, "edge")})
                ->server,
            "edge")
      << "median 1100: 120 and 100 lie within 1000 ms, 9000 does not";
  EXPECT_TRUE(logs.contains("timesync: ignored 1 server(s) disagreeing with the median"));
  logs.clear();
  EXPECT_EQ(pickNtpSample({answer(12, 40, "a"), answer(15, 25, "b"), answer(18, 30, "c"), answer(2500, 5, "d")})
                ->server,
            "b")
      << "median 18 (index 2 of four): +2500 is dropped, then the shortest round trip";
  EXPECT_TRUE(logs.contains("timesync: ignored 1 server(s) disagreeing with the median"));
  logs.clear();
  EXPECT_EQ(pickNtpSample({answer(0, 5, "1001 off"), answer(1001, 30, "b"), answer(1001, 40, "c")})->server, "b")
      << "1001 ms from the median is too far";
  EXPECT_TRUE(logs.contains("timesync: ignored 1 server(s) disagreeing with the median"));
  EXPECT_EQ(pickNtpSample({answer(0, 30, "first"), answer(5, 30, "second"), answer(3, 30, "third")})->server,
            "first")
      << "a tie goes to the earliest";
}

class NetworkTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { timeSyncState().setValue({}); }
  void TearDown() override { timeSyncState().setValue({}); }
};

TEST_F(NetworkTimeTest, WithoutASyncTheDeviceClockStands) {
  const DateTime before = DateTime::now();
  const DateTime synced = syncedNow();
  EXPECT_GE(synced, before);
  EXPECT_LT(synced.difference(before), Duration::seconds(1));
  EXPECT_FALSE(synced.isUtc());
  EXPECT_TRUE(syncedNowUtc().isUtc());
}

TEST_F(NetworkTimeTest, ASyncAsksEveryServerAndKeepsTheChosenOffset) {
  SntpResponder a(Duration::milliseconds(3000));
  SntpResponder b(Duration::milliseconds(3000));
  SntpResponder outlier(Duration::milliseconds(60000));
  useServers({a.serverName(), b.serverName(), outlier.serverName()});
  std::vector<bool> runningSeen;
  auto handle = timeSyncState().addListener([&] { runningSeen.push_back(timeSyncState().value().running); });
  testing::LogCapture logs;

  testing::runTask(ensureTimeSync());

  EXPECT_EQ(a.requests() + b.requests() + outlier.requests(), 3);
  const TimeSyncState& state = timeSyncState().value();
  ASSERT_TRUE(state.lastSample.has_value());
  EXPECT_NE(state.lastSample->server, outlier.serverName());
  EXPECT_NEAR(static_cast<double>(state.lastSample->offset.inMilliseconds()), 3000, 200);
  EXPECT_TRUE(state.lastSyncAt.has_value());
  EXPECT_FALSE(state.running);
  EXPECT_EQ(runningSeen, (std::vector<bool>{true, false}));
  EXPECT_NEAR(static_cast<double>(syncedNow().difference(DateTime::now()).inMilliseconds()), 3000, 200);
  EXPECT_TRUE(logs.contains("timesync: ignored 1 server(s) disagreeing with the median"));
  EXPECT_TRUE(logs.contains("timesync: " + state.lastSample->server + " offset "));
}

TEST_F(NetworkTimeTest, SixServersWithALostAndAMalformedOneStillGiveTheAgreeingOffset) {
  SntpResponder a(Duration::milliseconds(700));
  SntpResponder lost;
  lost.setFault(SntpResponder::Fault::kLost);
  SntpResponder b(Duration::milliseconds(700));
  SntpResponder garbled;
  garbled.setFault(SntpResponder::Fault::kMalformed);
  SntpResponder outlier(Duration::milliseconds(-9000));
  SntpResponder c(Duration::milliseconds(700));
  useServers({a.serverName(), lost.serverName(), b.serverName(), garbled.serverName(), outlier.serverName(),
              c.serverName()});
  testing::LogCapture logs;

  // The lost server holds the sync for its whole 4 s wait.
  testing::runTask(runTimeSync(), 20s);

  for (const SntpResponder* server : {&a, &lost, &b, &garbled, &outlier, &c}) EXPECT_EQ(server->requests(), 1);
  const TimeSyncState& state = timeSyncState().value();
  ASSERT_TRUE(state.lastSample.has_value());
  EXPECT_NEAR(static_cast<double>(state.lastSample->offset.inMilliseconds()), 700, 50);
  EXPECT_FALSE(state.running);
  EXPECT_TRUE(logs.contains("timesync: " + lost.serverName() + " — no reply within 4000 ms"));
  EXPECT_TRUE(logs.contains("timesync: " + garbled.serverName() + " — unusable reply"));
  EXPECT_TRUE(logs.contains("timesync: ignored 1 server(s) disagreeing with the median"));
}

TEST_F(NetworkTimeTest, ASyncIsDueThirtyMinutesAfterTheLastOne) {
  SntpResponder server(Duration::milliseconds(1000));
  useServers({server.serverName()});
  const NtpSample earlier{Duration::milliseconds(250), Duration::milliseconds(12), "earlier"};

  timeSyncState().setValue({earlier, DateTime::now() - Duration::minutes(29), false});
  testing::runTask(ensureTimeSync());
  EXPECT_EQ(server.requests(), 0);
  EXPECT_EQ(timeSyncState().value().lastSample, earlier);

  timeSyncState().setValue({earlier, DateTime::now() - Duration::minutes(30), true});
  testing::runTask(ensureTimeSync());
  EXPECT_EQ(server.requests(), 0) << "a running sync is not started twice";

  timeSyncState().setValue({earlier, DateTime::now() - Duration::minutes(30), false});
  testing::runTask(ensureTimeSync());
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(timeSyncState().value().lastSample->server, server.serverName());
}

TEST_F(NetworkTimeTest, WhenNoServerAnswersThePreviousOffsetStays) {
  SntpResponder broken([](const QByteArray&) { return serverAnswer(0, 4, 0); });
  useServers({broken.serverName(), "127.0.0.1:not-a-port"});
  const NtpSample earlier{Duration::milliseconds(-800), Duration::milliseconds(20), "earlier"};
  const DateTime earlierAt = DateTime::now() - Duration::hours(2);
  timeSyncState().setValue({earlier, earlierAt, false});
  testing::LogCapture logs;

  testing::runTask(runTimeSync());

  EXPECT_EQ(timeSyncState().value(), (TimeSyncState{earlier, earlierAt, false}));
  EXPECT_TRUE(logs.contains("timesync: no server answered"));
  EXPECT_TRUE(logs.contains("timesync: 127.0.0.1:not-a-port — bad port in server name"));
  EXPECT_NEAR(static_cast<double>(syncedNow().difference(DateTime::now()).inMilliseconds()), -800, 200);
}

}  // namespace
}  // namespace orvane::common
