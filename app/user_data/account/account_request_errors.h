#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {

// A JSON value read as an integer (a backend "code", a level): an integer,
// a number rounded toward zero, or a text holding a number; none for anything
// else or beyond int.
std::optional<int> lenientJsonInt(const nlohmann::json& value);

// The backend reply an exception's message holds (the user-data requests
// pass the whole body on), when it is a JSON object; none otherwise.
std::optional<nlohmann::json> backendReplyInMessage(const CloudRequestException& error);

// "Parse <code>[: <error>]" when the exception's message is a JSON object
// holding "code" (the ": <error>" part only for a non-empty "error"); else none.
std::optional<std::string> backendErrorSummary(const CloudRequestException& error);

// Whether the exception's message is a JSON object whose "code" is 101.
bool isObjectNotFound(const CloudRequestException& error);

// Whether the backend's own password-reset function is missing: code 141 and
// a message that, lower-cased, mentions "function",
// "orvanerequestpasswordreset" or "not found".
bool isPasswordResetFunctionMissing(const CloudRequestException& error);

// The message key the identity-provider sign-in page shows for a failure:
// by the CloudRequestException's code "account_invalid_login" (101),
// "identity_expired" (209, 4512), "identity_conflict" (4513),
// "huawei_verify_email" (4514), else "identity_unavailable".
std::string_view identityErrorMessage(const std::exception_ptr& error);

}  // namespace orvane::user_data
