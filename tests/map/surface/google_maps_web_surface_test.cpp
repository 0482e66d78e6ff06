// The desktop map surface without a browser engine: the Google web map and
// the raster map are stand-ins that record what they were given, so the
// time-outs, failure reports, retries and the banner are driven directly.
#include "map/surface/google_maps_web_surface.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using platform::services::AppLifecycle;
using platform::services::AppLifecycleState;
using namespace std::chrono_literals;

// Stands in for either map and keeps what the surface handed it.
class StandIn : public QWidget {
 public:
  using QWidget::QWidget;
  // Holds the callbacks and the key, so a test can play the browser's part by calling onReady,
  // onProgress or onError itself.
  GoogleWebMap google;
  HomeMap raster;
};

class GoogleMapsWebSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
    // This flag outlives a surface, so a ready map in an earlier test would otherwise still count
    // here.
    resetGoogleScriptLoadedOnceForTesting();
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    savedSettings = desktopMapSettings();
    desktopMapSettings().builtInGoogleMapsKey = "built-in-key";
  }
  void TearDown() override {
    desktopMapSettings() = savedSettings;
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
  }

  // Builds a surface with a ready period of 30 ms. The builders and the host check capture the
  // fixture, so the surface must not outlive the test.
  std::unique_ptr<GoogleMapsWebSurface> mount(HomeMapProvider provider = HomeMapProvider::google) {
    GoogleMapsWebSurfaceConfig config{
        .provider = provider,
        .readyTimeout = 30ms,
        .buildGoogleMap = [this](GoogleWebMap map, QWidget* parent) -> QWidget* {
          auto* view = new StandIn(parent);
          view->google = std::move(map);
          googleViews.push_back(view);
          return view;
        },
        .buildRasterMap = [this](HomeMap map, QWidget* parent) -> QWidget* {
          auto* view = new StandIn(parent);
          view->raster = std::move(map);
          rasterViews.push_back(view);
          return view;
        },
        .googleScriptHostAnswers = [this]() -> QCoro::Task<bool> {
          // Counted when the coroutine starts, which lets a test use the count as a sign that the
          // first period has run out.
          ++hostChecks;
          co_return hostAnswers;
        },
    };
    return std::make_unique<GoogleMapsWebSurface>(std::move(config));
  }

  // The surface puts in a new view on a fall-back, retry or restyle, so tests call this again
  // instead of keeping the pointer. StandIn has no Q_OBJECT, so dynamic_cast does the check; it
  // gives null for another kind of widget.
  StandIn* shown(GoogleMapsWebSurface& surface) { return dynamic_cast<StandIn*>(surface.shownMap()); }

  DesktopMapSettings savedSettings;
  std::vector<QPointer<StandIn>> googleViews;
  std::vector<QPointer<StandIn>> rasterViews;
  int hostChecks = 0;
  bool hostAnswers = true;
};

TEST_F(GoogleMapsWebSurfaceTest, ANeverReadyMapFallsBackAfterOnePeriodOrTwoWhenItsHostAnswers) {
  // A host that answers earns the map a second period, so the fall-back comes after about 60 ms. A
  // silent host ends the wait after the first 30 ms and is named in the reason.
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "host answers" : "host unreachable");
    // The fixture is shared by both rounds, so the count has to start again for the check of one
    // question per attempt.
    hostChecks = 0;
    hostAnswers = answers;
    auto surface = mount();
    EXPECT_EQ(surface->engine(), HomeMapProvider::google);
    EXPECT_EQ(surface->shownMap()->objectName(), "desktop_google_1");
    ASSERT_TRUE(testing::runLoopUntil([&] { return surface->fellBack(); }, 30s));
    EXPECT_EQ(hostChecks, 1) << "the host is asked once per attempt";
    EXPECT_EQ(surface->fallbackReason(), answers ? "ready timeout" : "ready timeout, host unreachable");
    EXPECT_EQ(surface->engine(), HomeMapProvider::raster);
    EXPECT_FALSE(surface->readyTimerActive());
  }
}

TEST_F(GoogleMapsWebSurfaceTest, AReadyDuringTheExtensionKeepsGoogle) {
  auto surface = mount();
  ASSERT_TRUE(testing::runLoopUntil([&] { return hostChecks == 1; }, 30s)) << "the first period passed";
  EXPECT_TRUE(surface->readyTimerActive()) << "one more period for a host that answers";
  // Sent within the second period, before that one can run out as well.
  shown(*surface)->google.onReady();
  // Longer than the 30 ms period, so a timer that was still running would have fired by now.
  testing::runLoopFor(100ms);
  EXPECT_FALSE(surface->fellBack());
  EXPECT_EQ(surface->engine(), HomeMapProvider::google);
}

TEST_F(GoogleMapsWebSurfaceTest, AProbeAnswerAfterARetryIsIgnored) {
  // Keeps the host's answer open until the test completes it, so that a retry can be placed
  // between question and answer.
  const platform::Completer<bool> answer;
  GoogleMapsWebSurfaceConfig config{
      .provider = HomeMapProvider::google,
      .readyTimeout = 20ms,
      .buildGoogleMap = [](GoogleWebMap, QWidget* parent) -> QWidget* { return new QWidget(parent); },
      .buildRasterMap = [](HomeMap, QWidget* parent) -> QWidget* { return new QWidget(parent); },
      .googleScriptHostAnswers = [&]() -> QCoro::Task<bool> {
        ++hostChecks;
        co_return co_await answer;
      },
  };
  GoogleMapsWebSurface surface(std::move(config));
  ASSERT_TRUE(testing::runLoopUntil([&] { return hostChecks == 1; }, 30s));
  // Starts a new attempt while the coroutine of the old one is still waiting for its answer.
  surface.retryGoogleScriptMap();
  const int generation = surface.generation();
  // For the current attempt, false would mean an immediate fall-back.
  answer.complete(false);
  // Shorter than the 20 ms period of the new attempt, so that its own time-out is not mistaken for
  // an effect of the old answer.
  testing::runLoopFor(5ms);
  EXPECT_FALSE(surface.fellBack()) << "the silent host belonged to the attempt before the retry";
  EXPECT_EQ(surface.generation(), generation);
}

TEST_F(GoogleMapsWebSurfaceTest, ProgressRestartsTheCountAndOldAttemptsAreIgnored) {
  auto surface = mount();
  StandIn* first = shown(*surface);
  ASSERT_NE(first, nullptr);
  // Progress is not readiness: the timer goes on running.
  first->google.onProgress();
  EXPECT_TRUE(surface->readyTimerActive());
  // An error falls back at once without waiting for the timer. The test goes on calling the first
  // view directly afterwards, so no event loop may run in between that could delete it.
  first->google.onError("InvalidKeyMapError");
  ASSERT_TRUE(surface->fellBack());
  const int generation = surface->generation();
  // The first view's late reports belong to an older attempt.
  first->google.onReady();
  first->google.onProgress();
  first->google.onError("again");
  // A late ready must not bring Google back, a late progress must not start the timer, and a late
  // error must not begin another attempt.
  EXPECT_TRUE(surface->fellBack());
  EXPECT_EQ(surface->generation(), generation);
  EXPECT_FALSE(surface->readyTimerActive());
}

TEST_F(GoogleMapsWebSurfaceTest, TheReadyMapCancelsTheTimerAndIsRemembered) {
  auto surface = mount();
  // Being ready stops the timer and leaves two traces: a flag for the running process and a stored
  // route that lasts beyond it.
  shown(*surface)->google.onReady();
  EXPECT_FALSE(surface->readyTimerActive());
  EXPECT_TRUE(googleScriptLoadedOnce());
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_HOME_MAP_DESKTOP_LAST_SUCCESSFUL_ROUTE"), "google");
  testing::runLoopFor(100ms);
  EXPECT_FALSE(surface->fellBack());
}

TEST_F(GoogleMapsWebSurfaceTest, NoFallBackWhileHiddenAndAFullPeriodAfterResume) {
  // Reported before mounting, so the surface starts out with its timer paused instead of pausing a
  // running one.
  AppLifecycle::instance().report(AppLifecycleState::hidden);
  auto surface = mount();
  EXPECT_TRUE(surface->readyTimerPaused());
  EXPECT_FALSE(surface->readyTimerActive());
  // Five periods of 30 ms pass without a fall-back, because time spent hidden does not count.
  testing::runLoopFor(150ms);
  EXPECT_FALSE(surface->fellBack());
  AppLifecycle::instance().report(AppLifecycleState::resumed);
  EXPECT_TRUE(surface->readyTimerActive());
  // paused holds the timer just as hidden does, and the next resumed starts it again.
  AppLifecycle::instance().report(AppLifecycleState::paused);
  EXPECT_FALSE(surface->readyTimerActive());
  EXPECT_TRUE(surface->readyTimerPaused());
  AppLifecycle::instance().report(AppLifecycleState::resumed);
  ASSERT_TRUE(testing::runLoopUntil([&] { return surface->fellBack(); }, 30s));
}

TEST_F(GoogleMapsWebSurfaceTest, TheFallBackStyleFollowsTheMapTypeUnlessAnOverrideIsSet) {
  homeMapTypeChoice().setValue(HomeMapType::terrain);
  auto surface = mount();
  // The reason text plays no part here; any error brings up the raster map.
  shown(*surface)->google.onError("ready timeout");
  EXPECT_EQ(shown(*surface)->raster.style, HomeMapStyle::googleTerrain);
  // The name ends in a number that was 1 for the Google map and is 2 after the fall-back.
  EXPECT_EQ(surface->shownMap()->objectName(), "desktop_raster_googleTerrain_2");
  // Changing the type while the fall-back shows restyles it. The hybrid type has no raster style
  // of its own in this mapping and gets googleSatellite.
  homeMapTypeChoice().setValue(HomeMapType::hybrid);
  EXPECT_EQ(shown(*surface)->raster.style, HomeMapStyle::googleSatellite);
  // The override beats the map type, which is still hybrid at this point.
  googleEngineTileSource().setValue(HomeMapStyle::osm);
  EXPECT_EQ(shown(*surface)->raster.style, HomeMapStyle::osm);
  // The first tile of the fall-back map is a success of the raster route.
  shown(*surface)->raster.onFirstTileDecoded();
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_HOME_MAP_DESKTOP_LAST_SUCCESSFUL_ROUTE"), "raster");
}

TEST_F(GoogleMapsWebSurfaceTest, AFallBackWithEveryTileSourceOffShowsNoGoogleTiles) {
  // A fresh install: no tile provider switched on yet.
  const ::orvane::testing::ScopedPortFill fill(mapSourceSettingsPort, [](MapSourceSettingsPort& port) {
    // Replies no for every provider, so neither the satellite nor the terrain style of Google may
    // be picked and osm is left.
    port.providerEnabled = [](std::string_view) { return false; };
  });
  auto surface = mount();
  shown(*surface)->google.onError("ready timeout");
  EXPECT_EQ(shown(*surface)->raster.style, HomeMapStyle::osm) << "satellite map type, Google tiles off";
  homeMapTypeChoice().setValue(HomeMapType::terrain);
  EXPECT_EQ(shown(*surface)->raster.style, HomeMapStyle::osm);
}

TEST_F(GoogleMapsWebSurfaceTest, TheRasterProviderShowsTheChosenStyleAtOnce) {
  rasterStyleChoice().setValue(HomeMapStyle::osm);
  std::vector<std::optional<HomeMapStyle>> reported;
  // With raster as the provider no Google attempt is made, so there is neither a ready timer nor a
  // fall-back, and the style comes from rasterStyleChoice instead of the map type.
  GoogleMapsWebSurfaceConfig config{.provider = HomeMapProvider::raster,
                           .buildRasterMap = [](HomeMap map, QWidget* parent) -> QWidget* {
                             auto* view = new StandIn(parent);
                             view->raster = map;
                             return view;
                           },
                           .showAttribution = false,
                           .onRasterStyleShown = [&](std::optional<HomeMapStyle> style) { reported.push_back(style); }};
  GoogleMapsWebSurface surface(std::move(config));
  EXPECT_EQ(surface.engine(), HomeMapProvider::raster);
  EXPECT_FALSE(surface.readyTimerActive());
  auto* view = dynamic_cast<StandIn*>(surface.shownMap());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->raster.style, HomeMapStyle::osm);
  EXPECT_FALSE(view->raster.showAttribution);
  // The view exists as soon as the constructor returns, but the report may come later through the
  // event loop, so the test waits for it.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !reported.empty(); }, 30s));
  EXPECT_EQ(reported, std::vector<std::optional<HomeMapStyle>>{HomeMapStyle::osm});
}

// Records the calls to the shell port. The entries of posts and retries with the same index come
// from one call.
struct BannerLog {
  std::vector<GoogleFallbackBanner> posts;
  std::vector<std::function<void()>> retries;
  int removals = 0;
};

TEST_F(GoogleMapsWebSurfaceTest, TheBannerTellsWhyAndItsRetryTriesGoogleAgain) {
  BannerLog log;
  std::string userKey = "own-key";
  testing::ScopedPortFill shell(desktopMapShellPort, [&](DesktopMapShellPort& port) {
    // Padded with blanks on purpose, to show that the surface trims the key before handing it on.
    // It also takes precedence over the built-in key from SetUp.
    port.userGoogleMapsKey = [&] { return "  " + userKey + " "; };
    port.postGoogleBanner = [&](GoogleFallbackBanner banner, std::function<void()> retry) {
      log.posts.push_back(std::move(banner));
      log.retries.push_back(std::move(retry));
    };
    port.removeGoogleBanner = [&] { ++log.removals; };
  });
  auto surface = mount();
  EXPECT_EQ(shown(*surface)->google.apiKey, "own-key") << "the user's key, trimmed";
  // The banner carries only the error code picked out of this longer message.
  shown(*surface)->google.onError("Google Maps JavaScript API error: RefererNotAllowedMapError");
  // Asserted rather than expected, because the lines below index into the list.
  ASSERT_EQ(log.posts.size(), 1u);
  EXPECT_EQ(log.posts[0].rejected, "RefererNotAllowedMapError");
  // Restyling the fall-back map rebuilds it without posting the same banner again.
  homeMapTypeChoice().setValue(HomeMapType::standard);
  EXPECT_EQ(log.posts.size(), 1u);

  // Acts as a press on the banner's button: the banner is removed, and a new Google attempt starts
  // with its timer running.
  log.retries[0]();
  EXPECT_EQ(surface->engine(), HomeMapProvider::google);
  EXPECT_FALSE(surface->fellBack());
  EXPECT_EQ(log.removals, 1);
  EXPECT_TRUE(surface->readyTimerActive());

  surface.reset();
  testing::runLoopFor(10ms);
  EXPECT_EQ(log.removals, 1) << "no banner was showing at dispose";

  // A surface that goes with its banner up takes it along, after the event
  // it went in; a newer surface's banner stays.
  auto first = mount();
  shown(*first)->google.onError("ready timeout");
  // Removal is put off to the event loop, so the count changes only after the loop has run.
  first.reset();
  EXPECT_EQ(log.removals, 1) << "not while the surface is being torn down";
  testing::runLoopFor(10ms);
  EXPECT_EQ(log.removals, 2);
  auto older = mount();
  shown(*older)->google.onError("ready timeout");
  auto newer = mount();
  shown(*newer)->google.onError("ready timeout");
  // By now the banner on show was posted by newer. The older surface sees that it is no longer the
  // owner and leaves it alone, so the count stays at 2.
  older.reset();
  testing::runLoopFor(10ms);
  EXPECT_EQ(log.removals, 2) << "the newer surface owns the banner now";
}

TEST_F(GoogleMapsWebSurfaceTest, ANewKeyAfterAFallBackRetriesAtOnceTheSameKeyDoesNothing) {
  std::string userKey = "first";
  // Holds the listener the surface registers, so the test can announce a change of credentials by
  // calling it.
  std::function<void()> credentialsChanged;
  testing::ScopedPortFill shell(desktopMapShellPort, [&](DesktopMapShellPort& port) {
    port.userGoogleMapsKey = [&] { return userKey; };
    port.listenToCredentials = [&](std::function<void()> listener) {
      credentialsChanged = std::move(listener);
      // The handle clears the variable when it is released, which makes the end of the listening
      // visible to the test.
      return platform::ListenerHandle([&] { credentialsChanged = nullptr; });
    };
  });
  auto surface = mount();
  shown(*surface)->google.onError("gm_authFailure");
  ASSERT_TRUE(surface->fellBack());
  ASSERT_TRUE(credentialsChanged);
  // The listener compares the key with the one already tried; without that, any change of
  // credentials would restart a map that is bound to fail again.
  credentialsChanged();
  EXPECT_TRUE(surface->fellBack()) << "the key did not change";
  userKey = "second";
  // The retry happens inside this call, and the new Google view already carries the new key.
  credentialsChanged();
  EXPECT_FALSE(surface->fellBack());
  EXPECT_EQ(shown(*surface)->google.apiKey, "second");
  surface.reset();
  EXPECT_FALSE(credentialsChanged) << "the surface stops listening when it goes";
}

// The real Google view: without a web engine in the test process it reports a
// failure at once, so the surface shows the raster map without waiting.
TEST_F(GoogleMapsWebSurfaceTest, WithoutAWebEngineTheRasterMapShowsAtOnce) {
  // No Google builder is given, so the surface creates its real view.
  GoogleMapsWebSurfaceConfig config{.provider = HomeMapProvider::google,
                           .buildRasterMap = [](HomeMap map, QWidget* parent) -> QWidget* {
                             auto* view = new StandIn(parent);
                             view->raster = map;
                             return view;
                           }};
  GoogleMapsWebSurface surface(std::move(config));
  ASSERT_TRUE(testing::runLoopUntil([&] { return surface.fellBack(); }, 30s));
  // SetUp supplied a key, so the missing key is not the reason reported here.
  EXPECT_EQ(surface.fallbackReason(), "no web engine in this build");
}

TEST_F(GoogleMapsWebSurfaceTest, WithoutAnyKeyTheGoogleMapIsNotLoaded) {
  // No user key is provided either, so nothing is left to load the script with. The only
  // difference from the test above is the key, and the reason changes from the absent engine to
  // the absent key: the key is checked first.
  desktopMapSettings().builtInGoogleMapsKey.clear();
  GoogleMapsWebSurfaceConfig config{.provider = HomeMapProvider::google,
                           .buildRasterMap = [](HomeMap map, QWidget* parent) -> QWidget* {
                             auto* view = new StandIn(parent);
                             view->raster = map;
                             return view;
                           }};
  GoogleMapsWebSurface surface(std::move(config));
  ASSERT_TRUE(testing::runLoopUntil([&] { return surface.fellBack(); }, 30s));
  // The reason is a longer text, so the code is extracted before comparing.
  EXPECT_EQ(extractMapErrorCode(*surface.fallbackReason()), "MissingKeyMapError");
}

}  // namespace
}  // namespace orvane::map
