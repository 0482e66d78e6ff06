#include "common/net/source_result.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "common/net/cached_fetch.h"
#include "common/net/card_cache_test_support.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using platform::HttpError;
using platform::HttpErrorKind;
using testing::LocalHttpServer;

std::exception_ptr jsonError() {
  try {
    base::parseJson("{not json");
  } catch (...) {
    return std::current_exception();
  }
  return {};
}

TEST(SourceErrorOf, KeepsTheKindOfEveryFailure) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    SourceErrorKind kind;
    std::optional<int> status;
    FetchOutcome outcome;
  };
  const auto http = [](HttpErrorKind kind, std::optional<int> status = std::nullopt) {
    return std::make_exception_ptr(HttpError(kind, "https://a.example/x?key=K", status, "why"));
  };
  const Case cases[] = {
      {"offline", http(HttpErrorKind::offline), SourceErrorKind::offline, std::nullopt, FetchOutcome::offline},
      {"unreachable", http(HttpErrorKind::unreachable), SourceErrorKind::unreachable, std::nullopt,
       FetchOutcome::unreachable},
      {"timeout", http(HttpErrorKind::timeout), SourceErrorKind::timeout, std::nullopt, FetchOutcome::timeout},
      {"404", http(HttpErrorKind::notFound, 404), SourceErrorKind::httpStatus, 404, FetchOutcome::notFound},
      {"503", http(HttpErrorKind::server, 503), SourceErrorKind::httpStatus, 503, FetchOutcome::server},
      {"bad framing", http(HttpErrorKind::badData), SourceErrorKind::badReply, std::nullopt, FetchOutcome::badData},
      {"cancelled", std::make_exception_ptr(platform::HttpCancelledError("https://a.example/x")),
       SourceErrorKind::unknown, std::nullopt, FetchOutcome::unknown},
      {"own time limit", std::make_exception_ptr(platform::TimeoutError(5ms)), SourceErrorKind::timeout,
       std::nullopt, FetchOutcome::timeout},
      {"json", jsonError(), SourceErrorKind::badReply, std::nullopt, FetchOutcome::badData},
      {"other", std::make_exception_ptr(std::logic_error("a fault")), SourceErrorKind::unknown, std::nullopt,
       FetchOutcome::unknown},
      {"none", std::exception_ptr{}, SourceErrorKind::unknown, std::nullopt, FetchOutcome::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceError error = sourceErrorOf("Test service", c.error);
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(error.status, c.status);
    EXPECT_EQ(error.outcome(), c.outcome);
    EXPECT_EQ(error.source, "Test service");
    EXPECT_FALSE(error.detail.empty());
    EXPECT_EQ(error.detail.find("key=K"), std::string::npos) << "the query stays out: " << error.detail;
    EXPECT_TRUE(error.text().starts_with("Test service: ")) << error.text();
  }
}

TEST(SourceError, SaysWhyThroughTheCardMessages) {
  EXPECT_EQ(sourceErrorOfStatus("S", 404).messageKey(), "sun_err_not_found");
  const SourceError server = sourceErrorOfStatus("S", 500);
  EXPECT_EQ(server.messageKey(), "sun_err_server");
  EXPECT_EQ(server.text(), "S: answered 500");
  EXPECT_EQ(server.status, 500);
  EXPECT_EQ((SourceError{.kind = SourceErrorKind::notConfigured}).messageKey(), "sun_err_unknown");
  EXPECT_EQ((SourceError{.kind = SourceErrorKind::badReply}).messageKey(), "sun_err_bad_data");
  EXPECT_EQ((SourceError{.kind = SourceErrorKind::offline}).messageKey(), "sun_err_offline");
  EXPECT_EQ(sourceErrorKindName(SourceErrorKind::notConfigured), "notConfigured");
}

TEST(SourceError, MadeFromAnOutcomeGivesThatOutcomeBack) {
  for (const FetchOutcome outcome : {FetchOutcome::badData, FetchOutcome::notFound, FetchOutcome::offline,
                                     FetchOutcome::server, FetchOutcome::timeout, FetchOutcome::unknown,
                                     FetchOutcome::unreachable}) {
    const SourceError error = sourceErrorOfOutcome("S", outcome);
    EXPECT_EQ(error.outcome(), outcome) << fetchOutcomeName(outcome);
    EXPECT_EQ(error.source, "S");
    EXPECT_EQ(error.detail, fetchOutcomeName(outcome)) << "without a detail the outcome names itself";
  }
  EXPECT_EQ(sourceErrorOfOutcome("S", FetchOutcome::notFound).status, 404);
  EXPECT_EQ(sourceErrorOfOutcome("S", FetchOutcome::server, "no plot").text(), "S: no plot");
}

TEST(SourceResult, HoldsAValueOrAnError) {
  SourceResult<std::vector<int>> value(std::vector<int>{1, 2});
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(value->size(), 2u);
  EXPECT_THROW((void)value.error(), std::logic_error);
  EXPECT_EQ(std::move(value).valueOrNone(), (std::vector<int>{1, 2}));

  const SourceResult<std::vector<int>> failed(sourceErrorOfStatus("S", 502));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().status, 502);
  EXPECT_EQ(failed.valueOrNone(), std::nullopt);
  try {
    (void)failed.value();
    ADD_FAILURE() << "a value from an error";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("S: answered 502"), std::string::npos) << error.what();
  }
}

class FetchSourceTextTest : public ::testing::Test {
 protected:
  SourceResult<std::string> fetch(const std::string& url, CachedFetchOptions options = {}) {
    return testing::runTask(fetchSourceText("Test service", url, cache.kind(), std::move(options)));
  }

  LocalHttpServer server;
  testing::ScopedCardCacheKind cache;
};

TEST_F(FetchSourceTextTest, AFailedFetchSaysWhy) {
  server.route("GET", "/ok", {.body = "Kp 4"});
  server.route("GET", "/broken", {.status = 500, .body = "oops"});
  server.route("GET", "/empty", {.body = ""});
  server.route("GET", "/slow", {.body = "late", .delay = 3s});
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/x";

  EXPECT_EQ(fetch(server.url("/ok")).value(), "Kp 4");
  const auto broken = fetch(server.url("/broken"));
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error(), sourceErrorOfStatus("Test service", 500));
  EXPECT_EQ(fetch(server.url("/empty")).error().kind, SourceErrorKind::badReply);
  EXPECT_EQ(fetch(server.url("/slow"), {.timeout = 100ms}).error().kind, SourceErrorKind::timeout);
  EXPECT_EQ(fetch(refused).error().kind, SourceErrorKind::unreachable);
}

}  // namespace
}  // namespace orvane::common
