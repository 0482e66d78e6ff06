/*
 * Composes account messages and runs two account actions through the backend the caller passes in.
 * The two coroutines hold that backend by reference, so it must stay alive until they finish. The
 * device-link section comes from an optional port instead.
 */
#include "user_data/account_page/account_page_hooks.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "common/format/date_formatters.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/tracks/ports.h"

namespace orvane::user_data {

std::string signedInMessage(const common::AppLocalizations& messages, const std::string& userName) {
  return messages.message("account_login_success") + " " +
         messages.formatMessage("account_menu_signed_in", {{"username", userName}});
}

std::string deviceRetryMessage(const common::AppLocalizations& messages, const common::FormatContext& format,
                               const base::DateTime& retryTime) {
  return messages.formatMessage("device_service_retry", {{"date", common::formatDateTime(format, retryTime)}});
}

// Takes the messages by shared pointer so that the coroutine itself keeps them alive while it is
// suspended; they are needed again after the await.
QCoro::Task<std::optional<std::string>> realignMarkersAction(std::shared_ptr<const common::AppLocalizations> messages,
                                                             AccountSheetBackend& backend) {
  QCoro::Task<int> realigning = backend.realignStoredMarkers();
  const int count = co_await std::move(realigning);
  // No text at all for zero, so a caller has nothing to append.
  if (count == 0) co_return std::nullopt;
  co_return messages->formatMessage("account_sync_reset_markers", {{"count", std::int64_t{count}}});
}

QCoro::Task<> revokeDeviceIdentity(AccountSheetBackend& backend) {
  try {
    QCoro::Task<nlohmann::json> revoke = backend.callCloudFunction("orvaneIdentityRevoke", nlohmann::json::object());
    co_await std::move(revoke);
  } catch (const CloudRequestException& error) {
    // The bare throw passes on the same exception with its code intact. Exceptions of other types
    // are not caught here and reach the caller too.
    if (error.code() != static_cast<int>(CloudErrorCode::cloudFunctionFailed)) throw;
  }
}

// Null has two sources, an unset port function and a function that answers null, so callers must
// check the result.
QWidget* deviceLinkCardSection() {
  const DeviceLinkCardPort& port = deviceLinkCardPort.get();
  return port.deviceLinkStatusCard ? port.deviceLinkStatusCard(false) : nullptr;
}

}  // namespace orvane::user_data
