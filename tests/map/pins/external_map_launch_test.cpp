/*
 * Runs the launch of external map apps and the location precision request against a fake host.
 * HostChannel takes the host's place in the global ChannelRegistry, recording the calls and giving
 * a fixed answer, while RecordingUrlLauncher catches web addresses. A test sets these up first,
 * drives the coroutine to its end with runTask, then compares what was recorded. Without a
 * HostChannel the channel has no host, which two of the tests rely on.
 */
#include "map/pins/external_map_launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/pins/location_precision.h"
#include "platform/core/channel_registry.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

// The two points differ so that a link shows which one it was built from: launchLink uses the
// converted point, webLink the original.
constexpr common::GeoPoint kPlace{31.2304, 121.4737};
constexpr common::GeoPoint kShifted{31.2285, 121.4782};

std::string launchLink(const common::GeoPoint&, const common::GeoPoint& converted, const std::optional<std::string>&) {
  return "maps://show?lat=" + std::to_string(converted.latitude);
}
std::string webLink(const common::GeoPoint& point, const common::GeoPoint&, const std::optional<std::string>&) {
  return "https://maps.example/?lat=" + std::to_string(point.latitude);
}

// The host's end of a channel: records the calls and answers `answer`.
struct HostChannel {
  HostChannel(const char* name, nlohmann::json answer) : name_(name) {
    // The handler captures this, so a HostChannel must stay at one address while registered; the
    // destructor replaces the handler with an empty one before the calls it writes to are gone.
    platform::ChannelRegistry::instance().setMethodHandler(
        name, [this, answer](const std::string& method, const nlohmann::json& args) -> QCoro::Task<nlohmann::json> {
          calls.emplace_back(method, args);
          co_return answer;
        });
  }
  ~HostChannel() { platform::ChannelRegistry::instance().setMethodHandler(name_, {}); }
  std::string name_;
  std::vector<std::pair<std::string, nlohmann::json>> calls;
};

TEST(ExternalMapLaunch, OutsideHarmonyOsNothingHappens) {
  HostChannel host(kMapNavigationChannel, true);
  orvane::testing::RecordingUrlLauncher launcher;
  // Both links are given, so the empty records below come from the platform flag and not from a
  // missing link.
  const geodata::ExternalMapApp app{.label = "Maps", .webLink = webLink, .harmonyLink = launchLink};
  runTask(openInExternalMapApp(app, kPlace, kShifted, "Bund", /*harmonyOs=*/false));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(launcher.opened().empty());
}

TEST(ExternalMapLaunch, OnHarmonyOsTheLaunchFallsBackToTheWebAddress) {
  struct Case {
    const char* name;
    nlohmann::json launchAnswer;
    bool withWeb;
    std::size_t webOpened;
  };
  // The web address is opened unless the host answers exactly true: "yes" counts as a refusal.
  // With no web link a refusal ends quietly, with nothing opened.
  for (const Case& c : {Case{"launched", true, true, 0}, Case{"refused", false, true, 1},
                        Case{"other answer", "yes", true, 1}, Case{"refused without web", false, false, 0}}) {
    SCOPED_TRACE(c.name);
    HostChannel host(kMapNavigationChannel, c.launchAnswer);
    orvane::testing::RecordingUrlLauncher launcher;
    geodata::ExternalMapApp app{.label = "Maps", .harmonyLink = launchLink};
    if (c.withWeb) app.webLink = webLink;
    runTask(openInExternalMapApp(app, kPlace, kShifted, "Bund", /*harmonyOs=*/true));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].first, "launchMapIntent");
    // The host gets the link with the shifted point, while the web address below is built from the
    // unshifted latitude.
    EXPECT_EQ(host.calls[0].second["uri"], launchLink(kPlace, kShifted, std::nullopt));
    ASSERT_EQ(launcher.opened().size(), c.webOpened);
    if (c.webOpened) {
      EXPECT_EQ(launcher.opened()[0].url, webLink(kPlace, kShifted, std::nullopt));
    }
  }
}

TEST(ExternalMapLaunch, PetalMapsOpensThroughItsOwnMethodWithTheShiftedPoint) {
  // A null answer is enough here, since the app has no link to fall back to; the point and name
  // travel as separate arguments instead of a uri.
  HostChannel host(kMapNavigationChannel, nullptr);
  const geodata::ExternalMapApp petal{.label = "Petal Maps", .isPetal = true};
  runTask(openInExternalMapApp(petal, kPlace, kShifted, "Bund", /*harmonyOs=*/true));
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].first, "openPetalMaps");
  EXPECT_EQ(host.calls[0].second, (nlohmann::json{{"latitude", kShifted.latitude},
                                                  {"longitude", kShifted.longitude},
                                                  {"name", "Bund"}}));
}

TEST(ExternalMapLaunch, AFailingChannelReachesTheCaller) {
  const geodata::ExternalMapApp app{.label = "Maps", .harmonyLink = launchLink};
  // With no host registered the channel call throws, and the exception comes out through runTask
  // instead of being turned into a fallback.
  EXPECT_ANY_THROW(runTask(openInExternalMapApp(app, kPlace, kShifted, std::nullopt, /*harmonyOs=*/true)));
}

TEST(LocationPrecision, TrueOnlyWhenTheServiceSaysTrue) {
  struct Case {
    const char* name;
    std::optional<nlohmann::json> answer;  // none: no host answers
    bool applied;
  };
  for (const Case& c : {Case{"true", nlohmann::json(true), true}, Case{"false", nlohmann::json(false), false},
                        Case{"not a bool", nlohmann::json(1), false}, Case{"no host", std::nullopt, false}}) {
    SCOPED_TRACE(c.name);
    // HostChannel is built in place with emplace because its handler keeps its address. The case
    // without an answer leaves the channel unhosted; here that yields false, where the map launch
    // above throws.
    std::optional<HostChannel> host;
    if (c.answer) host.emplace(kDeviceLocationChannel, *c.answer);
    EXPECT_EQ(runTask(applyLocationTracking()), c.applied);
    if (host) {
      // The request is sent once whatever the answer, so a false result still means the host was
      // asked.
      ASSERT_EQ(host->calls.size(), 1u);
      EXPECT_EQ(host->calls[0].first, "setPrecision");
      EXPECT_EQ(host->calls[0].second,
                (nlohmann::json{{"minTimeMs", 0}, {"minDistanceMeters", 0.0}, {"highAccuracy", true}}));
    }
  }
}

}  // namespace
}  // namespace orvane::map
