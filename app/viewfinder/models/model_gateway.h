#pragma once

#include <qcoro/qcorotask.h>

#include <iosfwd>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"
#include "platform/core/http_client.h"

namespace orvane::viewfinder {

using common::BackendJson;
using common::BackendRestClient;

// Why a request for model metadata failed.
enum class ModelGatewayErrorKind {
  missingFunction,        // the backend does not know the cloud function
  requestFailed,          // the function answered an error status
  invalidResponse,        // the function's 2xx answer is not a result with models
  legacyRequestFailed,    // the class query answered a status other than 200
  invalidLegacyResponse,  // the class query's answer has no "results" list
};

// The kind's name as written above, for log lines and tests.
std::string_view modelGatewayErrorKindName(ModelGatewayErrorKind kind);
std::ostream& operator<<(std::ostream& out, ModelGatewayErrorKind kind);

// The error of the model metadata requests. Its text names what failed
// ("Model gateway request failed (500).", "Invalid legacy model response.").
// Time-outs and network errors stay HttpError.
class ModelGatewayError : public std::runtime_error {
 public:
  ModelGatewayError(ModelGatewayErrorKind kind, std::string message);

  ModelGatewayErrorKind kind() const noexcept { return kind_; }

 private:
  ModelGatewayErrorKind kind_;
};

// The ids trimmed, without empty ones and repeats, in the order of their
// first occurrence.
std::vector<std::string> cleanModelIds(const std::vector<std::string>& ids);

// The map of model id to metadata in a reply of the cloud function `name`:
// from a 2xx answer's "result" object its "models", either a map of id to
// metadata object or a list of metadata objects carrying their "objectId";
// only the ids in `asked` are kept. Throws ModelGatewayError: missingFunction
// for an answer with "code" 141 whose "error" says "Invalid function" and
// names the function, requestFailed for any other error status,
// invalidResponse for a 2xx answer of another shape.
BackendJson readModelGatewayReply(const platform::HttpResponse& response, std::string_view name,
                                  const std::set<std::string>& asked);

// The map of model id to metadata in a reply of the query of class "Model":
// the objects of its "results" list that carry a text "objectId". Throws
// ModelGatewayError: legacyRequestFailed for a status other than 200,
// invalidLegacyResponse for an answer without a "results" list.
BackendJson readModelClassReply(const platform::HttpResponse& response);

// POST of `body` to "/functions/<name>" of the backend, with the backend's
// headers; the reply read by readModelGatewayReply. Logs "[model-gateway]"
// with the name and the asked, answered, enforcement and session figures.
QCoro::Task<BackendJson> callModelGateway(BackendRestClient client, std::string name, BackendJson body,
                                          std::set<std::string> asked);

// GET of "/classes/Model" with the condition, the comma-separated keys and the
// limit; the reply read by readModelClassReply.
QCoro::Task<BackendJson> queryModelClass(BackendRestClient client, BackendJson where, std::string keys, int limit);

}  // namespace orvane::viewfinder
