/*
 * Sorts a backend reply into a JSON object, an HttpError or a CloudRequestException. The
 * difference matters to sendAccountRequest, which catches only the latter to see whether the
 * session has ended; a garbled 2xx reply passes it by as an HttpError.
 */
#include "user_data/account/account_reply.h"

#include <optional>
#include <string>

#include "base/json_parse.h"
#include "common/backend/backend_request_texts.h"
#include "platform/core/http_error.h"
#include "user_data/account/account_request_errors.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {

nlohmann::json decodeAccountReply(const platform::HttpResponse& response) {
  nlohmann::json body = nlohmann::json::object();
  bool readable = true;
  // An empty body skips the parser, which would discard it, and counts as readable.
  if (!response.body.empty()) {
    body = base::parseJsonOrDiscarded(response.body);
    readable = !body.is_discarded() && body.is_object();
  }
  if (response.ok()) {
    if (!readable) {
      throw platform::HttpError(platform::HttpErrorKind::badData, response.url, response.status,
                                "backend reply is not a JSON object");
    }
    return body;
  }
  // An error page that is no JSON (a proxy's HTML) still fails by its status.
  std::string message = "Parse request failed (" + std::to_string(response.status) + ").";
  std::optional<int> code;
  if (readable) {
    if (auto error = common::backendErrorText(body)) message = std::move(*error);
    // Read leniently, so a code sent as "209" still matches invalidSession.
    if (const auto found = body.find("code"); found != body.end()) code = lenientJsonInt(*found);
  }
  throw CloudRequestException(message, code);
}

}  // namespace orvane::user_data
