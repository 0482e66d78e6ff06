#include "user_data/landmark_plans/server_plan_query.h"

#include <chrono>
#include <exception>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using common::BackendJson;

constexpr auto kQueryTimeout = 20s;
constexpr const char* kLogPrefix = "[landmark plans] ";

}  // namespace

BackendJson serverPlanQueryWhere(const base::DateTime& since, const PlanSearchBox& box) {
  BackendJson where = BackendJson::object();
  where["camera"] = {
      {"$within",
       {{"$box", BackendJson::array({common::geoPointJson(box.south, box.west),
                                     common::geoPointJson(box.north, box.east)})}}}};
  where["active"] = true;
  where["delete"] = {{"$ne", true}};
  where["sightline"] = {{"$ne", "blocked"}};
  where["lastTime"] = {{"$gte", common::backendDate(since)}};
  return where;
}

QCoro::Task<std::vector<ServerPlan>> fetchServerPlans(base::DateTime since, PlanSearchBox box) {
  // The pages show an empty list for every failure; the log keeps why.
  try {
    if (common::backendBaseUrl().empty()) {
      platform::logLine(std::string(kLogPrefix) + "no backend address is set");
      co_return std::vector<ServerPlan>{};
    }
    std::string url = common::backendClassQueryUrl("Plan", {{"where", serverPlanQueryWhere(since, box).dump()},
                                                            {"keys", kServerPlanQueryKeys},
                                                            {"order", "firstTime"},
                                                            {"limit", "1000"}});
    const platform::HttpResponse response =
        co_await platform::HttpClient{}.get(std::move(url), common::backendClientHeaders(), kQueryTimeout);
    if (response.status != 200) {
      platform::logLine(std::string(kLogPrefix) + "query answered status " + std::to_string(response.status));
      co_return std::vector<ServerPlan>{};
    }
    co_return readServerPlanReply(response.body);
  } catch (const std::exception& error) {
    platform::logLine(std::string(kLogPrefix) + "query failed: " + error.what());
  }
  co_return std::vector<ServerPlan>{};
}

}  // namespace orvane::user_data
