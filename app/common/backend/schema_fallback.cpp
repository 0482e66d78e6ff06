#include "common/backend/schema_fallback.h"

#include <mutex>
#include <set>
#include <utility>

#include "common/backend/backend_settings.h"
#include "platform/core/log.h"

namespace orvane::common::inline backend {
namespace {

// The optional fields each backend has refused: later bodies to it leave them
// out. Another backend (the user's settings changed) may have the field.
class RefusedFields {
 public:
  bool contains(const std::string& field) const {
    const std::lock_guard lock(mutex_);
    return fields_.contains(field);
  }
  void add(const std::string& field) {
    const std::lock_guard lock(mutex_);
    fields_.insert(field);
  }

 private:
  mutable std::mutex mutex_;
  std::set<std::string> fields_;
};

RefusedFields& refusedFields() {
  static RefusedFields fields;
  return fields;
}

}  // namespace

QCoro::Task<platform::HttpResponse> sendWithSchemaFallback(BackendJson body, std::string optionalField,
                                                           BackendJsonSender sender) {
  const std::string refusal = backendBaseUrl() + '\n' + optionalField;
  if (refusedFields().contains(refusal)) body.erase(optionalField);
  BackendJson first = body;
  platform::HttpResponse response = co_await sender(std::move(first));
  if (refusedFields().contains(refusal) || response.ok() ||
      response.body.find("addField") == std::string::npos) {
    co_return response;
  }
  if (body.erase(optionalField) == 0) co_return response;
  refusedFields().add(refusal);
  platform::logLine("[backend] the backend has no field \"" + optionalField + "\"; sending without it");
  co_return co_await sender(std::move(body));
}

}  // namespace orvane::common::backend
