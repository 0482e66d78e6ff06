#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "user_data/forced_update/core/forced_update_policy.h"

class QString;
class QWidget;

namespace orvane::home {

// The last policy received, as its JSON text, and the market it was asked for.
inline constexpr const char* kForcedUpdatePolicyKey = "PREF_FORCED_UPDATE_POLICY_V1";
inline constexpr const char* kForcedUpdateMarketKey = "PREF_FORCED_UPDATE_MARKET_V1";
// The route of the blocking dialog.
inline constexpr const char* kForcedUpdateRouteName = "orvane-forced-update";

// Whether the installed build must be updated, showing the blocking dialog
// from `context` when it must (once: a later check while it is shown only
// answers) and closing it when a later check finds that it need not. With
// `force`, or without a policy fetched in the last 10 minutes, it asks the
// backend and stores what it gets; without a fresh policy it decides on the
// stored one, when that was asked for this market. False without showing
// anything when `context` is gone by the time the answer comes.
QCoro::Task<bool> checkForcedUpdate(const QWidget* context, bool force = true);

// The blocking dialog on the root navigator of `context`: title, the policy's
// message for the interface locale (else the generated one with the version
// label), "Quit" (ends the process with status 0) and "Update" (starts the
// update and leaves the dialog open). Back and escape do not close it.
void showForcedUpdateDialog(const QWidget* context, const user_data::ForcedUpdatePolicy& policy,
                            std::string packageName, std::string marketName);
// Closes the blocking dialog when it is shown.
void dismissForcedUpdateDialog();
// Whether the blocking dialog is shown.
bool forcedUpdateDialogShown();

// The dialog's message: the policy's text for the interface locale, else
// update_forced_body with the policy's version label.
QString forcedUpdateMessage(const QWidget* context, const user_data::ForcedUpdatePolicy& policy);

// Starts the update: the host's updater when it has one, else the best
// download link of the newest published build in the browser (nothing
// opens once `context` is gone).
QCoro::Task<> startForcedUpdate(const QWidget* context, std::string packageName, std::string marketName);

// Forgets the fetched policy and the dialog (each test starts afresh).
void resetForcedUpdateGateForTesting();

}  // namespace orvane::home
