/*
 * Builds the page route of a single launch from route arguments. The id is read, the launch is
 * looked up in the list, and the page gets the result along with the shared hooks. By default
 * those hooks forward to the launch list's own actions, looked up at call time where they are
 * optional.
 */
#include "aerospace/rockets/ui/rocket_launch_detail_route.h"

#include "aerospace/rockets/listed_launches.h"
#include "aerospace/rockets/ui/launch_list_actions.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/page_route.h"

namespace orvane::aerospace {

namespace {

RocketLaunchDetailHooks defaultHooks() {
  RocketLaunchDetailHooks hooks;
  // The list's actions hold what the launch pages share with the list: the
  // visibility opening, the auto-shoot page and its trackable test.
  hooks.photoCard.openLaunchVisibility = [](QWidget* context, const RocketLaunch& launch) {
    platform::runDetached(openLaunchVisibility(context, launch));
  };
  // An unset test counts as not trackable, and the actions are read on each call, so a test set
  // later still takes effect.
  hooks.photoCard.isTrackableAscent = [](const RocketAscentTrack& track) {
    const LaunchListActionHooks& actions = launchListActionHooks();
    return actions.isTrackableAscent && actions.isTrackableAscent(track);
  };
  hooks.photoCard.openRocketAutoShoot = [](QWidget* context, std::string title, std::optional<base::DateTime> net,
                                           RocketAscentTrack track) {
    platform::runDetached(openRocketAutoShoot(context, std::move(title), net, std::move(track)));
  };
  hooks.ensureServerLaunchParams = [](std::string launchId) -> QCoro::Task<> {
    // Read when the page asks, so that a refresh filled in after start-up counts.
    const LaunchListActionHooks& actions = launchListActionHooks();
    if (actions.ensureServerLaunchParams) co_await actions.ensureServerLaunchParams(std::move(launchId));
  };
  return hooks;
}

}  // namespace

// Built on the first call and then shared by reference: a change made here reaches pages opened
// later, while an open page keeps the copy it was constructed with.
RocketLaunchDetailHooks& rocketLaunchDetailHooks() {
  static RocketLaunchDetailHooks hooks = defaultHooks();
  return hooks;
}

std::unique_ptr<platform::ui::Route> rocketLaunchDetailRoute(const nlohmann::json& arguments) {
  const std::optional<std::string> id = launchIdFromRouteArguments(arguments);
  std::optional<RocketLaunch> launch = id ? findListedLaunch(*id) : std::nullopt;
  // Both failures are logged apart, but neither stops the route: the page is built with an empty
  // launch.
  if (!launch) platform::logLine("[rockets] launch detail: " + (id ? "launch " + *id + " is not listed" : std::string("no launch id")));
  return std::make_unique<platform::ui::PageRoute>(
      new RocketLaunchDetailPage(std::move(launch), rocketLaunchDetailHooks()),
      platform::ui::RouteSettings{.name = kRocketLaunchDetailRoute, .arguments = arguments});
}

}  // namespace orvane::aerospace
