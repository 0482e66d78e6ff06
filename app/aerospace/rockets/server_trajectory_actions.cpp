/*
 * Sends a launch's record, or its removal, to one backend function and then refetches that launch.
 * An error from the call skips the refetch and reaches the caller, while a failed refetch is only
 * logged.
 */
#include "aerospace/rockets/server_trajectory_actions.h"

#include "aerospace/rockets/core/server_trajectory_request.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "user_data/account/account_service.h"

namespace orvane::aerospace {

QCoro::Task<> publishLaunchTrajectory(RocketLaunch launch) {
  // Built before the first wait, so it holds the tables as they were at the call.
  const nlohmann::json request = publishTrajectoryRequest(launch, RocketTrajectoryStore::instance().tables());
  co_await user_data::accountService().callCloudFunction(kSetRocketLaunchParamsFunction, request);
  co_await refreshServerLaunchParams({launch.id}, true);
}

QCoro::Task<> removeLaunchTrajectory(RocketLaunch launch) {
  const nlohmann::json request = removeTrajectoryRequest(launch.id);
  co_await user_data::accountService().callCloudFunction(kSetRocketLaunchParamsFunction, request);
  co_await refreshServerLaunchParams({launch.id}, true);
}

}  // namespace orvane::aerospace
