#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

class AccountService;

// The pieces every outside-identity sign-in shares: the device values sent
// with each of its requests, the check that the flow is still the user's, and
// the rule that turns the backend's final reply into the signed-in session.

// {"platform", "installationId", "hardwareId", "displayName"}: the given
// platform and this device's identity, read anew for every call.
nlohmann::json deviceSignInPayload(AccountService& account, std::string_view platform);

// The current user's session token; none when nobody is signed in.
std::optional<std::string> currentSessionToken(const AccountService& account);

// Fails with "Account changed." (4512) when the flow was cancelled or the
// current session token is no longer `startToken` (none equals none).
void checkFlowUnchanged(const AccountService& account, bool cancelled, const std::optional<std::string>& startToken);

// Applies a flow's final reply ("result"): "linked" while the flow began
// signed in ends it as it is; otherwise "signedIn" with a non-empty
// "sessionToken" signs in with that token, replacing exactly the session of
// `startToken` (none: only while nobody is signed in) and only while
// `stillWanted` answers true. Any other reply fails with `invalidText` (4511).
QCoro::Task<> finishFederatedSignIn(AccountService& account, nlohmann::json reply,
                                    std::optional<std::string> startToken, std::function<bool()> stillWanted,
                                    std::string invalidText);

}  // namespace orvane::user_data
