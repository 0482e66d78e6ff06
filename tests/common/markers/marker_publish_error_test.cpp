/*
 * Checks the wrapper that turns backend errors into marker publishing errors around an awaited
 * task. Each failure is thrown inside a small coroutine, passed through the wrapper and caught
 * again by failureOf with the expected type. Backend errors change type but keep kind, detail and
 * text, whereas results, HTTP errors and publishing errors come out as they went in.
 */
#include "common/markers/marker_publish_error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_error.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using testing::failureOf;
using testing::runTask;

// Fails with `failure` (answers "answer" without one) after a turn of the
// loop, as a backend call does.
QCoro::Task<std::string> answerLater(std::exception_ptr failure) {
  // QCoro tasks start running when called. Without this turn of the loop the failure would already
  // sit in the finished task before the wrapper awaits it.
  co_await platform::delay(0ms);
  if (failure) std::rethrow_exception(failure);
  co_return "answer";
}

// The twin without a result, so that the wrapper is also exercised on a plain Task<>.
QCoro::Task<> finishLater(std::exception_ptr failure) {
  co_await platform::delay(0ms);
  if (failure) std::rethrow_exception(failure);
}

TEST(MarkerPublishErrorTest, BackendErrorsKeepTheirKindAndDetail) {
  struct Case {
    BackendErrorKind backendKind;
    std::string detail;
    MarkerPublishErrorKind kind;
  };
  const std::vector<Case> cases = {
      {BackendErrorKind::serverMessage, "Permission denied", MarkerPublishErrorKind::serverMessage},
      {BackendErrorKind::serverRequestFailed, "502", MarkerPublishErrorKind::serverRequestFailed},
      {BackendErrorKind::serverNoObjectId, "Model", MarkerPublishErrorKind::serverNoObjectId},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    // One exception_ptr can be rethrown many times, so both tasks fail with the same error object.
    const auto failure = std::make_exception_ptr(BackendError(c.backendKind, c.detail));
    const auto answer = failureOf<MarkerPublishError>(withMarkerPublishErrors(answerLater(failure)));
    const auto finish = failureOf<MarkerPublishError>(withMarkerPublishErrors(finishLater(failure)));
    for (const auto* error : {&answer, &finish}) {
      ASSERT_TRUE(error->has_value());
      EXPECT_EQ((*error)->kind(), c.kind);
      EXPECT_EQ((*error)->detail(), c.detail);
      // The message must read exactly as the backend error's own, whatever the new type is.
      EXPECT_EQ(std::string((*error)->what()), BackendError(c.backendKind, c.detail).what());
    }
  }
}

TEST(MarkerPublishErrorTest, AnswersAndOtherFailuresPassThrough) {
  EXPECT_EQ(runTask(withMarkerPublishErrors(answerLater(nullptr))), "answer");
  EXPECT_NO_THROW(runTask(withMarkerPublishErrors(finishLater(nullptr))));

  // A timeout is no backend reply, so callers must still be able to catch it as HttpError with its
  // kind.
  const auto timeout = std::make_exception_ptr(platform::HttpError(
      platform::HttpErrorKind::timeout, "https://api.example-backend.io/parse/x", std::nullopt, "30 s"));
  const auto timedOut = failureOf<platform::HttpError>(withMarkerPublishErrors(answerLater(timeout)));
  ASSERT_TRUE(timedOut.has_value());
  EXPECT_EQ(timedOut->kind(), platform::HttpErrorKind::timeout);

  // An error that already has the publishing type must not be wrapped a second time or lose its
  // kind.
  const auto faces = std::make_exception_ptr(MarkerPublishError(MarkerPublishErrorKind::modelTooManyFaces));
  const auto refused = failureOf<MarkerPublishError>(withMarkerPublishErrors(finishLater(faces)));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->kind(), MarkerPublishErrorKind::modelTooManyFaces);
}

}  // namespace
}  // namespace orvane::common
