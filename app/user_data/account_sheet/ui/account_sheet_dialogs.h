#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <optional>

namespace orvane::user_data {

// The account dialogs, each opened above `context` and answered by its
// buttons; dismissing one answers as its cancel button.

// Confirm Account Details: true only for "account_register_confirm_action".
QCoro::Task<bool> showSignUpConfirmDialog(const QWidget* context, QString username, QString email);
// Sync Now: none for cancel, false for Sync Changes, true for Full Sync.
QCoro::Task<std::optional<bool>> showSyncChoiceDialog(const QWidget* context);
// Reset Markers From Server?: true for "action_reset".
QCoro::Task<bool> showMarkerResetDialog(const QWidget* context);
// Delete account?: true for the delete button, which waits for "DELETE".
QCoro::Task<bool> showAccountDeleteDialog(const QWidget* context);
// "Why sync failed": the failure detail with "Copy" (to the clipboard as
// plain text, then the dialog closes) and "Close".
QCoro::Task<> showSyncFailureDialog(const QWidget* context, QString detail);

}  // namespace orvane::user_data
