/*
 * Hands a launch from page to page by its id and finds it again in the cached launch list. One
 * function writes the id into the route arguments and another reads it back; findListedLaunch then
 * searches the cached answer and applies the server's values to the match.
 */
#include "aerospace/rockets/listed_launches.h"

#include <exception>

#include "aerospace/rockets/core/rocket_launch_params.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/net/card_response_cache.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

nlohmann::json launchRouteArguments(const std::string& launchId) { return {{"launchId", launchId}}; }

std::optional<std::string> launchIdFromRouteArguments(const nlohmann::json& arguments) {
  // Arguments of another shape, a missing or non-text id and an empty id all give none, so a
  // returned id is never empty.
  if (!arguments.is_object()) return std::nullopt;
  const auto found = arguments.find("launchId");
  if (found == arguments.end() || !found->is_string()) return std::nullopt;
  std::string id = found->get<std::string>();
  if (id.empty()) return std::nullopt;
  return id;
}

std::optional<RocketLaunch> findListedLaunch(const std::string& launchId) {
  const std::optional<std::filesystem::path> folder = common::cardCacheDirectory(kRocketCacheKind);
  if (!folder) return std::nullopt;
  const std::string url = upcomingLaunchesUrl();
  // The file name is derived from the list's address, so only an answer cached under that address
  // is found.
  const std::optional<common::CardCacheEntry> entry = common::readCardCacheEntry(*folder / common::cardCacheFileName(url));
  if (!entry) return std::nullopt;
  try {
    for (RocketLaunch& launch : parseUpcomingLaunches(entry->body)) {
      if (launch.id != launchId) continue;
      // The tables are read at lookup time, so the launch carries the server values held now, not
      // those from when the list was cached.
      const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
      return applyServerLaunchOverrides(launch, serverLaunchParamsFor(tables, launch.id));
    }
  } catch (const std::exception& error) {
    // A cached body that cannot be parsed is logged and then treated like a launch that is not
    // listed.
    platform::logLine(std::string("[rockets] cached launch list of ") + url + " not read: " + error.what());
  }
  return std::nullopt;
}

}  // namespace orvane::aerospace
