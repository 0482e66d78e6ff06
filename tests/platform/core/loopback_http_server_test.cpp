// The loopback HTTP server: routing to its handler, keep-alive, bad requests
// and closing.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "platform/core/loopback_http_server.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using testing::runLoopUntil;
using testing::runTask;

// The answer mirrors the parsed request, so a test can read from it what reached the handler. The
// body joins method, path, the x-test field or "-", and the request body with single spaces: a GET
// of /a%20b with X-Test: yes gives "GET /a%20b yes ", ending in a space because its body is empty.
// The request is taken by value, so the coroutine keeps its own copy across the co_await.
QCoro::Task<HttpServerResponse> echo(HttpServerRequest request) {
  if (request.path == "/slow") co_await delay(std::chrono::milliseconds(200));
  if (request.path == "/throw") throw std::runtime_error("handler failed");
  co_return HttpServerResponse{
      .status = request.path == "/missing" ? 404 : 200,
      .headers = {{"content-type", "text/plain"}, {"x-method", request.method}, {"x-query", request.query},
                  {"x-bad", "a\r\nInjected: yes"}},
      .body = request.method + " " + request.path + " " + request.header("x-test").value_or("-") + " " + request.body};
}

// The port is read at the time of the call, so the server must already be listening; port() is 0
// again after close().
std::string url(const LoopbackHttpServer& server, const std::string& pathAndQuery) {
  return "http://127.0.0.1:" + std::to_string(server.port()) + pathAndQuery;
}

// Writes raw bytes and reads until the server closes the connection.
std::string exchangeRaw(std::uint16_t port, const QByteArray& bytes) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  EXPECT_TRUE(runLoopUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
  socket.write(bytes);
  QByteArray answer;
  // The result of this wait is not checked. If it ends without a close, the caller gets whatever
  // has arrived by then.
  runLoopUntil([&] {
    answer += socket.readAll();
    return socket.state() == QAbstractSocket::UnconnectedState;
  });
  answer += socket.readAll();
  return answer.toStdString();
}

TEST(LoopbackHttpServer, AnswersThroughItsHandler) {
  LoopbackHttpServer server(echo);
  // Port 0 lets the system pick a free port, and port() must then report the one actually bound.
  ASSERT_TRUE(server.listen(0));
  ASSERT_NE(server.port(), 0);
  const HttpResponse get = runTask(HttpClient().get(url(server, "/a%20b?k=1&s=2"), {{"X-Test", "yes"}}));
  EXPECT_EQ(get.status, 200);
  // The path arrives still percent-encoded and without its query, which the handler sees on its
  // own as k=1&s=2.
  EXPECT_EQ(get.body, "GET /a%20b yes ");
  EXPECT_EQ(get.header("x-query"), "k=1&s=2");
  EXPECT_EQ(get.header("content-type"), "text/plain");
  // A value with a line break is left out rather than split into a second field.
  EXPECT_EQ(get.header("x-bad"), std::nullopt);
  EXPECT_EQ(get.header("injected"), std::nullopt);
  const HttpResponse post = runTask(HttpClient().post(url(server, "/p"), "body bytes"));
  // No X-Test field was sent here, hence the "-".
  EXPECT_EQ(post.body, "POST /p - body bytes");
  EXPECT_EQ(runTask(HttpClient().get(url(server, "/missing"))).status, 404);
  // A handler's failure is a 500 with an empty body.
  const HttpResponse failed = runTask(HttpClient().get(url(server, "/throw")));
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.body, "");
  // HEAD gets the fields without the body.
  const HttpResponse head = runTask(HttpClient().send({.method = "HEAD", .url = url(server, "/h")}));
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
}

TEST(LoopbackHttpServer, ServesKeptAliveRequestsInTurn) {
  LoopbackHttpServer server(echo);
  ASSERT_TRUE(server.listen(0));
  // Both requests go out in one write, so the second is already on its way while /slow waits its
  // 200 ms. The answers must still come in request order. The second asks for a close, which is
  // what ends the read in exchangeRaw.
  const std::string answer = exchangeRaw(server.port(),
                                         "GET /slow HTTP/1.1\r\nHost: x\r\n\r\n"
                                         "GET /second HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  const std::size_t first = answer.find("GET /slow");
  const std::size_t second = answer.find("GET /second");
  ASSERT_NE(first, std::string::npos) << answer;
  ASSERT_NE(second, std::string::npos) << answer;
  EXPECT_LT(first, second);
  EXPECT_NE(answer.find("Connection: keep-alive"), std::string::npos);
  EXPECT_NE(answer.find("Connection: close"), std::string::npos);
}

TEST(LoopbackHttpServer, RefusesBadRequestsAndCloses) {
  LoopbackHttpServer server(echo);
  ASSERT_TRUE(server.listen(0));
  EXPECT_TRUE(exchangeRaw(server.port(), "GARBAGE\r\n\r\n").starts_with("HTTP/1.1 400 "));
  EXPECT_TRUE(exchangeRaw(server.port(), "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                  .starts_with("HTTP/1.1 400 "));
  // The request line never ends, so the refusal has to come from the amount received, not from a
  // finished header.
  EXPECT_TRUE(exchangeRaw(server.port(), "GET /" + QByteArray(20000, 'a')).starts_with("HTTP/1.1 431 "));
  // Only the announced length is too large; no body byte follows, so the server must answer from
  // Content-Length alone.
  EXPECT_TRUE(exchangeRaw(server.port(), "POST / HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n")
                  .starts_with("HTTP/1.1 413 "));
  // The server still serves after all of that.
  EXPECT_EQ(runTask(HttpClient().get(url(server, "/ok"))).status, 200);
}

TEST(LoopbackHttpServer, FreesItsPortOnCloseAndSendsNoLateAnswer) {
  // The handler captures the gate and the flag by reference, so both are declared before the
  // server and outlive it.
  Completer<void> gate;
  bool entered = false;
  LoopbackHttpServer server([&](HttpServerRequest) -> QCoro::Task<HttpServerResponse> {
    entered = true;
    co_await gate;
    co_return HttpServerResponse{.body = "late"};
  });
  ASSERT_TRUE(server.listen(0));
  const std::uint16_t port = server.port();
  LoopbackHttpServer second(echo);
  EXPECT_FALSE(second.listen(port));
  EXPECT_FALSE(second.errorString().empty());
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(runLoopUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
  socket.write("GET /wait HTTP/1.1\r\nHost: x\r\n\r\n");
  // Closing must wait until the request is inside the handler and held at the gate; otherwise no
  // answer would be pending.
  ASSERT_TRUE(runLoopUntil([&] { return entered; }));
  server.close();
  EXPECT_FALSE(server.isListening());
  EXPECT_EQ(server.port(), 0);
  EXPECT_TRUE(runLoopUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
  gate.complete();  // the handler ends after the close: nothing is written
  EXPECT_TRUE(socket.readAll().isEmpty());
  // The same object that failed to listen above can take the port once it is free.
  EXPECT_TRUE(second.listen(port));
}

}  // namespace
}  // namespace orvane::platform
