#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "user_data/account_sheet/account_sheet_backend.h"

class QWidget;

namespace orvane::user_data {

// The hooks of the account page: its composed messages, the maintenance
// action that re-aligns stored markers in mainland China, the step that
// revokes the device identity before an account is deleted, and the
// device-link section. (The credentials store's two readers sit with the
// store: applyCredentialUsageRecords, parseCredentialLayers.)

// "Signed in." and, after a space, "Account: " and the name.
std::string signedInMessage(const common::AppLocalizations& messages, const std::string& userName);

// That device authorization is unavailable until `retryTime` (written by
// formatDateTime in `format`), with the support address to write to.
std::string deviceRetryMessage(const common::AppLocalizations& messages, const common::FormatContext& format,
                               const base::DateTime& retryTime);

// Re-aligns the stored markers (realignChinaMarkers through `backend`) and
// answers "1 marker re-aligned" / "N markers re-aligned", none when none
// changed.
QCoro::Task<std::optional<std::string>> realignMarkersAction(std::shared_ptr<const common::AppLocalizations> messages,
                                                             AccountSheetBackend& backend);

// Calls the backend function "orvaneIdentityRevoke" without parameters. A
// backend error of code 141 (the function failed or does not exist) counts
// as done; any other failure is passed on.
QCoro::Task<> revokeDeviceIdentity(AccountSheetBackend& backend);

// The device-link status card, hidden while the link is in its sandbox
// state; null while the application has no device link.
QWidget* deviceLinkCardSection();

}  // namespace orvane::user_data
