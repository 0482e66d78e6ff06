#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "common/backend/backend_rest_client.h"

namespace orvane::common::inline markers {

// The link from a shared marker ("Marker" object, field "model") to its 3D
// model ("Model" object): reading it, and removing a model once no marker
// links it. Lookups wait at most 20 s.

// The object id of the marker's model, none when it has none. Error replies
// raise BackendError; time-outs and network errors pass through.
QCoro::Task<std::optional<std::string>> fetchMarkerModelId(BackendRestClient client, std::string markerId);

// As fetchMarkerModelId, but none on any failure.
QCoro::Task<std::optional<std::string>> tryFetchMarkerModelId(BackendRestClient client, std::string markerId);

// Whether a marker other than `markerId` links the model. True on any
// failure: a model is never deleted on doubt.
QCoro::Task<bool> isModelUsedByOtherMarker(BackendRestClient client, std::string modelId, std::string markerId);

// Deletes the model when no marker but `markerId` uses it; never fails.
QCoro::Task<> deleteModelIfUnused(BackendRestClient client, std::string modelId, std::string markerId);

}  // namespace orvane::common::markers
