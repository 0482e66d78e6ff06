// One command at a time over a mount link: replies cut from chunks, the gap
// between commands, time-outs, the bounded log and a link that ends.
#include "equipment/mount/mount_line_transport.h"

#include <gtest/gtest.h>

#include <chrono>

#include "equipment/mount/core/mount_errors.h"
#include "equipment/mount/mount_tcp_link.h"
#include "support/async_test_helpers.h"
#include "support/devices/tcp_endpoint.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using namespace std::chrono_literals;
using testing::runLoopUntil;
using testing::runTask;

const auto terminated = std::make_shared<const TerminatedReplyFramer>();
const auto flag = std::make_shared<const Lx200FlagReplyFramer>();
const auto none = std::make_shared<const NoReplyFramer>();

class MountLineTransportTest : public ::testing::Test {
 protected:
  std::shared_ptr<MountLineTransport> open(std::chrono::milliseconds gap) {
    auto link = runTask(openMountTcpLink("127.0.0.1", endpoint.port(), 2s));
    EXPECT_TRUE(runLoopUntil([this] { return endpoint.connected(); }));
    return MountLineTransport::create(std::move(link), gap, "lx200");
  }

  testing::devices::TcpEndpoint endpoint;
};

TEST_F(MountLineTransportTest, AssemblesAReplyFromChunksAndDropsStaleBytes) {
  auto transport = open(0ms);
  endpoint.answer("stale#");
  testing::runLoopFor(50ms);
  endpoint.onReceived([this](const QByteArray&) {
    endpoint.answer("ZWO ");
    endpoint.answer("AM5#");
  });
  EXPECT_EQ(runTask(transport->exchange(":GVP#", terminated, ":GVP#")), "ZWO AM5");
  ASSERT_EQ(transport->exchangeLog().size(), 1u);
  EXPECT_EQ(transport->exchangeLog()[0].text(), ":GVP# -> ZWO AM5");
  EXPECT_TRUE(transport->lastReplyAt().has_value());
}

TEST_F(MountLineTransportTest, RunsExchangesInTurnAtLeastTheGapApart) {
  auto transport = open(120ms);
  std::vector<std::chrono::steady_clock::time_point> arrivals;
  endpoint.onReceived([this, &arrivals](const QByteArray&) {
    arrivals.push_back(std::chrono::steady_clock::now());
    endpoint.answer("1");
  });
  auto first = transport->exchange(":GAT#", flag, ":GAT#");
  auto second = transport->exchange(":GAT#", flag, ":GAT#");
  EXPECT_EQ(runTask(std::move(first)), "1");
  EXPECT_EQ(runTask(std::move(second)), "1");
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_GE(arrivals[1] - arrivals[0], 110ms);
}

TEST_F(MountLineTransportTest, ATimeOutIsLoggedAsNoReplyAndSlowsTheNextCommand) {
  auto transport = open(20ms);
  EXPECT_THROW(runTask(transport->exchange(":GU#", terminated, ":GU#", 100ms)), MountNoReplyError);
  ASSERT_EQ(transport->exchangeLog().size(), 1u);
  EXPECT_EQ(transport->exchangeLog()[0].text(), ":GU# -> !no reply");
  const auto before = std::chrono::steady_clock::now();
  runTask(transport->exchange(":Q#", none, ":Q#"));
  EXPECT_GE(std::chrono::steady_clock::now() - before, 150ms) << "eight gaps after a time-out";

  endpoint.answer("NG");
  testing::runLoopFor(50ms);
  // Bytes from before the command are dropped: nothing answers this one.
  EXPECT_THROW(runTask(transport->exchange(":GU#", terminated, ":GU#", 100ms)), MountNoReplyError);
}

TEST_F(MountLineTransportTest, KeepsTheLast300Exchanges) {
  auto transport = open(0ms);
  for (int i = 0; i < 301; ++i) {
    const std::string command = ":Q" + std::to_string(i) + "#";
    runTask(transport->exchange(command, none, command));
  }
  const auto log = transport->exchangeLog();
  ASSERT_EQ(log.size(), 300u);
  EXPECT_EQ(log.front().command, ":Q1#");
  EXPECT_EQ(log.back().command, ":Q300#");
}

TEST_F(MountLineTransportTest, ALinkThatEndsFailsTheWaitingAndEveryLaterCommand) {
  auto transport = open(0ms);
  endpoint.onReceived([this](const QByteArray&) { endpoint.dropLink(); });
  try {
    runTask(transport->exchange(":GVP#", terminated, ":GVP#", 2s));
    ADD_FAILURE() << "the exchange went through";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Mount link closed mid-command");
  }
  EXPECT_TRUE(transport->closed());
  try {
    runTask(transport->exchange(":GVP#", terminated, ":GVP#"));
    ADD_FAILURE() << "the exchange went through";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Mount link is closed");
  }
  EXPECT_EQ(transport->exchangeLog().size(), 1u) << "a closed link logs nothing";
}

}  // namespace
}  // namespace orvane::equipment
