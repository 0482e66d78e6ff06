#include "aerospace/rockets/ui/rocket_launch_detail_route.h"

#include "aerospace/rockets/listed_launches.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::aerospace {

namespace {

QCoro::Task<> pushVisibilityMap(QWidget* context, std::string launchId) {
  if (auto* navigator = platform::ui::Navigator::of(context)) {
    co_await navigator->pushNamed(kRocketVisibilityMapRoute, launchRouteArguments(launchId));
  }
}

RocketLaunchDetailHooks defaultHooks() {
  RocketLaunchDetailHooks hooks;
  hooks.photoCard.openLaunchVisibility = [](QWidget* context, const RocketLaunch& launch) {
    platform::runDetached(pushVisibilityMap(context, launch.id));
  };
  return hooks;
}

}  // namespace

RocketLaunchDetailHooks& rocketLaunchDetailHooks() {
  static RocketLaunchDetailHooks hooks = defaultHooks();
  return hooks;
}

std::unique_ptr<platform::ui::Route> rocketLaunchDetailRoute(const nlohmann::json& arguments) {
  const std::optional<std::string> id = launchIdFromRouteArguments(arguments);
  std::optional<RocketLaunch> launch = id ? findListedLaunch(*id) : std::nullopt;
  if (!launch) platform::logLine("[rockets] launch detail: " + (id ? "launch " + *id + " is not listed" : std::string("no launch id")));
  return std::make_unique<platform::ui::PageRoute>(
      new RocketLaunchDetailPage(std::move(launch), rocketLaunchDetailHooks()),
      platform::ui::RouteSettings{.name = kRocketLaunchDetailRoute, .arguments = arguments});
}

}  // namespace orvane::aerospace
