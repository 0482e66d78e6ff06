#pragma once

#include <exception>
#include <string>

namespace orvane::user_data {

// How a failed sync run is told and classified. The failure kinds:
// - backend failure: CloudRequestException, whose message may be the reply's
//   JSON body and whose code is the backend's "code" or the HTTP status;
// - HTTP-client failures: HttpError, of which a time-out (kind timeout) and a
//   socket failure (kinds unreachable and offline) are told apart; TLS
//   failures arrive as HttpError too;
// - input/output failures: std::ios_base::failure and filesystem errors;
// - format failures while reading an answer: JSON errors;
// - anything else.

// The failure's text for the user: "Parse <code>[: <error>]" for a backend
// failure whose message is a JSON object with a "code", else "Server error
// (HTTP <code or ?>)"; "Request timed out"; "Network unreachable"; "Network
// error" for other HTTP-client failures; "Unexpected server response" for
// format failures; else the name of the failure's type. Passed through
// stripSecretsFromMessage.
std::string describeNetworkError(const std::exception_ptr& error);

// `text` with each occurrence of the backend's base address, application id
// and REST key and of the signed-in user's session token replaced by "***"
// (empty values are skipped).
std::string stripSecretsFromMessage(std::string text);

// Whether the failure says the device is offline: time-outs, socket and any
// other HTTP-client failures, and backend failures with a code of 500 or
// more or one of 100, 124, 408 and 429.
bool isTransientSyncFailure(const std::exception_ptr& error);

// Whether the failure is expected and only logged: HTTP-client and
// input/output failures, and backend failures whose message carries the
// backend code 209 or whose code lies from 500 to 599.
bool isExpectedSyncFailure(const std::exception_ptr& error);

// The name of the failure's type without its namespaces ("HttpError",
// "CloudRequestException"); "unknown" without a failure.
std::string failureTypeName(const std::exception_ptr& error);

}  // namespace orvane::user_data
