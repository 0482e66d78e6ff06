/*
 * Drives the choice between the official Google tile host and a China host with real HTTP requests
 * to a local server: a test sets the status each path answers, then looks at the shared state, the
 * stored preferences and the request counts. Host settings, timing, the offline test and the time
 * zone source are process-wide, so the fixture replaces them before a test and puts them back
 * after it. Checks can go on in the background after a call has returned, so tests wait for
 * pendingChecks, healthCheckRunning or a reachability result before they judge. A second fixture
 * at the end adds a short re-probe delay to the same set-up.
 */
#include "map/engines/google_tile_host.h"

#include <gtest/gtest.h>

#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "map/engines/ports.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/google_substitute.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using Response = testing::LocalHttpServer::Response;

// The prefix matches the address SetUp gives the official host; the rest has to equal what the
// host code asks for tile 0/0 at zoom 1, because the route and the request counts both use this
// text.
constexpr const char* kOfficialTile = "/official/vt/lyrs=m&hl=en&gl=CN&x=0&y=0&z=1&s=Galile&scale=2";

// The official host and the built-in mirror are served by the local server;
// the backend has no address, so the mirror list is the built-in entry.
class GoogleTileHostTest : public ::testing::Test {
 protected:
  // The reset comes first so that no region or host decided by an earlier test is left. The server
  // is a member and already exists here, so its addresses can go straight into the settings.
  void SetUp() override {
    resetGoogleTileHostForTesting();
    savedHosts_ = tileHostSettings();
    tileHostSettings().googleOfficial = server.url("/official");
    // For the probed tile the placeholders become /mirror/0/0/1, the path that mirrorAnswers
    // registers and the tests count.
    tileHostSettings().googleDefaultMirror = server.url("/mirror/{x}/{y}/{z}?lyrs={layer}");
    googleTileHostTiming() = {1000ms, 1000ms, 1000ms};
    // Setting a new offline test hands back the old one for TearDown. The flag is refreshed after
    // each change so that it follows the new answer.
    savedOffline_ = common::setDeviceOfflineTest([] { return false; });
    common::refreshOnlineFlag();
    savedZone_ = googleTileTimeZoneSource();
    // Berlin lies outside China, so a test that needs the China start-up sets another zone before
    // the region is first asked for.
    setZone("Europe/Berlin");
  }
  void TearDown() override {
    // Background re-checks end before the server goes.
    EXPECT_TRUE(testing::runLoopUntil([] { return googleTileHostState().pendingChecks == 0; }, 10s));
    // Restored only after the wait above: a check still under way could otherwise pick up the
    // restored hosts in place of the local server.
    tileHostSettings() = savedHosts_;
    googleTileHostTiming() = {};
    common::setDeviceOfflineTest(savedOffline_);
    common::refreshOnlineFlag();
    googleTileTimeZoneSource() = savedZone_;
    resetGoogleTileHostForTesting();
  }
  // The zone is captured by value because the source outlives this call. A region already decided
  // does not follow a new zone; a test that has asked for it must reset the host state as well.
  void setZone(std::string zone) {
    googleTileTimeZoneSource() = [zone]() -> std::optional<std::string> { return zone; };
  }
  // Tests use 200 for a working host and 404, 500 or 503 for a failing one. The body is the same
  // either way, so only the status makes the difference.
  void officialAnswers(int status) { server.route("GET", kOfficialTile, {.status = status, .body = "png"}); }
  void mirrorAnswers(int status) { server.route("GET", "/mirror/0/0/1", {.status = status, .body = "png"}); }
  bool waitForRequests(std::string_view path, std::size_t count) {
    return testing::runLoopUntil([&] { return server.requestCount(path) >= count; }, 30s);
  }

  platform::Preferences& prefs = platform::Preferences::instance();
  testing::LocalHttpServer server;
  // Bound once per test, so a reset has to clear the state in place: tests go on reading through
  // this reference after calling resetGoogleTileHostForTesting.
  GoogleTileHostState& state = googleTileHostState();

 private:
  TileHostSettings savedHosts_;
  std::function<bool()> savedOffline_;
  std::function<std::optional<std::string>()> savedZone_;
};

TEST_F(GoogleTileHostTest, TheDeviceRegionIsDecidedOnceFromTheZoneName) {
  struct Case {
    std::optional<std::string> zone;
    bool china;
    bool eea;
  };
  // The part before the slash cannot decide: Urumqi is China but Hong Kong is not, and
  // Atlantic/Canary is in the EEA while Europe/London is not. Without a zone the device counts as
  // neither.
  const Case cases[] = {{"Asia/Urumqi", true, false},   {"Asia/Hong_Kong", false, false},
                        {"Atlantic/Canary", false, true}, {"Europe/London", false, false},
                        {std::nullopt, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone.value_or("no zone"));
    // Without this reset each case after the first would get the first case's answer.
    resetGoogleTileHostForTesting();
    int asked = 0;
    googleTileTimeZoneSource() = [&asked, zone = c.zone] {
      ++asked;
      return zone;
    };
    EXPECT_EQ(detectChinaRegion(), c.china);
    EXPECT_EQ(state.isEeaDevice, c.eea);
    // Later callers get the first answer without asking the zone again.
    EXPECT_EQ(detectChinaRegion(), c.china);
    const ProviderRegion region = deviceRegion();
    EXPECT_EQ(region.isChina, c.china);
    EXPECT_EQ(region.isEea, c.eea);
    // Two detections and one deviceRegion call share a single look at the zone, so both flags are
    // decided together.
    EXPECT_EQ(asked, 1);
  }
  // The last source in the loop holds a reference to a counter that no longer exists, so it is
  // replaced before anything can ask for the zone again.
  setZone("Europe/Berlin");
}

// The revision follows the host text, not the host member: a new own China
// host moves it although the host stays china, and an action that changes
// nothing leaves it.
TEST_F(GoogleTileHostTest, AHostChangeMovesTheRevisionWhenTheHostTextChanges) {
  // Shared by the port and the action below, so a text written by the action is what the next
  // credential lookup returns.
  auto ownHost = std::make_shared<std::string>("first.example.cn");
  testing::ScopedPortFill<MapEnginesCredentialsPort> credentials(
      mapEnginesCredentialsPort, [ownHost](MapEnginesCredentialsPort& port) {
        port.credentialFor = [ownHost](std::string_view id) {
          return id == "google_china_tiles" ? *ownHost : std::string();
        };
      });
  // Set directly rather than through a mode change, so the revision still stands at 0 when the
  // first action runs.
  state.active.setValue(GoogleTileHost::china);
  const std::function<QCoro::Task<>()> nothing = []() -> QCoro::Task<> { co_return; };
  testing::runTask(applyGoogleTileHostChange(nothing));
  EXPECT_EQ(state.revision.value(), 0);
  // A coroutine lambda reads its captures from the closure, not from its own frame, so the closure
  // is kept in a named variable that outlives the run.
  const std::function<QCoro::Task<>()> newOwnHost = [ownHost]() -> QCoro::Task<> {
    *ownHost = "second.example.cn";
    co_return;
  };
  testing::runTask(applyGoogleTileHostChange(newOwnHost));
  EXPECT_EQ(state.active.value(), GoogleTileHost::china);
  EXPECT_EQ(state.revision.value(), 1);
  // Here host member and host text change together, which still counts as one step: the three
  // actions leave the revision at 0, 1 and 2.
  const std::function<QCoro::Task<>()> toOfficial = []() -> QCoro::Task<> {
    googleTileHostState().active.setValue(GoogleTileHost::official);
    co_return;
  };
  testing::runTask(applyGoogleTileHostChange(toOfficial));
  EXPECT_EQ(state.revision.value(), 2);
}

// The unforced detection decides from the zone alone, so the China host is active as soon as the
// call returns; the answers set here matter only to the checks that follow in the background.
TEST_F(GoogleTileHostTest, AFirstStartInChinaUsesTheMirrorBeforeAnyAnswer) {
  setZone("Asia/Shanghai");
  officialAnswers(404);
  mirrorAnswers(200);
  testing::runTask(detectGoogleTileRegion());
  EXPECT_EQ(state.active.value(), GoogleTileHost::china);
  EXPECT_EQ(state.likelyInChina, true);
  EXPECT_EQ(currentTileCatalogueInputs().googleTileHost, GoogleTileHost::china);
  // The re-check finds the built-in mirror working; the shared official check
  // records the blocked official host.
  ASSERT_TRUE(waitForRequests("/mirror/0/0/1", 1));
  ASSERT_TRUE(testing::runLoopUntil([] { return googleReachability().value().reachable.has_value(); }, 30s));
  EXPECT_EQ(googleReachability().value().reachable, false);
  EXPECT_EQ(state.active.value(), GoogleTileHost::china);
  EXPECT_EQ(state.currentMirror.value(), tileHostSettings().googleDefaultMirror);
  EXPECT_FALSE(prefs.getString(kPrefGoogleTileHost)) << "the start-up decision is not stored";

  // Counted after both background answers have been seen, so a higher number after the second call
  // would point to a repeated detection.
  const int requests = static_cast<int>(server.requests().size());
  testing::runTask(detectGoogleTileRegion());
  EXPECT_EQ(static_cast<int>(server.requests().size()), requests) << "once per run";
}

// With force the call waits for the probes, so the outcome is there on return even though the
// Berlin zone would have suggested the official host.
TEST_F(GoogleTileHostTest, AForcedDetectionProbesAndStoresTheOutcome) {
  officialAnswers(404);
  mirrorAnswers(200);
  testing::runTask(detectGoogleTileRegion(true));
  EXPECT_EQ(state.detected.value(), GoogleTileHost::china);
  EXPECT_EQ(state.active.value(), GoogleTileHost::china);
  EXPECT_EQ(state.revision.value(), 1) << "the effective host moved from official to the mirror";
  // The preferences may be written after the call has returned, so the test waits for the host
  // before it reads the values.
  ASSERT_TRUE(testing::runLoopUntil([&] { return prefs.getString(kPrefGoogleTileHost).has_value(); }, 30s));
  EXPECT_EQ(prefs.getString(kPrefGoogleTileHost), "china");
  EXPECT_EQ(prefs.getString(kPrefGoogleTileMirror), tileHostSettings().googleDefaultMirror);
}

// The official host answers 200 and no mirror route is set, so nothing but the pin can keep the
// China host active.
TEST_F(GoogleTileHostTest, APinnedModeSurvivesARestartAndProbesNeverMoveIt) {
  officialAnswers(200);
  testing::runTask(setGoogleTileHostMode(GoogleTileHostMode::china));
  EXPECT_EQ(prefs.getString(kPrefGoogleTileHostMode), "china");
  EXPECT_EQ(state.active.value(), GoogleTileHost::china);
  EXPECT_EQ(state.revision.value(), 1);

  // The probe still reports and records what it found; only the active host is held back by the
  // pin.
  EXPECT_TRUE(testing::runTask(probeGoogleTileHost(false)));
  EXPECT_EQ(state.detected.value(), GoogleTileHost::official);
  EXPECT_EQ(state.active.value(), GoogleTileHost::china) << "the user's pin stays";

  // A new run reads the pinned mode back.
  ASSERT_TRUE(testing::runLoopUntil([&] { return state.pendingChecks == 0; }, 10s));
  // The reset drops the state in memory but not the preferences, so the stored mode is all that
  // carries the pin over. The wait before it keeps an old check from writing into the new run.
  resetGoogleTileHostForTesting();
  testing::runTask(detectGoogleTileRegion());
  EXPECT_EQ(state.mode.value(), GoogleTileHostMode::china);
  EXPECT_EQ(state.active.value(), GoogleTileHost::china);
}

TEST_F(GoogleTileHostTest, BackToAutoRemovesModeAndHostButKeepsTheMirror) {
  officialAnswers(200);
  // The stored values contradict each other and the Berlin zone on purpose: the result can be
  // official only if the stored China host is dropped and the host detected again.
  prefs.setString(kPrefGoogleTileHostMode, "official");
  prefs.setString(kPrefGoogleTileHost, "china");
  prefs.setString(kPrefGoogleTileMirror, "kept.example");
  testing::runTask(setGoogleTileHostMode(GoogleTileHostMode::automatic));
  EXPECT_FALSE(prefs.getString(kPrefGoogleTileHostMode));
  EXPECT_FALSE(prefs.getString(kPrefGoogleTileHost));
  EXPECT_EQ(prefs.getString(kPrefGoogleTileMirror), "kept.example");
  EXPECT_EQ(state.active.value(), GoogleTileHost::official) << "detected again outside China";
}

TEST_F(GoogleTileHostTest, NoMirrorAnsweringTestsTheChinaHostDirectly) {
  officialAnswers(503);
  mirrorAnswers(500);
  // False says that no host answered. The China host is made active all the same, with no current
  // mirror because none has proved to work.
  EXPECT_FALSE(testing::runTask(probeGoogleTileHost(false)));
  EXPECT_EQ(state.active.value(), GoogleTileHost::china);
  EXPECT_EQ(state.currentMirror.value(), std::nullopt);
  EXPECT_EQ(server.requestCount("/mirror/0/0/1"), 2u) << "once as a mirror probe, once as the China host";
}

TEST_F(GoogleTileHostTest, SixFailuresInARowStartExactlyOneHealthCheck) {
  officialAnswers(404);
  mirrorAnswers(404);
  // Five failures must not start a check; the sixth does, and the seventh arrives while it runs.
  // The single official request counted below shows that the seventh started no second one.
  for (int i = 0; i < 5; ++i) countGoogleTileFailure();
  EXPECT_FALSE(state.healthCheckRunning);
  countGoogleTileFailure();
  countGoogleTileFailure();
  EXPECT_TRUE(state.healthCheckRunning);
  ASSERT_TRUE(testing::runLoopUntil([&] { return !state.healthCheckRunning; }, 30s));
  EXPECT_EQ(server.requestCount(kOfficialTile), 1u);
  EXPECT_TRUE(state.tilesFailing.value());
  countGoogleTileFailure();
  EXPECT_FALSE(state.healthCheckRunning) << "failing is already known";
  resetGoogleTileFailures();
  EXPECT_FALSE(state.tilesFailing.value());
}

TEST_F(GoogleTileHostTest, AHealthCheckOutrunByAHostChangeDropsItsVerdict) {
  // Both hosts fail, so an undisturbed check would set tilesFailing as in the test above. The
  // reset comes while the delayed answer is still due, and the finished check must then leave the
  // flag alone.
  server.route("GET", kOfficialTile, Response{.status = 404, .delay = 200ms});
  mirrorAnswers(404);
  for (int i = 0; i < 6; ++i) countGoogleTileFailure();
  ASSERT_TRUE(state.healthCheckRunning);
  resetGoogleTileFailures();
  ASSERT_TRUE(testing::runLoopUntil([&] { return !state.healthCheckRunning; }, 30s));
  EXPECT_FALSE(state.tilesFailing.value());
}

// A failure without a network says nothing about the host: the caller gets false, but the shared
// reachability stays undecided.
TEST_F(GoogleTileHostTest, OfflineTheOfficialFailureIsNotRecorded) {
  common::setDeviceOfflineTest([] { return true; });
  common::refreshOnlineFlag();
  // Emptied first, so that a result recorded earlier cannot be taken for one recorded by this
  // check.
  googleReachability().setValue({});
  EXPECT_FALSE(testing::runTask(checkGoogleTileHostReachable(GoogleTileHost::official)));
  EXPECT_FALSE(googleReachability().value().reachable.has_value());
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

class GoogleReprobeTest : public GoogleTileHostTest {
 protected:
  // The base set-up has to run first because it assigns the whole timing and would overwrite the
  // 50 ms delay. Reachability is emptied so that a value seen later comes from the test's own
  // probe.
  void SetUp() override {
    GoogleTileHostTest::SetUp();
    googleTileHostTiming().reprobeDelay = 50ms;
    googleReachability().setValue({});
  }
};

TEST_F(GoogleReprobeTest, TheOfficialProbeAsksOnlyWhileTheHostModeAllowsIt) {
  // The host would answer 200, so the false in the first half can only come from the pinned mode.
  officialAnswers(200);
  state.mode.setValue(GoogleTileHostMode::china);
  EXPECT_FALSE(testing::runTask(probeOfficialGoogleTileHost()));
  EXPECT_EQ(server.requestCount(kOfficialTile), 0u) << "a host pinned to China never asks the official one";
  EXPECT_FALSE(googleReachability().value().reachable.has_value());

  state.mode.setValue(GoogleTileHostMode::official);
  EXPECT_TRUE(testing::runTask(probeOfficialGoogleTileHost()));
  EXPECT_EQ(googleReachability().value().reachable, true);
  EXPECT_TRUE(googleReachability().value().resultAtMs.has_value());
}

TEST_F(GoogleReprobeTest, AReprobeIsScheduledOnlyInChinaAndRestartsItsTimer) {
  officialAnswers(404);
  scheduleGoogleReprobe();
  EXPECT_FALSE(googleReprobePending()) << "outside mainland China";

  // The first call has already fixed the region as outside China, so the new zone counts only
  // after a reset.
  resetGoogleTileHostForTesting();
  setZone("Asia/Urumqi");
  scheduleGoogleReprobe();
  scheduleGoogleReprobe();
  EXPECT_TRUE(googleReprobePending());
  ASSERT_TRUE(testing::runLoopUntil([] { return googleReachability().value().reachable.has_value(); }, 30s));
  EXPECT_EQ(googleReachability().value().reachable, false);
  // Waiting for all pending checks gives a second check, had one been started, time to send its
  // request and show up in the count.
  ASSERT_TRUE(testing::runLoopUntil([&] { return state.pendingChecks == 0; }, 30s));
  EXPECT_EQ(server.requestCount(kOfficialTile), 1u) << "the second call replaced the first timer";
}

}  // namespace
}  // namespace orvane::map
