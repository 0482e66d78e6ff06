// The weather web map against a page stand-in: the scripts the surface runs
// are recorded and the page's messages are handed to it, so the script
// bridge is checked without a browser engine.
#include "map/state/map_surface_capabilities.h"
#include "map/surface/weather_map_surface.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_obstructions.h"
#include "map/surface/core/weather_map_script.h"
#include "map/surface/ports.h"
#include "platform/web/web_page_host.h"
#include "support/async_test_helpers.h"
#include "support/recording_url_launcher.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A page that records every script and answers the outbox call with what
// the test queued.
struct PageLog {
  // Calls that fetch the outbox are left out, so exact comparisons see only the commands the
  // surface sends.
  QStringList scripts;
  // Messages waiting for the surface; the next outbox call takes them all, so each is delivered
  // once.
  QVariantList outbox;
  // Counts the loads that fail too, as the count goes up before the error is thrown.
  int loads = 0;
  bool failLoads = false;
  QString html;
  // The newest page while it lives.
  platform::web::WebPageHost* page = nullptr;
};

// Writes into a log shared with the fixture, so the records outlast the page when the surface
// drops or replaces it. The view is a plain widget that belongs to its Qt parent; the page keeps
// only a pointer and does not delete it.
class StandInPage : public platform::web::WebPageHost {
 public:
  StandInPage(QWidget* parent, std::shared_ptr<PageLog> log) : view_(new QWidget(parent)), log_(std::move(log)) {
    log_->page = this;
  }
  ~StandInPage() override {
    // A new page may register before the old one is destroyed, so a page clears the pointer only
    // while it still names that page.
    if (log_->page == this) log_->page = nullptr;
  }
  QWidget* view() const override { return view_; }
  QCoro::Task<void> load(QUrl) override { co_return; }
  QCoro::Task<void> loadHtml(QString html, QUrl) override {
    ++log_->loads;
    log_->html = html;
    if (log_->failLoads) throw platform::web::WebPageError(platform::web::WebPageErrorKind::pageGone, "load failed");
    co_return;
  }
  QCoro::Task<QVariant> runScript(QString script) override {
    if (script.contains(QLatin1String("__orvaneTakeOutbox"))) {
      QVariantList taken = std::move(log_->outbox);
      // A moved-from list has no promised content, so it is cleared explicitly; otherwise the same
      // messages might be handed out twice.
      log_->outbox.clear();
      co_return taken;
    }
    log_->scripts << script;
    co_return QVariant();
  }

 private:
  QWidget* view_;
  std::shared_ptr<PageLog> log_;
};

class WeatherMapSurfaceTest : public ::testing::Test {
 protected:
  // The controller, the settings and the overlay, model and level choices are shared by the whole
  // process, so each test begins from known values and not from what the last one left.
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    weatherMapSettings().serviceKey = "test-key";
    weatherOverlaySelection().setValue("satellite");
    weatherModelSelection().setValue(std::nullopt);
    weatherLevelSelection().setValue("surface");
  }
  void TearDown() override {
    weatherMapSettings().serviceKey.clear();
    HomeMapController::instance().resetForTesting();
  }

  std::unique_ptr<WindyMapSurfaceState> mount(std::function<void()> onTap = {}) {
    auto surface = std::make_unique<WindyMapSurfaceState>(WindyMapSurface{
        .onTap = std::move(onTap),
        .createPage = [log = log](QWidget* parent) { return std::make_unique<StandInPage>(parent, log); }});
    surface->resize(480, 320);
    return surface;
  }

  // Hands the page's load marker over and waits for initWindy.
  void loadAndReady(WindyMapSurfaceState& surface) {
    log->outbox << QVariantMap{{"orvaneLoaded", true}};
    // An empty outbox shows that the surface has fetched the load marker. The ready message then
    // goes straight to the message handler, so it does not depend on another outbox call.
    ASSERT_TRUE(testing::runLoopUntil([&] { return log->outbox.isEmpty(); }, 30s));
    surface.onWindyPageMessage(R"({"type":"ready","data":{"lat":47.5,"lng":11,"zoom":9}})");
  }

  // Hands over what was recorded and starts afresh, so the next check sees only what was sent
  // after this call.
  QStringList takeScripts() {
    QStringList out = log->scripts;
    log->scripts.clear();
    return out;
  }

  std::shared_ptr<PageLog> log = std::make_shared<PageLog>();
};

TEST_F(WeatherMapSurfaceTest, ThePageGetsTheBridgeAndIsStartedAfterItLoads) {
  // Set before the surface exists, because the start position is read from the shared camera;
  // these numbers come back in the initWindy call, with zoom 8 written as 8.0.
  homeMapCamera().setPendingCameraExactly({46.25, 7.5}, 0, 0, 8);
  auto surface = mount();
  ASSERT_TRUE(testing::runLoopUntil([&] { return log->loads == 1; }, 30s));
  EXPECT_TRUE(log->html.contains("window.Orvane = { postMessage"));
  EXPECT_TRUE(log->html.indexOf("window.Orvane") < log->html.indexOf("function initWindy"))
      << "the bridge exists before the page's own scripts run";
  log->outbox << QVariantMap{{"orvaneLoaded", true}};
  ASSERT_TRUE(testing::runLoopUntil([&] { return !log->scripts.isEmpty(); }, 30s));
  EXPECT_EQ(takeScripts(), QStringList{"initWindy('test-key', 46.25, 7.5, 8.0, 'satellite')"});
  EXPECT_FALSE(surface->pageReady()) << "no command before the page says ready";

  surface->onWindyPageMessage(R"({"type":"ready","data":{"lat":47.5,"lng":11,"zoom":9}})");
  EXPECT_TRUE(surface->pageReady());
  EXPECT_EQ(homeMapCamera().attachedMapView(), surface.get());
  EXPECT_EQ(activeMapSurfaceCapabilities().value(), MapSurfaceCapabilities{});
  ASSERT_TRUE(testing::runLoopUntil([&] { return log->scripts.size() >= 5; }, 30s));
  // The wait above ends at the fifth script; these extra 20 ms give an unwanted sixth the time to
  // appear, so that the size check below can catch it.
  testing::runLoopFor(20ms);
  const QStringList start = takeScripts();
  EXPECT_EQ(start.value(0), "clearMarkers()");
  EXPECT_EQ(start.value(1), R"(setVectors('{"polylines":[],"polygons":[]}'))");
  EXPECT_EQ(start.value(2), "setProduct('gfs')");
  EXPECT_EQ(start.value(3), QStringLiteral("setTime(%1)").arg(roundToWholeHour(
                                common::PlanningContext::instance().skyBodyPositions().time().millisecondsSinceEpoch())));
  EXPECT_EQ(start.value(4), "setBottomInset(0)");
  EXPECT_EQ(start.size(), 5) << "no level for the satellite overlay, no device position to follow";

  // A reload starts where the page last was.
  surface->onWindyPageMessage(R"({"type":"idle","data":{"lat":48.125,"lng":11.5,"zoom":10}})");
  // The page's idle message has to reach the shared camera, which is where a later start takes its
  // position and zoom from.
  EXPECT_EQ(homeMapCamera().currentCameraZoom(), 10);
}

TEST_F(WeatherMapSurfaceTest, OverlayModelAndLevelChangesSendTheirCalls) {
  auto surface = mount();
  loadAndReady(*surface);
  ASSERT_TRUE(testing::runLoopUntil([&] { return !log->scripts.isEmpty(); }, 30s));
  // The chosen model stays arome throughout, while the model sent depends on the overlay: cape
  // falls back to gfs and waves to gfsWaves. Only wind and temp are followed by a level call. The
  // order of the calls is part of the check.
  weatherModelSelection().setValue("arome");
  struct Case {
    const char* overlay;
    QStringList calls;
  };
  const std::vector<Case> cases = {
      {"wind", {"setOverlay('wind')", "setLevel('surface')", "setProduct('arome')"}},
      {"temp", {"setOverlay('temp')", "setLevel('surface')", "setProduct('arome')"}},
      {"cape", {"setOverlay('cape')", "setProduct('gfs')"}},
      {"waves", {"setOverlay('waves')", "setProduct('gfsWaves')"}},
      {"clouds", {"setOverlay('clouds')", "setProduct('arome')"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overlay);
    // Lets the scripts still due from the previous change go out before they are dropped;
    // otherwise they would be counted as this overlay's calls.
    testing::runLoopFor(20ms);
    takeScripts();
    weatherOverlaySelection().setValue(c.overlay);
    ASSERT_TRUE(testing::runLoopUntil([&] { return log->scripts.size() >= c.calls.size(); }, 30s));
    EXPECT_EQ(takeScripts(), c.calls);
  }
}

TEST_F(WeatherMapSurfaceTest, ThePlanningHourTheBottomInsetAndTheDevicePositionFollowThePage) {
  common::SkyBodyPositions& sky = common::PlanningContext::instance().skyBodyPositions();
  // The planning time is shared with other tests, so it is kept here and put back once the hour
  // checks are done.
  const base::DateTime kept = sky.time();
  common::LocationService& location = common::LocationService::instance();
  auto surface = mount();
  loadAndReady(*surface);
  testing::runLoopFor(20ms);
  takeScripts();
  // Setting the time and announcing it are separate steps; the loop then runs briefly so the
  // surface can send its script, and the result is empty if it sent none.
  const auto sent = [&](const base::DateTime& time) {
    sky.setTime(time);
    sky.notifyChanged();
    testing::runLoopFor(20ms);
    return takeScripts();
  };
  const std::int64_t ten = base::DateTime::utc(2026, 3, 20, 10).millisecondsSinceEpoch();
  // Times go to the nearest hour. 10:29:59.999 rounds down to 10:00, and 9:45 rounds up to the
  // same hour, so nothing is sent again. 10:30 is the first moment to round up to 11:00, which is
  // 3,600,000 ms later.
  EXPECT_EQ(sent(base::DateTime::utc(2026, 3, 20, 10, 29, 59, 999)), QStringList{QStringLiteral("setTime(%1)").arg(ten)});
  EXPECT_EQ(sent(base::DateTime::utc(2026, 3, 20, 9, 45)), QStringList{}) << "the same rounded hour";
  EXPECT_EQ(sent(base::DateTime::utc(2026, 3, 20, 10, 30)),
            QStringList{QStringLiteral("setTime(%1)").arg(ten + 3'600'000)});
  sky.setTime(kept);

  // The page gets whole pixels: 212.6 is sent as 213.
  homeMapObstructions().bottomInset().setValue(212.6);
  testing::runLoopFor(20ms);
  EXPECT_EQ(takeScripts(), QStringList{"setBottomInset(213)"});

  // The fields are filled before the change is announced, because the surface reads them when it
  // is told. The 9.0 in the expected call is the zoom from the ready message in loadAndReady.
  location.hasDevicePosition = true;
  location.deviceLatitude = 46.5;
  location.deviceLongitude = 8.25;
  location.notifyChanged();
  testing::runLoopFor(20ms);
  EXPECT_EQ(takeScripts(), QStringList{"animateTo(46.5, 8.25, 9.0)"}) << "animated, keeping the page's zoom";
  location.notifyChanged();
  testing::runLoopFor(20ms);
  EXPECT_EQ(takeScripts(), QStringList{}) << "the position it moved to already";
  // Losing the position also sets the coordinates to zero; the flag has to be checked, or the map
  // would travel to 0, 0.
  location.hasDevicePosition = false;
  location.deviceLatitude = 0;
  location.deviceLongitude = 0;
  location.notifyChanged();
  testing::runLoopFor(20ms);
  EXPECT_EQ(takeScripts(), QStringList{});
  // The inset is shared too, so it goes back to zero for whatever runs next.
  homeMapObstructions().bottomInset().setValue(0);
}

TEST_F(WeatherMapSurfaceTest, MarkersAndShapesReachThePageQuoted) {
  auto surface = mount();
  loadAndReady(*surface);
  testing::runLoopFor(20ms);
  takeScripts();
  // The apostrophe in the id tests the quoting, since the JSON travels inside a single-quoted
  // script string and must arrive as \'. The colour field carries only the lower 24 bits, so
  // 0x80FF0010 becomes #ff0010.
  homeMapItems().setOverlayShapes("test", {{.id = "it's", .points = {{1, 2}}, .colour = 0x80FF0010u, .width = 3}}, {});
  MapMarker marker{.id = "pin", .position = {10.5, 20}};
  homeMapItems().putMarker(marker);
  // Shapes and markers arrive in separate scripts, so the wait needs both of them before the text
  // is searched.
  ASSERT_TRUE(testing::runLoopUntil(
      [&] { return log->scripts.join('\n').contains("setVectors") && log->scripts.join('\n').contains("addMarker"); },
      30s));
  const QString all = log->scripts.join('\n');
  EXPECT_TRUE(all.contains(R"(setVectors('{"polylines":[{"id":"it\'s","width":3.0,"zIndex":0.0,"color":"#ff0010")"))
      << all.toStdString();
  EXPECT_TRUE(all.contains("addMarker('pin', 10.5, 20.0, '', 'data:image/png;base64,")) << all.toStdString();
  EXPECT_TRUE(all.contains(", 24.0, 32.0, 12.0, 32.0, 0.0)")) << "the default pin, anchored at its tip";
}

TEST_F(WeatherMapSurfaceTest, TapsGoToTheTapHandlingThenClearTheSelection) {
  std::vector<common::GeoPoint> offered;
  bool take = true;
  int cleared = 0;
  int taps = 0;
  testing::ScopedPortFill port(homeMapSurfacePort, [&](HomeMapSurfacePort& p) {
    // Returning true means that the tap was used. The first click is therefore neither passed to
    // onTap nor followed by clearing the selection.
    p.offerTap = [&](common::GeoPoint point) {
      offered.push_back(point);
      return take;
    };
    p.clearHomeSelections = [&] { ++cleared; };
  });
  auto surface = mount([&] { ++taps; });
  surface->onWindyPageMessage(R"({"type":"click","data":{"lat":1.5,"lng":2.5}})");
  EXPECT_EQ(offered.size(), 1u);
  EXPECT_EQ(taps, 0);
  take = false;
  surface->onWindyPageMessage(R"({"type":"click","data":{"lat":1.5,"lng":2.5}})");
  EXPECT_EQ(taps, 1);
  surface->onWindyPageMessage(R"({"type":"click","data":{}})");
  EXPECT_EQ(offered.size(), 2u) << "no point, no tap handling";
  // The second and third clicks each clear once. The third has no point to offer but still counts
  // as a tap on the map.
  EXPECT_EQ(cleared, 2);
  EXPECT_EQ(taps, 2);

  int markerTaps = 0;
  homeMapItems().putMarker({.id = "m", .onTap = [&] { ++markerTaps; }});
  homeMapItems().putMarker({.id = "quiet"});
  // Only the first message names a marker with a callback. The rest give an unknown id, a marker
  // without a callback, data that is not an object, text that is not JSON and an array at the top
  // level; none of them may raise either counter.
  for (const char* message : {R"({"type":"markerTap","data":{"id":"m"}})", R"({"type":"markerTap","data":{"id":"x"}})",
                              R"({"type":"markerTap","data":{"id":"quiet"}})", R"({"type":"click","data":3})",
                              "not json", R"(["type"])"}) {
    surface->onWindyPageMessage(message);
  }
  EXPECT_EQ(markerTaps, 1);
  EXPECT_EQ(taps, 2) << "messages of other forms are ignored";
}

TEST_F(WeatherMapSurfaceTest, AFailedLoadRetriesOnceThenShowsTheRetryView) {
  log->failLoads = true;
  auto surface = mount();
  ASSERT_TRUE(testing::runLoopUntil([&] { return surface->loadFailed(); }, 30s));
  // The first load and one automatic retry both fail before the retry view appears.
  EXPECT_EQ(log->loads, 2) << "one silent reload";
  auto* button = surface->findChild<QPushButton*>("weather_map_retry_button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Retry Map");
  surface->show();
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(surface->grab().save(folder + "/weather_map_retry.png"));

  button->click();
  ASSERT_TRUE(testing::runLoopUntil([&] { return surface->loadFailed(); }, 30s));
  // The count also shows that the wait did not end on the old failure: a third load must have been
  // tried.
  EXPECT_EQ(log->loads, 3) << "after a manual retry one failure shows the retry view again";
  log->failLoads = false;
  // The button is looked up again, as the retry view found earlier need not have survived the
  // reload.
  surface->findChild<QPushButton*>("weather_map_retry_button")->click();
  ASSERT_TRUE(testing::runLoopUntil([&] { return log->loads == 4; }, 30s));
  EXPECT_FALSE(surface->loadFailed());
}

TEST_F(WeatherMapSurfaceTest, ALostRenderingProcessLoadsThePageOnceMoreThenShowsTheRetryView) {
  auto surface = mount();
  ASSERT_TRUE(testing::runLoopUntil([&] { return log->loads == 1; }, 30s));
  loadAndReady(*surface);
  ASSERT_TRUE(surface->pageReady());

  // Calls the hook directly, as the page would. The count must still be 1 straight afterwards,
  // because replacing a page from within its own callback could destroy the object that is
  // calling; the reload comes from the event loop.
  log->page->hooks().onRendererGone(std::nullopt);
  EXPECT_EQ(log->loads, 1) << "not from inside the dying page's signal";
  ASSERT_TRUE(testing::runLoopUntil([&] { return log->loads == 2; }, 30s));
  EXPECT_FALSE(surface->pageReady());
  EXPECT_FALSE(surface->loadFailed()) << "one silent reload";

  // The reloaded page has not reported ready, so this second loss finds the one automatic reload
  // used up and leads to the retry view with no further load.
  log->page->hooks().onRendererGone(std::nullopt);
  ASSERT_TRUE(testing::runLoopUntil([&] { return surface->loadFailed(); }, 30s));
  EXPECT_EQ(log->loads, 2);
  EXPECT_NE(surface->findChild<QPushButton*>("weather_map_retry_button"), nullptr);
}

TEST_F(WeatherMapSurfaceTest, WithoutAServiceKeyThePageIsNeverLoaded) {
  // SetUp has filled in a key, so it must be removed before the surface is created.
  weatherMapSettings().serviceKey.clear();
  auto surface = mount();
  testing::runLoopFor(50ms);
  EXPECT_TRUE(surface->loadFailed());
  EXPECT_EQ(log->loads, 0);
  EXPECT_NE(surface->findChild<QPushButton*>("weather_map_retry_button"), nullptr);
}

TEST(WeatherMapScriptTest, ModelsHoursAndNumbers) {
  // A model that the overlay does not offer is replaced by the overlay's default: arome gives gfs
  // for satellite. With no choice fog uses icon, while iconD2 is accepted as chosen.
  EXPECT_EQ(effectiveWeatherModel("satellite", "arome"), "gfs");
  EXPECT_EQ(effectiveWeatherModel("fog", std::nullopt), "icon");
  EXPECT_EQ(effectiveWeatherModel("fog", "iconD2"), "iconD2");
  EXPECT_EQ(weatherModelLabel("hrrrAlaska"), "HRRR Alaska");
  EXPECT_EQ(weatherModelLabel("custom"), "custom");
  // Integer division cuts the time down to a whole hour, 1,699,999,200,000, and the last term adds
  // nothing, so `ten` lies exactly on an hour.
  constexpr std::int64_t ten = 1'700'000'000'000 / 3'600'000 * 3'600'000 + 10 * 0;
  EXPECT_EQ(roundToWholeHour(ten + 29 * 60'000 + 59'999), ten);
  EXPECT_EQ(roundToWholeHour(ten + 30 * 60'000), ten + 3'600'000);
  EXPECT_EQ(roundToWholeHour(-1), 0);
  // Times before 1970 need a division that rounds down. Adding half an hour to -1,800,001 leaves
  // -1; C++ division would cut that to hour 0, but the nearest hour is -3,600,000.
  EXPECT_EQ(roundToWholeHour(-1'800'001), -3'600'000);
  EXPECT_EQ(shortestReal(47.5), "47.5");
  EXPECT_EQ(shortestReal(11), "11.0");
  EXPECT_EQ(shortestReal(0.1), "0.1");
}

TEST(WeatherMapMarkerCall, QuotesTheTitleAndSizesThePicture) {
  // The anchor is a fraction of the size and is sent in pixels: 0.5 of 30 is 15 and 0.25 of 20 is
  // 5. The drawing order comes last in the call.
  MapMarker titled{.id = "a", .position = {1.5, 2}, .width = 30, .height = 20, .anchorX = 0.5, .anchorY = 0.25,
                   .drawingOrder = 7};
  titled.title = "Lake's\\";
  titled.bitmap = "own";
  const MapMarker plain{.id = "b", .position = {3, 4}};
  MapMarker plainOwn = plain;
  // With a bitmap of its own, an otherwise default marker is 40 by 40 and anchored at its centre.
  // Without one, the call uses the default pin's 24 by 32 and its anchor at the bottom middle,
  // whatever size the marker holds.
  plainOwn.bitmap = "own";
  const struct {
    const MapMarker* marker;
    const char* expected;
  } cases[] = {
      // Backslash doubled first, then the quote escaped.
      {&titled, "addMarker('a', 1.5, 2.0, 'Lake\\'s\\\\', 'data:image/png;base64,UE5H', 30.0, 20.0, 15.0, 5.0, 7.0)"},
      {&plainOwn, "addMarker('b', 3.0, 4.0, '', 'data:image/png;base64,UE5H', 40.0, 40.0, 20.0, 20.0, 0.0)"},
      {&plain, "addMarker('b', 3.0, 4.0, '', 'data:image/png;base64,UE5H', 24.0, 32.0, 12.0, 32.0, 0.0)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(weatherMapMarkerCall(*c.marker, QByteArray("PNG")), QString::fromLatin1(c.expected));
  }
}

TEST(WeatherMapNavigationPolicy, WebLinksOpenInTheBrowserAndNothingElseLeavesThePage) {
  testing::RecordingUrlLauncher launcher;
  using platform::web::WebNavigationDecision;
  // A web link with a host is cancelled in the page and opened outside, even from an inner frame.
  // about: and data: addresses may load in inner frames only. An https address without a host is
  // cancelled and not opened, and an empty address is let through.
  const struct {
    const char* url;
    bool mainFrame;
    WebNavigationDecision decision;
    bool opened;
  } cases[] = {
      {"https://www.windy.com/about", true, WebNavigationDecision::cancel, true},
      {"http://example.org/", false, WebNavigationDecision::cancel, true},
      {"https:no-host", true, WebNavigationDecision::cancel, false},
      {"about:blank", false, WebNavigationDecision::allow, false},
      {"data:text/html,x", false, WebNavigationDecision::allow, false},
      {"about:blank", true, WebNavigationDecision::cancel, false},
      {"data:text/html,x", true, WebNavigationDecision::cancel, false},
      {"file:///etc/passwd", true, WebNavigationDecision::cancel, false},
      {"custom-app://run", false, WebNavigationDecision::cancel, false},
      {"", true, WebNavigationDecision::allow, false},
  };
  for (const auto& c : cases) {
    // The launcher keeps its list over all cases, so each one checks how far the list has grown.
    const std::size_t before = launcher.opened().size();
    EXPECT_EQ(weatherMapNavigationPolicy({QUrl(QString::fromLatin1(c.url)), c.mainFrame}), c.decision) << c.url;
    EXPECT_EQ(launcher.opened().size(), before + (c.opened ? 1 : 0)) << c.url;
    if (c.opened) {
      EXPECT_EQ(launcher.opened().back().url, c.url);
    }
  }
}

TEST_F(WeatherMapSurfaceTest, MarkersAreClearedThenAddedOneCallAtATime) {
  auto surface = mount();
  loadAndReady(*surface);
  testing::runLoopFor(20ms);
  takeScripts();
  homeMapItems().putMarker({.id = "one", .position = {1, 2}});
  homeMapItems().putMarker({.id = "two", .position = {3, 4}});
  ASSERT_TRUE(testing::runLoopUntil([&] { return log->scripts.filter("addMarker('two'").size() > 0; }, 2s));
  // Drops other scripts, such as those for shapes and time, and keeps the order of the marker
  // calls.
  const QStringList scripts = log->scripts.filter(QRegularExpression("^(clearMarkers|addMarker)"));
  ASSERT_GE(scripts.size(), 3);
  const qsizetype lastClear = scripts.lastIndexOf("clearMarkers()");
  ASSERT_GE(lastClear, 0);
  // Each change may send the whole set again, so only the last round counts. With clear, one,
  // clear, one, two, the last clear is at index 2 of 5, which leaves three calls: the clearing and
  // both markers.
  EXPECT_EQ(scripts.size() - lastClear, 3) << "each call is a script of its own, after the clearing";
  EXPECT_TRUE(scripts[lastClear + 1].startsWith("addMarker('one'"));
}

}  // namespace
}  // namespace orvane::map
