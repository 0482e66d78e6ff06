// The page plumbing the Google, Kakao and weather web maps share: which
// page's replies count, script calls before and after ready, the page's
// projection and the marker-sync runs; and the one recovery after a lost
// rendering process that the Google and Kakao maps take (the weather map
// shares its retries with its load failures instead).
#include "map/engines/web_map_page.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using testing::RecordingWebPage;
using testing::runTask;

// The recording pages come first among the members, so they are in place before a page is created.
// The page object comes last and is destroyed first, while the widget it refers to still exists.
class WebMapPageTest : public ::testing::Test {
 protected:
  RecordingWebPage& makePage() {
    page->create();
    return *pages.last();
  }

  testing::RecordingWebPages pages;
  QWidget owner;
  std::unique_ptr<WebMapPage> page = std::make_unique<WebMapPage>(owner, "[test-map]");
};

TEST_F(WebMapPageTest, OnlyTextMessagesOfTheCurrentPageReachTheView) {
  std::vector<QString> seen;
  RecordingWebPage& first = makePage();
  page->addMessageHandler([&](const QString& message) { seen.push_back(message); });

  first.callHandler(QStringLiteral("Orvane"), {QStringLiteral("one")});
  // A number is no text message and is dropped before it reaches the handler.
  first.callHandler(QStringLiteral("Orvane"), {42});
  // From here on the first page belongs to an earlier generation. The handler stays registered,
  // yet the old page's message no longer gets through to it.
  page->advanceGeneration();
  first.callHandler(QStringLiteral("Orvane"), {QStringLiteral("of the page before")});

  EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("one")});
}

TEST_F(WebMapPageTest, ScriptsWaitForReadyExceptTheCallThatMakesThePageReady) {
  makePage();
  // A call made before ready is dropped, not queued: setStyle() and addMarker() are missing from
  // the list below even after the page becomes ready. Only runNow() passes earlier, as the call
  // that sets up the map could otherwise never be made.
  page->run(QStringLiteral("setStyle()"));
  page->runNow(QStringLiteral("initMap()"), "initMap");
  runTask(page->runAwaited(QStringLiteral("addMarker()")));
  page->setReady(true);
  page->run(QStringLiteral("setVectors()"));
  runTask(page->runAwaited(QStringLiteral("moveMarker()")));

  EXPECT_EQ(pages.record->scripts,
            (QStringList{QStringLiteral("initMap()"), QStringLiteral("setVectors()"), QStringLiteral("moveMarker()")}));
}

TEST_F(WebMapPageTest, ThePagesProjectionAnswersTwoNumbersOrNothing) {
  makePage();
  // The good answer is a JSON string with two numbers and a comma between them. The bad one is a
  // single number, which cannot make a point.
  pages.record->answers = {{QStringLiteral("good"), QStringLiteral("\"12.5,-3\"")},
                           {QStringLiteral("bad"), QStringLiteral("12.5")}};
  EXPECT_EQ(runTask(page->pagePoint(QStringLiteral("good()"))), std::nullopt) << "not ready";

  page->setReady(true);
  const auto point = runTask(page->pagePoint(QStringLiteral("good()")));
  ASSERT_TRUE(point);
  EXPECT_DOUBLE_EQ(point->x, 12.5);
  EXPECT_DOUBLE_EQ(point->y, -3);
  EXPECT_EQ(runTask(page->pagePoint(QStringLiteral("bad()"))), std::nullopt);

  // The owner is moved away from the origin so that global and local positions differ. Going to
  // global and back must then return the page's own point.
  owner.move(40, 30);
  const auto global = runTask(page->globalPoint(QStringLiteral("good()")));
  ASSERT_TRUE(global);
  const common::PlanePoint back = page->localPoint(*global);
  EXPECT_DOUBLE_EQ(back.x, 12.5);
  EXPECT_DOUBLE_EQ(back.y, -3);
}

TEST_F(WebMapPageTest, MarkerSyncRequestsDuringARunCauseExactlyOneMore) {
  makePage();
  int runs = 0;
  const auto sync = [&]() -> QCoro::Task<> {
    ++runs;
    // Only the first run makes the extra requests, or each run would ask for another. Both arrive
    // while it is still under way, so they are folded into one rerun.
    if (runs == 1) {
      // Two changes while the first run is on its way.
      platform::runDetached(page->requestMarkerSync([&]() -> QCoro::Task<> { co_return; }));
      platform::runDetached(page->requestMarkerSync([&]() -> QCoro::Task<> { co_return; }));
    }
    co_return;
  };
  // Before ready the request ends without running and is not kept for later.
  runTask(page->requestMarkerSync(sync));
  EXPECT_EQ(runs, 0) << "nothing before ready";

  page->setReady(true);
  runTask(page->requestMarkerSync(sync));
  // Two runs are the first one and a single repeat for both requests. The repeat uses the function
  // of the run in progress, as the functions handed in meanwhile do not count.
  EXPECT_EQ(runs, 2);
  runTask(page->requestMarkerSync(sync));
  EXPECT_EQ(runs, 3) << "the next request after the runs ended starts a new one";
}

TEST_F(WebMapPageTest, AMarkerSyncCutOffByTheLostPageEndsQuietlyOtherFailuresReachTheCaller) {
  makePage();
  page->setReady(true);
  testing::LogCapture log;
  runTask(page->requestMarkerSync([]() -> QCoro::Task<> {
    // The co_return after the throw is never reached, but it makes the lambda a coroutine, so the
    // error arrives through the awaited task. Of the two kinds thrown in this test, pageGone ends
    // in a log line and badUrl is passed on.
    throw platform::web::WebPageError(platform::web::WebPageErrorKind::pageGone, "page closed");
    co_return;
  }));
  EXPECT_TRUE(log.contains("[test-map] marker sync cut off: page closed"));

  EXPECT_THROW(runTask(page->requestMarkerSync([]() -> QCoro::Task<> {
                 throw platform::web::WebPageError(platform::web::WebPageErrorKind::badUrl, "no address");
                 co_return;
               })),
               platform::web::WebPageError);

  // Whichever way a run ends, the mark that one is under way must be cleared, or later requests
  // would only be noted and never run.
  int runs = 0;
  runTask(page->requestMarkerSync([&]() -> QCoro::Task<> {
    ++runs;
    co_return;
  }));
  EXPECT_EQ(runs, 1) << "a failed run does not block the next";
}

TEST_F(WebMapPageTest, ALostRenderingProcessIsRecoveredOnceFromTheEventLoop) {
  makePage();
  int recovered = 0;
  int givenUp = 0;
  // True means that a recovery is on its way. It runs from the event loop, as replacing the page
  // inside its own signal would destroy an object that is still in use.
  EXPECT_TRUE(page->rendererGone([&] { ++recovered; }, [&] { ++givenUp; }));
  EXPECT_EQ(recovered, 0) << "not inside the dying page's signal";
  EXPECT_TRUE(testing::runLoopUntil([&] { return recovered == 1; }));

  // The one recovery is spent, so the second loss returns false and calls the give-up function at
  // once, without a loop turn.
  EXPECT_FALSE(page->rendererGone([&] { ++recovered; }, [&] { ++givenUp; }));
  EXPECT_EQ(givenUp, 1);
  EXPECT_TRUE(page->recoveryUsed());
}

TEST_F(WebMapPageTest, ALoadFailureIsReportedWithItsReason) {
  makePage();
  std::vector<std::string> failures;
  // Collects the reasons of both loads. The single entry expected at the end also shows that the
  // successful load reported nothing.
  const auto onFailed = [&](const std::string& why) { failures.push_back(why); };
  EXPECT_TRUE(runTask(page->loadHtml(QStringLiteral("<p>map</p>"), QUrl(QStringLiteral("http://localhost/")), onFailed)));
  pages.record->failLoads = true;
  EXPECT_FALSE(runTask(page->loadHtml(QStringLiteral("<p>map</p>"), QUrl(QStringLiteral("http://localhost/")), onFailed)));
  EXPECT_EQ(failures, std::vector<std::string>{"load failed"});
  EXPECT_EQ(pages.record->html, QStringLiteral("<p>map</p>"));
}

TEST_F(WebMapPageTest, MessagesOfAnotherFormAreDroppedWithALogLine) {
  testing::LogCapture log;
  // "[1]" is valid JSON, but an array and not an object with a type, so it is refused without an
  // exception. The log line names the kind of message the caller expected.
  EXPECT_FALSE(page->readMessage(QStringLiteral("[1]"), "Test map page"));
  EXPECT_TRUE(log.contains("[test-map] message dropped: Test map page"));
  const auto message = page->readMessage(QStringLiteral(R"({"type":"idle","data":{"zoom":3}})"), "Test map page");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->type, "idle");
  EXPECT_EQ(pageNumber(message->data, "zoom"), 3);
}

}  // namespace
}  // namespace orvane::map
