/*
 * Carries out the taps of the launch list: showing a launch's visibility, opening its detail page
 * and opening the auto-shoot page. Showing the visibility waits for the optional parameter
 * refresh, checks that the asking view is still there and in front, applies the stored overrides,
 * then either sets the home map's selection or pushes a page by name. The functions share a set of
 * hooks filled elsewhere and one process-wide busy flag.
 */
#include "aerospace/rockets/ui/launch_list_actions.h"

#include <QPointer>

#include "aerospace/rockets/core/rocket_launch_params.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/rocket_layer_sources.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/rocket_transit_layer.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "common/backend/signed_in_user.h"
#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/route_registry.h"

namespace orvane::aerospace {
namespace {

// One flag for the process, so an opening that waits in one view also blocks a tap in another.
bool& visibilityBusy() {
  static bool busy = false;
  return busy;
}

// Pushes a launch page by name; a page not registered in this build says so
// in the log instead of failing the tap.
QCoro::Task<> pushLaunchPage(platform::ui::Navigator* navigator, const char* route, const std::string& launchId) {
  if (!navigator) {
    platform::logLine(std::string("Rocket launches: no navigator for ") + route);
    co_return;
  }
  try {
    co_await navigator->pushNamed(route, {{"launchId", launchId}});
  } catch (const platform::ui::UnknownRouteError& error) {
    platform::logLine(std::string("Rocket launches: page not available: ") + error.what());
  }
}

}  // namespace

LaunchListActionHooks& launchListActionHooks() {
  static LaunchListActionHooks hooks;
  return hooks;
}

bool launchVisibilityBusy() { return visibilityBusy(); }

QCoro::Task<> openLaunchVisibility(QWidget* context, RocketLaunch launch) {
  if (visibilityBusy()) co_return;
  visibilityBusy() = true;
  // The refresh below can outlast the widget and the navigator; both are held weakly and tested
  // again after the wait.
  QPointer<QWidget> view(context);
  QPointer<platform::ui::Navigator> navigator(platform::ui::Navigator::of(context));
  // Kept for comparison only and not dereferenced after the wait, when the route may be gone.
  const platform::ui::Route* route = platform::ui::Route::of(context);
  if (const auto& ensure = launchListActionHooks().ensureServerLaunchParams) {
    try {
      co_await ensure(launch.id);
    } catch (const std::exception& error) {
      // The launch opens with the parameters already known.
      platform::logLine(std::string("Rocket launches: server parameters not refreshed: ") + error.what());
    }
  }
  // Cleared after success and after a logged failure alike, and before the early returns below,
  // which would otherwise leave later taps ignored.
  visibilityBusy() = false;
  if (!view) co_return;
  // The user has moved on to another page meanwhile.
  if (route && (!navigator || navigator->currentRoute() != route)) co_return;

  // Read after the wait, so the overrides come from the tables as they stand now, not as they were
  // at the tap.
  const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
  const RocketLaunch focused = applyServerLaunchOverrides(launch, serverLaunchParamsFor(tables, launch.id));
  if (focused.net) common::setPlanningTime(focused.net->toLocal());

  if (RocketTransitLayer::instance().started()) {
    // Without keepEmpty an empty map (no cells, no transit rows) comes back as none.
    if (std::optional<RocketTransitMap> transitMap = transitMapForLaunch(focused, {}, false)) {
      selectedRocketLaunch().setValue(SelectedRocketLaunch{focused, std::move(*transitMap)});
      if (navigator) {
        // Popping stops at the first route of the stack: with three routes open, two are closed.
        const std::vector<platform::ui::Route*> routes = navigator->routes();
        if (!routes.empty()) {
          const platform::ui::Route* first = routes.front();
          navigator->popUntil([first](const platform::ui::Route& r) { return &r == first; });
        }
      }
      co_return;
    }
  }
  // Reached when the layer is not running or the launch has no transit map.
  co_await pushLaunchPage(navigator, kRocketVisibilityMapRoute, focused.id);
}

QCoro::Task<> openLaunchDetail(QWidget* context, RocketLaunch launch) {
  co_await pushLaunchPage(platform::ui::Navigator::of(context), kRocketLaunchDetailRoute, launch.id);
}

QCoro::Task<> openRocketAutoShoot(QWidget* context, std::string title, std::optional<base::DateTime> net,
                                  RocketAscentTrack track) {
  if (!common::isStaffUser()) co_return;
  const LaunchListActionHooks& hooks = launchListActionHooks();
  // An unset hook counts as not trackable, so the message appears rather than the page.
  if (!hooks.isTrackableAscent || !hooks.isTrackableAscent(track)) {
    common::showSnackMessage(context, common::viewMessage(context, "rocket_auto_track_unusable"));
    co_return;
  }
  if (!hooks.pushRocketAutoShoot) {
    platform::logLine("Rocket launches: the auto-shoot page is not available");
    co_return;
  }
  co_await hooks.pushRocketAutoShoot(context, std::move(title), std::move(net), std::move(track));
}

}  // namespace orvane::aerospace
