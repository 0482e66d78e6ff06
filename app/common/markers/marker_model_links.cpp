/*
 * Reads which model a shared marker links and deletes a model that no other marker links. The
 * deletion first asks the usage query, which answers true on failure, so a failed check keeps the
 * model. Apart from the plain fetch, the operations here log backend failures instead of passing
 * them on.
 */
#include "common/markers/marker_model_links.h"

#include <exception>
#include <utility>

#include "common/backend/backend_json.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline markers {
namespace {

// Call this only inside a catch block: it describes the exception being handled at that moment.
void logFailure(const std::string& what) {
  platform::logLine("[backend] " + what + ": " + platform::describeError(std::current_exception()));
}

}  // namespace

QCoro::Task<std::optional<std::string>> fetchMarkerModelId(BackendRestClient client, std::string markerId) {
  const BackendJson reply =
      co_await client.fetchBackendObject(std::string("Marker"), std::move(markerId), std::string("model"));
  const auto model = reply.find("model");
  // A marker without a model may lack the field or hold null there; both mean none.
  if (model == reply.end() || !model->is_object()) co_return std::nullopt;
  const auto id = model->find("objectId");
  if (id == model->end() || id->is_null()) co_return std::nullopt;
  // An id that is not a string is taken as its JSON text, so the number 42 becomes "42".
  std::string text = id->is_string() ? id->get<std::string>() : id->dump();
  if (text.empty()) co_return std::nullopt;
  co_return text;
}

QCoro::Task<std::optional<std::string>> tryFetchMarkerModelId(BackendRestClient client, std::string markerId) {
  try {
    // The task is awaited inside the try, as returning it unawaited would let its failure escape
    // the catch.
    co_return co_await fetchMarkerModelId(client, std::move(markerId));
  } catch (...) {
    logFailure("reading a marker's model failed");
  }
  co_return std::nullopt;
}

QCoro::Task<bool> isModelUsedByOtherMarker(BackendRestClient client, std::string modelId, std::string markerId) {
  try {
    BackendJson where;
    where["model"] = backendPointer("Model", modelId);
    where["objectId"] = BackendJson{{"$ne", markerId}};
    // One match settles the question, so the query asks for a single result and only its object
    // id.
    const BackendJson reply =
        co_await client.queryBackendObjects(std::string("Marker"), std::move(where), std::string("objectId"), 1);
    const auto results = reply.find("results");
    co_return results != reply.end() && results->is_array() && !results->empty();
  } catch (...) {
    logFailure("model use check failed, keeping the model");
  }
  // Reached only after a failure was caught.
  co_return true;
}

QCoro::Task<> deleteModelIfUnused(BackendRestClient client, std::string modelId, std::string markerId) {
  try {
    // Awaited into a local, not inside the condition: GCC 12 loses the
    // awaiting coroutine of a co_await within an if condition here.
    const bool used = co_await isModelUsedByOtherMarker(client, modelId, std::move(markerId));
    // The model id was copied for the check above because it is still needed here.
    if (!used) co_await client.deleteBackendObject(std::string("Model"), std::move(modelId));
  } catch (...) {
    logFailure("deleting an unused model failed");
  }
}

}  // namespace orvane::common::markers
