#include "common/net/network_time.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/net/sntp_client.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using base::DateTime;
using base::Duration;

// An SNTP server on 127.0.0.1 that answers each request with what `reply`
// makes of it (nothing for an empty answer).
class SntpResponder {
 public:
  using Reply = std::function<QByteArray(const QByteArray& request)>;

  explicit SntpResponder(Reply reply) : reply_(std::move(reply)) {
    if (!socket_.bind(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot bind the SNTP responder");
    QObject::connect(&socket_, &QUdpSocket::readyRead, [this] {
      while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram request = socket_.receiveDatagram();
        ++requests;
        const QByteArray answer = reply_(request.data());
        if (!answer.isEmpty()) socket_.writeDatagram(answer, request.senderAddress(), request.senderPort());
      }
    });
  }

  std::string serverName() const { return "127.0.0.1:" + std::to_string(socket_.localPort()); }

  int requests = 0;

 private:
  Reply reply_;
  QUdpSocket socket_;
};

void putTimestamp(QByteArray& packet, int at, std::int64_t unixMs) {
  const std::int64_t ntpMs = unixMs + 2208988800000;
  const std::uint64_t seconds = static_cast<std::uint64_t>(ntpMs / 1000);
  const std::uint64_t fraction = static_cast<std::uint64_t>(ntpMs % 1000) * 4294967296ull / 1000;
  const std::uint64_t value = (seconds << 32) | fraction;
  for (int i = 0; i < 8; ++i) packet[at + i] = static_cast<char>((value >> (56 - 8 * i)) & 0xff);
}

// A server whose clock runs `offsetMs` ahead of the device's.
QByteArray serverAnswer(std::int64_t offsetMs, char mode = 4, char stratum = 2) {
  QByteArray packet(48, '\0');
  packet[0] = static_cast<char>((4 << 3) | mode);
  packet[1] = stratum;
  const std::int64_t serverNow = DateTime::now().millisecondsSinceEpoch() + offsetMs;
  putTimestamp(packet, 32, serverNow);
  putTimestamp(packet, 40, serverNow);
  return packet;
}

SntpResponder::Reply aheadBy(std::int64_t offsetMs) {
  return [offsetMs](const QByteArray&) { return serverAnswer(offsetMs); };
}

void useServers(const std::vector<std::string>& servers) {
  platform::Preferences::instance().setStringList(kTimeSyncServersKey, servers);
}

TEST(SntpClient, MeasuresTheServersOffset) {
  SntpResponder server(aheadBy(5000));
  const auto answer = testing::runTask(querySntpServer(server.serverName()));
  ASSERT_TRUE(answer.has_value());
  EXPECT_NEAR(static_cast<double>(answer->offset.inMilliseconds()), 5000, 200);
  EXPECT_GE(answer->roundTrip, Duration());
  EXPECT_LT(answer->roundTrip, Duration::milliseconds(200));
  EXPECT_EQ(answer->server, server.serverName());
  EXPECT_EQ(server.requests, 1);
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
    EXPECT_EQ(testing::runTask(querySntpServer(server.serverName(), 2s)), std::nullopt);
    EXPECT_TRUE(logs.contains("timesync: " + server.serverName() + " — unusable reply"));
  }
  SntpResponder broadcastLike([](const QByteArray&) { return serverAnswer(0, 5); });
  EXPECT_TRUE(testing::runTask(querySntpServer(broadcastLike.serverName(), 2s)).has_value()) << "mode 5 counts";
}

TEST(SntpClient, ASilentServerGivesNoneAfterTheWait) {
  SntpResponder silent([](const QByteArray&) { return QByteArray(); });
  testing::LogCapture logs;
  EXPECT_EQ(testing::runTask(querySntpServer(silent.serverName(), 150ms)), std::nullopt);
  EXPECT_EQ(silent.requests, 1);
  EXPECT_TRUE(logs.contains("timesync: " + silent.serverName() + " — no reply within 150 ms"));
}

TEST(PickTimeSyncAnswer, DropsOutliersThenTakesTheShortestRoundTrip) {
  const auto answer = [](std::int64_t offset, std::int64_t roundTrip, const char* server) {
    return TimeSyncAnswer{Duration::milliseconds(offset), Duration::milliseconds(roundTrip), server};
  };
  testing::LogCapture logs;
  EXPECT_EQ(pickTimeSyncAnswer({}), std::nullopt);
  EXPECT_EQ(pickTimeSyncAnswer({answer(9000, 40, "a"), answer(100, 10, "b")})->server, "b")
      << "with two answers nothing is dropped";
  EXPECT_FALSE(logs.contains("ignored"));
  EXPECT_EQ(pickTimeSyncAnswer({answer(120, 30, "a"), answer(9000, 5, "far"), answer(100, 30, "c"),
                                answer(1100, 20, "edge")})
                ->server,
            "edge")
      << "median 1100: 120 and 100 lie within 1000 ms, 9000 does not";
  EXPECT_TRUE(logs.contains("timesync: ignored 1 server(s) disagreeing with the median"));
  EXPECT_EQ(pickTimeSyncAnswer({answer(0, 30, "first"), answer(5, 30, "second"), answer(3, 30, "third")})->server,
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
  SntpResponder a(aheadBy(3000));
  SntpResponder b(aheadBy(3000));
  SntpResponder outlier(aheadBy(60000));
  useServers({a.serverName(), b.serverName(), outlier.serverName()});
  std::vector<bool> runningSeen;
  auto handle = timeSyncState().addListener([&] { runningSeen.push_back(timeSyncState().value().running); });
  testing::LogCapture logs;

  testing::runTask(ensureTimeSync());

  EXPECT_EQ(a.requests + b.requests + outlier.requests, 3);
  const TimeSyncState& state = timeSyncState().value();
  ASSERT_TRUE(state.lastAnswer.has_value());
  EXPECT_NE(state.lastAnswer->server, outlier.serverName());
  EXPECT_NEAR(static_cast<double>(state.lastAnswer->offset.inMilliseconds()), 3000, 200);
  EXPECT_TRUE(state.lastSyncAt.has_value());
  EXPECT_FALSE(state.running);
  EXPECT_EQ(runningSeen, (std::vector<bool>{true, false}));
  EXPECT_NEAR(static_cast<double>(syncedNow().difference(DateTime::now()).inMilliseconds()), 3000, 200);
  EXPECT_TRUE(logs.contains("timesync: ignored 1 server(s) disagreeing with the median"));
  EXPECT_TRUE(logs.contains("timesync: " + state.lastAnswer->server + " offset "));
}

TEST_F(NetworkTimeTest, ASyncIsDueThirtyMinutesAfterTheLastOne) {
  SntpResponder server(aheadBy(1000));
  useServers({server.serverName()});
  const TimeSyncAnswer earlier{Duration::milliseconds(250), Duration::milliseconds(12), "earlier"};

  timeSyncState().setValue({earlier, DateTime::now() - Duration::minutes(29), false});
  testing::runTask(ensureTimeSync());
  EXPECT_EQ(server.requests, 0);
  EXPECT_EQ(timeSyncState().value().lastAnswer, earlier);

  timeSyncState().setValue({earlier, DateTime::now() - Duration::minutes(30), true});
  testing::runTask(ensureTimeSync());
  EXPECT_EQ(server.requests, 0) << "a running sync is not started twice";

  timeSyncState().setValue({earlier, DateTime::now() - Duration::minutes(30), false});
  testing::runTask(ensureTimeSync());
  EXPECT_EQ(server.requests, 1);
  EXPECT_EQ(timeSyncState().value().lastAnswer->server, server.serverName());
}

TEST_F(NetworkTimeTest, WhenNoServerAnswersThePreviousOffsetStays) {
  SntpResponder broken([](const QByteArray&) { return serverAnswer(0, 4, 0); });
  useServers({broken.serverName(), "127.0.0.1:not-a-port"});
  const TimeSyncAnswer earlier{Duration::milliseconds(-800), Duration::milliseconds(20), "earlier"};
  const DateTime earlierAt = DateTime::now() - Duration::hours(2);
  timeSyncState().setValue({earlier, earlierAt, false});
  testing::LogCapture logs;

  testing::runTask(runNetworkTimeSync());

  EXPECT_EQ(timeSyncState().value(), (TimeSyncState{earlier, earlierAt, false}));
  EXPECT_TRUE(logs.contains("timesync: no server answered"));
  EXPECT_TRUE(logs.contains("timesync: 127.0.0.1:not-a-port — bad port in server name"));
  EXPECT_NEAR(static_cast<double>(syncedNow().difference(DateTime::now()).inMilliseconds()), -800, 200);
}

}  // namespace
}  // namespace orvane::common
