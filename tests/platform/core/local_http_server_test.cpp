/*
 * Checks the loopback test server through the HTTP client and, where a test needs to break off or
 * send nonsense, over a raw QTcpSocket. The sockets make progress only while the Qt event loop
 * turns, so the tests wait through QCoro::waitFor, runLoopUntil or runLoopFor.
 */
#include "support/local_http_server.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QTcpSocket>

#include "platform/core/http_client.h"
#include "support/async_test_helpers.h"

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpResponse;
using Response = LocalHttpServer::Response;

// Several requests in flight at once, each answered after its own delay.
QCoro::Task<std::vector<std::string>> fetchAll(HttpClient client, std::vector<std::string> urls) {
  std::vector<QCoro::Task<HttpResponse>> pending;
  // A QCoro task starts when it is called, so all requests are under way before the first
  // co_await. Awaiting each one here would send them one after another.
  for (const auto& url : urls) pending.push_back(client.get(url));
  std::vector<std::string> bodies;
  // Awaited in the order of the URLs, so the bodies keep that order: B is due before A but stands
  // second.
  for (auto& task : pending) bodies.push_back((co_await std::move(task)).body);
  co_return bodies;
}

TEST(LocalHttpServer, ConcurrentRequestsEachGetTheirOwnAnswer) {
  LocalHttpServer server;
  server.route("GET", "/a", {.body = "A", .delay = 150ms});
  server.route("GET", "/b", {.body = "B"});
  server.route("GET", "/c", {.body = "C", .delay = 50ms});

  const auto bodies = QCoro::waitFor(fetchAll(
      HttpClient{}, {server.url("/a"), server.url("/b"), server.url("/c"), server.url("/b?again=1")}));

  EXPECT_EQ(bodies, (std::vector<std::string>{"A", "B", "C", "B"}));
  EXPECT_EQ(server.requestCount("/b"), 2u);
}

TEST(LocalHttpServer, HandlerSeesTheRequestAndUnroutedPathsAre404) {
  LocalHttpServer server;
  server.route("POST", "/echo", [](const RecordedRequest& request) {
    return Response{.status = 202, .headers = {{"X-Query", request.query}}, .body = request.body};
  });
  const HttpClient client;

  const HttpResponse echoed =
      QCoro::waitFor(client.post(server.url("/echo?x=1"), "hello", {{"Content-Type", "text/plain"}}));
  // The path is routed, but for POST only. Routes match on method and path together, so this GET
  // gets a 404.
  const HttpResponse wrongMethod = QCoro::waitFor(client.get(server.url("/echo")));

  EXPECT_EQ(echoed.status, 202);
  EXPECT_EQ(echoed.body, "hello");
  EXPECT_EQ(echoed.header("X-Query"), "x=1");
  EXPECT_EQ(wrongMethod.status, 404);
  EXPECT_EQ(server.requests().size(), 2u) << "unrouted requests are recorded too";
}

TEST(LocalHttpServer, AClientLeavingBeforeADelayedAnswerDoesNotDisturbIt) {
  LocalHttpServer server;
  server.route("GET", "/slow", {.body = "late", .delay = 100ms});
  server.route("GET", "/fast", {.body = "quick"});
  {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", static_cast<quint16>(server.port()));
    ASSERT_TRUE(runLoopUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.write("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n");
    // Leaving any earlier could drop the request before the server had scheduled its delayed
    // answer.
    ASSERT_TRUE(runLoopUntil([&] { return server.requestCount("/slow") == 1; }));
    // Drops the connection at once, while the answer is still waiting for its 100 ms.
    socket.abort();
  }
  // Past the delay: the answer for the departed client comes due.
  runLoopFor(200ms);
  EXPECT_EQ(QCoro::waitFor(HttpClient{}.get(server.url("/fast"))).body, "quick");
}

TEST(LocalHttpServer, MalformedRequestGets400AndTheConnectionCloses) {
  LocalHttpServer server;
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", static_cast<quint16>(server.port()));
  ASSERT_TRUE(runLoopUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
  socket.write("NONSENSE\r\n\r\n");
  QByteArray answer;
  // Collects the answer until the server closes the connection. This side does not close it, so
  // the wait succeeding is itself the check.
  ASSERT_TRUE(runLoopUntil([&] {
    answer += socket.readAll();
    return socket.state() == QAbstractSocket::UnconnectedState;
  }));
  answer += socket.readAll();
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 400 ")) << answer.toStdString();
  // An unreadable request leaves no record, unlike a readable one without a route.
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace orvane::testing
