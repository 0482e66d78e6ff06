#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "common/backend/backend_rest_client.h"
#include "common/markers/marker_publish_snapshot.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline markers {

// Staff operations on shared markers. Each first checks, in this order: a
// signed-in user with a session token (else MarkerPublishError
// signInToApprove), staff (else adminOnlyApprove), a marker id that is not
// blank (else missingMarkerId); nothing is sent when a check fails. Error
// replies raise MarkerPublishError; time-outs and network errors pass through.

// Writes the snapshot to the shared marker and, unless `preserveModel`, links
// the "Model" object of its model text (re-used when one with the same text
// exists, created otherwise) or removes the link when it has none, and
// deletes a model no longer linked by any marker. `position` is in the
// backend's datum (GCJ-02 inside mainland China). Answers the linked model's
// id, none when there is none or the model was preserved.
QCoro::Task<std::optional<std::string>> updatePublishedMarker(BackendRestClient client, std::string markerId,
                                                              MarkerPublishSnapshot snapshot, bool preserveModel,
                                                              GeoPoint position);

// Approves a shared marker waiting for review: makes it active and clears
// its deletion mark.
QCoro::Task<> approveMarkerOnBackend(BackendRestClient client, std::string markerId);

// Takes a shared marker off the map while keeping it on the backend: marks
// it inactive and for deletion.
QCoro::Task<> deactivateMarkerOnBackend(BackendRestClient client, std::string markerId);

// Deletes the shared marker and its model unless another marker uses the model.
QCoro::Task<> deletePublishedMarker(BackendRestClient client, std::string markerId);

// Sets the shared marker's "location" to the point (in the backend's datum).
QCoro::Task<> putMarkerLocation(BackendRestClient client, std::string markerId, GeoPoint point);

// Moves the shared marker to the WGS-84 point: stores it (GCJ-02 inside
// mainland China), then focuses the home map on it and moves the marker shown
// as "pm_" + markerId there.
QCoro::Task<> relocatePublishedMarker(std::string markerId, GeoPoint point);

}  // namespace orvane::common::markers
