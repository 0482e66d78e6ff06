#include "common/backend/backend_rest_client.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cctype>
#include <exception>
#include <utility>

#include "common/backend/backend_error.h"
#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/backend/signed_in_user.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline backend {
namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpHeaders;
using platform::HttpResponse;

constexpr std::chrono::milliseconds kWriteLimit = 30s;
constexpr std::chrono::milliseconds kQueryLimit = 20s;
constexpr std::chrono::milliseconds kModelRecordLimit = 30s;

// Ids and class names come from data: encoded, a "/" or ".." in one cannot
// reach another path of the backend.
std::string pathSegment(std::string_view text) {
  return QUrl::toPercentEncoding(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toStdString();
}

std::string queryValue(const std::string& text) { return pathSegment(text); }

void logFailure(const std::string& what) {
  platform::logLine("[backend] " + what + ": " + platform::describeError(std::current_exception()));
}

// The body is written inside the task, so a body that cannot be written
// fails through co_await like every other error.
QCoro::Task<HttpResponse> sendJson(HttpClient http, std::string method, std::string url, BackendJson body) {
  platform::HttpRequest request{.method = std::move(method),
                                .url = std::move(url),
                                .headers = backendClientHeaders(),
                                .body = body.dump(),
                                .timeout = kWriteLimit};
  co_return co_await http.send(std::move(request));
}

QCoro::Task<> deleteObject(HttpClient http, std::string className, std::string objectId) {
  const HttpResponse response =
      co_await http.del(backendObjectUrl(className, objectId), backendClientHeaders(), kWriteLimit);
  decodeBackendResponse(response);
}

QCoro::Task<BackendJson> upload(HttpClient http, std::string name, std::string bytes, std::string contentType) {
  HttpHeaders headers = backendClientHeaders();
  for (auto& [field, value] : headers) {
    if (field == "Content-Type") value = contentType;
  }
  const std::chrono::milliseconds limit = uploadTimeoutFor(bytes.size());
  const HttpResponse response =
      co_await http.post(backendBaseUrl() + "/files/" + safeUploadName(name), std::move(bytes), headers, limit);
  co_return backendFileReference(decodeBackendResponse(response));
}

QCoro::Task<bool> modelUsedByOtherMarker(HttpClient http, std::string modelId, std::string markerId) {
  try {
    BackendJson where;
    where["model"] = backendPointer("Model", modelId);
    where["objectId"] = BackendJson{{"$ne", markerId}};
    const HttpResponse response = co_await http.get(
        backendClassUrl("Marker") + "?where=" + queryValue(where.dump()) + "&keys=objectId&limit=1",
        backendClientHeaders(), kQueryLimit);
    const BackendJson reply = decodeBackendResponse(response);
    const auto results = reply.find("results");
    co_return results != reply.end() && results->is_array() && !results->empty();
  } catch (...) {
    logFailure("model use check failed, keeping the model");
  }
  co_return true;
}

QCoro::Task<std::optional<std::string>> markerModelId(HttpClient http, std::string markerId) {
  const HttpResponse response = co_await http.get(
      backendObjectUrl("Marker", markerId) + "?keys=model", backendClientHeaders(), kQueryLimit);
  const BackendJson reply = decodeBackendResponse(response);
  const auto model = reply.find("model");
  if (model == reply.end() || !model->is_object()) co_return std::nullopt;
  const auto id = model->find("objectId");
  if (id == model->end() || id->is_null()) co_return std::nullopt;
  std::string text = id->is_string() ? id->get<std::string>() : id->dump();
  if (text.empty()) co_return std::nullopt;
  co_return text;
}

QCoro::Task<std::optional<std::string>> tryMarkerModelId(HttpClient http, std::string markerId) {
  try {
    co_return co_await markerModelId(http, std::move(markerId));
  } catch (...) {
    logFailure("reading a marker's model failed");
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<BackendJson>> modelRecord(HttpClient http, std::string modelId) {
  try {
    const auto reader = backendUserDataPort.get().readModelMetadata;
    if (!reader) throw std::runtime_error("the model metadata reader is not available");
    std::vector<std::string> ids(1, modelId);
    QCoro::Task<BackendJson> lookup = reader(BackendRestClient(http), std::move(ids));
    const BackendJson answer = co_await platform::withTimeout(std::move(lookup), kModelRecordLimit);
    const auto entry = answer.find(modelId);
    if (entry == answer.end() || !entry->is_object()) co_return std::nullopt;
    BackendJson record;
    record["objectId"] = modelId;
    for (auto field = entry->begin(); field != entry->end(); ++field) record[field.key()] = field.value();
    co_return record;
  } catch (...) {
    logFailure("reading a model record failed");
  }
  co_return std::nullopt;
}

QCoro::Task<> deleteUnusedModel(HttpClient http, std::string modelId, std::string markerId) {
  try {
    // Awaited into a local, not inside the condition: GCC 12 loses the
    // awaiting coroutine of a co_await within an if condition here.
    const bool used = co_await modelUsedByOtherMarker(http, modelId, std::move(markerId));
    if (!used) co_await deleteObject(http, std::string("Model"), std::move(modelId));
  } catch (...) {
    logFailure("deleting an unused model failed");
  }
}

}  // namespace

std::string backendClassUrl(std::string_view className) {
  return backendBaseUrl() + "/classes/" + pathSegment(className);
}

std::string backendObjectUrl(std::string_view className, std::string_view objectId) {
  return backendClassUrl(className) + "/" + pathSegment(objectId);
}

HttpHeaders backendClientHeaders() {
  HttpHeaders headers = backendAuthHeaders();
  headers.emplace_back("Content-Type", "application/json");
  if (const auto user = signedInUser(); user && !user->sessionToken.empty()) {
    headers.emplace_back("X-Parse-Session-Token", user->sessionToken);
  }
  return headers;
}

BackendJson decodeBackendResponse(const HttpResponse& response) {
  BackendJson body = BackendJson::object();
  if (!response.body.empty()) {
    body = BackendJson::parse(response.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
      throw platform::HttpError(platform::HttpErrorKind::badData, response.url, response.status,
                                "backend reply is not a JSON map");
    }
  }
  if (response.ok()) return body;
  const auto error = body.find("error");
  if (error != body.end() && error->is_string() && !error->get<std::string>().empty()) {
    throw BackendError(BackendErrorKind::serverMessage, error->get<std::string>());
  }
  throw BackendError(BackendErrorKind::serverRequestFailed, std::to_string(response.status));
}

std::string safeUploadName(std::string_view name) {
  std::string safe;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x80 && (std::isalnum(byte) || byte == '.' || byte == '_' || byte == '-')) {
      safe += static_cast<char>(byte);
    } else if ((byte & 0xC0) != 0x80) {
      // One for each UTF-16 unit of the character: continuation bytes add
      // none, a character outside the basic plane two.
      safe += byte >= 0xF0 ? "__" : "_";
    }
  }
  return safe;
}

std::chrono::milliseconds uploadTimeoutFor(std::size_t byteCount) { return byteCount <= 1'000'000 ? 30s : 120s; }

QCoro::Task<HttpResponse> BackendRestClient::postBackendJson(std::string url, BackendJson body) const {
  return sendJson(http_, "POST", std::move(url), std::move(body));
}

QCoro::Task<HttpResponse> BackendRestClient::putBackendJson(std::string url, BackendJson body) const {
  return sendJson(http_, "PUT", std::move(url), std::move(body));
}

QCoro::Task<> BackendRestClient::deleteBackendObject(std::string className, std::string objectId) const {
  return deleteObject(http_, std::move(className), std::move(objectId));
}

QCoro::Task<BackendJson> BackendRestClient::uploadBackendFile(std::string name, std::string bytes,
                                                              std::string contentType) const {
  return upload(http_, std::move(name), std::move(bytes), std::move(contentType));
}

QCoro::Task<bool> BackendRestClient::isModelUsedByOtherMarker(std::string modelId, std::string markerId) const {
  return modelUsedByOtherMarker(http_, std::move(modelId), std::move(markerId));
}

QCoro::Task<std::optional<std::string>> BackendRestClient::fetchMarkerModelId(std::string markerId) const {
  return markerModelId(http_, std::move(markerId));
}

QCoro::Task<std::optional<std::string>> BackendRestClient::tryFetchMarkerModelId(std::string markerId) const {
  return tryMarkerModelId(http_, std::move(markerId));
}

QCoro::Task<std::optional<BackendJson>> BackendRestClient::fetchModelRecord(std::string modelId) const {
  return modelRecord(http_, std::move(modelId));
}

QCoro::Task<> BackendRestClient::deleteModelIfUnused(std::string modelId, std::string markerId) const {
  return deleteUnusedModel(http_, std::move(modelId), std::move(markerId));
}

}  // namespace orvane::common::backend
