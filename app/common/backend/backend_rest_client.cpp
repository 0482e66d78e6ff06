#include "common/backend/backend_rest_client.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cctype>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_error.h"
#include "common/backend/backend_request_texts.h"
#include "common/backend/backend_settings.h"
#include "common/backend/signed_in_user.h"
#include "platform/core/http_error.h"

namespace orvane::common::inline backend {
namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpHeaders;
using platform::HttpResponse;

constexpr std::chrono::milliseconds kWriteLimit = 30s;
constexpr std::chrono::milliseconds kQueryLimit = 20s;

// Ids and class names come from data: encoded, a "/" or ".." in one cannot
// reach another path of the backend.
std::string pathSegment(std::string_view text) {
  return QUrl::toPercentEncoding(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toStdString();
}

std::string queryValue(std::string_view text) { return pathSegment(text); }

// The client is copied into the task, so the caller's may go.
QCoro::Task<HttpResponse> sendRequest(HttpClient http, platform::HttpRequest request) {
  co_return co_await http.send(std::move(request));
}

// The body is written inside the task, so a body that cannot be written
// fails through co_await like every other error.
QCoro::Task<HttpResponse> sendJson(HttpClient http, HttpHeaders headers, std::string method, std::string url,
                                   BackendJson body) {
  platform::HttpRequest request{.method = std::move(method),
                                .url = std::move(url),
                                .headers = std::move(headers),
                                .body = body.dump(),
                                .timeout = kWriteLimit};
  co_return co_await http.send(std::move(request));
}

QCoro::Task<> deleteObject(HttpClient http, HttpHeaders headers, std::string className, std::string objectId) {
  const HttpResponse response =
      co_await http.del(backendObjectUrl(className, objectId), std::move(headers), kWriteLimit);
  decodeBackendResponse(response);
}

QCoro::Task<BackendJson> upload(HttpClient http, HttpHeaders headers, std::string name, std::string bytes,
                                std::string contentType) {
  for (auto& [field, value] : headers) {
    if (field == "Content-Type") value = contentType;
  }
  const std::chrono::milliseconds limit = uploadTimeoutFor(bytes.size());
  const HttpResponse response =
      co_await http.post(backendBaseUrl() + "/files/" + safeUploadName(name), std::move(bytes), headers, limit);
  co_return backendFileReference(decodeBackendResponse(response));
}

QCoro::Task<BackendJson> getJson(HttpClient http, HttpHeaders headers, std::string url) {
  const HttpResponse response = co_await http.get(std::move(url), std::move(headers), kQueryLimit);
  co_return decodeBackendResponse(response);
}

// The condition is written inside the task, as a body is in sendJson.
QCoro::Task<BackendJson> query(HttpClient http, HttpHeaders headers, std::string className, BackendJson where,
                               std::string keys, int limit) {
  std::string url = backendQueryUrl(className, where, keys, limit);
  co_return co_await getJson(http, std::move(headers), std::move(url));
}

QCoro::Task<HttpResponse> queryRaw(HttpClient http, HttpHeaders headers, std::string className, BackendJson where,
                                   std::string keys, int limit) {
  std::string url = backendQueryUrl(className, where, keys, limit);
  QCoro::Task<HttpResponse> request = http.get(std::move(url), std::move(headers), kQueryLimit);
  co_return co_await std::move(request);
}

QCoro::Task<std::string> create(HttpClient http, HttpHeaders headers, std::string className, BackendJson body) {
  const HttpResponse response =
      co_await sendJson(http, std::move(headers), "POST", backendClassUrl(className), std::move(body));
  const BackendJson reply = decodeBackendResponse(response);
  std::string objectId;
  if (const auto id = reply.find("objectId"); id != reply.end() && !id->is_null()) {
    objectId = id->is_string() ? id->get<std::string>() : id->dump();
  }
  if (objectId.empty()) throw BackendError(BackendErrorKind::serverNoObjectId, className);
  co_return objectId;
}

}  // namespace

std::string backendClassUrl(std::string_view className) {
  return backendBaseUrl() + "/classes/" + pathSegment(className);
}

std::string backendObjectUrl(std::string_view className, std::string_view objectId) {
  return backendClassUrl(className) + "/" + pathSegment(objectId);
}

std::string backendQueryUrl(std::string_view className, const BackendJson& where, std::string_view keys, int limit) {
  return backendClassUrl(className) + "?where=" + queryValue(where.dump()) + "&keys=" + queryValue(keys) +
         "&limit=" + std::to_string(limit);
}

std::string backendClassQueryUrl(std::string_view className,
                                 const std::vector<std::pair<std::string, std::string>>& parameters) {
  std::string url = backendClassUrl(className);
  char separator = '?';
  for (const auto& [name, value] : parameters) {
    url.append(1, separator).append(name).append("=").append(queryValue(value));
    separator = '&';
  }
  return url;
}

HttpHeaders backendSessionHeaders(HttpHeaders keys, std::string_view sessionToken, std::string_view contentType) {
  keys.emplace_back("Content-Type", std::string(contentType));
  if (!sessionToken.empty()) keys.emplace_back("X-Parse-Session-Token", std::string(sessionToken));
  return keys;
}

HttpHeaders backendClientHeaders() {
  const auto user = signedInUser();
  return backendSessionHeaders(backendAuthHeaders(), user ? user->sessionToken : std::string());
}

BackendJson decodeBackendResponse(const HttpResponse& response) {
  BackendJson body = BackendJson::object();
  if (!response.body.empty()) {
    try {
      body = base::parseJson<BackendJson>(response.body);
    } catch (const BackendJson::parse_error& error) {
      throw platform::HttpError(platform::HttpErrorKind::badData, response.url, response.status,
                                std::string("backend reply is not JSON: ") + error.what());
    }
    if (!body.is_object()) {
      throw platform::HttpError(platform::HttpErrorKind::badData, response.url, response.status,
                                "backend reply is not a JSON map");
    }
  }
  if (response.ok()) return body;
  if (auto error = backendErrorText(body)) throw BackendError(BackendErrorKind::serverMessage, std::move(*error));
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

BackendRestClient::BackendRestClient(HttpClient http, std::string_view sessionToken)
    : http_(http), headers_(backendSessionHeaders(backendAuthHeaders(), sessionToken)) {}

BackendRestClient::BackendRestClient(HttpClient http, HttpHeaders headers) : http_(http), headers_(std::move(headers)) {}

HttpHeaders BackendRestClient::headers() const { return headers_ ? *headers_ : backendClientHeaders(); }

QCoro::Task<HttpResponse> BackendRestClient::sendBackendRequest(std::string method, std::string url, std::string body,
                                                                std::chrono::milliseconds timeout) const {
  platform::HttpRequest request{.method = std::move(method),
                                .url = std::move(url),
                                .headers = headers(),
                                .body = std::move(body),
                                .timeout = timeout};
  return sendRequest(http_, std::move(request));
}

QCoro::Task<HttpResponse> BackendRestClient::postBackendJson(std::string url, BackendJson body) const {
  return sendJson(http_, headers(), "POST", std::move(url), std::move(body));
}

QCoro::Task<HttpResponse> BackendRestClient::putBackendJson(std::string url, BackendJson body) const {
  return sendJson(http_, headers(), "PUT", std::move(url), std::move(body));
}

QCoro::Task<> BackendRestClient::deleteBackendObject(std::string className, std::string objectId) const {
  return deleteObject(http_, headers(), std::move(className), std::move(objectId));
}

QCoro::Task<BackendJson> BackendRestClient::uploadBackendFile(std::string name, std::string bytes,
                                                              std::string contentType) const {
  return upload(http_, headers(), std::move(name), std::move(bytes), std::move(contentType));
}

QCoro::Task<BackendJson> BackendRestClient::queryBackendObjects(std::string className, BackendJson where,
                                                                std::string keys, int limit) const {
  return query(http_, headers(), std::move(className), std::move(where), std::move(keys), limit);
}

QCoro::Task<HttpResponse> BackendRestClient::queryBackendObjectsRaw(std::string className, BackendJson where,
                                                                    std::string keys, int limit) const {
  return queryRaw(http_, headers(), std::move(className), std::move(where), std::move(keys), limit);
}

QCoro::Task<BackendJson> BackendRestClient::fetchBackendObject(std::string className, std::string objectId,
                                                               std::string keys) const {
  return getJson(http_, headers(), backendObjectUrl(className, objectId) + "?keys=" + queryValue(keys));
}

QCoro::Task<std::string> BackendRestClient::createBackendObject(std::string className, BackendJson body) const {
  return create(http_, headers(), std::move(className), std::move(body));
}

}  // namespace orvane::common::backend
