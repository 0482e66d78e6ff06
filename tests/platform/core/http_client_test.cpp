/*
 * Drives an HTTP client against a loopback server owned by the fixture and checks what comes back,
 * what the server recorded and what a failing request throws. Tests that need only the result
 * block in run or failureOf. Tests that act while requests are pending start noteEnding tasks,
 * turn the event loop until the server has counted the requests, then cancel and read the shared
 * Ending. Requests in flight are listed and cancelled through free functions, not through a
 * client, so the tests that start hour-long requests end them before they return. The last tests
 * need no server: they map error kinds to user texts and Qt network errors to kinds.
 */
#include "platform/core/http_client.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/http_requests_in_flight.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;
using Response = LocalHttpServer::Response;

// An exception from the request comes out of here, which the check for HttpResponseTooLargeError
// relies on.
HttpResponse run(QCoro::Task<HttpResponse> task) { return testing::runTask(std::move(task)); }

// Turns a failed request into a value, so a test can assert that there was an error and then read
// its kind, status and URL. The optional holds a plain HttpError, so a derived type is lost here;
// a test that needs the exact type uses run instead.
std::optional<HttpError> failureOf(QCoro::Task<HttpResponse> task) {
  return testing::failureOf<HttpError>(std::move(task));
}

// Compares name and value exactly, case included, unlike the header() lookup, which finds
// Content-Type when asked for content-type. Only this comparison can show that the spelling of a
// name survived.
bool hasHeader(const HttpHeaders& headers, const std::string& name, const std::string& value) {
  return std::find(headers.begin(), headers.end(), std::pair{name, value}) != headers.end();
}

// How an awaited request ended, noted by the task that awaits it.
struct Ending {
  // Set last, after either catch, so it becomes true on success as well as on an HttpError. It
  // says only that the awaiting task got to its end.
  bool ended = false;
  // Stays false for a timeout or a refused connection, though error is filled then.
  bool cancelled = false;
  // Empty after a success. A cancelled request leaves a copy cut down to HttpError, which still
  // has the kind and the URL.
  std::optional<HttpError> error;
};

// The callers drop the returned task: a QCoro coroutine runs at once up to its first suspension
// and goes on later without its task object. Both parameters are taken by value so that they live
// in the coroutine frame, and the shared Ending stays valid whichever side finishes first.
QCoro::Task<> noteEnding(QCoro::Task<HttpResponse> request, std::shared_ptr<Ending> ending) {
  try {
    co_await std::move(request);
  } catch (const HttpCancelledError& error) {
    // This handler has to stand before the one for HttpError. Handlers are tried in order and the
    // more general one would also match, leaving cancelled false.
    ending->cancelled = true;
    ending->error = error;
  } catch (const HttpError& error) {
    ending->error = error;
  }
  ending->ended = true;
}

// GoogleTest builds a new fixture for each test, so routes and recorded requests start empty and
// exact request counts hold in any test order.
class HttpClientTest : public ::testing::Test {
 protected:
  LocalHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GetReturnsTheAnswerAndTheServerSeesTheRequestAsSent) {
  server.route("GET", "/spots",
               {.headers = {{"Content-Type", "application/json"}, {"X-Request-Id", "r-17"}},
                .body = R"({"results":[]})"});
  // %7B%7D is {} percent-encoded. The query has to arrive undecoded, so both the recorded query
  // and the response URL are compared in the encoded form.
  const std::string url = server.url("/spots?limit=5&where=%7B%7D");

  const HttpResponse response =
      run(client.get(url, {{"X-Parse-Application-Id", "app-1"}, {"Accept", "application/json"}}));

  EXPECT_EQ(response.status, 200);
  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.body, R"({"results":[]})");
  EXPECT_EQ(response.url, url);
  EXPECT_TRUE(hasHeader(response.headers, "X-Request-Id", "r-17")) << "names keep the server's spelling";
  EXPECT_EQ(response.header("content-type"), "application/json");
  // A missing header gives nullopt, which keeps it apart from a header with an empty value.
  EXPECT_EQ(response.header("X-Missing"), std::nullopt);

  ASSERT_EQ(server.requests().size(), 1u);
  const auto& seen = server.requests().front();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.path, "/spots");
  EXPECT_EQ(seen.query, "limit=5&where=%7B%7D");
  EXPECT_EQ(seen.header("x-parse-application-id"), "app-1");
  EXPECT_EQ(seen.header("Accept"), "application/json");
  EXPECT_EQ(seen.body, "");
}

TEST_F(HttpClientTest, RequestBodiesReachTheServerForEveryMethod) {
  struct Case {
    std::string method;
    // Starts the request and returns its task. The lambdas capture the client and the json headers
    // by reference, so the cases must not outlive this test body.
    std::function<QCoro::Task<HttpResponse>(const std::string& url, const std::string& body)> call;
  };
  const HttpHeaders json = {{"Content-Type", "application/json"}};
  const std::vector<Case> cases = {
      {"POST", [&](const auto& url, const auto& body) { return client.post(url, body, json); }},
      {"PUT", [&](const auto& url, const auto& body) { return client.put(url, body, json); }},
      {"DELETE",
       [&](const auto& url, const auto& body) {
         return client.send({.method = "DELETE", .url = url, .headers = json, .body = body});
       }},
      {"PATCH",
       [&](const auto& url, const auto& body) {
         return client.send({.method = "PATCH", .url = url, .headers = json, .body = body});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The answer is built from what the server received, so the response check covers both
    // directions: the PUT round expects "PUT got " followed by the body sent.
    server.route(c.method, "/classes/Plan", [](const testing::RecordedRequest& request) {
      return Response{.status = 201, .body = request.method + " got " + request.body};
    });
    // Joined from two raw strings around the method, so each round has its own body. For POST it
    // reads {"name":"POST plan","stars":[1,2]}.
    const std::string body = R"({"name":")" + c.method + R"( plan","stars":[1,2]})";

    const HttpResponse response = run(c.call(server.url("/classes/Plan"), body));

    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, c.method + " got " + body);
    // The newest record is taken because the server still holds the requests of the earlier
    // rounds.
    const auto seen = server.requests().back();
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
  }
}

TEST_F(HttpClientTest, DelSendsADeleteWithoutABody) {
  // A 204 answer has no content, so neither direction carries a body in this exchange.
  server.route("DELETE", "/classes/Plan/7", {.status = 204});
  const HttpResponse response = run(client.del(server.url("/classes/Plan/7")));
  EXPECT_EQ(response.status, 204);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "DELETE");
  EXPECT_EQ(server.requests()[0].body, "");
}

// Each case is first fetched without an exception, then ensureSuccess turns the response into an
// HttpError. Among these statuses only 404 becomes notFound; 401 and 503 both become server and
// are told apart by status().
TEST_F(HttpClientTest, ErrorStatusesAreResponsesUntilEnsureSuccess) {
  struct Case {
    std::string path;
    int status;
    HttpErrorKind kind;
  };
  server.route("GET", "/gone", {.status = 404, .body = "no such spot"});
  server.route("GET", "/denied", {.status = 401, .body = "bad key"});
  server.route("GET", "/broken", {.status = 500, .body = "stack trace"});
  server.route("GET", "/busy", {.status = 503, .body = "later"});
  server.route("GET", "/invalid", {.status = 400, .body = "{\"code\":111,\"error\":\"schema mismatch\"}"});
  server.route("GET", "/proxy", {.status = 407, .body = "proxy login"});
  server.route("GET", "/teapot", {.status = 418, .body = "short and stout"});
  const std::vector<Case> cases = {
      {"/gone", 404, HttpErrorKind::notFound}, {"/never-routed", 404, HttpErrorKind::notFound},
      {"/denied", 401, HttpErrorKind::server}, {"/broken", 500, HttpErrorKind::server},
      {"/busy", 503, HttpErrorKind::server},   {"/invalid", 400, HttpErrorKind::server},
      {"/proxy", 407, HttpErrorKind::server},  {"/teapot", 418, HttpErrorKind::server},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The query gives the later URL check something to drop. Routes match on the path alone, so
    // /gone?token=... still finds /gone.
    const HttpResponse response = run(client.get(server.url(c.path + "?token=t0k3n")));
    EXPECT_EQ(response.status, c.status);
    EXPECT_FALSE(response.ok());
    // This holds for /never-routed too, so the server's own 404 must come with a body.
    EXPECT_FALSE(response.body.empty()) << "the body of an error status is kept";
    try {
      response.ensureSuccess();
      // Reached only if ensureSuccess returns. Without this line a missing exception would go
      // unnoticed.
      ADD_FAILURE() << "ensureSuccess did not throw";
    } catch (const HttpError& error) {
      EXPECT_EQ(error.kind(), c.kind);
      EXPECT_EQ(error.status(), c.status);
      EXPECT_EQ(error.url(), server.url(c.path)) << "the query is not kept";
    }
  }
}

TEST_F(HttpClientTest, EnsureSuccessPassesA2xxResponseThrough) {
  server.route("GET", "/ok", {.body = "fine"});
  // ensureSuccess is called on the temporary that run returns. Its result initialises a new object
  // within the same expression, so response does not refer to the temporary afterwards.
  const HttpResponse response = run(client.get(server.url("/ok"))).ensureSuccess();
  EXPECT_EQ(response.body, "fine");
}

TEST_F(HttpClientTest, TimeLimitCoversTheWholeRequestAndKeepsTheLoopRunning) {
  // The server would answer after 2 s and the client gives up after 200 ms. The wide gap lets the
  // elapsed time show which of them ended the request.
  server.route("GET", "/slow", {.body = "late", .delay = 2s});
  server.route("GET", "/fast", {.body = "quick"});
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  // A 200 ms wait has room for about 20 ticks of 10 ms. Asking for 3 leaves slack on a busy
  // machine, while a client that blocked the loop would give none.
  ticker.start(10ms);
  QElapsedTimer elapsed;
  elapsed.start();

  const auto error = failureOf(client.get(server.url("/slow"), {}, 200ms));

  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), HttpErrorKind::timeout);
  // No answer arrived within the limit, so there is no status to report.
  EXPECT_EQ(error->status(), std::nullopt);
  EXPECT_LT(elapsed.elapsed(), 2000) << "the limit, not the server, ended the request";
  EXPECT_GE(ticks, 3) << "the loop kept running while the request waited";
  EXPECT_EQ(run(client.get(server.url("/fast"))).body, "quick") << "the server serves on after the abort";
}

TEST_F(HttpClientTest, CancellingEndsTheRequestsInFlightAndTheTasksAwaitingThem) {
  // One hour on the server and ten minutes on the client are far longer than the test runs, so an
  // ending seen below comes from the cancel.
  server.route("GET", "/never", {.body = "late", .delay = 1h});
  server.route("GET", "/fast", {.body = "quick"});
  std::vector<std::shared_ptr<Ending>> endings;
  // Two different queries on one path: requestCount goes by the path, so both add to the count for
  // /never.
  for (const char* query : {"?a", "?b"}) {
    endings.push_back(std::make_shared<Ending>());
    noteEnding(client.get(server.url(std::string("/never") + query), {}, 10min), endings.back());
  }
  // Requests reach the server only while the loop turns. Waiting for both makes sure the cancel
  // meets requests that were really sent.
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount("/never") == 2; }));
  EXPECT_EQ(httpRequestsInFlight(), 2u);

  // The endings are read right after this call with no turn of the loop between, so the cancel has
  // to resume the awaiting tasks before it returns.
  cancelHttpRequests();

  EXPECT_EQ(httpRequestsInFlight(), 0u);
  for (const auto& ending : endings) {
    EXPECT_TRUE(ending->ended) << "the awaiting task ran on before the cancel returned";
    EXPECT_TRUE(ending->cancelled);
    ASSERT_TRUE(ending->error);
    // A cancelled request has no kind of its own. It shares unknown with other failures, so the
    // exception type is what tells it apart.
    EXPECT_EQ(ending->error->kind(), HttpErrorKind::unknown);
    // Both endings report the same URL, because the error drops ?a and ?b.
    EXPECT_EQ(ending->error->url(), server.url("/never"));
  }
  EXPECT_EQ(run(client.get(server.url("/fast"))).body, "quick") << "later requests are sent as before";
  cancelHttpRequests();  // with nothing in flight, nothing happens
}

TEST_F(HttpClientTest, RequestsInFlightAreListedAndCancelledFromASerialOn) {
  server.route("GET", "/never", {.body = "late", .delay = 1h});
  server.route("POST", "/never", {.body = "late", .delay = 1h});
  // The serial counter is not tied to the fixture and may have moved on in earlier tests, so the
  // serials below are checked relative to this value.
  const std::uint64_t before = lastHttpRequestSerial();
  auto first = std::make_shared<Ending>();
  auto second = std::make_shared<Ending>();
  // The order of these two calls matters: the first takes serial before + 1 and the second before
  // + 2.
  noteEnding(client.get(server.url("/never?first"), {}, 10min), first);
  noteEnding(client.post(server.url("/never?second"), "x", {}, 10min), second);
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount("/never") == 2; }));
  EXPECT_EQ(lastHttpRequestSerial(), before + 2);
  // The list is in order of sending, and its URLs keep the query, unlike those in an HttpError.
  auto listed = httpRequestsInFlightList();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].serial, before + 1);
  EXPECT_EQ(listed[0].method, "GET");
  EXPECT_EQ(listed[0].url, server.url("/never?first"));
  EXPECT_EQ(listed[1].serial, before + 2);
  EXPECT_EQ(listed[1].method, "POST");

  // The bound itself is spared. If before were 4, this call would pass 5, end the request with
  // serial 6 and leave serial 5 running.
  cancelHttpRequestsSentAfter(before + 1);

  EXPECT_TRUE(second->cancelled) << "sent after the serial";
  EXPECT_FALSE(first->ended) << "sent at the serial: left running";
  listed = httpRequestsInFlightList();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].serial, before + 1);
  // A bound below both serials ends the remaining request too, so nothing stays in flight after
  // the test.
  cancelHttpRequestsSentAfter(before);
  EXPECT_TRUE(first->cancelled);
  EXPECT_TRUE(httpRequestsInFlightList().empty());
}

TEST_F(HttpClientTest, ACancelTokenEndsOnlyTheRequestsThatCarryIt) {
  server.route("GET", "/never", {.body = "late", .delay = 1h});
  server.route("GET", "/fast", {.body = "quick"});
  // The request is given this token when it is sent, yet cancel() called here later has to reach
  // it, so the token and what the request holds must share one state.
  const HttpCancelToken token;
  auto carried = std::make_shared<Ending>();
  auto other = std::make_shared<Ending>();
  noteEnding(client.send({.url = server.url("/never?carried"), .timeout = 10min, .cancelToken = token}), carried);
  // The control: the same path and the same limits, but no token.
  noteEnding(client.get(server.url("/never?other"), {}, 10min), other);
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount("/never") == 2; }));

  token.cancel();

  EXPECT_TRUE(carried->cancelled) << "the awaiting task ran on before the cancel returned";
  EXPECT_FALSE(other->ended) << "a request without the token runs on";
  const auto listed = httpRequestsInFlightList();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].url, server.url("/never?other"));

  auto late = std::make_shared<Ending>();
  // Cancelling a token is lasting. A request sent with it afterwards ends as cancelled, and the
  // count of 0 for /fast shows that it never reached the server.
  noteEnding(client.send({.url = server.url("/fast"), .cancelToken = token}), late);
  ASSERT_TRUE(testing::runLoopUntil([&] { return late->ended; }));
  EXPECT_TRUE(late->cancelled) << "sent with an ended token";
  EXPECT_EQ(server.requestCount("/fast"), 0u);
  EXPECT_EQ(run(client.get(server.url("/fast"))).body, "quick") << "other requests are sent as before";
  // Ends the control request, which would otherwise stay in flight beyond this test.
  cancelHttpRequests();
  EXPECT_TRUE(other->cancelled);
}

TEST_F(HttpClientTest, NothingListeningIsUnreachable) {
  // With no listener on the port the connection is refused, so the failure comes from the network
  // and not from a status.
  const std::string url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/health";
  const auto error = failureOf(client.get(url));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), HttpErrorKind::unreachable);
  EXPECT_EQ(error->status(), std::nullopt);
  EXPECT_EQ(error->url(), url);
}

TEST_F(HttpClientTest, InvalidRequestsFailBeforeAnythingIsSent) {
  // A URL that is valid by itself, so in the cases that use it the method or the header must be
  // what is refused.
  const std::string good = server.url("/x");
  // The URLs are empty, unparsable, relative, without a host, of a scheme other than HTTP, or with
  // a port above 65535. The methods and headers break HTTP syntax: a line break inside a method or
  // value would end its line and start another field, and a field name may not contain a space.
  const std::vector<HttpRequest> cases = {
      {.url = ""},
      {.url = "not a url"},
      {.url = "/relative/path"},
      {.url = "http://"},
      {.url = "ftp://127.0.0.1/file"},
      {.url = "file:///etc/hosts"},
      {.url = "http://127.0.0.1:99999/"},
      {.method = "GET /x HTTP/1.1\r\nX:", .url = good},
      {.method = "", .url = good},
      {.url = good, .headers = {{"X-Token", "a\r\nInjected: yes"}}},
      {.url = good, .headers = {{"Bad Name", "v"}}},
  };
  for (const auto& request : cases) {
    SCOPED_TRACE(request.method + " " + request.url);
    const auto error = failureOf(client.send(request));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpErrorKind::unknown);
  }
  // The server records unrouted requests as well, so an empty list shows that none of the cases
  // aimed at it went out.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, BrokenAnswersAreBadData) {
  // Announces 100 bytes but holds only 9, so a body cut short must not pass as a complete one.
  server.route("GET", "/truncated", {.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part"});
  // The header promises gzip while the body is plain text. The bytes arrive whole, so the failure
  // can only come from unpacking them.
  server.route("GET", "/bad-gzip",
               {.headers = {{"Content-Encoding", "gzip"}}, .body = "plain text, not gzip"});
  for (const std::string path : {"/truncated", "/bad-gzip"}) {
    SCOPED_TRACE(path);
    const auto error = failureOf(client.get(server.url(path)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpErrorKind::badData);
    EXPECT_EQ(userMessage(*error), "Unexpected server response");
  }
}

TEST_F(HttpClientTest, SameOriginRedirectIsFollowedAndTheFinalUrlReported) {
  // The relative Location is resolved against the URL of the request. The response then reports
  // the final URL with its query, ?page=2 included.
  server.route("GET", "/old", {.status = 302, .headers = {{"Location", "/new?page=2"}}});
  server.route("GET", "/new", {.body = "moved here"});
  const HttpResponse response = run(client.get(server.url("/old")));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "moved here");
  EXPECT_EQ(response.url, server.url("/new?page=2"));
}

TEST_F(HttpClientTest, ARedirectThatIsNotFollowedFailsWithKindUnknown) {
  struct Case {
    std::string path;
    Response response;
  };
  // /loop points back to itself until the client gives up, /nowhere names no target at all, and
  // /ftp leads to a scheme the client does not accept.
  const std::vector<Case> cases = {
      {"/loop", {.status = 302, .headers = {{"Location", "/loop"}}}},
      {"/nowhere", {.status = 301}},
      {"/ftp", {.status = 307, .headers = {{"Location", "ftp://127.0.0.1/file"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    server.route("GET", c.path, c.response);
    const auto error = failureOf(client.get(server.url(c.path)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpErrorKind::unknown) << error->what();
    // The error carries the status of the redirect itself, such as 302 for /loop, though there was
    // no final answer.
    EXPECT_EQ(error->status(), c.response.status);
  }
}

// A redirect to another origin (here the second server's port, or the same
// port under another host name) once carried the backend's keys and the
// session token along; only fields without credentials may cross.
TEST_F(HttpClientTest, CredentialsNeverCrossToAnotherOrigin) {
  // Runs on its own port, which is enough to make it another origin even on the same host.
  LocalHttpServer other;
  other.route("GET", "/landing", {.body = "landed"});
  other.route("POST", "/submit", {.status = 201, .body = "taken"});
  server.route("GET", "/away", {.status = 302, .headers = {{"Location", other.url("/landing")}}});
  server.route("POST", "/away-post", {.status = 307, .headers = {{"Location", other.url("/submit")}}});
  // Leads back to the first server under the name localhost. Origins are compared by name and not
  // by the address behind it, so the credentials have to be dropped here as well.
  const std::string renamed = "http://localhost:" + std::to_string(server.port()) + "/here";
  server.route("GET", "/renamed", {.status = 301, .headers = {{"Location", renamed}}});
  // The control: a redirect within the origin, after which the credentials must still arrive.
  // Without it, a client that dropped them on each redirect would pass.
  server.route("GET", "/home", {.status = 302, .headers = {{"Location", "/here"}}});
  server.route("GET", "/here", {.body = "same origin"});
  const HttpHeaders credentials = {{"X-Parse-Application-Id", "APPID"}, {"X-Parse-REST-API-Key", "RESTKEY"},
                                   {"X-Parse-Session-Token", "r:TOKEN"}, {"Authorization", "Bearer AUTH"},
                                   {"Cookie", "c=COOKIE"},              {"X-Api-Key", "SERVICEKEY"}};
  HttpHeaders headers = credentials;
  // Added after the credentials were set aside in their own list. These two fields are expected at
  // the landing place in each case.
  headers.insert(headers.end(), {{"Accept", "application/json"}, {"Content-Type", "application/json"}});

  struct Case {
    std::string method;
    std::string path;
    // The server that receives the final request, so the loop reads the right record. It points to
    // a local or to the fixture's member, and both outlive the cases.
    const LocalHttpServer* landsOn;
    std::string landingUrl;
    bool keepsCredentials;
  };
  const std::vector<Case> cases = {
      {"GET", "/away", &other, other.url("/landing"), false},
      {"POST", "/away-post", &other, other.url("/submit"), false},
      {"GET", "/renamed", &server, renamed, false},
      {"GET", "/home", &server, server.url("/here"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path);
    // Only the POST has a body. Its 307 keeps method and body, so the note has to arrive whole at
    // the other server although the credentials do not.
    const std::string body = c.method == "POST" ? R"({"note":"kept"})" : "";
    const HttpResponse response =
        run(client.send({.method = c.method, .url = server.url(c.path), .headers = headers, .body = body}));
    EXPECT_EQ(response.url, c.landingUrl);
    EXPECT_TRUE(response.ok());
    const auto& seen = c.landsOn->requests().back();
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.header("Accept"), "application/json");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    for (const auto& [name, value] : credentials) {
      // Compared as optionals, so across origins the field has to be absent; one sent with an
      // empty value would fail.
      EXPECT_EQ(seen.header(name), c.keepsCredentials ? std::optional(value) : std::nullopt) << name;
    }
  }
}

TEST_F(HttpClientTest, RedirectsAfterAFormContinueAsTheStatusSays) {
  struct Case {
    std::string method;
    int status;
    std::string nextMethod;
  };
  // A 303 turns both methods into GET. A 301 or 302 does so for POST, while PUT stays PUT after a
  // 302. A 307 or 308 keeps the method.
  const std::vector<Case> cases = {
      {"POST", 303, "GET"}, {"PUT", 303, "GET"},  {"POST", 302, "GET"},  {"POST", 301, "GET"},
      {"PUT", 302, "PUT"},  {"POST", 307, "POST"}, {"PUT", 308, "PUT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + std::to_string(c.status));
    // Routed anew in each round: POST /form answers 303, 302, 301 and 307 in turn, so a later
    // route has to replace the earlier one.
    server.route(c.method, "/form", {.status = c.status, .headers = {{"Location", "/result"}}});
    server.route(c.nextMethod, "/result", {.body = "done"});
    const HttpResponse response = run(client.send(
        {.method = c.method, .url = server.url("/form"), .headers = {{"Content-Type", "text/plain"}}, .body = "b=1"}));
    EXPECT_EQ(response.body, "done");
    const auto& seen = server.requests().back();
    EXPECT_EQ(seen.method, c.nextMethod);
    const bool keepsBody = c.nextMethod != "GET";
    EXPECT_EQ(seen.body, keepsBody ? "b=1" : "");
    // Content-Type describes the body and goes with it: POST with 303 arrives as a GET with
    // neither, PUT with 308 arrives with both.
    EXPECT_EQ(seen.header("Content-Type"), keepsBody ? std::optional<std::string>("text/plain") : std::nullopt);
  }
}

// A 1,000 MB answer once took 2 GB of memory: a body is counted as it comes
// and its download ends at the limit.
TEST_F(HttpClientTest, AnAnswerOverTheLimitEndsTheDownload) {
  // Exactly as long as the limit used below. /exact with 1000 bytes must pass and /over with 1001
  // must fail, so the limit itself is still allowed.
  const std::string full(1000, 'x');
  server.route("GET", "/exact", {.body = full});
  server.route("GET", "/over", {.body = full + "x"});
  server.route("GET", "/announced", {.headers = {{"Content-Length", "1000000000"}}, .body = "x"});
  // Gives no length and ends with the connection, so its 2000 bytes can be refused only by
  // counting them as they arrive.
  server.route("GET", "/streamed", {.raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + full + full});
  // The limit has to hold for the page a redirect leads to, not just for the first answer.
  server.route("GET", "/redirect", {.status = 302, .headers = {{"Location", "/over"}}});
  server.route("GET", "/default", {.body = std::string(kDefaultMaxResponseBytes + 1, 'y')});

  EXPECT_EQ(run(client.send({.url = server.url("/exact"), .maxResponseBytes = 1000})).body, full);
  struct Case {
    std::string path;
    std::size_t limit;
  };
  const std::vector<Case> cases = {
      {"/over", 1000},
      // Refused by its announced length, without waiting for the rest.
      {"/announced", 1000},
      {"/streamed", 1000},
      {"/redirect", 1000},
      {"/default", kDefaultMaxResponseBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequest request{.url = server.url(c.path), .timeout = 10s};
    // For /default the field is left untouched, so the case tests the limit a request has when
    // none is set.
    if (c.limit != kDefaultMaxResponseBytes) request.maxResponseBytes = c.limit;
    QElapsedTimer elapsed;
    elapsed.start();
    const auto error = failureOf(client.send(request));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpErrorKind::badData);
    EXPECT_NE(std::string(error->what()).find("longer than the limit of " + std::to_string(c.limit) + " bytes"),
              std::string::npos)
        << error->what();
    // Half the 10 s time limit, so a download that merely hung until the timeout could not pass.
    EXPECT_LT(elapsed.elapsed(), 5000);
  }
  // Uses run because failureOf would hand back a plain HttpError and lose the type checked here.
  EXPECT_THROW(run(client.send({.url = server.url("/over"), .maxResponseBytes = 1000})), HttpResponseTooLargeError)
      << "an oversized answer is told apart from other unreadable ones";
  EXPECT_EQ(run(client.get(server.url("/exact"))).body, full) << "the server serves on after the aborts";
}

TEST_F(HttpClientTest, CookiesAreNotKeptBetweenRequests) {
  // Path=/ makes the cookie apply to /me too, so a client that stored cookies would send it with
  // the next request.
  server.route("GET", "/login", {.headers = {{"Set-Cookie", "session=s3cr3t; Path=/"}}});
  server.route("GET", "/me", {.body = "who?"});
  run(client.get(server.url("/login")));
  run(client.get(server.url("/me")));
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[1].header("Cookie"), std::nullopt);
}

TEST_F(HttpClientTest, FailuresNameTheUrlWithoutQueryOrHeaderValues) {
  // Created before the request so that the lines logged during it are captured.
  testing::LogCapture log;
  const std::string base = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/forecast";
  // The query value and the header value share one marker word, so a single search finds either of
  // them in the log or the message. The fragment is there to be dropped as well.
  const auto error =
      failureOf(client.get(base + "?apikey=QUERYSECRET#frag", {{"Authorization", "Bearer HEADERSECRET"}}));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->url(), base);
  EXPECT_NE(std::string(error->what()).find(base), std::string::npos);
  // Also shows that something was captured; on an empty log the loop below would pass without
  // checking anything.
  EXPECT_TRUE(log.contains("GET " + base));
  for (const std::string& text : log.lines()) {
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
  }
  EXPECT_EQ(std::string(error->what()).find("SECRET"), std::string::npos) << error->what();
}

TEST(HttpErrorTest, UserMessages) {
  struct Case {
    HttpErrorKind kind;
    std::optional<int> status;
    std::string text;
  };
  // Only the server text includes the status: badData has 200 here and does not show it.
  // unreachable and offline share one text although they are separate kinds.
  const std::vector<Case> cases = {
      {HttpErrorKind::server, 503, "Server error (HTTP 503)"},
      {HttpErrorKind::server, 401, "Server error (HTTP 401)"},
      {HttpErrorKind::timeout, std::nullopt, "Request timed out"},
      {HttpErrorKind::unreachable, std::nullopt, "Network unreachable"},
      {HttpErrorKind::offline, std::nullopt, "Network unreachable"},
      {HttpErrorKind::badData, 200, "Unexpected server response"},
      {HttpErrorKind::notFound, 404, "Not found"},
      {HttpErrorKind::unknown, std::nullopt, "Request failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(httpErrorKindName(c.kind));
    // The detail text goes into the error but must not appear in the message for the user.
    EXPECT_EQ(userMessage(HttpError(c.kind, "http://example.invalid/x", c.status, "detail")), c.text);
  }
}

TEST(HttpErrorTest, NetworkFailureKinds) {
  using E = QNetworkReply::NetworkError;
  struct Case {
    E error;
    // Qt reports an aborted request as OperationCanceledError whatever the reason, so this flag is
    // what separates a timeout from another abort.
    bool ownTimeout;
    bool offline;
    HttpErrorKind kind;
  };
  // The own timeout takes precedence over offline: a cancelled operation with both flags set is a
  // timeout. Being offline changes connection failures only, so HostNotFoundError turns from
  // unreachable to offline while InsecureRedirectError stays unknown.
  const std::vector<Case> cases = {
      {E::OperationCanceledError, true, false, HttpErrorKind::timeout},
      {E::OperationCanceledError, false, false, HttpErrorKind::unknown},
      {E::ConnectionRefusedError, false, false, HttpErrorKind::unreachable},
      {E::HostNotFoundError, false, false, HttpErrorKind::unreachable},
      {E::TemporaryNetworkFailureError, false, false, HttpErrorKind::unreachable},
      {E::ProxyConnectionRefusedError, false, false, HttpErrorKind::unreachable},
      {E::HostNotFoundError, false, true, HttpErrorKind::offline},
      {E::ConnectionRefusedError, false, true, HttpErrorKind::offline},
      {E::OperationCanceledError, true, true, HttpErrorKind::timeout},
      {E::ProtocolFailure, false, false, HttpErrorKind::badData},
      {E::UnknownContentError, false, false, HttpErrorKind::badData},
      {E::SslHandshakeFailedError, false, false, HttpErrorKind::unknown},
      {E::TooManyRedirectsError, false, false, HttpErrorKind::unknown},
      {E::InsecureRedirectError, false, true, HttpErrorKind::unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.error));
    EXPECT_EQ(classifyNetworkFailure(c.error, c.ownTimeout, c.offline), c.kind);
  }
}

}  // namespace
}  // namespace orvane::platform
