/*
 * Asks the backend for model metadata and turns each HTTP reply into one JSON object keyed by
 * model id, or into a ModelGatewayError whose kind tells the caller what to do next. There are two
 * paths: callModelGateway posts to a named function and reads the answer through readGatewayReply,
 * while queryModelClass queries the class and reads it through readModelClassReply. The readers
 * work on a finished response and do no network work of their own. Nothing is kept between calls.
 */
#include "viewfinder/models/model_gateway.h"

#include <ostream>
#include <utility>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/backend/backend_settings.h"
#include "common/backend/signed_in_user.h"
#include "platform/core/log.h"

namespace orvane::viewfinder {
namespace {

// Not enough by itself: namesMissingFunction also wants matching error text before it reports a
// missing function.
constexpr int kMissingFunctionCode = 141;

// The reply's body as JSON; discarded (not thrown) when it is not JSON, so
// that each reader chooses its own error.
BackendJson parsedBody(const platform::HttpResponse& response) {
  return base::parseJsonOrDiscarded<BackendJson>(response.body);
}

// True only when code, wording and function name all match. The name is required so that an
// "Invalid function" error about some other function stays an ordinary failed request. A body that
// was not JSON is no object and gives false.
bool namesMissingFunction(const BackendJson& body, std::string_view name) {
  if (!body.is_object()) return false;
  const auto code = body.find("code");
  const auto error = body.find("error");
  // The type is tested before the value is read, so a code sent as the text "141" does not match.
  if (code == body.end() || !code->is_number_integer() || code->get<long long>() != kMissingFunctionCode) return false;
  if (error == body.end() || !error->is_string()) return false;
  const std::string& text = error->get_ref<const std::string&>();
  return text.find("Invalid function") != std::string::npos && text.find(name) != std::string::npos;
}

// An empty string means the row has no usable id: it is not an object, or its "objectId" is absent
// or not text.
std::string rowId(const BackendJson& row) {
  if (!row.is_object()) return {};
  const auto id = row.find("objectId");
  return id != row.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// Text comes back without quotes and other values as JSON text, so true gives "true"; absent or
// null gives "-". An unexpected type therefore never makes the reply fail over a log figure.
std::string figure(const BackendJson& result, const char* key) {
  const auto value = result.find(key);
  if (value == result.end() || value->is_null()) return "-";
  return value->is_string() ? value->get<std::string>() : value->dump();
}

// Only the two shape errors have a fixed text. The other kinds carry a status or a function name,
// so their messages are built where they are thrown.
std::string_view defaultMessage(ModelGatewayErrorKind kind) {
  switch (kind) {
    case ModelGatewayErrorKind::invalidResponse: return "Invalid model gateway response.";
    case ModelGatewayErrorKind::invalidLegacyResponse: return "Invalid legacy model response.";
    default: return "";
  }
}

// Being noreturn, it lets the readers use an iterator right after the check that guards it.
[[noreturn]] void fail(ModelGatewayErrorKind kind) { throw ModelGatewayError(kind, std::string(defaultMessage(kind))); }

}  // namespace

std::string_view modelGatewayErrorKindName(ModelGatewayErrorKind kind) {
  using Kind = ModelGatewayErrorKind;
  switch (kind) {
    case Kind::missingFunction: return "missingFunction";
    case Kind::requestFailed: return "requestFailed";
    case Kind::invalidResponse: return "invalidResponse";
    case Kind::legacyRequestFailed: return "legacyRequestFailed";
    case Kind::invalidLegacyResponse: return "invalidLegacyResponse";
  }
  return "unknown";
}

std::ostream& operator<<(std::ostream& out, ModelGatewayErrorKind kind) {
  return out << modelGatewayErrorKindName(kind);
}

ModelGatewayError::ModelGatewayError(ModelGatewayErrorKind kind, std::string message)
    : std::runtime_error(std::move(message)), kind_(kind) {}

// Trimming comes before the comparison, so {" a", "b", "a", ""} gives {"a", "b"}.
std::vector<std::string> cleanModelIds(const std::vector<std::string>& ids) {
  std::vector<std::string> cleaned;
  std::set<std::string> seen;
  for (const auto& id : ids) {
    std::string trimmed(base::trimmedText(id));
    // The set takes a copy, which leaves `trimmed` intact for the move below.
    if (trimmed.empty() || !seen.insert(trimmed).second) continue;
    cleaned.push_back(std::move(trimmed));
  }
  return cleaned;
}

namespace {

struct GatewayReply {
  BackendJson models;
  std::string enforcement;  // the result's "enforcement", for the log line
};

// The status is judged before the shape, so an error answer is never reported as invalidResponse.
// Keep missingFunction apart from requestFailed: readBatch falls back to the class query on the
// first and gives up on the second.
GatewayReply readGatewayReply(const platform::HttpResponse& response, std::string_view name,
                              const std::set<std::string>& asked) {
  // Parsed before the status check because an error body is searched too; one that is not JSON
  // ends as requestFailed.
  const BackendJson body = parsedBody(response);
  if (!response.ok()) {
    if (namesMissingFunction(body, name)) {
      throw ModelGatewayError(ModelGatewayErrorKind::missingFunction,
                              "The backend has no function " + std::string(name) + ".");
    }
    throw ModelGatewayError(ModelGatewayErrorKind::requestFailed,
                            "Model gateway request failed (" + std::to_string(response.status) + ").");
  }
  if (!body.is_object()) fail(ModelGatewayErrorKind::invalidResponse);
  const auto result = body.find("result");
  if (result == body.end() || !result->is_object()) fail(ModelGatewayErrorKind::invalidResponse);
  const auto rows = result->find("models");
  // Only an absent "models" is an error here. An empty map or list is a valid answer and gives an
  // empty object.
  if (rows == result->end()) fail(ModelGatewayErrorKind::invalidResponse);

  // Rows of ids that were not asked for are not this request's answer.
  GatewayReply reply{BackendJson::object(), figure(*result, "enforcement")};
  // Rows that are not objects are dropped without an error, and when a list repeats an id the
  // later row wins.
  const auto add = [&](const std::string& id, const BackendJson& row) {
    if (row.is_object() && asked.contains(id)) reply.models[id] = row;
  };
  if (rows->is_object()) {
    for (auto row = rows->begin(); row != rows->end(); ++row) add(row.key(), row.value());
  } else if (rows->is_array()) {
    for (const auto& row : *rows) add(rowId(row), row);
  } else {
    fail(ModelGatewayErrorKind::invalidResponse);
  }
  return reply;
}

}  // namespace

BackendJson readModelGatewayReply(const platform::HttpResponse& response, std::string_view name,
                                  const std::set<std::string>& asked) {
  return readGatewayReply(response, name, asked).models;
}

BackendJson readModelClassReply(const platform::HttpResponse& response) {
  // Stricter than the function's reader, which goes by response.ok(): here another success status
  // such as 204 is a failure too.
  if (response.status != 200) {
    throw ModelGatewayError(ModelGatewayErrorKind::legacyRequestFailed,
                            "Legacy model request failed (" + std::to_string(response.status) + ").");
  }
  const BackendJson body = parsedBody(response);
  if (!body.is_object()) fail(ModelGatewayErrorKind::invalidLegacyResponse);
  const auto results = body.find("results");
  if (results == body.end() || !results->is_array()) fail(ModelGatewayErrorKind::invalidLegacyResponse);
  BackendJson models = BackendJson::object();
  for (const auto& row : *results) {
    // No `asked` filter applies here, so the query's condition alone decides which ids appear. A
    // repeated id keeps its last row.
    if (std::string id = rowId(row); !id.empty()) models[id] = row;
  }
  return models;
}

// The parameters are taken by value so that they live in the coroutine's frame; `name` and `asked`
// are still needed after the wait.
QCoro::Task<BackendJson> callModelGateway(BackendRestClient client, std::string name, BackendJson body,
                                          std::set<std::string> asked) {
  std::string url = common::backendBaseUrl() + "/functions/" + name;
  QCoro::Task<platform::HttpResponse> request = client.postBackendJson(std::move(url), std::move(body));
  const platform::HttpResponse response = co_await std::move(request);
  // Reading comes before logging, so a reply that throws leaves no log line.
  GatewayReply reply = readGatewayReply(response, name, asked);
  // The figures say how much the function answered and under which rules;
  // the session itself is a secret and shows only as present or not.
  const auto user = common::signedInUser();
  // With asked=40 rows=38, two of the ids got no usable row.
  platform::logLine("[model-gateway] " + name + " asked=" + std::to_string(asked.size()) +
                    " rows=" + std::to_string(reply.models.size()) + " enforcement=" + reply.enforcement +
                    " session=" + (user && !user->sessionToken.empty() ? "yes" : "no"));
  BackendJson models = std::move(reply.models);
  co_return models;
}

QCoro::Task<BackendJson> queryModelClass(BackendRestClient client, BackendJson where, std::string keys, int limit) {
  QCoro::Task<platform::HttpResponse> request =
      client.queryBackendObjectsRaw(std::string("Model"), std::move(where), std::move(keys), limit);
  const platform::HttpResponse response = co_await std::move(request);
  co_return readModelClassReply(response);
}

}  // namespace orvane::viewfinder
