// The 3D tiles view against a recording page: what it sends the page, how it
// reads the page's messages, its load failures and its one recovery.
#include "user_data/threed_tiles/three_d_tiles_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTcpServer>
#include <limits>
#include <random>

#include "platform/core/completer.h"
#include "platform/core/frame_scheduler.h"
#include "support/recording_web_page.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/threed_tiles/ports.h"
#include "user_data/threed_tiles/three_d_tiles_asset_server.h"
#include "user_data/threed_tiles/three_d_tiles_view_bridge.h"

namespace orvane::user_data {
namespace {

using testing::RecordingWebPage;
using testing::runLoopUntil;

// Lets posted events and microtasks run; used where a test checks that
// nothing more happens.
void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Tells whether a loopback port is free by listening on it. The probe closes when it goes out of
// scope, which frees the port again for the server under test.
bool canBind(int port) {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, static_cast<quint16>(port));
}

// Picks random bases until a whole run of ports can be bound. The inner loop includes its upper
// bound, so the run is one port longer than kThreeDTilesProxyPorts, and it stops at the first port
// that is taken. The random base makes it unlikely that two test processes running side by side
// settle on the same ports.
std::uint16_t freePortBlock() {
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> base(30001, 40000);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int port = base(random);
    bool free = true;
    for (int offset = 0; offset <= kThreeDTilesProxyPorts && free; ++offset) free = canBind(port + offset);
    if (free) return static_cast<std::uint16_t>(port);
  }
  throw std::runtime_error("no block of nine free ports");
}

// A recording page whose scripts can be held unanswered, so that a test sees
// what piles up while the page is busy.
class HoldingPage : public RecordingWebPage {
 public:
  using RecordingWebPage::RecordingWebPage;
  // While hold is set, a script is recorded at once but its coroutine stays suspended until
  // releaseOne() completes its entry, so the bridge takes the page for busy. Otherwise the
  // recording page answers as usual.
  QCoro::Task<QVariant> runScript(QString script) override {
    if (hold) {
      held.push_back(platform::Completer<void>());
      // A copy, because held can grow or lose this element while the coroutine is suspended, and a
      // reference into the vector would then dangle. It shares its state with the copy that
      // releaseOne() completes.
      auto wait = held.back();
      record().scripts << script;
      co_await wait;
      co_return QVariant();
    }
    co_return co_await RecordingWebPage::runScript(std::move(script));
  }
  // Answers the oldest held script, so scripts end in the order they were sent. At least one must
  // be held, since front() of an empty vector is undefined.
  void releaseOne() {
    auto next = held.front();
    // Removed before it is completed, so the list is already right if the resumed code sends
    // another script that is held in turn.
    held.erase(held.begin());
    next.complete();
  }
  testing::WebPageRecord& record() { return *record_; }
  // Set by the fixture's page factory after construction. record() dereferences it, so it must be
  // set before a script is held.
  std::shared_ptr<testing::WebPageRecord> record_;
  // Read when a script starts: clearing it lets later scripts through but does not answer those
  // already held.
  bool hold = false;
  std::vector<platform::Completer<void>> held;
};

// Each test plays the page's side by hand: start() makes the view and waits for its page,
// finishLoad() ends the load, and message() speaks as the page's script. The view's callbacks
// append to the members below, where the tests read them.
struct ThreeDTilesViewTest : ::testing::Test {
  void SetUp() override {
    // Set before a view exists, because starting a view brings the server up on these ports.
    setThreeDTilesServerSettings({.basePort = freePortBlock()});
    platform::web::setWebPageHostFactory([this](QWidget* parent) {
      auto page = std::make_unique<HoldingPage>(parent, record);
      page->record_ = record;
      // The caller owns the page, so only a plain pointer is kept here. The QPointer stored next
      // to it turns null when the page's widget is destroyed, which is how page() knows that the
      // plain pointer is no longer usable.
      pages.push_back(page.get());
      views.push_back(page->view());
      return page;
    });
    window.resize(400, 300);
    window.show();
  }
  void TearDown() override {
    // Destroyed here, not with the fixture: the vectors its callbacks write to are declared after
    // it and would be gone before it. The factory captures the fixture too and is therefore
    // cleared next.
    view.reset();
    platform::web::setWebPageHostFactory({});
    setThreeDTilesServerSettings({});
  }

  ThreeDTilesViewConfig config() {
    ThreeDTilesViewConfig c;
    c.latitude = 47.5;
    c.longitude = 8.0;
    c.height = 520;
    c.heading = -30;
    c.pitch = -10;
    c.verticalFov = 60;
    c.apiKey = "AIzaKey";
    c.onReady = [this] { ++readies; };
    c.onBridge = [this](std::shared_ptr<ThreeDTilesViewBridge> b) { bridges.push_back(b); };
    c.onProgress = [this](ThreeDTilesProgress p) { progress.push_back(p); };
    c.onError = [this](std::string e) { errors.push_back(e); };
    c.onSkyline = [this](std::vector<SkylinePoint> p) { skylines.push_back(p); };
    c.onSurface = [this](common::ThreeDTilesSurfaceReport r) { surfaces.push_back(r); };
    return c;
  }

  // A look at the view as it stands (the recording page draws nothing).
  void snap(const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/user_data_view_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + name + ".png"));
  }

  // Gives the latest page, or null before the first one and once its widget is gone. This relies
  // on pages and views growing together, one entry each per page made.
  HoldingPage* page() {
    return !views.empty() && views.back() ? pages.back() : nullptr;
  }

  // Starts a view and waits for its page to be made and loaded.
  void start(ThreeDTilesViewConfig c) {
    view = std::make_unique<ThreeDTilesView>(std::move(c), &window);
    view->resize(400, 300);
    view->show();
    ASSERT_TRUE(runLoopUntil([&] { return page() && record->loads > 0; }));
  }
  // Calls the handler the way the page's script does, with the whole message as one JSON string. A
  // live page is required, as page() is dereferenced unchecked.
  void message(const QString& json) { page()->callHandler(QStringLiteral("Orvane"), {json}); }
  // Loads the page and makes it ready.
  void ready() {
    // The view sends g3dInit only after the load has ended, and a page says ready only after its
    // init, so the message waits until the init is on record.
    page()->finishLoad(true);
    ASSERT_TRUE(runLoopUntil([&] { return !record->scriptsStartingWith("g3dInit(").isEmpty(); }));
    message(R"({"type":"ready"})");
  }

  QWidget window;
  // One record for all the pages of a test, so scripts survive the page that ran them, and page
  // and load counts run on across a recovery.
  std::shared_ptr<testing::WebPageRecord> record = std::make_shared<testing::WebPageRecord>();
  std::vector<HoldingPage*> pages;
  std::vector<QPointer<QWidget>> views;
  // Declared after window, its parent, so that it is destroyed first. The other way round the
  // window would delete it as a child and the pointer would delete it again.
  std::unique_ptr<ThreeDTilesView> view;
  int readies = 0;
  std::vector<std::shared_ptr<ThreeDTilesViewBridge>> bridges;
  std::vector<ThreeDTilesProgress> progress;
  std::vector<std::string> errors;
  std::vector<std::vector<SkylinePoint>> skylines;
  std::vector<common::ThreeDTilesSurfaceReport> surfaces;
};

TEST_F(ThreeDTilesViewTest, ThePageComesFromTheServerAndIsInitialisedOnce) {
  start(config());
  EXPECT_EQ(view->assetServerUp(), true);
  const QString origin = QString::fromStdString(rootProxyOrigin());
  EXPECT_EQ(record->url.toString(), origin + "/assets/google3d/google_3d_tiles.html");
  ASSERT_FALSE(page()->mediaPlaybackNeedsGesture());
  EXPECT_TRUE(page()->userScripts().join("").contains("window.Orvane"));
  EXPECT_EQ(view->statusText(), QStringLiteral("Loading Google 3D Tiles..."));

  page()->finishLoad(true);
  ASSERT_TRUE(runLoopUntil([&] { return !record->scriptsStartingWith("g3dInit(").isEmpty(); }));
  EXPECT_EQ(record->scripts.front(), "g3dSetContentTurns(0)") << "the content turns go first";
  const QString init = record->scriptsStartingWith("g3dInit(").front();
  // The key is followed directly by sunElevationDeg, which shows that no ion fields stand between
  // them when no ion token is set.
  EXPECT_TRUE(init.contains(R"("apiKey":"AIzaKey","sunElevationDeg")")) << init.toStdString();
  EXPECT_FALSE(init.contains("ionToken"));
  EXPECT_TRUE(init.contains(R"("headingDeg":330.0)")) << "heading -30 is sent as 330";
  EXPECT_TRUE(init.contains(R"("rootProxyOrigin":")" + origin + R"("})")) << init.toStdString();
  // The origin is cut at its last colon, so scheme and host are compared and the port of the first
  // tile proxy is left open.
  EXPECT_TRUE(init.contains(R"("tileProxyOrigins":[")" + origin.left(origin.lastIndexOf(':')))) << init.toStdString();
  ASSERT_FALSE(progress.empty());
  // The first value is what remains and the second what has loaded. One remaining tile is reported
  // before the page has counted any, so the owner does not take the start for the end.
  EXPECT_EQ(progress.back(), (ThreeDTilesProgress{1, 0}));

  // A reload of the same page makes no second bridge; init goes once per load.
  message(R"({"type":"ready"})");
  message(R"({"type":"ready"})");
  EXPECT_EQ(bridges.size(), 2u);
  EXPECT_EQ(bridges[0], bridges[1]) << "one bridge per page";
  EXPECT_EQ(readies, 2);
  EXPECT_EQ(record->scriptsStartingWith("g3dInit(").size(), 1);
}

TEST_F(ThreeDTilesViewTest, WithoutTheServerThePageComesFromTheAssetsAndReachesNoProxy) {
  // Holds the base port for the whole test, so the asset server cannot come up and the view has to
  // fall back to the qrc address.
  QTcpServer occupant;
  ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, threeDTilesServerSettings().basePort));
  ThreeDTilesViewConfig c = config();
  c.ionToken = "ion-token";
  c.apiKey.clear();
  start(std::move(c));
  EXPECT_EQ(view->assetServerUp(), false);
  EXPECT_EQ(record->url.toString(), "qrc:/assets/google3d/google_3d_tiles.html");
  page()->finishLoad(true);
  ASSERT_TRUE(runLoopUntil([&] { return !record->scriptsStartingWith("g3dInit(").isEmpty(); }));
  const QString init = record->scriptsStartingWith("g3dInit(").front();
  // The cleared key is still sent, as an empty string, and the ion fields appear because a token
  // is set.
  EXPECT_TRUE(init.contains(R"("apiKey":"","ionToken":"ion-token","ionAssetId":2275207)")) << init.toStdString();
  EXPECT_TRUE(init.contains(R"("tileProxyOrigins":[],"rootProxyOrigin":""})")) << init.toStdString();
}

TEST_F(ThreeDTilesViewTest, ReadyGivesTheBridgeAndMovesToWhereTheOwnerWentMeanwhile) {
  start(config());
  page()->finishLoad(true);
  ASSERT_TRUE(runLoopUntil([&] { return !record->scriptsStartingWith("g3dInit(").isEmpty(); }));
  // The owner moves between init and ready. The init already carried latitude 47.5, so 47.6 has to
  // be kept back and sent once the page can take it.
  ThreeDTilesViewConfig moved = config();
  moved.latitude = 47.6;
  view->setConfiguration(std::move(moved));
  EXPECT_TRUE(record->scriptsStartingWith("g3dSetObserver(").isEmpty()) << "nothing moves before ready";
  message(R"({"type":"ready"})");
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(readies, 1);
  // The camera script serves as the sign that the burst after ready is through; the observer and
  // lighting scripts are then read without a further wait.
  ASSERT_TRUE(runLoopUntil([&] { return !record->scriptsStartingWith("g3dSetCamera(").isEmpty(); }));
  EXPECT_EQ(record->scriptsStartingWith("g3dSetObserver(").size(), 1);
  EXPECT_TRUE(record->scriptsStartingWith("g3dSetObserver(").front().contains(R"("lat":47.6)"));
  // config() sets neither sun elevation nor light, so these are the default values.
  EXPECT_EQ(record->scriptsStartingWith("g3dSetLighting(").front(),
            R"(g3dSetLighting({"sunElevationDeg":45.0,"light":{"enabled":false}}))");
}

TEST_F(ThreeDTilesViewTest, OnlyWhatChangedReachesThePage) {
  start(config());
  ready();
  // Ready sends scripts of its own. They have to be through before the record is cleared, or a
  // late one would count as the answer to a later change.
  ASSERT_TRUE(runLoopUntil([&] { return !record->scriptsStartingWith("g3dSetLighting(").isEmpty(); }));
  record->scripts.clear();

  ThreeDTilesViewConfig same = config();
  view->setConfiguration(same);
  settle();
  EXPECT_TRUE(record->scripts.isEmpty()) << record->scripts.join("\n").toStdString();

  ThreeDTilesViewConfig turned = config();
  // The heading wraps, 725 - 2 * 360 = 5, while the pitch is cut from 95 to 89 and the field of
  // view raised from 0.1 to 0.25. All three belong to the camera, so a single script carries them.
  turned.heading = 725;
  turned.pitch = 95;
  turned.verticalFov = 0.1;
  view->setConfiguration(turned);
  ASSERT_TRUE(runLoopUntil([&] { return record->scripts.size() == 1; }));
  EXPECT_EQ(record->scripts.front(),
            R"(g3dSetCamera({"headingDeg":5.0,"pitchDeg":89.0,"fovYDeg":0.25,"skylineEnabled":false,)"
            R"("frameWidthFraction":1.0}))");

  record->scripts.clear();
  ThreeDTilesViewConfig lifted = turned;
  // These three fields travel in different scripts: the lift with the observer, the turns by
  // themselves and the sun with the lighting.
  lifted.liftEye = 12;
  lifted.contentTurns = 1;
  lifted.sunElevation = 10;
  view->setConfiguration(lifted);
  ASSERT_TRUE(runLoopUntil([&] { return record->scripts.size() == 4; }));
  // The lighting is handed over first, so the idle bridge sends it at once.
  EXPECT_EQ(record->scripts[0], "g3dSetContentTurns(1)");
  EXPECT_TRUE(record->scripts[1].startsWith(R"(g3dSetLighting({"sunElevationDeg":10.0)"));
  EXPECT_TRUE(record->scripts[2].startsWith("g3dSetObserver(")) << record->scripts[2].toStdString();
  EXPECT_TRUE(record->scripts[2].contains(R"("liftEyeM":10.0})")) << "the lift is clamped to 10";
  // No camera field changed in this step, yet the camera is sent again after the observer.
  EXPECT_TRUE(record->scripts[3].startsWith("g3dSetCamera("));

  record->scripts.clear();
  ThreeDTilesViewConfig notFinite = lifted;
  // NaN is unequal to itself, so a plain comparison of old and new values would find a change at
  // every call. The second of the two calls below must add nothing.
  notFinite.liftEye = std::numeric_limits<double>::quiet_NaN();
  notFinite.height = std::numeric_limits<double>::quiet_NaN();
  view->setConfiguration(notFinite);
  view->setConfiguration(notFinite);
  ASSERT_TRUE(runLoopUntil([&] { return record->scripts.size() == 2; }));
  // The first call alone accounts for two scripts; these turns give a repeat from the second call
  // the chance to show up.
  settle();
  EXPECT_EQ(record->scripts.size(), 2) << "a value that is not finite is no change the second time";
  EXPECT_TRUE(record->scripts[0].contains(R"("liftEyeM":1.5})")) << "a lift that is not finite is 1.5";

  record->scripts.clear();
  ThreeDTilesViewConfig skyline = notFinite;
  // The switch is a field of the camera payload, so turning it on needs no script of its own.
  skyline.skyline = true;
  view->setConfiguration(skyline);
  ASSERT_TRUE(runLoopUntil([&] { return record->scripts.size() == 1; }));
  EXPECT_TRUE(record->scripts.front().contains(R"("skylineEnabled":true)")) << "with a skyline callback";
}

TEST_F(ThreeDTilesViewTest, CameraUpdatesDuringABusyScriptCoalesceToTheLast) {
  start(config());
  ready();
  ASSERT_TRUE(runLoopUntil([&] { return !record->scriptsStartingWith("g3dSetLighting(").isEmpty(); }));
  page()->hold = true;
  ASSERT_EQ(bridges.size(), 1u);
  // The idle bridge sends heading 10 at once and that script is held. 20, 30 and 40 then wait in
  // one place, each replacing the one before, so the page sees 10 and then 40.
  bridges[0]->setCamera({10, 0, 45, false, 1});
  bridges[0]->setCamera({20, 0, 45, false, 1});
  bridges[0]->setCamera({30, 0, 45, false, 1});
  bridges[0]->setCamera({40, 0, 45, false, 1});
  ASSERT_EQ(page()->held.size(), 1u) << "one script at a time";
  // Cleared before the release, because the answer lets the bridge send its next script, which
  // would otherwise be held too.
  page()->hold = false;
  page()->releaseOne();
  ASSERT_TRUE(runLoopUntil([&] { return record->scriptsStartingWith("g3dSetCamera(").size() == 2; }));
  settle();
  const QStringList cameras = record->scriptsStartingWith("g3dSetCamera(");
  ASSERT_EQ(cameras.size(), 2);
  EXPECT_TRUE(cameras[0].contains(R"("headingDeg":10.0)"));
  EXPECT_TRUE(cameras[1].contains(R"("headingDeg":40.0)")) << "the three updates made while busy send the last";
}

TEST_F(ThreeDTilesViewTest, MessagesReachTheOwnerAndTheStatus) {
  start(config());
  snap("three_d_tiles_view_loading");
  ready();
  // Here remaining is a string and loaded a number; both must be understood, giving {3, 12}.
  message(R"({"type":"progress","data":{"remaining":"3","loaded":12}})");
  EXPECT_EQ(view->statusText(), QStringLiteral("Loading Google 3D Tiles... 12 tiles"));
  snap("three_d_tiles_view_tiles_loading");
  EXPECT_EQ(progress.back(), (ThreeDTilesProgress{3, 12}));
  message(R"({"type":"progress","data":{"remaining":0,"loaded":20}})");
  EXPECT_EQ(view->statusText(), std::nullopt) << "the status disappears when nothing remains";

  // The key holds heading, pitch and field of view in hundredths of a degree, with the heading
  // wrapped first: -30 becomes 330 and then 33000, -10 becomes -1000 and 60 becomes 6000.
  EXPECT_EQ(view->cameraKey(), "33000:-1000:6000");
  message(R"({"type":"skyline","data":{"cameraKey":"1:2:3","points":[{"x":0,"y":0},{"x":1,"y":1}]}})");
  message(R"({"type":"skyline","data":{"points":[{"x":0,"y":0.5}]}})");
  EXPECT_TRUE(skylines.empty()) << "another camera's skyline and a single point are dropped";
  // An empty list is passed on, unlike a single point. The message after it has no cameraKey and
  // is accepted as well, so only a key that differs causes a drop.
  message(R"({"type":"skyline","data":{"cameraKey":"33000:-1000:6000","points":[]}})");
  message(R"({"type":"skyline","data":{"points":[{"x":0,"y":0.5},{"x":1,"y":0.25}]}})");
  ASSERT_EQ(skylines.size(), 2u);
  EXPECT_TRUE(skylines[0].empty());
  EXPECT_EQ(skylines[1].size(), 2u);

  message(R"({"type":"surface","data":{"requestedEyeM":550,"eyeM":550,"pinSurfacesM":[530.5],"lat":47.5,"lng":8,"groundM":520}})");
  ASSERT_EQ(surfaces.size(), 1u);
  EXPECT_EQ(surfaces[0].pinSurfaces, std::vector<double>{530.5});

  // Without a message in the data the owner and the status get a general text.
  message(R"({"type":"error","data":{}})");
  EXPECT_EQ(view->statusText(), QStringLiteral("Google 3D Tiles failed to load."));
  snap("three_d_tiles_view_error");
  EXPECT_EQ(errors, std::vector<std::string>{"Google 3D Tiles failed to load."});
}

TEST_F(ThreeDTilesViewTest, TheRootLoadCountsAUseUnlessTheServerDid) {
  std::vector<std::string> uses;
  testing::ScopedPortFill<ThreeDTilesViewServices> services(threeDTilesViewServicesPort, [&](ThreeDTilesViewServices& s) {
    s.recordProviderUsage = [&](std::string provider) -> QCoro::Task<> {
      uses.push_back(provider);
      co_return;
    };
  });
  start(config());
  ready();
  // The flag says that this root load was already counted, so counting it here would double it. A
  // message without the flag makes the view record the use itself.
  message(R"({"type":"rootLoaded","data":{"usageRecorded":true}})");
  EXPECT_TRUE(uses.empty());
  message(R"({"type":"rootLoaded","data":{}})");
  EXPECT_EQ(uses, std::vector<std::string>{"google_3d_tiles"});
}

TEST_F(ThreeDTilesViewTest, ALostRendererIsRecoveredOnceThenReported) {
  start(config());
  ready();
  page()->rendererGone();
  // The replacement page is made and loaded through the event loop, so both counts are awaited
  // before the view's state is read.
  ASSERT_TRUE(runLoopUntil([&] { return record->pagesMade == 2 && record->loads == 2; }));
  EXPECT_EQ(view->webViewGeneration(), 1);
  // The new page has not said ready yet. Until it does, the view must not hand out a bridge, as
  // the old one belonged to the lost page.
  EXPECT_FALSE(view->isReady());
  EXPECT_EQ(view->bridge(), nullptr);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(progress.back(), (ThreeDTilesProgress{1, 0}));

  page()->finishLoad(true);
  ASSERT_TRUE(runLoopUntil([&] { return record->scriptsStartingWith("g3dInit(").size() == 2; }));
  // The one recovery is already used up, even though the second page never became ready. This loss
  // therefore goes to onError and no third page is made.
  page()->rendererGone();
  EXPECT_EQ(errors, std::vector<std::string>{"Google 3D WebView terminated."});
  EXPECT_EQ(record->pagesMade, 2);
}

TEST_F(ThreeDTilesViewTest, OnlyTheFirstLoadFailureBeforeTheLoadCounts) {
  start(config());
  page()->loadError(QUrl("http://127.0.0.1/x"), "cancelled", -3);
  EXPECT_TRUE(errors.empty()) << "a cancelled load is no failure";
  // The 404 is the first failure and the load error after it belongs to the same failed load, so
  // the owner hears of one error, not two.
  page()->httpError(QUrl("http://127.0.0.1/x"), 404);
  page()->loadError(QUrl("http://127.0.0.1/x"), "net::ERR_FAILED");
  EXPECT_EQ(errors, std::vector<std::string>{"Google 3D page HTTP 404"});
  page()->finishLoad(true);
  settle();
  EXPECT_TRUE(record->scriptsStartingWith("g3dInit(").isEmpty()) << "a failed page is never initialised";

  errors.clear();
  record->scripts.clear();
  // The failed state stays with the view, so a new view is needed to test a load that succeeds.
  view.reset();
  start(config());
  page()->finishLoad(true);
  ASSERT_TRUE(runLoopUntil([&] { return !record->scriptsStartingWith("g3dInit(").isEmpty(); }));
  page()->loadError(QUrl("http://127.0.0.1/x"), "net::ERR_FAILED");
  EXPECT_TRUE(errors.empty()) << "a failure after the load is not the page's";

  view.reset();
  start(config());
  page()->loadError(QUrl("http://127.0.0.1/x"), "net::ERR_CONNECTION_REFUSED");
  EXPECT_EQ(errors, std::vector<std::string>{"Google 3D page failed to load: net::ERR_CONNECTION_REFUSED"});
}

TEST_F(ThreeDTilesViewTest, OutsideAddressesStayOutOfTheMainFrame) {
  start(config());
  using D = platform::web::WebNavigationDecision;
  const QString pageAddress = QString::fromStdString(rootProxyOrigin()) + "/assets/google3d/google_3d_tiles.html";
  EXPECT_EQ(page()->navigate(QUrl("https://example.org/")), D::cancel);
  // A loopback host is not enough to be let through: this address differs from the page's own in
  // port and path.
  EXPECT_EQ(page()->navigate(QUrl("http://127.0.0.1:1/elsewhere")), D::cancel);
  EXPECT_EQ(page()->navigate(QUrl("https://example.org/frame"), false), D::allow) << "an iframe may go anywhere";
  // The query does not count when addresses are compared, so the page's address with ?v=2 is still
  // the page.
  EXPECT_EQ(page()->navigate(QUrl(pageAddress + "?v=2")), D::allow);
  // The bundled address is allowed even while the server is up; it is the one used when the server
  // is not.
  EXPECT_EQ(page()->navigate(QUrl("qrc:/assets/google3d/google_3d_tiles.html")), D::allow);
}

TEST_F(ThreeDTilesViewTest, DisposeEndsThePageAndSilencesIt) {
  std::vector<std::pair<std::string, bool>> live;
  testing::ScopedPortFill<ThreeDTilesViewServices> services(threeDTilesViewServicesPort, [&](ThreeDTilesViewServices& s) {
    s.markLiveWebView = [&](std::string_view name, bool on) { live.emplace_back(name, on); };
  });
  start(config());
  ready();
  // Fetched before the disposal, since page() may give null afterwards.
  RecordingWebPage* shown = page();
  view->dispose();
  EXPECT_TRUE(view->isDisposed());
  ASSERT_TRUE(runLoopUntil([&] { return record->url == QUrl("about:blank"); }));
  EXPECT_EQ(record->scriptsStartingWith("g3dDispose()").size(), 1);
  // The mark set for the live web view is taken back exactly once, so the two calls balance.
  EXPECT_EQ(live, (std::vector<std::pair<std::string, bool>>{{"vr_google3dtiles", true}, {"vr_google3dtiles", false}}));
  const int before = readies;
  // The plain pointer may be used only while the page's widget still exists, which the QPointer
  // tells.
  if (views.back()) shown->callHandler(QStringLiteral("Orvane"), {QStringLiteral(R"({"type":"ready"})")});
  EXPECT_EQ(readies, before) << "messages after dispose are ignored";
}

TEST_F(ThreeDTilesViewTest, AnOwnersStatusViewAndAMissingWebEngine) {
  QStringList shown;
  ThreeDTilesViewConfig c = config();
  c.statusBuilder = [&](QWidget* parent, const QString& text) {
    shown << text;
    // The label is given the parent it was called with, which owns and deletes it.
    return new QLabel(text, parent);
  };
  start(std::move(c));
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.front(), "Loading Google 3D Tiles...") << "drawn while the server's answer is awaited";
  message(R"({"type":"error","data":{"message":"quota"}})");
  EXPECT_EQ(shown.back(), "quota");
  // This view's status builder writes to the local list, so the view has to go before the test
  // returns.
  view.reset();

  platform::web::setWebPageHostFactory({});
  // start() would wait for a page that is never made without a factory, so the view is built
  // directly and the error is awaited instead.
  view = std::make_unique<ThreeDTilesView>(config(), &window);
  ASSERT_TRUE(runLoopUntil([&] { return !errors.empty(); }));
  EXPECT_TRUE(errors.back().starts_with("Google 3D page failed to load: ")) << errors.back();
}

}  // namespace
}  // namespace orvane::user_data
