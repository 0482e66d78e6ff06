#include "common/backend/schema_fallback.h"

#include <atomic>
#include <utility>

#include "common/backend/backend_error.h"
#include "platform/core/log.h"

namespace orvane::common::inline backend {
namespace {

constexpr const char* kOptionalSchemaKey = "showInViewfinder";

// Set once the backend has refused the key: later bodies leave it out.
std::atomic<bool>& schemaLacksOptionalKey() {
  static std::atomic<bool> flag{false};
  return flag;
}

}  // namespace

QCoro::Task<platform::HttpResponse> sendWithSchemaFallback(BackendJson body, BackendJsonSender sender) {
  if (schemaLacksOptionalKey()) body.erase(kOptionalSchemaKey);
  BackendJson first = body;
  platform::HttpResponse response = co_await sender(std::move(first));
  if (schemaLacksOptionalKey() || response.ok() || response.body.find("addField") == std::string::npos) {
    co_return response;
  }
  if (body.erase(kOptionalSchemaKey) == 0) co_return response;
  schemaLacksOptionalKey() = true;
  platform::logLine(std::string("[backend] the backend has no field \"") + kOptionalSchemaKey +
                    "\"; sending without it");
  co_return co_await sender(std::move(body));
}

QCoro::Task<std::string> createBackendObject(BackendRestClient client, std::string className, BackendJson body) {
  const std::string url = backendClassUrl(className);
  BackendJsonSender sender = [client, url](BackendJson json) { return client.postBackendJson(url, std::move(json)); };
  const platform::HttpResponse response = co_await sendWithSchemaFallback(std::move(body), std::move(sender));
  const BackendJson reply = decodeBackendResponse(response);
  std::string objectId;
  if (const auto id = reply.find("objectId"); id != reply.end() && !id->is_null()) {
    objectId = id->is_string() ? id->get<std::string>() : id->dump();
  }
  if (objectId.empty()) throw BackendError(BackendErrorKind::serverNoObjectId, className);
  co_return objectId;
}

QCoro::Task<BackendJson> updateCloudMarker(BackendRestClient client, std::string objectId, BackendJson body) {
  const std::string url = backendObjectUrl("Marker", objectId);
  BackendJsonSender sender = [client, url](BackendJson json) { return client.putBackendJson(url, std::move(json)); };
  const platform::HttpResponse response = co_await sendWithSchemaFallback(std::move(body), std::move(sender));
  co_return decodeBackendResponse(response);
}

}  // namespace orvane::common::backend
