#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/http_client.h"

namespace orvane::user_data {

// Reads the backend's reply to an account request: the JSON object of a 2xx
// reply (an empty body is an empty object). A 2xx reply that is no JSON object,
// or nests too deep, fails with HttpError badData naming the URL; any other
// status fails with CloudRequestException carrying the reply's "error" text
// (else "Parse request failed (<status>).") and its "code" (lenientJsonInt), if any.
nlohmann::json decodeAccountReply(const platform::HttpResponse& response);

}  // namespace orvane::user_data
