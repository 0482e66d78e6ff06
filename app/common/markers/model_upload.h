#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"
#include "common/markers/marker_publish_snapshot.h"

namespace orvane::common::inline markers {

// The 3D models of shared markers: reading a stored "Model" object's
// metadata, finding one with the same text, creating one, and uploading a
// model's texture. The backend's error replies raise MarkerPublishError;
// time-outs and network errors pass through.

// The vertex and face counts of a model text.
struct ModelTextMeasure {
  int vertexCount = 0;
  int faceCount = 0;
};

// The model's metadata from the user-data service (30 s, MarkersUserDataPort):
// a map that starts with "objectId"; none when the model is unknown, the
// service is not there, or on any failure.
QCoro::Task<std::optional<BackendJson>> fetchModelRecord(BackendRestClient client, std::string modelId);

// Whether a stored model record fits the snapshot: its "type" is "obj" for an
// imported model, "obj-ex" for a script (a record without a type passes only
// when `acceptMissingType`); an imported model or KML geometry then fits; a
// script's "version" must be at least 1 with modelSkipOrigin, at most 0 without.
bool modelMatchesSnapshot(const BackendJson& record, const MarkerPublishSnapshot& snapshot,
                          const std::string& modelText, bool acceptMissingType);

// The texture of a local model: none for an empty name or an https URL, and
// when the file cannot be read.
std::optional<std::string> readModelTextureBytes(const std::string& fileName);

// The "Model" object for the text: the existing record when its MD5 (of the
// text, or of the text followed by "\n") and kind fit, else a stored model with
// either MD5 that fits, else a new object (the text measured first).
QCoro::Task<PublishedModelRef> ensureModelObject(BackendRestClient client, MarkerPublishSnapshot snapshot,
                                                 std::string modelText, std::optional<BackendJson> existing);

// The first row of the model metadata service for the MD5 that fits the
// snapshot (a row without "type" does not), within 30 s; none when no row fits.
QCoro::Task<std::optional<BackendJson>> findModelByMd5(BackendRestClient client, std::string md5,
                                                       MarkerPublishSnapshot snapshot, std::string modelText);

// The model text with its texture uploaded to the backend and the texture
// lines pointing at it, for an imported model whose texture lines do not yet
// name a backend file; the text unchanged otherwise or when the texture cannot
// be read. An upload reply without a backend file URL raises serverNoObjectId
// with the detail "File".
QCoro::Task<std::string> uploadModelTextureIfNeeded(BackendRestClient client, MarkerPublishSnapshot snapshot,
                                                    std::string modelText);

}  // namespace orvane::common::markers
