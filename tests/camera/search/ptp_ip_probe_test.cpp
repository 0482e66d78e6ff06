#include "camera/search/ptp_ip_probe.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>
#include <set>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

TEST(PtpIpProbe, TheProductProbesPort15740For250Ms) {
  EXPECT_EQ(kPtpIpPort, 15740);
  EXPECT_EQ(kPtpIpProbeLimit, 250ms);
  EXPECT_EQ(kPtpIpProbeGroup, 48u);
}

TEST(PtpIpProbe, AListeningHostAnswersAndTheConnectionIsClosedAtOnce) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  EXPECT_TRUE(runTask(probePtpIpPort("127.0.0.1", server.serverPort())));
  ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(1000));
  QTcpSocket* accepted = server.nextPendingConnection();
  ASSERT_NE(accepted, nullptr);
  // The probe hung up without sending anything.
  if (accepted->state() == QAbstractSocket::ConnectedState) accepted->waitForDisconnected(1000);
  EXPECT_EQ(accepted->state(), QAbstractSocket::UnconnectedState);
  EXPECT_EQ(accepted->bytesAvailable(), 0);
}

TEST(PtpIpProbe, AClosedPortDoesNotAnswer) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  const quint16 port = server.serverPort();
  server.close();
  EXPECT_FALSE(runTask(probePtpIpPort("127.0.0.1", port)));
}

// A listener whose accept queue is full: the kernel drops further connection
// requests, so a connect only completes once the queue drains, here never
// within the limit - the case of a host that answers late.
class FullBacklogListener {
 public:
  FullBacklogListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 0);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Fill the queue with connections nobody accepts.
    for (int i = 0; i < 2; ++i) {
      auto* filler = new QTcpSocket;
      filler->connectToHost(QHostAddress::LocalHost, port_);
      filler->waitForConnected(200);
      fillers_.emplace_back(filler);
    }
  }
  ~FullBacklogListener() { ::close(fd_); }
  std::uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::vector<std::unique_ptr<QTcpSocket>> fillers_;
};

TEST(PtpIpProbe, AHostThatAnswersAfterTheLimitCountsAsNotAnswering) {
  FullBacklogListener late;
  EXPECT_FALSE(runTask(probePtpIpPort("127.0.0.1", late.port(), 250ms)));
}

TEST(PtpIpProbe, GroupsRunUntilTheFirstGroupWithAnAnswer) {
  const struct {
    std::set<QString> answering;
    std::size_t probed;
    std::vector<QString> found;
  } cases[] = {
      {{}, 7, {}},                      // every group probed, nobody answers
      {{"h1"}, 3, {"h1"}},              // the first group answers: the rest is not probed
      {{"h6", "h4", "h5"}, 6, {"h4", "h5", "h6"}},  // the whole second group, answers in host order
      {{"h7"}, 7, {"h7"}},              // the last, short group
  };
  for (const auto& c : cases) {
    std::vector<QString> hosts;
    for (int i = 1; i <= 7; ++i) hosts.push_back("h" + QString::number(i));
    std::size_t probed = 0;
    const auto probe = [&](QString host) -> QCoro::Task<bool> {
      ++probed;
      co_return c.answering.contains(host);
    };
    EXPECT_EQ(runTask(probeHostsInGroups(hosts, probe, 3)), c.found);
    EXPECT_EQ(probed, c.probed);
  }
}

TEST(PtpIpProbe, AGroupIsProbedInParallel) {
  // Every probe of the group waits until all five have started: probed one
  // after another, the first would wait for ever.
  std::vector<platform::Completer<void>> waiting;
  const auto probe = [&](QString host) -> QCoro::Task<bool> {
    const platform::Completer<void> release;
    waiting.push_back(release);
    co_await release;
    co_return host == "h5";
  };
  std::vector<QString> hosts;
  for (int i = 1; i <= 5; ++i) hosts.push_back("h" + QString::number(i));
  std::optional<std::vector<QString>> found;
  platform::runDetached([](auto task, std::optional<std::vector<QString>>& out) -> QCoro::Task<> {
    out = co_await std::move(task);
  }(probeHostsInGroups(hosts, probe), found));
  ASSERT_TRUE(runLoopUntil([&] { return waiting.size() == 5; }));
  for (const auto& release : waiting) release.complete();
  ASSERT_TRUE(runLoopUntil([&] { return found.has_value(); }));
  EXPECT_EQ(*found, std::vector<QString>{"h5"});
}

}  // namespace
}  // namespace orvane::camera
