#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"
#include "common/geo/geo_point.h"
#include "common/markers/marker_publish_snapshot.h"

namespace orvane::user_data {

// Publishing a marker to the cloud backend: a "Marker" object (inactive until
// staff approve it, active at once when staff publish), its model a "Model"
// object, its texture a backend file. Failures are MarkerPublishError (the
// kinds of common/markers); time-outs and network errors pass through. A
// publication is not transactional: what an earlier step stored stays.

// The result of a publication: the Marker object's id, its Model object's id
// (none without a model) and whether the marker is active.
struct PublishedMarkerRef {
  std::string markerId;
  std::optional<std::string> modelId;
  bool active = false;
  friend bool operator==(const PublishedMarkerRef&, const PublishedMarkerRef&) = default;
};

// The body of a new Marker object, keys in the backend's order: "name" (only
// a title that is not blank), "iconID", "location" (`position`, already in
// the display datum), "heightAbove", "width", "height" (whole millimetres, 0
// for none), "description" (when not blank), "r1".."r6", "fromSeaLevel",
// "showInViewfinder", "delete": false, "active", "author", "tags" (joined by
// "\n", when there is one) and, with a model, "modelImported", "modelRotate"
// (when not 0), "model" and "point": 1 (for a reused Model object).
common::BackendJson sharedMarkerBody(const common::MarkerPublishSnapshot& snapshot, const common::GeoPoint& position,
                                     bool active, const std::string& authorId,
                                     const std::optional<common::PublishedModelRef>& model);

// Creates an object of the class (POST "/classes/<className>", 30 s) through
// the schema fallback of "showInViewfinder"; its id. A reply without one fails
// with serverNoObjectId naming the class.
QCoro::Task<std::string> createBackendObject(common::BackendRestClient client, std::string className,
                                             common::BackendJson body);

// Publishes the snapshot for the signed-in user (signInToPublish without one):
// uploads the texture and model when there is a model text, then creates the
// Marker object at the snapshot's position in the display datum (GCJ-02
// inside mainland China).
QCoro::Task<PublishedMarkerRef> createSharedMarker(common::BackendRestClient client,
                                                   common::MarkerPublishSnapshot snapshot);

// A refused call of a backend cloud function: the HTTP status and the
// server's error text.
class BackendFunctionError : public std::runtime_error {
 public:
  BackendFunctionError(int status, std::string message);
  int status() const noexcept { return status_; }

 private:
  int status_;
};

// How the model lookups reach the backend: a cloud function call that answers
// the reply's "result" (BackendFunctionError when the backend refuses it), and
// the query of class "Model" by "md5" that answers the matching objects'
// metadata as a list.
struct ModelFunctionCaller {
  std::function<QCoro::Task<common::BackendJson>(std::string name, common::BackendJson body)> callFunction{};
  std::function<QCoro::Task<common::BackendJson>(std::string md5)> queryModelsByMd5{};
};

// A POST of the body to "/functions/<name>" with the client's headers (30 s):
// the answer's "result" (null when it has none) for a 2xx answer, else
// BackendFunctionError.
QCoro::Task<common::BackendJson> callModelCloudFunction(common::BackendRestClient client, std::string name,
                                                        common::BackendJson body);

// The metadata objects of the models whose text has this MD5: the cloud
// function "orvaneReadModelMetadata" with {"md5": md5 in lower case}; when the
// backend refuses the function, the query of class "Model" by "md5". Throws
// std::invalid_argument "Invalid model MD5." unless the md5 is 32 hexadecimal
// digits; other failures pass through.
QCoro::Task<std::vector<common::BackendJson>> readModelMetadataByMd5(ModelFunctionCaller caller, std::string md5);

}  // namespace orvane::user_data
