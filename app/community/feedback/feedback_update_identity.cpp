/*
 * Builds the JSON that tells the backend which version is installed, and asks it whether a release
 * is still offered. The identity comes from the package information and two stored preferences,
 * and is an empty object off HarmonyOS. The request adds its own entries to that identity, and the
 * reply's status and body are both left to readUpdateAvailability.
 */
#include "community/feedback/feedback_update_identity.h"

#include "common/backend/backend_settings.h"
#include "common/settings/theme_platform.h"
#include "community/feedback/core/update_identity.h"
#include "platform/core/preferences.h"
#include "platform/services/package_info.h"

namespace orvane::community {
namespace {

// Written by the update prompt (its version code and when it was shown).
constexpr const char* kLastPromptCodeKey = "update_last_prompt_code";
constexpr const char* kLastPromptMsKey = "update_last_prompt_ms";

}  // namespace

QCoro::Task<nlohmann::json> collectUpdateIdentity(bool harmonyOs) {
  if (!harmonyOs) co_return nlohmann::json::object();
  const auto& package = platform::services::appPackageInfo();
  const auto& preferences = platform::Preferences::instance();
  co_return updateIdentityFor("ohos", package.versionName, package.buildNumber,
                              preferences.getInt(kLastPromptCodeKey), preferences.getInt(kLastPromptMsKey));
}

QCoro::Task<nlohmann::json> collectUpdateIdentity() {
  auto collecting = collectUpdateIdentity(common::isHarmonyOs());
  co_return co_await collecting;
}

QCoro::Task<bool> requestUpdateAvailability(nlohmann::json identity, std::string releaseId, bool harmonyOs,
                                            platform::HttpClient http) {
  // Anything but an object is replaced by an empty one, because setting a string key on a JSON
  // array or number throws.
  nlohmann::json body = identity.is_object() ? std::move(identity) : nlohmann::json::object();
  // Set after the identity was taken over, so these two entries win over any of the same name in
  // it.
  body["releaseId"] = std::move(releaseId);
  body["platform"] = harmonyOs ? "harmony" : "android";
  platform::HttpHeaders headers = common::backendAuthHeaders();
  headers.emplace_back("Content-Type", "application/json");
  auto sending = http.send({.method = "POST",
                            .url = common::backendBaseUrl() + "/functions/orvaneAppUpdateAvailable",
                            .headers = std::move(headers),
                            .body = body.dump(),
                            .timeout = kUpdateAvailabilityTimeout});
  const platform::HttpResponse response = co_await sending;
  co_return readUpdateAvailability(response.status, response.body);
}

}  // namespace orvane::community
