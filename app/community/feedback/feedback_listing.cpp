/*
 * Fetches the user's own feedback posts with one POST and parses the JSON reply into posts. With a
 * session token the account identifies the caller; without one, the guest id and secret go into
 * the body. The package name handed to the reply parser comes from the package information, or
 * from the override while one is installed.
 */
#include "community/feedback/feedback_listing.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "community/feedback/core/feedback_submissions_reply.h"
#include "community/feedback/feedback_guest_identity.h"
#include "platform/services/package_info.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

constexpr std::chrono::seconds kListingTimeout{12};

std::optional<FeedbackIdentity>& identityOverride() {
  static std::optional<FeedbackIdentity> identity;
  return identity;
}

}  // namespace

FeedbackIdentity feedbackAuthorIdentity() {
  if (const auto& identity = identityOverride()) return *identity;
  const platform::services::PackageInfo& info = platform::services::appPackageInfo();
  return {.packageName = info.packageName, .versionName = info.versionName, .versionCode = info.buildNumber};
}

void setFeedbackAuthorIdentityOverride(std::optional<FeedbackIdentity> identity) {
  identityOverride() = std::move(identity);
}

FeedbackListingError::FeedbackListingError(int status)
    : std::runtime_error("Parse VeduDovod fetch failed: HTTP " + std::to_string(status)), status_(status) {}

QCoro::Task<std::vector<FeedbackPost>> listFeedbackSubmissions(int limit, platform::HttpClient http) {
  const auto& user = user_data::accountService().currentUser();
  // Copied out before the first co_await, so `user` is not touched after a suspension. A user
  // whose token is empty is treated as a guest.
  const std::string sessionToken = user ? user->sessionToken : std::string();
  nlohmann::json body{{"limit", limit}};
  if (sessionToken.empty()) {
    body["guestId"] = co_await feedbackGuestId();
    body["guestSecret"] = co_await feedbackGuestSecret();
  }
  const common::BackendRestClient backend(http, sessionToken);
  auto sending = backend.sendBackendRequest("POST", common::backendBaseUrl() + "/functions/listFeedbackSubmissions",
                                            body.dump(), kListingTimeout);
  const platform::HttpResponse response = co_await std::move(sending);
  // Checked before parsing, so an error page is reported by its status and not as a malformed
  // reply: 204 passes, 302 throws.
  if (response.status < 200 || response.status > 299) throw FeedbackListingError(response.status);
  co_return readFeedbackSubmissionsReply(response.body, feedbackAuthorIdentity().packageName);
}

}  // namespace orvane::community
