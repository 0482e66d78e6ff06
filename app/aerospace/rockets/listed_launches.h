#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "aerospace/rockets/core/rocket_launch.h"

namespace orvane::aerospace {

// The arguments of the launch page routes: {"launchId": id}.
nlohmann::json launchRouteArguments(const std::string& launchId);
// The launch id of route arguments; none when they hold no non-empty text under "launchId".
std::optional<std::string> launchIdFromRouteArguments(const nlohmann::json& arguments);

// The launch as the cached upcoming list holds it, with the server
// overrides applied; none when the cache holds no list, a list that does not
// read (logged with what was wrong) or a list without the launch. Reads no
// network.
std::optional<RocketLaunch> findListedLaunch(const std::string& launchId);

}  // namespace orvane::aerospace
