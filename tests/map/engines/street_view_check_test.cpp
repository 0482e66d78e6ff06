// The hidden web-map key check against recording pages: where the hidden
// map sits, how its first report becomes the verdict, the time limit, and
// that the hidden map goes once the check is decided.
#include "map/engines/street_view_check.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "map/engines/providers/provider_key_check.h"
#include "map/state/home_map_controller.h"
#include "support/async_test_helpers.h"
#include "support/recording_web_page.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using R = CredentialReachability;
using testing::RecordingWebPage;

// Texts that name their key and arguments, so a test sees which message came.
std::string namedText(std::string_view key, const std::map<std::string, std::string>& arguments) {
  // The arguments come out sorted by name, because std::map iterates in key order. With one
  // argument, the key cred_check_working and name=X give "cred_check_working name=X", which is the
  // form the expected messages below are built in.
  std::string text(key);
  for (const auto& [name, value] : arguments) text += " " + name + "=" + value;
  return text;
}

// Both parameters are taken by value, so the coroutine frame owns the task and a share of the
// result slot. The check can then still write its result after the caller has returned or moved on
// to another slot. An empty optional means that the check has not ended yet.
QCoro::Task<> keepResult(QCoro::Task<CredentialCheckResult> task,
                         std::shared_ptr<std::optional<CredentialCheckResult>> result) {
  *result = co_await task;
}

// Fixture with a shown window that holds one content widget, and recording pages in place of a web
// engine. Members are destroyed in reverse order, so the window and any hidden map still in it go
// before the pages record.
class StreetViewCheckTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The controller is one instance for the whole process, so it is reset before and after each
    // test to keep state from leaking between them.
    HomeMapController::instance().resetForTesting();
    window.resize(600, 400);
    // The window owns the content as its child. The check is handed this widget, while the hidden
    // map is expected beside it in the window.
    content = new QWidget(&window);
    content->setGeometry(window.rect());
    window.show();
  }
  void TearDown() override { HomeMapController::instance().resetForTesting(); }

  // Starts a check whose hidden map has loaded its page.
  void start(std::chrono::milliseconds limit = 10s) {
    // The count is taken before the check starts, because a test may call start() several times on
    // one fixture. The wait below is for exactly one page more than before.
    const int made = pages.record->pagesMade;
    result = std::make_shared<std::optional<CredentialCheckResult>>();
    keepResult(runStreetViewCheck(content, "google_maps_js", "AIzaChecked", namedText, {.limit = limit}), result);
    ASSERT_TRUE(testing::runLoopUntil([&] { return pages.record->pagesMade == made + 1 && pages.last(); }, 30s));
    // The load is ended by hand, so that whatever a test reports afterwards comes from a loaded
    // page.
    pages.last()->finishLoad();
  }
  // Searches from the window by object name, since the hidden map is a sibling of the content and
  // not its child. Gives null once the map is deleted.
  QWidget* hiddenMap() const { return window.findChild<QWidget*>(QStringLiteral("street_view_check")); }

  // Nothing of the home map's start place is filled: a check does not ask it.
  testing::RecordingWebPages pages;
  QWidget window;
  QWidget* content = nullptr;
  std::shared_ptr<std::optional<CredentialCheckResult>> result;
};

TEST_F(StreetViewCheckTest, TheHiddenMapSitsBehindTheWindowsContentAndTakesNoInput) {
  start();
  QWidget* hidden = hiddenMap();
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->parentWidget(), &window);
  EXPECT_EQ(hidden->geometry(), QRect(0, 0, 240, 160));
  EXPECT_TRUE(hidden->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(hidden->isVisible()) << "the page must render to report ready";
  // Qt paints later siblings over earlier ones. The content was added to the window first, so the
  // hidden map can only come before it here if it was moved down the stack after it was made.
  const QObjectList& order = window.children();
  EXPECT_LT(order.indexOf(hidden), order.indexOf(content)) << "drawn under the content";
  EXPECT_TRUE(pages.record->scripts.back().startsWith("initGoogleMap('AIzaChecked'"))
      << pages.record->scripts.back().toStdString();
  // A ready report lets the check finish, so that no coroutine is left waiting when the window and
  // the pages are destroyed.
  pages.last()->callHandler("Orvane", {R"({"type":"ready","data":{}})"});
  ASSERT_TRUE(testing::runLoopUntil([&] { return result->has_value(); }, 30s));
}

// Each row sends its report to a fresh hidden map and names the verdict and text that must come of
// it. Ready and a refused key give a named text, while the quota and script failures pass on the
// page's own words.
TEST_F(StreetViewCheckTest, TheFirstReportOfTheHiddenMapIsTheVerdict) {
  const std::string name = providerNameOf("google_maps_js");
  struct Case {
    const char* how;
    std::function<void(RecordingWebPage&)> report;
    R reachability;
    std::string message;
  };
  const Case cases[] = {
      {"ready", [](RecordingWebPage& page) { page.callHandler("Orvane", {R"({"type":"ready","data":{}})"}); },
       R::working, "cred_check_working name=" + name},
      {"key refused",
       [](RecordingWebPage& page) {
         page.callHandler("Orvane", {R"({"type":"error","data":{"message":"gm_authFailure"}})"});
       },
       R::invalid, "cred_check_rejected name=" + name},
      {"quota on the console",
       [](RecordingWebPage& page) { page.console("Google Maps JavaScript API error: OverQuotaMapError"); }, R::slow,
       "OverQuotaMapError"},
      {"script not loaded",
       [](RecordingWebPage& page) {
         page.callHandler("Orvane", {R"({"type":"error","data":{"message":"map script failed to load"}})"});
       },
       R::unreachable, "map script failed to load"},
      // A later report changes nothing.
      {"ready, then an error",
       [](RecordingWebPage& page) {
         // Both reports are sent without a loop turn between them, so the second arrives before
         // the caller has resumed and must still not replace the first.
         page.callHandler("Orvane", {R"({"type":"ready","data":{}})"});
         page.callHandler("Orvane", {R"({"type":"error","data":{"message":"gm_authFailure"}})"});
       },
       R::working, "cred_check_working name=" + name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    start();
    c.report(*pages.last());
    EXPECT_FALSE(result->has_value()) << "the caller resumes on the next loop turn";
    ASSERT_TRUE(testing::runLoopUntil([&] { return result->has_value(); }, 30s));
    EXPECT_EQ((*result)->reachability, c.reachability);
    EXPECT_EQ((*result)->message, c.message);
    // The widget may go some loop turns after the result is there, so its end is waited for. It
    // also has to be gone before the next row, whose map has the same object name.
    EXPECT_TRUE(testing::runLoopUntil([&] { return hiddenMap() == nullptr; }, 30s)) << "the hidden map goes";
    EXPECT_EQ(homeMapCamera().attachedMapView(), nullptr) << "the home map was never given the check";
  }
}

TEST_F(StreetViewCheckTest, ASilentMapIsUnreachableAtTheLimit) {
  QElapsedTimer sinceStart;
  // The clock starts before the check does, so the time measured is at least as long as the check
  // itself and the lower bound stays valid however long the page takes to appear.
  sinceStart.start();
  start(300ms);
  ASSERT_TRUE(testing::runLoopUntil([&] { return result->has_value(); }, 30s));
  // Measured, not slept: a loaded machine may end the check late, never early
  // but for a coarse timer's slack (Qt aims at 5 % and was seen at 284 ms).
  EXPECT_GE(sinceStart.elapsed(), 270) << "not before the limit";
  EXPECT_EQ((*result)->reachability, R::unreachable);
  // The page said nothing that could be passed on, so the text is the general one with the
  // provider's name.
  EXPECT_EQ((*result)->message, "cred_check_unreachable name=" + providerNameOf("google_maps_js"));
  EXPECT_TRUE(testing::runLoopUntil([&] { return hiddenMap() == nullptr; }, 30s));
  // A report after the end is dropped with the page.
  EXPECT_EQ(pages.last(), nullptr);
}

// Uses no fixture on purpose: without a RecordingWebPages object nothing stands in for the web
// engine, which is what the second case needs. The first case passes no view at all.
TEST(StreetViewCheck, WithoutAWindowOrAWebEngineNoCheckIsPossible) {
  QWidget window;
  for (const QWidget* view : {static_cast<const QWidget*>(nullptr), static_cast<const QWidget*>(&window)}) {
    SCOPED_TRACE(view ? "no web engine" : "no window");
    auto outcome = std::make_shared<std::optional<CredentialCheckResult>>();
    keepResult(runStreetViewCheck(view, "google_streetview", "AIzaChecked", namedText), outcome);
    ASSERT_TRUE(testing::runLoopUntil([&] { return outcome->has_value(); }, 30s));
    EXPECT_EQ((*outcome)->reachability, R::unknown);
    EXPECT_EQ((*outcome)->message, "cred_check_none_available");
    // A check that cannot run must not leave a hidden map behind in the window either.
    EXPECT_TRUE(window.children().isEmpty());
  }
}

}  // namespace
}  // namespace orvane::map
