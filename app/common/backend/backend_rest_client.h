#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/backend/backend_json.h"
#include "platform/core/http_client.h"

namespace orvane::common::inline backend {

// backendBaseUrl + "/classes/<className>", the class name percent-encoded.
std::string backendClassUrl(std::string_view className);
// backendClassUrl + "/<objectId>", the id percent-encoded.
std::string backendObjectUrl(std::string_view className, std::string_view objectId);
// backendClassUrl + "?where=<where>&keys=<keys>&limit=<limit>", the values
// percent-encoded.
std::string backendQueryUrl(std::string_view className, const BackendJson& where, std::string_view keys, int limit);
// backendClassUrl + "?" and the parameters in their order as name=value
// joined by "&", each value percent-encoded.
std::string backendClassQueryUrl(std::string_view className,
                                 const std::vector<std::pair<std::string, std::string>>& parameters);

// The headers of a backend request that speaks for the session
// `sessionToken`: `keys`, "Content-Type" (JSON unless the body is of another
// type), then "X-Parse-Session-Token" when the token is not empty.
platform::HttpHeaders backendSessionHeaders(platform::HttpHeaders keys, std::string_view sessionToken,
                                            std::string_view contentType = "application/json");

// The headers of a backend request: backendSessionHeaders of
// backendAuthHeaders and the signed-in user's token (none when nobody is
// signed in).
platform::HttpHeaders backendClientHeaders();

// The reply's body as a map (an empty body is an empty map) when the status
// is 2xx. Throws HttpError badData for a body that is not a JSON map;
// BackendError serverMessage with the reply's "error" text when that is not
// empty, else serverRequestFailed with the status code, for other statuses.
BackendJson decodeBackendResponse(const platform::HttpResponse& response);

// The name an upload is stored under: every character but ASCII letters,
// digits, ".", "_" and "-" becomes "_" (one per UTF-16 unit).
std::string safeUploadName(std::string_view name);

// The time allowed for uploading `byteCount` bytes: 30 s up to 1,000,000
// bytes, 120 s above.
std::chrono::milliseconds uploadTimeoutFor(std::size_t byteCount);

// The request client of the cloud backend (Parse REST conventions:
// "/classes/<class>", "/classes/<class>/<objectId>", "/files/<name>",
// "/functions/<name>"). It keeps no state besides the HTTP client and, when
// made for one, the headers of a session; make one per operation. Without
// them it speaks for the signed-in user (backendClientHeaders, read when a
// request starts). Object ids
// and class names go into paths percent-encoded, query values into queries. Time-outs and network
// errors arrive as HttpError; error replies as BackendError. Nothing is
// retried. Used on the UI loop; the calls do not need the client to outlive
// them.
class BackendRestClient {
 public:
  explicit BackendRestClient(platform::HttpClient http = {}) : http_(http) {}
  // A client that speaks for the session `sessionToken` (none when it is
  // empty) instead of the signed-in user's: backendSessionHeaders of
  // backendAuthHeaders and the token.
  BackendRestClient(platform::HttpClient http, std::string_view sessionToken);
  // A client that sends exactly `headers` with every request (a request with
  // headers of its own, such as a sign-in's device values); build them with
  // backendSessionHeaders.
  BackendRestClient(platform::HttpClient http, platform::HttpHeaders headers);

  // `method` of `url` with the client's headers, `body` sent as written
  // (nothing when empty) and the time limit; the raw reply, not decoded.
  QCoro::Task<platform::HttpResponse> sendBackendRequest(
      std::string method, std::string url, std::string body = {},
      std::chrono::milliseconds timeout = platform::kDefaultHttpTimeout) const;

  // POST of the map's JSON text with the request headers (30 s); the raw
  // reply, not decoded.
  QCoro::Task<platform::HttpResponse> postBackendJson(std::string url, BackendJson body) const;
  // PUT of the map's JSON text with the request headers (30 s); the raw reply.
  QCoro::Task<platform::HttpResponse> putBackendJson(std::string url, BackendJson body) const;
  // DELETE of "/classes/<className>/<objectId>" (30 s); the reply is decoded.
  QCoro::Task<> deleteBackendObject(std::string className, std::string objectId) const;
  // POST of the bytes to "/files/<safe name>" with the given content type
  // (uploadTimeoutFor); the file reference (backendFileReference) of the reply.
  QCoro::Task<BackendJson> uploadBackendFile(std::string name, std::string bytes, std::string contentType) const;
  // GET of "/classes/<className>?where=<where>&keys=<keys>&limit=<limit>"
  // (20 s): the decoded reply, whose "results" lists the matching objects
  // with the named keys (comma-separated).
  QCoro::Task<BackendJson> queryBackendObjects(std::string className, BackendJson where, std::string keys,
                                               int limit) const;
  // The same query (20 s); the raw reply, not decoded.
  QCoro::Task<platform::HttpResponse> queryBackendObjectsRaw(std::string className, BackendJson where,
                                                             std::string keys, int limit) const;
  // GET of "/classes/<className>/<objectId>?keys=<keys>" (20 s): the decoded
  // object with the named keys.
  QCoro::Task<BackendJson> fetchBackendObject(std::string className, std::string objectId, std::string keys) const;
  // Creates an object of the class (POST "/classes/<className>", 30 s) and
  // answers its object id. A reply without an id raises BackendError
  // serverNoObjectId with the class name as detail.
  QCoro::Task<std::string> createBackendObject(std::string className, BackendJson body) const;

 private:
  platform::HttpHeaders headers() const;

  platform::HttpClient http_;
  std::optional<platform::HttpHeaders> headers_;
};

}  // namespace orvane::common::backend
