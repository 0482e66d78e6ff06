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
#include "map/engines/korean_map_notice.h"
#include "map/engines/ports.h"
#include "map/surface/home_map_choices.h"
#include "support/async_test_helpers.h"
#include "support/recording_web_page.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using testing::RecordingWebPages;
using namespace std::chrono_literals;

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
  for (const auto& c : cases) EXPECT_EQ(kakaoConsoleProblem(QString::fromUtf8(c.line)), c.problem) << c.line;
}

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

class KakaoMapViewTest : public ::testing::Test {
 public:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
    saved = kakaoMapSettings();
  }
  void TearDown() override {
    view.reset();
    kakaoMapSettings() = saved;
    HomeMapController::instance().resetForTesting();
  }
  void mount(std::chrono::milliseconds loadTimeout = std::chrono::seconds(30)) {
    view = std::make_unique<KakaoMapView>(
        KakaoMap{.onMapTapEmpty = [this] { ++emptyTaps; }, .loadTimeout = loadTimeout});
    view->resize(400, 300);
  }
  void post(const QString& text) { pages.last()->callHandler("Orvane", {text}); }
  QStringList calls(const QString& prefix) const { return pages.record->scriptsStartingWith(prefix); }

  RecordingWebPages pages;
  // Where a map opens without a pending camera or a known place.
  testing::ScopedPortFill<common::context::MapStartServices> start{
      common::context::mapStartServicesPort, [](common::context::MapStartServices& services) {
        services.deviceLatLngOrDemo = [] { return common::GeoPoint{37.5665, 126.978}; };
      }};
  KakaoMapSettings saved;
  std::unique_ptr<KakaoMapView> view;
  std::string userKey;
  std::function<void()> credentialsChanged;
  int emptyTaps = 0;
};

TEST_F(KakaoMapViewTest, WithoutAKeyTheSetUpNoticeShowsAndNoPageIsMade) {
  mount();
  ASSERT_NE(view->notice(), nullptr);
  EXPECT_EQ(view->notice()->messageKey(), "korea_map_setup");
  EXPECT_EQ(view->notice()->retryButton(), nullptr) << "only the credentials button";
  EXPECT_EQ(pages.record->pagesMade, 0);
}

TEST_F(KakaoMapViewTest, OneLoadPerKeyAndARetryAlwaysReloads) {
  testing::ScopedPortFill<MapEnginesCredentialsPort> credentials(mapEnginesCredentialsPort,
                                                                   [&](MapEnginesCredentialsPort& p) {
                                                                     p.credentialFor = [&](std::string_view) { return userKey; };
                                                                   });
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.listenToCredentials = [&](std::function<void()> listener) {
      credentialsChanged = std::move(listener);
      return platform::ListenerHandle([this] { credentialsChanged = nullptr; });
    };
  });
  userKey = "first";
  HomeMapController::instance().setPendingCameraExactly({37.5, 127.25}, 0, 0, 12);
  mount();
  ASSERT_NE(pages.last(), nullptr);
  EXPECT_EQ(view->notice(), nullptr);
  EXPECT_EQ(pages.record->url, QUrl("http://localhost/")) << "loaded under the registered origin";
  pages.last()->finishLoad();
  pages.last()->finishLoad();
  const QStringList init = calls("initKoreaMap(");
  ASSERT_EQ(init.size(), 1) << "once per generation";
  EXPECT_EQ(init.front(), R"(initKoreaMap("kakao","first",37.5,127.25,12.0))");
  credentialsChanged();
  EXPECT_EQ(pages.record->pagesMade, 1) << "the same key does not reload";
  view->retry();
  EXPECT_EQ(pages.record->pagesMade, 2) << "a retry reloads with the same key";
  userKey = "second";
  credentialsChanged();
  EXPECT_EQ(pages.record->pagesMade, 3);
  EXPECT_EQ(view->generation(), 3);
}

TEST_F(KakaoMapViewTest, AReadyOfAnOlderGenerationIsIgnored) {
  kakaoMapSettings().builtInKey = "built-in";
  mount();
  const int first = view->generation();
  view->retry();
  view->handleKakaoPageMessage(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})", first);
  EXPECT_FALSE(view->ready());
  view->handleKakaoPageMessage(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})", view->generation());
  EXPECT_TRUE(view->ready());
  EXPECT_EQ(HomeMapController::instance().attachedMapView(), view.get());
}

TEST_F(KakaoMapViewTest, ReadySendsStyleVectorsAndTheRoundedInset) {
  kakaoMapSettings().builtInKey = "built-in";
  HomeMapController::instance().bottomInset().setValue(12.6);
  mount();
  post(R"({"type":"ready","data":{"lat":37,"lng":127,"zoom":10}})");
  EXPECT_EQ(calls("setBottomInset(").value(0), "setBottomInset(13)");
  EXPECT_EQ(calls("setStyle(").value(0), R"(setStyle("satellite",true))");
  EXPECT_EQ(calls("setVectors(").size(), 1);
  homeMapTypeChoice().setValue(HomeMapType::terrain);
  EXPECT_EQ(calls("setStyle(").value(1), R"(setStyle("terrain",true))");
}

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
    pages.last()->console("Invalid AppKey again");
    EXPECT_TRUE(view->failed());
    ASSERT_EQ(banners.size(), 1u) << "once per generation";
    EXPECT_EQ(banners.front(), c.rejected);
    ASSERT_NE(view->notice(), nullptr);
    EXPECT_EQ(view->notice()->messageKey(), c.text);
    const int before = removed;
    view.reset();
    EXPECT_EQ(removed, before + 1) << "the banner goes with the view";
  }
}

TEST_F(KakaoMapViewTest, NoReadyInTimeShowsTheLoadErrorWithARetry) {
  kakaoMapSettings().builtInKey = "built-in";
  mount(20ms);
  ASSERT_TRUE(testing::runLoopUntil([&] { return view->failed(); }, 5s));
  ASSERT_NE(view->notice(), nullptr);
  EXPECT_EQ(view->notice()->messageKey(), "korea_map_load_error");
  ASSERT_NE(view->notice()->retryButton(), nullptr);
  const int made = pages.record->pagesMade;
  QTest::mouseClick(view->notice()->retryButton(), Qt::LeftButton);
  EXPECT_EQ(pages.record->pagesMade, made + 1);
  EXPECT_FALSE(view->failed());
}

TEST_F(KakaoMapViewTest, ALostRendererGetsOneNewPageThenTheLoadError) {
  kakaoMapSettings().builtInKey = "built-in";
  mount();
  pages.last()->rendererGone();
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages.record->pagesMade == 2; }, 5s));
  EXPECT_FALSE(view->failed());
  pages.last()->rendererGone();
  EXPECT_TRUE(view->failed());
  ASSERT_NE(view->notice(), nullptr);
  EXPECT_EQ(view->notice()->messageKey(), "korea_map_load_error");
}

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
  QDir().mkpath(folder);
  mount();
  view->show();
  EXPECT_TRUE(view->grab().save(folder + "/korean_map_notice_setup.png"));
  kakaoMapSettings().builtInKey = "built-in";
  view->retry();
  view->handleKakaoPageMessage(R"({"type":"keyRejected","data":{}})", view->generation());
  EXPECT_TRUE(view->grab().save(folder + "/korean_map_notice_key_rejected.png"));
  view.reset();
  mount(10ms);
  view->show();
  ASSERT_TRUE(testing::runLoopUntil([&] { return view->failed(); }, 5s));
  EXPECT_TRUE(view->grab().save(folder + "/korean_map_notice_load_error.png"));
}

}  // namespace
}  // namespace orvane::map
