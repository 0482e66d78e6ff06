// The street-level pane against a recording page: the page it loads, the
// script calls it makes, how it reads the page's messages, its viewport
// updates and moves, and its one recovery from a crash of the page.
#include "viewfinder/panorama/street_view_pane.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/log_capture.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runLoopUntil;

// Several rounds, because handling one event can queue another. It does not wait for time to pass;
// work that needs longer uses runLoopUntil.
void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Builds the envelope the page sends, a type and a data object. With no data given, "ready"
// becomes {"data":{},"type":"ready"}.
QString message(const char* type, const nlohmann::json& data = nlohmann::json::object()) {
  return QString::fromStdString(nlohmann::json({{"type", type}, {"data", data}}).dump());
}

// The pane's callbacks write into the fields below, so a test reads what the pane reported as
// plain lists and counters. They capture the fixture, so a pane must not outlive it; the tests
// keep their panes as locals.
struct StreetViewPaneTest : ::testing::Test {
  // The key holds a quote so that the start script shows whether it is escaped. The other values
  // are distinct enough to reveal swapped arguments.
  StreetViewPane::Setup setup() {
    return {.latitude = 47.5,
            .longitude = 8.25,
            .key = "k'ey",
            .heading = 90,
            .pitch = -10,
            .zoom = 1,
            .rotation = 1,
            .onReady = [this](std::shared_ptr<PanoramaPageHandle> handle) { handles.push_back(handle); },
            .onPov = [this](double h, double p, double z) { povs.push_back({h, p, z}); },
            .onPosition = [this](double lat, double lng) { positions.push_back({lat, lng}); },
            .onNoPano = [this] { ++noPanos; },
            .onError = [this](const std::string& text) { errors.push_back(text); },
            .onCreated = [this] { ++created; },
            .usage = {.loadProviderCredentials = [this]() -> QCoro::Task<> {
                        ++loads;
                        co_return;
                      },
                      .recordProviderUsage = [this](std::string_view id, std::int64_t count) {
                        usage.emplace_back(std::string(id), count);
                      }}};
  }
  // Shows and settles the pane, so its first layout is over before a test acts. A test about that
  // first layout has to build the pane itself.
  std::unique_ptr<StreetViewPane> make() {
    auto pane = std::make_unique<StreetViewPane>(setup());
    pane->resize(400, 300);
    pane->show();
    settle();
    return pane;
  }
  // The newest page, so after a reload this is the replacement. It needs a page to have been made.
  orvane::testing::RecordingWebPage& page() { return *pages.last(); }
  void post(const QString& text) { page().callHandler(QStringLiteral("Orvane"), {text}); }
  // Searches the scripts recorded so far, including those of an earlier page, until a test clears
  // the record.
  QStringList sent(const char* prefix) const { return pages.record->scriptsStartingWith(QString::fromLatin1(prefix)); }
  // Loads the page and lets it report ready.
  void ready() {
    // Finishing the load makes the pane send svInit; the page's own ready message is what then
    // produces the handle.
    page().finishLoad();
    post(message("ready"));
    settle();
  }

  orvane::testing::RecordingWebPages pages;
  std::vector<std::shared_ptr<PanoramaPageHandle>> handles;
  std::vector<PanoramaPov> povs;
  std::vector<PanoramaPosition> positions;
  int noPanos = 0;
  std::vector<std::string> errors;
  int created = 0;
  int loads = 0;
  std::vector<std::pair<std::string, std::int64_t>> usage;
};

TEST_F(StreetViewPaneTest, LoadsItsPageWithTheMessageBridge) {
  const auto pane = make();
  ASSERT_NE(pages.last(), nullptr);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(pages.record->html.contains(QStringLiteral("window.svInit")));
  EXPECT_TRUE(pages.record->html.contains(QStringLiteral("window.svSetViewport")));
  EXPECT_TRUE(pages.record->html.contains(QStringLiteral("window.svMoveTo")));
  ASSERT_EQ(page().userScripts().size(), 1);
  EXPECT_TRUE(page().userScripts().front().contains(QStringLiteral("callHandler('Orvane'")));
  EXPECT_TRUE(page().hasScriptHandler(QStringLiteral("Orvane")));
  EXPECT_EQ(page().backgroundColor(), QColor(Qt::black));
  EXPECT_EQ(page().view()->geometry(), pane->rect());
}

TEST_F(StreetViewPaneTest, StartsThePageWithTheKeyAndTheView) {
  const auto pane = make();
  EXPECT_TRUE(sent("svInit").isEmpty()) << "nothing before the page has loaded";
  page().finishLoad();
  settle();
  // The quote in the key is escaped, since a bare one would end the script's string early. After
  // the key come the position, heading, pitch and zoom, and the rotation is last.
  EXPECT_EQ(sent("svInit"), QStringList{QStringLiteral("svInit('k\\'ey', 47.5, 8.25, 90, -10, 1, true, 1)")});
}

TEST_F(StreetViewPaneTest, ReadyHandsOverAHandleAndSendsTheViewport) {
  const auto pane = make();
  ready();
  ASSERT_EQ(handles.size(), 1u);
  EXPECT_FALSE(handles.front()->closed());
  EXPECT_EQ(pane->handle(), handles.front());
  // Here the rotation comes first, before heading, pitch and zoom, unlike in svInit.
  EXPECT_EQ(sent("svSetViewport"), QStringList{QStringLiteral("svSetViewport(1, 90, -10, 1)")});
  EXPECT_FALSE(pane->viewportPending());
  EXPECT_EQ(pane->lastPov(), (PanoramaPov{90, -10, 1}));
}

TEST_F(StreetViewPaneTest, ReadsThePagesMessages) {
  const auto pane = make();
  ready();
  post(message("pov", {{"heading", 12.5}, {"pitch", 3}, {"zoom", 2}}));
  // The pitch is a string here, so the whole message is dropped: no callback runs and the last
  // view stays at 12.5, 3, 2.
  post(message("pov", {{"heading", 1}, {"pitch", "3"}, {"zoom", 2}}));
  EXPECT_EQ(povs, (std::vector<PanoramaPov>{{12.5, 3, 2}})) << "a pov with a field not a number is ignored";
  EXPECT_EQ(pane->lastPov(), (PanoramaPov{12.5, 3, 2}));

  post(message("position", {{"lat", 47.6}, {"lng", 8.3}}));
  post(message("position", {{"lat", 47.6}}));
  EXPECT_EQ(positions, (std::vector<PanoramaPosition>{{47.6, 8.3}}));

  post(message("noPano"));
  EXPECT_EQ(noPanos, 1);

  post(message("error", {{"message", "over quota"}}));
  // A message field that is a number, or no field at all, still reports an error, with the general
  // text in place of the page's own.
  post(message("error", {{"message", 7}}));
  post(message("error"));
  EXPECT_EQ(errors, (std::vector<std::string>{"over quota", "Street View error", "Street View error"}));
}

TEST_F(StreetViewPaneTest, ACreatedPanoramaCountsOneUseOfTheKey) {
  const auto pane = make();
  post(message("panoCreated"));
  // The credentials are loaded in a coroutine before the use is counted, so the test waits for the
  // record to appear.
  ASSERT_TRUE(runLoopUntil([&] { return !usage.empty(); }));
  EXPECT_EQ(loads, 1) << "the store is loaded first";
  EXPECT_EQ(usage, (std::vector<std::pair<std::string, std::int64_t>>{{"google_streetview", 1}}));
}

TEST_F(StreetViewPaneTest, BadMessagesAreLoggedAndIgnored) {
  const auto pane = make();
  orvane::testing::LogCapture log;
  // Five calls, each wrong or sparse in its own way: a number, no argument, broken JSON, an array,
  // and an object without data. The last is valid and yields the single handle expected below.
  page().callHandler(QStringLiteral("Orvane"), {QVariant(5)});
  page().callHandler(QStringLiteral("Orvane"), {});
  post(QStringLiteral("{not json"));
  post(QStringLiteral("[\"ready\"]"));
  post(QStringLiteral("{\"type\":\"ready\"}"));  // no data counts as empty
  EXPECT_TRUE(log.contains("not a text"));
  EXPECT_TRUE(log.contains("not JSON"));
  EXPECT_TRUE(log.contains("not an object"));
  EXPECT_EQ(handles.size(), 1u) << "only the well-formed message acted";
}

TEST_F(StreetViewPaneTest, MovesAreSentOnlyWhenTheyGoSomewhereNew) {
  const auto pane = make();
  // Before the page is ready the move is only kept in the setup, with no script sent.
  pane->setPosition(47.7, 8.4);
  settle();
  EXPECT_TRUE(sent("svMoveTo").isEmpty()) << "no handle yet";
  EXPECT_EQ(pane->setup().latitude, 47.7);

  ready();
  // Moves are compared with the position the page last reported. Here 0.9e-6 degrees off on both
  // axes is no move, while 1.1e-6 on the latitude alone is one.
  post(message("position", {{"lat", 47.7}, {"lng", 8.4}}));
  pane->setPosition(47.7 + 0.9e-6, 8.4 - 0.9e-6);
  settle();
  EXPECT_TRUE(sent("svMoveTo").isEmpty()) << "within 1e-6 degrees of where the page is";
  pane->setPosition(47.7 + 1.1e-6, 8.4);
  settle();
  EXPECT_EQ(sent("svMoveTo").size(), 1) << "just beyond 1e-6 degrees";
  pane->setPosition(47.8, 8.4);
  settle();
  EXPECT_EQ(sent("svMoveTo").last(), QStringLiteral("svMoveTo(47.8, 8.4)"));
}

TEST_F(StreetViewPaneTest, ViewportUpdatesFollowSizeRotationAndView) {
  const auto pane = make();
  ready();
  // Drops the viewport sent on ready, so the checks below see only what this test causes.
  pages.record->scripts.clear();

  pane->resize(400, 300);
  settle();
  EXPECT_TRUE(sent("svSetViewport").isEmpty()) << "the same size is no change";

  // The three changes come before the event loop runs, so they share one pending update. It is
  // sent with the final values: rotation 2 and view 45, 5, 2.
  pane->resize(300, 400);
  pane->setRotation(2);
  pane->setView(45, 5, 2);
  EXPECT_TRUE(pane->viewportPending());
  settle();
  EXPECT_EQ(sent("svSetViewport"), QStringList{QStringLiteral("svSetViewport(2, 45, 5, 2)")}) << "one per burst";

  pages.record->scripts.clear();
  pane->setRotation(2);
  settle();
  EXPECT_TRUE(sent("svSetViewport").isEmpty()) << "the same rotation is no change";
}

TEST_F(StreetViewPaneTest, TheFirstLayoutSendsNoViewport) {
  // Built without make(), which would already have shown and sized the pane. The page is ready
  // before the first layout here, so a viewport call could only come from that layout.
  auto pane = std::make_unique<StreetViewPane>(setup());
  ready();
  pages.record->scripts.clear();
  pane->resize(500, 500);
  pane->show();
  settle();
  EXPECT_TRUE(sent("svSetViewport").isEmpty());
}

TEST_F(StreetViewPaneTest, ACrashReloadsOnceAtTheLastViewThenReportsAnError) {
  const auto pane = make();
  ready();
  // The page reports a new view and place before it crashes, so the reload can be told apart from
  // a start with the original setup.
  post(message("pov", {{"heading", 33}, {"pitch", 4}, {"zoom", 2}}));
  post(message("position", {{"lat", 47.9}, {"lng", 8.1}}));
  const std::shared_ptr<PanoramaPageHandle> first = handles.front();

  page().rendererGone();
  settle();
  EXPECT_TRUE(first->closed());
  EXPECT_EQ(pages.record->pagesMade, 2);
  EXPECT_EQ(pane->reloadCounter(), 1);
  EXPECT_TRUE(pane->retried());
  EXPECT_TRUE(errors.empty());
  // The move finds only a closed handle, since the new page has not reported ready.
  pane->setPosition(40, 9);
  settle();
  EXPECT_TRUE(sent("svMoveTo").isEmpty()) << "the closed handle is not used";

  pages.record->scripts.clear();
  page().finishLoad();
  settle();
  // The new page starts from what the old one last reported, 47.9, 8.1 and 33, 4, 2, and not from
  // the 40, 9 set in between.
  EXPECT_EQ(sent("svInit"), QStringList{QStringLiteral("svInit('k\\'ey', 47.9, 8.1, 33, 4, 2, true, 1)")});

  // The one retry is used up, so this second failure closes the page and reaches the user as an
  // error.
  page().rendererGone();
  settle();
  EXPECT_EQ(errors, std::vector<std::string>{"The panorama stopped unexpectedly."});
  EXPECT_EQ(pages.record->pagesMade, 2) << "no second reload";
  EXPECT_EQ(pane->page(), nullptr);
  EXPECT_TRUE(pane->stopped());
}

TEST_F(StreetViewPaneTest, AFailedLoadCountsAsAFailureOfThePage) {
  const auto pane = make();
  // The load fails before any ready message, yet it uses the same single retry as a crash: the
  // first failure makes page two, the second stops the pane.
  page().finishLoad(false);
  settle();
  EXPECT_EQ(pages.record->pagesMade, 2);
  EXPECT_FALSE(pane->stopped());
  page().finishLoad(false);
  settle();
  EXPECT_TRUE(pane->stopped());
  EXPECT_EQ(errors, std::vector<std::string>{"The panorama stopped unexpectedly."});
}

TEST_F(StreetViewPaneTest, ASuspendedPaneHidesThePageAndIgnoresCrashes) {
  const auto pane = make();
  ready();
  pane->setSuspended(true);
  EXPECT_FALSE(page().view()->isVisible());
  // While suspended, a lost renderer neither reloads nor closes the handle, so the retry is not
  // spent on a hidden page.
  page().rendererGone();
  settle();
  EXPECT_EQ(pages.record->pagesMade, 1);
  EXPECT_FALSE(handles.front()->closed());
  pane->setSuspended(false);
  EXPECT_TRUE(page().view()->isVisible());
}

TEST_F(StreetViewPaneTest, NoKeyNoPane) {
  StreetViewPane::Setup keyless = setup();
  keyless.key.clear();
  EXPECT_EQ(createStreetViewPane(keyless), nullptr);
  // Counted before the second call, which has a key and makes a pane.
  EXPECT_EQ(pages.record->pagesMade, 0);
  EXPECT_NE(createStreetViewPane(setup()), nullptr);
}

TEST(StreetViewCredentialTest, TheKeyComesFromTheUsersStreetViewCredential) {
  orvane::testing::ScopedInMemorySecureStore keyring;
  map::ProviderCredentialsStore& store = map::ProviderCredentialsStore::instance();
  // The store is one instance shared by the process, so it is reset before and after, and no
  // credential passes from one test to another. The in-memory keyring is in place before the load.
  store.resetForTesting();
  orvane::testing::runTask(store.load());
  EXPECT_EQ(streetViewCredential(), std::nullopt);
  orvane::testing::runTask(store.setProviderCredential("google_elevation", "AIzaOther"));
  EXPECT_EQ(streetViewCredential(), std::nullopt) << "another provider's key is not used";
  orvane::testing::runTask(store.setProviderCredential("google_streetview", "AIzaStreet"));
  EXPECT_EQ(streetViewCredential(), "AIzaStreet");
  store.resetForTesting();
}

TEST_F(StreetViewPaneTest, WithoutAWebEngineThePaneReportsAnError) {
  // With an empty factory there is no page to host. The pane is still built, and reports the
  // general error text.
  platform::web::setWebPageHostFactory({});
  const auto pane = make();
  EXPECT_EQ(pane->page(), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{"Street View error"});
}

}  // namespace
}  // namespace orvane::viewfinder
