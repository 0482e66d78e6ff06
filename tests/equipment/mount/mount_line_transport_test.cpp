// One command at a time over a mount link: replies cut from chunks, the gap
// between commands, time-outs, the bounded log and reply, bytes nobody asked
// for and a link that ends.
#include "equipment/mount/mount_line_transport.h"

#include <gtest/gtest.h>

#include <chrono>

#include "equipment/mount/core/mount_errors.h"
#include "equipment/mount/mount_tcp_link.h"
#include "support/async_test_helpers.h"
#include "support/devices/mount_sim/lx200_simulator.h"
#include "support/devices/tcp_endpoint.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using namespace std::chrono_literals;
using testing::runLoopUntil;
using testing::runTask;

// A framer decides when the bytes held make a whole reply. This one waits for the "#" and leaves
// it out of the text, so "ZWO AM5#" gives "ZWO AM5".
const auto terminated = std::make_shared<const TerminatedReplyFramer>();
// Takes a reply that has no end mark, such as the single "1" in the gap test.
const auto flag = std::make_shared<const Lx200FlagReplyFramer>();
// For commands the mount does not answer: the exchange completes although no bytes come back.
const auto none = std::make_shared<const NoReplyFramer>();

class MountLineTransportTest : public ::testing::Test {
 protected:
  // Returns once both ends have seen the connection, because the tests send from the endpoint
  // straight away. The wait is an EXPECT since a fatal ASSERT cannot be used in a function that
  // returns a value.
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
  // Lets the stale bytes arrive while nothing is being asked. If they came in after the command
  // had gone out, they would be taken as its reply, "stale".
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

// The terminated framer, noting where each search for the end mark began.
class SearchRecordingFramer final : public MountReplyFramer {
 public:
  // Notes the buffer size before handing over, because the real framer gets the buffer by
  // reference and may cut the reply out of it. The list is mutable since this method is const.
  std::optional<std::string> takeReply(std::string& buffer, std::size_t searchFrom) const override {
    searches.emplace_back(buffer.size(), searchFrom);
    return TerminatedReplyFramer().takeReply(buffer, searchFrom);
  }
  std::string finishReply(const std::string& buffer) const override {
    return TerminatedReplyFramer().finishReply(buffer);
  }
  // (bytes held, search start) per call.
  mutable std::vector<std::pair<std::size_t, std::size_t>> searches;
};

TEST_F(MountLineTransportTest, EachArrivalIsSearchedOnlyInItsNewBytes) {
  auto transport = open(0ms);
  const auto framer = std::make_shared<SearchRecordingFramer>();
  endpoint.onReceived([this](const QByteArray&) { endpoint.answer("ZWO "); });
  auto reading = transport->exchange(":GVP#", framer, ":GVP#");
  // Makes "AM5#" a separate arrival. Sent right behind "ZWO ", it could come in as one chunk, and
  // the list of searches would differ.
  ASSERT_TRUE(runLoopUntil([&] { return transport->heldBytes() == 4; }));
  endpoint.answer("AM5#");
  EXPECT_EQ(runTask(std::move(reading)), "ZWO AM5");
  using Search = std::pair<std::size_t, std::size_t>;
  // The first search finds an empty buffer, the second has 4 bytes and starts at 0, and the third
  // has 8 and starts at 4, so the bytes of "ZWO " are not looked through again.
  EXPECT_EQ(framer->searches, (std::vector<Search>{{0, 0}, {4, 0}, {8, 4}}));
}

TEST_F(MountLineTransportTest, AChattyMountsBytesBetweenExchangesAreDropped) {
  auto transport = open(0ms);
  testing::devices::Lx200Simulator mount(endpoint);
  EXPECT_EQ(runTask(transport->exchange(":GVP#", terminated, ":GVP#")), "ZWO AM5");
  // Reports of its own while nothing is asked, many times what a reply may hold.
  const QByteArray chatter = QByteArray("NG#1#").repeated(4 * MountLineTransport::kReplyLimit / 5);
  // With a limit of 4096 bytes this is 3276 repeats of 5 bytes, 16380 in all. The test waits until
  // all of them are counted as dropped, since a leftover "NG#" could pass for the next reply.
  endpoint.answer(chatter);
  ASSERT_TRUE(runLoopUntil([&] { return transport->droppedBytes() == static_cast<std::uint64_t>(chatter.size()); }));
  EXPECT_EQ(transport->heldBytes(), 0u);
  EXPECT_EQ(runTask(transport->exchange(":GVN#", terminated, ":GVN#")), "1.2");
  EXPECT_EQ(transport->heldBytes(), 0u) << "nothing is held once the reply is taken";
}

TEST_F(MountLineTransportTest, AReplyIsHeldUpToItsLimit) {
  auto transport = open(0ms);
  const std::size_t limit = MountLineTransport::kReplyLimit;
  struct Row {
    std::size_t textBytes;  // before the "#"
    bool taken;
  };
  // The end mark counts towards the limit: 4095 bytes and the "#" make 4096 and are taken, while
  // 4096 and the "#" make 4097 and are refused.
  for (const Row row : {Row{limit - 1, true}, Row{limit, false}}) {
    const QByteArray reply = QByteArray(static_cast<qsizetype>(row.textBytes), 'x') + "#";
    endpoint.onReceived([this, reply](const QByteArray&) { endpoint.answer(reply); });
    try {
      // The long time-out lets the size of the reply, and not the time it takes to arrive, decide
      // the outcome.
      const std::string text = runTask(transport->exchange(":GVP#", terminated, ":GVP#", 30s));
      EXPECT_TRUE(row.taken) << row.textBytes;
      EXPECT_EQ(text.size(), row.textBytes);
    } catch (const MountReplyFormatError& error) {
      EXPECT_FALSE(row.taken) << row.textBytes;
      EXPECT_STREQ(error.what(), "Mount sent more than 4096 bytes without a complete reply");
    }
    // Checked after the refusal as well: an oversized reply left in the buffer would stand in
    // front of the next one.
    EXPECT_EQ(transport->heldBytes(), 0u) << row.textBytes;
  }
  EXPECT_EQ(transport->exchangeLog().back().text(), ":GVP# -> !Mount sent more than 4096 bytes without a complete reply");
}

TEST_F(MountLineTransportTest, RunsExchangesInTurnAtLeastTheGapApart) {
  auto transport = open(120ms);
  std::vector<std::chrono::steady_clock::time_point> arrivals;
  endpoint.onReceived([this, &arrivals](const QByteArray&) {
    arrivals.push_back(std::chrono::steady_clock::now());
    endpoint.answer("1");
  });
  // A QCoro task starts running when it is called, so both exchanges are under way before either
  // is awaited and the second has to queue behind the first.
  auto first = transport->exchange(":GAT#", flag, ":GAT#");
  auto second = transport->exchange(":GAT#", flag, ":GAT#");
  EXPECT_EQ(runTask(std::move(first)), "1");
  EXPECT_EQ(runTask(std::move(second)), "1");
  ASSERT_EQ(arrivals.size(), 2u);
  // The times are taken where the commands arrive, and uneven delivery can shorten the spacing a
  // little, so 110 ms is accepted for a gap of 120 ms.
  EXPECT_GE(arrivals[1] - arrivals[0], 110ms);
}

TEST_F(MountLineTransportTest, ATimeOutIsLoggedAsNoReplyAndSlowsTheNextCommand) {
  auto transport = open(20ms);
  EXPECT_THROW(runTask(transport->exchange(":GU#", terminated, ":GU#", 100ms)), MountNoReplyError);
  ASSERT_EQ(transport->exchangeLog().size(), 1u);
  EXPECT_EQ(transport->exchangeLog()[0].text(), ":GU# -> !no reply");
  const auto before = std::chrono::steady_clock::now();
  // This command expects no reply, so the time measured is the wait before sending. Eight gaps of
  // 20 ms make 160 ms, and the check allows 10 ms less.
  runTask(transport->exchange(":Q#", none, ":Q#"));
  EXPECT_GE(std::chrono::steady_clock::now() - before, 150ms) << "eight gaps after a time-out";

  endpoint.answer("NG");
  testing::runLoopFor(50ms);
  // Bytes from before the command are dropped: nothing answers this one.
  EXPECT_THROW(runTask(transport->exchange(":GU#", terminated, ":GU#", 100ms)), MountNoReplyError);
}

TEST_F(MountLineTransportTest, KeepsTheLast300Exchanges) {
  auto transport = open(0ms);
  // The commands are numbered 0 to 300. With room for 300, ":Q0#" drops out and ":Q1#" becomes the
  // oldest.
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
  // The link goes down when the command arrives, so the exchange is already waiting for its reply
  // at that moment.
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
    // A command given after the end fails with a text of its own, unlike the one that was waiting.
    // The session tests expect this same text in lastError after a dropped link.
    EXPECT_STREQ(error.what(), "Mount link is closed");
  }
  EXPECT_EQ(transport->exchangeLog().size(), 1u) << "a closed link logs nothing";
}

}  // namespace
}  // namespace orvane::equipment
