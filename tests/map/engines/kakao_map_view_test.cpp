// The Kakao map view against a recording page: the key choice, the load per
// key and generation, the key-problem detection and the notice it shows.
#include "map/engines/kakao_map_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/context/ports.h"
#include "map/engines/default_pin_image.h"
#include "map/engines/korean_map_notice.h"
#include "map/engines/ports.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_obstructions.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"
#include "platform/core/frame_scheduler.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/recording_web_page.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using testing::RecordingWebPages;
using namespace std::chrono_literals;

// Checks the matcher row by row. "Invalid appkey, too many requests" fits both kinds of problem
// and must come out as rejected, while "invalid argument" shows that the word invalid alone is not
// enough.
TEST(KakaoConsoleProblem, PatternsIgnoreCaseAndARejectedKeyWins) {
  const struct {
    const char* line;
    std::optional<KakaoKeyProblem> problem;
  } cases[] = {
      {"HTTP 429: TOO MANY REQUESTS", KakaoKeyProblem::quota},
      {"error: invalid appkey", KakaoKeyProblem::rejected},
      {"Invalid appkey, too many requests", KakaoKeyProblem::rejected},
      {"wrong appkey", KakaoKeyProblem::rejected},
      {"the key was revoked", KakaoKeyProblem::rejected},
      {"domain mismatched: not registered", KakaoKeyProblem::rejected},
      {"daily request limit exceeded", KakaoKeyProblem::quota},
      {"OverQuota", KakaoKeyProblem::quota},
      {"일일 사용량 초과", KakaoKeyProblem::quota},
      {"map tiles loaded", std::nullopt},
      {"invalid argument: a very long description of nothing", std::nullopt},
  };
  // The table holds Korean text, so the lines are read as UTF-8; Latin-1 would garble that row
  // before it reached the matcher.
  for (const auto& c : cases) EXPECT_EQ(kakaoConsoleProblem(QString::fromUtf8(c.line)), c.problem) << c.line;
}

// The status counts only together with the host. A 403 is a rejected key on dapi.kakao.com but
// nothing on map.daumcdn.net, while 429 means quota on both. notmap.daum.net shows that ending in
// a known host name is not enough.
TEST(KakaoHttpProblem, OnlyKakaoMapHostsCount) {
  const KakaoMapSettings settings;
  const struct {
    const char* url;
    int status;
    std::optional<KakaoKeyProblem> problem;
  } cases[] = {
      {"https://dapi.kakao.com/v2/maps/sdk.js", 401, KakaoKeyProblem::rejected},
      {"https://dapi.kakao.com/v2/maps/sdk.js", 403, KakaoKeyProblem::rejected},
      {"https://dapi.kakao.com/v2/maps/sdk.js", 429, KakaoKeyProblem::quota},
      {"https://map.daumcdn.net/map_2d/a.png", 429, KakaoKeyProblem::quota},
      {"https://mts.daumcdn.net/api/v1/tile", 429, KakaoKeyProblem::quota},
      {"https://map2.daum.net/x", 429, KakaoKeyProblem::quota},
      {"https://map.daumcdn.net/map_2d/a.png", 403, std::nullopt},
      {"https://example.org/tiles", 429, std::nullopt},
      {"https://notmap.daum.net/x", 429, std::nullopt},
      {"https://dapi.kakao.com/v2/maps/sdk.js", 500, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kakaoHttpProblem(QUrl(c.url), c.status, settings), c.problem) << c.url;
}

// Base fixture for the view tests. The recording pages stand in for the web engine: a test plays
// the page by posting messages and reads back the scripts the view ran. Controller, choices and
// settings are process-wide, so they are reset or restored around each test.
class KakaoMapViewTest : public ::testing::Test {
 public:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
    // Taken before a test or a derived SetUp changes the settings, so TearDown can put back the
    // values found here.
    saved = kakaoMapSettings();
  }
  void TearDown() override {
    // The view goes first, while the controller whose camera it attaches to is still as the test
    // left it. Being explicit here also matters because credentialsChanged is declared after view
    // and would otherwise be destroyed before the view drops its listener.
    view.reset();
    kakaoMapSettings() = saved;
    HomeMapController::instance().resetForTesting();
  }
  // The default limit of 30 seconds keeps the load timeout out of tests that never send a ready;
  // the timeout tests pass a few milliseconds instead. Tests that mount repeatedly reset the view
  // first, because this assignment builds the new view before it destroys the old one.
  void mount(std::chrono::milliseconds loadTimeout = std::chrono::seconds(30)) {
    view = std::make_unique<KakaoMapView>(
        KakaoMap{.onMapTapEmpty = [this] { ++emptyTaps; }, .loadTimeout = loadTimeout});
    view->resize(400, 300);
  }
  // Goes in through the page's "Orvane" handler, as a message from the page script would, and
  // reaches the newest page only. Tests that need to name a generation call handleKakaoPageMessage
  // directly.
  void post(const QString& text) { pages.last()->callHandler("Orvane", {text}); }
  // Returns the recorded scripts that begin with the prefix, so tests can check both how often a
  // function was called and its exact arguments.
  QStringList calls(const QString& prefix) const { return pages.record->scriptsStartingWith(prefix); }

  RecordingWebPages pages;
  // Where a map opens without a pending camera or a known place.
  testing::ScopedPortFill<common::context::MapStartServices> start{
      common::context::mapStartServicesPort, [](common::context::MapStartServices& services) {
        services.deviceLatLngOrDemo = [] { return common::GeoPoint{37.5665, 126.978}; };
      }};
  KakaoMapSettings saved;
  std::unique_ptr<KakaoMapView> view;
  // A member and not a local, like credentialsChanged: the view outlives the test body and is
  // destroyed in TearDown.
  std::string userKey;
  std::function<void()> credentialsChanged;
  int emptyTaps = 0;
};

// Neither the credentials port nor the built-in key is filled here. The view must then stop before
// making a page and offer only the way to the credentials.
TEST_F(KakaoMapViewTest, WithoutAKeyTheSetUpNoticeShowsAndNoPageIsMade) {
  mount();
  ASSERT_NE(view->notice(), nullptr);
  EXPECT_EQ(view->notice()->messageKey(), "korea_map_setup");
  EXPECT_EQ(view->notice()->retryButton(), nullptr) << "only the credentials button";
  EXPECT_EQ(pages.record->pagesMade, 0);
}

TEST_F(KakaoMapViewTest, OneLoadPerKeyAndARetryAlwaysReloads) {
  // Both ports are filled before mount, so the view finds the key and the listener registration
  // when it is built.
  testing::ScopedPortFill<MapEnginesCredentialsPort> credentials(mapEnginesCredentialsPort,
                                                                   [&](MapEnginesCredentialsPort& p) {
                                                                     p.credentialFor = [&](std::string_view) { return userKey; };
                                                                   });
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.listenToCredentials = [&](std::function<void()> listener) {
      credentialsChanged = std::move(listener);
      // Runs when the view gives up its listener, which may be in TearDown after this test's
      // locals are gone. It therefore captures the fixture alone.
      return platform::ListenerHandle([this] { credentialsChanged = nullptr; });
    };
  });
  userKey = "first";
  // The pending camera decides where the map opens: its target and zoom 12 return as the last
  // three arguments of initKoreaMap.
  homeMapCamera().setPendingCameraExactly({37.5, 127.25}, 0, 0, 12);
  mount();
  ASSERT_NE(pages.last(), nullptr);
  EXPECT_EQ(view->notice(), nullptr);
  EXPECT_EQ(pages.record->url, QUrl("http://localhost/")) << "loaded under the registered origin";
  pages.last()->finishLoad();
  // A page may report a finished load twice; the second report must not start the map again.
  pages.last()->finishLoad();
  const QStringList init = calls("initKoreaMap(");
  ASSERT_EQ(init.size(), 1) << "once per generation";
  EXPECT_EQ(init.front(), R"(initKoreaMap("kakao","first",37.5,127.25,12.0))");
  // Simulates a change notice that leaves the Kakao key as it was. The view compares keys, so the
  // page count stays at 1 until the retry.
  credentialsChanged();
  EXPECT_EQ(pages.record->pagesMade, 1) << "the same key does not reload";
  view->retry();
  EXPECT_EQ(pages.record->pagesMade, 2) << "a retry reloads with the same key";
  userKey = "second";
  credentialsChanged();
  EXPECT_EQ(pages.record->pagesMade, 3);
  // The generation rises with each load: the mount, the retry and the new key make three.
  EXPECT_EQ(view->generation(), 3);
}

TEST_F(KakaoMapViewTest, AReadyOfAnOlderGenerationIsIgnored) {
  kakaoMapSettings().builtInKey = "built-in";
  mount();
  const int first = view->generation();
  view->retry();
  // The message is well formed, so only its generation can be the reason for dropping it. Without
  // that check a late message from a replaced page would mark the new one ready.
  view->handleKakaoPageMessage(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})", first);
  EXPECT_FALSE(view->ready());
  view->handleKakaoPageMessage(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})", view->generation());
  EXPECT_TRUE(view->ready());
  // The view becomes the camera's map only through an accepted ready.
  EXPECT_EQ(homeMapCamera().attachedMapView(), view.get());
}

TEST_F(KakaoMapViewTest, ReadySendsStyleVectorsAndTheRoundedInset) {
  kakaoMapSettings().builtInKey = "built-in";
  // A fractional inset, set before the page is ready, shows both that it is kept until then and
  // that it is rounded: 12.6 goes out as 13.
  homeMapObstructions().bottomInset().setValue(12.6);
  mount();
  post(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})");
  EXPECT_EQ(calls("setBottomInset(").value(0), "setBottomInset(13)");
  EXPECT_EQ(calls("setStyle(").value(0), R"(setStyle("satellite",true))");
  EXPECT_EQ(calls("setVectors(").size(), 1);
  // Once the page is ready, a changed map type is sent at once, as a second setStyle without a
  // reload.
  homeMapTypeChoice().setValue(HomeMapType::terrain);
  EXPECT_EQ(calls("setStyle(").value(1), R"(setStyle("terrain",true))");
}

// Four routes lead to the same failure: a console line, an HTTP status and an error message from
// the page. Each case checks the flag given to the banner, true for a rejected key and false for
// quota, and the matching notice text.
TEST_F(KakaoMapViewTest, AKeyProblemFailsOnceShowsItsNoticeAndPostsTheBanner) {
  std::vector<bool> banners;
  int removed = 0;
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.postKakaoKeyBanner = [&](bool rejected) { banners.push_back(rejected); };
    p.removeKakaoKeyBanner = [&] { ++removed; };
  });
  const struct {
    const char* how;
    std::function<void(KakaoMapViewTest&)> act;
    bool rejected;
    const char* text;
  } cases[] = {
      {"console quota", [](auto& t) { t.pages.last()->console("429 Too Many Requests"); }, false,
       "korea_map_quota_body"},
      {"console key", [](auto& t) { t.pages.last()->console("Invalid AppKey"); }, true, "korea_map_key_rejected_body"},
      {"http 403", [](auto& t) { t.pages.last()->httpError(QUrl("https://dapi.kakao.com/v2/maps/sdk.js"), 403); },
       true, "korea_map_key_rejected_body"},
      {"page message", [](auto& t) { t.post(R"({"type":"error","data":{"message":"quota exceeded"}})"); }, false,
       "korea_map_quota_body"},
  };
  kakaoMapSettings().builtInKey = "built-in";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    banners.clear();
    mount();
    c.act(*this);
    // A second problem of the other kind must change nothing. In the quota cases the banner flag
    // stays false and the quota text stays, although this line alone would mean a rejected key.
    pages.last()->console("Invalid AppKey again");
    EXPECT_TRUE(view->failed());
    ASSERT_EQ(banners.size(), 1u) << "once per generation";
    EXPECT_EQ(banners.front(), c.rejected);
    ASSERT_NE(view->notice(), nullptr);
    EXPECT_EQ(view->notice()->messageKey(), c.text);
    // Only the difference counts, since the banner may already have been removed during the mount
    // or an earlier case.
    const int before = removed;
    // Destroyed inside the loop, while the port is still filled, so the removal can be counted.
    view.reset();
    EXPECT_EQ(removed, before + 1) << "the banner goes with the view";
  }
}

TEST_F(KakaoMapViewTest, NoReadyInTimeShowsTheLoadErrorWithARetry) {
  kakaoMapSettings().builtInKey = "built-in";
  mount(20ms);
  // The 30 seconds only bound the wait on a slow machine; the view itself gives up after its 20
  // ms.
  ASSERT_TRUE(testing::runLoopUntil([&] { return view->failed(); }, 30s));
  ASSERT_NE(view->notice(), nullptr);
  EXPECT_EQ(view->notice()->messageKey(), "korea_map_load_error");
  ASSERT_NE(view->notice()->retryButton(), nullptr);
  const int made = pages.record->pagesMade;
  QTest::mouseClick(view->notice()->retryButton(), Qt::LeftButton);
  // The button starts a new load and clears the failure, so the view can wait for a ready again.
  EXPECT_EQ(pages.record->pagesMade, made + 1);
  EXPECT_FALSE(view->failed());
}

TEST_F(KakaoMapViewTest, ALostRendererGetsOneNewPageThenTheLoadError) {
  kakaoMapSettings().builtInKey = "built-in";
  mount();
  pages.last()->rendererGone();
  // The replacement page is awaited in the event loop. The second loss, below, must fail the view
  // directly and not ask for a third page.
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages.record->pagesMade == 2; }, 30s));
  EXPECT_FALSE(view->failed());
  pages.last()->rendererGone();
  EXPECT_TRUE(view->failed());
  ASSERT_NE(view->notice(), nullptr);
  EXPECT_EQ(view->notice()->messageKey(), "korea_map_load_error");
}

TEST(KakaoMessagePatterns, QuotaAndKeyRejectionInEitherCase) {
  EXPECT_TRUE(isKakaoQuotaMessage("QUOTA for this key has been EXCEEDED"));
  EXPECT_TRUE(isKakaoQuotaMessage(QStringLiteral("쿼터 초과")));
  // The two words may stand apart, but not without limit: 51 characters between them are one too
  // many.
  EXPECT_FALSE(isKakaoQuotaMessage("quota" + QString(51, 'x') + "exceeded")) << "more than 50 characters apart";
  EXPECT_TRUE(isKakaoKeyRejectedMessage("Domain mismatch: NOT REGISTERED"));
  EXPECT_FALSE(isKakaoKeyRejectedMessage("quota exceeded"));
}

// Adds a built-in key to the base fixture, so that mount always gets as far as making a page. The
// base SetUp has to run first, because it saves the settings that are changed here.
class KoreaMapPageTest : public KakaoMapViewTest {
 public:
  void SetUp() override {
    KakaoMapViewTest::SetUp();
    kakaoMapSettings().builtInKey = "built-in";
  }
  void readyPage() {
    mount();
    pages.last()->finishLoad();
    post(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})");
    // Lets the event loop run briefly, because markers and similar updates are sent after the
    // ready message has been handled and not during it.
    testing::runLoopFor(5ms);
  }
};

TEST_F(KoreaMapPageTest, ASecondReadyUpdatesTheCameraButAttachesCountsAndSendsOnce) {
  std::vector<std::string> uses;
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.recordProviderUsage = [&](std::string_view id, int) { uses.emplace_back(id); };
  });
  // Put before the page exists, so the first ready has a marker to send and a repeated send would
  // show as a second addMarker.
  homeMapItems().putMarker({.id = "m", .position = {37, 127}});
  // The revisions are counters, so tests compare them with a value read beforehand and not with a
  // fixed number.
  const int idle = homeMapCamera().idleRevision().value();
  readyPage();
  post(R"({"type":"ready","data":{"lat":37.5,"lng":127.5,"zoom":12}})");
  testing::runLoopFor(5ms);
  EXPECT_EQ(view->cameraTarget(), (common::GeoPoint{37.5, 127.5}));
  EXPECT_EQ(view->cameraZoom(), 12.0);
  EXPECT_EQ(uses, std::vector<std::string>{"kakao_maps"});
  EXPECT_EQ(calls("addMarker(").size(), 1);
  EXPECT_EQ(calls("setStyle(").size(), 1);
  EXPECT_EQ(homeMapCamera().attachedMapView(), view.get());
  EXPECT_EQ(homeMapCamera().idleRevision().value(), idle + 1) << "the first ready counts a settled map";
}

TEST_F(KoreaMapPageTest, CameraReportsCountOnlyWhileReadyAndOnlyValidOnes) {
  mount();
  const int moves = homeMapCamera().cameraMoveRevision().value();
  post(R"({"type":"moveStart","data":{"lat":1,"lng":2,"zoom":3}})");
  EXPECT_EQ(homeMapCamera().cameraMoveRevision().value(), moves) << "not ready";
  post(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})");
  post(R"({"type":"moveStart","data":{"lat":36,"lng":128,"zoom":9}})");
  post(R"({"type":"move","data":{"lat":95,"lng":128,"zoom":9}})");
  // Both reports after ready count as moves, even the one whose latitude of 95 is refused. That
  // one only leaves the stored camera at 36, 128.
  EXPECT_EQ(homeMapCamera().cameraMoveRevision().value(), moves + 2);
  EXPECT_EQ(view->cameraTarget(), (common::GeoPoint{36, 128})) << "latitude 95 is no camera";
  const int idle = homeMapCamera().idleRevision().value();
  post(R"({"type":"idle","data":{"lat":35,"lng":129,"zoom":8}})");
  EXPECT_EQ(homeMapCamera().idleRevision().value(), idle + 1);
  EXPECT_EQ(view->cameraZoom(), 8.0);
}

TEST_F(KoreaMapPageTest, TapsAndLongPresses) {
  std::vector<common::GeoPoint> offered, longPresses, selected;
  int cleared = 0;
  testing::ScopedPortFill<HomeMapSurfacePort> surface(homeMapSurfacePort, [&](HomeMapSurfacePort& p) {
    p.offerTap = [&](common::GeoPoint point) {
      offered.push_back(point);
      // Answers true, meaning the tap was taken, only above latitude 50. The click at 60 is
      // therefore consumed and the one at 10 falls through to clearing the selections and the
      // empty tap callback.
      return point.latitude > 50;
    };
    p.clearHomeSelections = [&] { ++cleared; };
    p.longPress = [&](common::GeoPoint point) { longPresses.push_back(point); };
  });
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.selectAtPoint = [&](common::GeoPoint point) { selected.push_back(point); };
  });
  int pinTaps = 0, markerTaps = 0;
  // A marker with this id is treated as a pin: its tap goes to selectAtPoint with the marker's
  // position, and its own onTap is not called. The marker "mine" keeps the ordinary path.
  homeMapItems().putMarker({.id = "home_map_pin_camera", .position = {37.1, 127.1}, .onTap = [&] { ++pinTaps; }});
  homeMapItems().putMarker({.id = "mine", .position = {1, 1}, .onTap = [&] { ++markerTaps; }});
  readyPage();
  post(R"({"type":"click","data":{"lat":"x"}})");
  testing::runLoopFor(5ms);
  EXPECT_EQ(cleared, 1) << "a click without numbers still clears the selections";
  EXPECT_TRUE(offered.empty());
  post(R"({"type":"click","data":{"lat":60,"lng":2}})");
  EXPECT_EQ(cleared, 1) << "taken";
  post(R"({"type":"click","data":{"lat":10,"lng":2}})");
  testing::runLoopFor(5ms);
  EXPECT_EQ(cleared, 2);
  EXPECT_EQ(emptyTaps, 2);
  // Has no longitude and is dropped. Unlike a click, an incomplete long press has no effect to
  // fall back on.
  post(R"({"type":"longPress","data":{"lat":10}})");
  post(R"({"type":"longPress","data":{"lat":10,"lng":20}})");
  EXPECT_EQ(longPresses, (std::vector<common::GeoPoint>{{10, 20}}));
  post(R"({"type":"markerTap","data":{"id":"home_map_pin_camera"}})");
  post(R"({"type":"markerTap","data":{"id":"mine"}})");
  // The id matches no marker, as when a tap arrives after a removal; neither callback may run.
  post(R"({"type":"markerTap","data":{"id":"gone"}})");
  EXPECT_EQ(selected, (std::vector<common::GeoPoint>{{37.1, 127.1}})) << "a pin tap selects what lies at the pin";
  EXPECT_EQ(pinTaps, 0);
  EXPECT_EQ(markerTaps, 1);
}

TEST_F(KoreaMapPageTest, ATapNearTheMapCentreTogglesTheCentreSelection) {
  int toggled = 0, cleared = 0;
  testing::ScopedPortFill<HomeMapSurfacePort> surface(homeMapSurfacePort, [&](HomeMapSurfacePort& p) {
    p.toggleMapCentreSelection = [&] { ++toggled; };
    p.clearHomeSelections = [&] { ++cleared; };
  });
  readyPage();
  // The page projects the centre (37, 127) to (200, 150).
  pages.record->answers = {{"latLngToScreen(37.0,127.0)", QStringLiteral("200,150")},
                           {"latLngToScreen(37.1,127.0)", QStringLiteral("210,135")},
                           {"latLngToScreen(38.0,127.0)", QStringLiteral("200,50")}};
  post(R"({"type":"click","data":{"lat":37.1,"lng":127}})");
  // The projections are answered asynchronously, so the outcome is awaited. Either counter ends
  // the wait, and a wrong choice then fails the next check instead of timing out.
  ASSERT_TRUE(testing::runLoopUntil([&] { return toggled + cleared > 0; }, 30s));
  // The tap projects to (210, 135) and the centre to (200, 150): 10 across and 15 up give about
  // 18.
  EXPECT_EQ(toggled, 1) << "18 px from the centre";
  post(R"({"type":"click","data":{"lat":38,"lng":127}})");
  // Waits on cleared alone, since toggled is already 1 and the sum would end the wait at once.
  ASSERT_TRUE(testing::runLoopUntil([&] { return cleared > 0; }, 30s));
  EXPECT_EQ(toggled, 1) << "100 px away";
}

TEST_F(KoreaMapPageTest, MarkersAreSentAsDifferencesWithAnchorsInPixels) {
  MapMarker marker{.id = "m", .position = {37, 127}};
  marker.hue = 30;
  marker.title = "Seoul \"tower\"";
  homeMapItems().putMarker(marker);
  readyPage();
  const QString pin = QString::fromLatin1(defaultPinImage(30).toBase64());
  // The quotes in the title must arrive escaped, or they would end the script's string early. The
  // anchor is in pixels: 12.0,32.0 is the middle of the bottom edge of the 24.0 by 32.0 image.
  EXPECT_EQ(calls("addMarker(").value(0),
            QStringLiteral(R"(addMarker("m",37.0,127.0,"Seoul \"tower\"","data:image/png;base64,)") + pin +
                R"(",24.0,32.0,12.0,32.0,0))");
  // Only the position differs from what was sent, so a moveMarker is enough and the image is not
  // sent again.
  marker.position = {37.5, 127};
  homeMapItems().putMarker(marker);
  testing::runLoopFor(5ms);
  EXPECT_EQ(calls("moveMarker(").value(0), R"(moveMarker("m",37.5,127.0))");
  EXPECT_EQ(calls("addMarker(").size(), 1);
  // A title cannot be changed by a move, so the marker is added anew under the same id.
  marker.title = "Busan";
  homeMapItems().putMarker(marker);
  testing::runLoopFor(5ms);
  EXPECT_EQ(calls("addMarker(").size(), 2);
  homeMapItems().removeMarker("m");
  testing::runLoopFor(5ms);
  EXPECT_EQ(calls("removeMarker(").value(0), R"(removeMarker("m"))");
}

TEST_F(KoreaMapPageTest, CameraMovesWithinTheKoreaZoomsAndProjectionsReadTwoNumbers) {
  mount();
  // A move before ready is dropped as a script, not queued: the first animateTo and moveTo
  // recorded below come from the later calls. The projection likewise ends without a value.
  view->moveCamera({.target = common::GeoPoint{37, 127}, .zoom = 10});
  EXPECT_FALSE(testing::runTask(view->latLngToScreen({37, 127})));
  EXPECT_TRUE(calls("moveTo(").isEmpty() && calls("latLngToScreen(").isEmpty()) << "not ready";
  post(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})");
  // Zoom 25 is cut to 19 and, further down, zoom 3 is raised to 6. A move without a zoom sends
  // null, and one without a target changes the zoom around the present centre.
  view->moveCamera({.target = common::GeoPoint{37, 127}, .zoom = 25, .animate = true});
  view->moveCamera({.target = common::GeoPoint{37, 127}, .animate = false});
  view->moveCamera({.zoom = 3, .animate = false});
  // Names neither target nor zoom and so must not add a second setZoomAtCenter.
  view->moveCamera({});
  testing::runLoopFor(5ms);
  EXPECT_EQ(calls("animateTo(").value(0), "animateTo(37.0,127.0,19.0)");
  EXPECT_EQ(calls("moveTo(").value(0), "moveTo(37.0,127.0,null)");
  EXPECT_EQ(calls("setZoomAtCenter(").value(0), "setZoomAtCenter(6.0,false)");
  EXPECT_EQ(calls("setZoomAtCenter(").size(), 1);
  // The full script text for the point (10, 20) gets a valid answer; any other screenToLatLng call
  // meets the shorter prefix and gets latitude 95, which must be refused.
  pages.record->answers = {{"latLngToScreen(", QStringLiteral("120.5,40")},
                           {"screenToLatLng(10.0,20.0)", QStringLiteral("37.5,127.25")},
                           {"screenToLatLng(", QStringLiteral("95,127")}};
  EXPECT_EQ(testing::runTask(view->latLngToScreen({37, 127})), (common::PlanePoint{120.5, 40}));
  EXPECT_EQ(calls("latLngToScreen(").value(0), "latLngToScreen(37.0,127.0)");
  EXPECT_EQ(testing::runTask(view->screenToLatLng({10, 20})), (common::GeoPoint{37.5, 127.25}));
  EXPECT_FALSE(testing::runTask(view->screenToLatLng({11, 20}))) << "latitude 95 is no point";
}

TEST_F(KoreaMapPageTest, AnInvalidCameraReloadsThePageAfterTheFrame) {
  mount();
  post(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})");
  const int generation = view->generation();
  post(R"({"type":"invalidCamera","data":{}})");
  EXPECT_EQ(view->generation(), generation) << "not before the frame ends";
  // The reload waits for the frame scheduler, so the test ends the frame by hand.
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(view->generation(), generation + 1);
  // The last good camera becomes the pending one, so the new page opens where the old one stood.
  EXPECT_EQ(homeMapCamera().pendingCamera()->target, (common::GeoPoint{37, 127}));
}

TEST_F(KoreaMapPageTest, BadMessagesAreLoggedAndDropped) {
  mount();
  testing::LogCapture log;
  // Three kinds of bad input: broken JSON, JSON that is not an object, and a known type whose data
  // is not an object. None may make the view ready or count as a failure.
  for (const char* text : {"{", "[]", R"({"type":"ready","data":"x"})"}) post(QString::fromLatin1(text));
  EXPECT_FALSE(view->ready());
  EXPECT_FALSE(view->failed());
  EXPECT_TRUE(log.contains("[home-map] Kakao page message dropped: Korea map page: the message is not JSON"));
}

// The SDK probe after the page's SDK script failed, against a local server.
class KakaoSdkProbeTest : public KoreaMapPageTest {
 public:
  void SetUp() override {
    KoreaMapPageTest::SetUp();
    // Set after the base SetUp, which has saved the original settings, so TearDown restores these
    // three as well.
    kakaoMapSettings().sdkUrl = server.baseUrl() + "/v2/maps/sdk.js";
    kakaoMapSettings().apiHost = "127.0.0.1";
    kakaoMapSettings().webOrigin = "https://app.example/";
  }
  testing::LocalHttpServer server;
};

TEST_F(KakaoSdkProbeTest, TheSdkAnswerTellsAKeyOrQuotaProblemFromAnyOtherFailure) {
  std::vector<bool> banners;
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.postKakaoKeyBanner = [&](bool rejected) { banners.push_back(rejected); };
  });
  const struct {
    int status;
    std::optional<bool> banner;
  } cases[] = {{200, std::nullopt}, {403, true}, {401, true}, {429, false}, {500, std::nullopt}};
  // The page's error does not say why the script failed, so the view asks for the script itself
  // and judges the status. A 200 or 500 still fails the load, but as a plain error without a
  // banner.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    banners.clear();
    server.route("GET", "/v2/maps/sdk.js", testing::LocalHttpServer::Response{.status = c.status, .body = "x"});
    mount();
    post(R"({"type":"error","data":{"message":"Kakao SDK failed to load","code":"sdk_load_failed"}})");
    // The probe has to be under way as soon as the message is handled; otherwise the wait below
    // would end at once and prove nothing.
    EXPECT_TRUE(view->sdkProbeRunning());
    ASSERT_TRUE(testing::runLoopUntil([&] { return !view->sdkProbeRunning(); }, 10s));
    EXPECT_TRUE(view->failed());
    // True for quota as well as for a rejected key; the banner's flag tells the two apart.
    EXPECT_EQ(view->keyProblem(), c.banner.has_value());
    if (c.banner) {
      ASSERT_EQ(banners.size(), 1u);
      EXPECT_EQ(banners.front(), *c.banner);
    } else {
      EXPECT_TRUE(banners.empty());
    }
    view.reset();
  }
  const testing::RecordedRequest& request = server.requests().back();
  EXPECT_EQ(request.query, "autoload=false&appkey=built-in");
  // Referer keeps the trailing slash of the web origin while Origin has none, as an origin
  // consists of scheme, host and port only.
  EXPECT_EQ(request.header("Referer"), "https://app.example/");
  EXPECT_EQ(request.header("Origin"), "https://app.example");
}

// The first case carries the same code that starts a probe elsewhere, but its text already names
// the quota, so the text has to be judged first.
TEST_F(KakaoSdkProbeTest, QuotaAndKeyTextsNeedNoProbeAndOtherErrorsGiveUpWithoutBanner) {
  std::vector<bool> banners;
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.postKakaoKeyBanner = [&](bool rejected) { banners.push_back(rejected); };
  });
  const struct {
    const char* message;
    std::optional<bool> banner;
  } cases[] = {
      {R"({"type":"error","data":{"message":"Daily QUOTA was Exceeded","code":"sdk_load_failed"}})", false},
      {R"({"type":"error","data":{"message":"invalid appkey"}})", true},
      {R"({"type":"error","data":{"message":"something else"}})", std::nullopt},
      {R"({"type":"quota","data":{}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    banners.clear();
    mount();
    post(QString::fromLatin1(c.message));
    // A further quota report after the view has failed. It must neither add a second banner nor
    // give the plain error one.
    post(R"({"type":"quota","data":{}})");
    EXPECT_FALSE(view->sdkProbeRunning());
    EXPECT_TRUE(view->failed());
    if (c.banner) {
      ASSERT_EQ(banners.size(), 1u) << "once per load";
      EXPECT_EQ(banners.front(), *c.banner);
    } else {
      EXPECT_TRUE(banners.empty()) << "the page had already been given up";
    }
    view.reset();
  }
  // Counted over all cases, which shows that the text alone decided each of them.
  EXPECT_EQ(server.requestCount("/v2/maps/sdk.js"), 0u);
}

// A rejected key outranks quota, and both outrank a load error; without any flag the set-up text
// shows. The retry button depends on loadFailed alone, so a rejected key with a failed load still
// has one.
TEST(KoreanMapNotice, TheTextFollowsThePrecedenceOfItsFlags) {
  const struct {
    bool loadFailed, keyRejected, quota;
    const char* key;
    bool retry;
  } cases[] = {
      {false, true, true, "korea_map_key_rejected_body", false},
      {false, false, true, "korea_map_quota_body", false},
      {true, false, false, "korea_map_load_error", true},
      {true, true, false, "korea_map_key_rejected_body", true},
      {false, false, false, "korea_map_setup", false},
  };
  for (const auto& c : cases) {
    KoreanMapNotice notice({.loadFailed = c.loadFailed, .keyRejected = c.keyRejected, .quotaReached = c.quota});
    EXPECT_EQ(notice.messageKey(), c.key);
    EXPECT_EQ(notice.retryButton() != nullptr, c.retry) << c.key;
  }
  KoreanMapNotice rejected({.keyRejected = true});
  EXPECT_EQ(rejected.text()->text().count("KakaoMap"), 2) << "the provider name twice";
  KoreanMapNotice quota({.quotaReached = true});
  EXPECT_TRUE(quota.text()->text().startsWith("KakaoMap has reached the usage limit"));
}

// The button passes the provider id and the section through the shell port, so the notice itself
// opens no settings page.
TEST(KoreanMapNotice, TheCredentialsButtonOpensTheKakaoProviderInTheMapSection) {
  std::vector<std::pair<std::string, std::string>> opened;
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.openProviderCredentials = [&](QWidget*, std::string_view id, std::string_view category) {
      opened.emplace_back(id, category);
    };
  });
  KoreanMapNotice notice({});
  QTest::mouseClick(notice.credentialsButton(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), (std::pair<std::string, std::string>{"kakao_maps", "map"}));
}

TEST_F(KakaoMapViewTest, SnapshotsOfTheNoticeStates) {
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  // Saving an image does not create missing folders, so the folder has to exist first.
  QDir().mkpath(folder);
  mount();
  view->show();
  EXPECT_TRUE(view->grab().save(folder + "/korean_map_notice_setup.png"));
  kakaoMapSettings().builtInKey = "built-in";
  // The key was set after the mount, so a retry is needed to pick it up. The message that follows
  // must carry the new generation or it would be ignored.
  view->retry();
  view->handleKakaoPageMessage(R"({"type":"keyRejected","data":{}})", view->generation());
  EXPECT_TRUE(view->grab().save(folder + "/korean_map_notice_key_rejected.png"));
  view.reset();
  mount(10ms);
  view->show();
  ASSERT_TRUE(testing::runLoopUntil([&] { return view->failed(); }, 30s));
  // The test checks only that the images could be written; how they look is left to a person, with
  // no stored picture to compare against.
  EXPECT_TRUE(view->grab().save(folder + "/korean_map_notice_load_error.png"));
}

}  // namespace
}  // namespace orvane::map
