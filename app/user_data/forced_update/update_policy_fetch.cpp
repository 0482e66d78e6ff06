#include "user_data/forced_update/update_policy_fetch.h"

#include <chrono>
#include <exception>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::user_data {

namespace {

constexpr std::chrono::seconds kPolicyLimit{10};
constexpr const char* kPolicyKeys = "versionCode,version,minVersionCode,forceVersionCodes,forceMessage,forceExit";

}  // namespace

QCoro::Task<std::optional<ForcedUpdatePolicy>> fetchUpdatePolicy(std::string packageName, std::string marketName) {
  const common::BackendJson where{{"packageName", std::move(packageName)}, {"marketName", std::move(marketName)}};
  try {
    const std::string url = common::backendQueryUrl("Update", where, kPolicyKeys, 1) + "&order=-versionCode";
    const platform::HttpClient http;
    const platform::HttpResponse response = co_await http.get(url, common::backendKeyHeaders(), kPolicyLimit);
    if (response.status != 200) co_return std::nullopt;
    const nlohmann::json reply = base::parseJsonOrDiscarded(response.body);
    const auto results = reply.is_object() ? reply.find("results") : reply.end();
    if (reply.is_discarded() || !reply.is_object() || results == reply.end() || !results->is_array()) {
      platform::logLine("[update] the forced-update policy reply is not a results list");
      co_return std::nullopt;
    }
    if (results->empty()) co_return ForcedUpdatePolicy{};
    if (!results->front().is_object()) co_return std::nullopt;
    co_return readForcedUpdatePolicy(results->front());
  } catch (const std::exception& error) {
    platform::logLine(std::string("[update] no forced-update policy: ") + error.what());
  }
  co_return std::nullopt;
}

}  // namespace orvane::user_data
