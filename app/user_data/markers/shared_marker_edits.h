#pragma once

#include <qcoro/qcorotask.h>

#include "common/backend/backend_rest_client.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// Staff changes of a marker that is published on the backend. The record's
// sid is the Marker object's id.

// Whether the edit of a shared marker needs more than a staff save carries:
// the edited record's explicit purpose differs from the one its position,
// model and icon give; its "shots", "pictures", "subjects", "cameraSpot",
// "modelCalibration" or "modelTexture" differ from the loaded record's (an
// empty object, list or text counting as absent); without a model its depth
// changed; or a rating the loaded record gave explicitly is no longer given.
bool editFitsSharedMarker(const MarkerRecord& loaded, const MarkerRecord& edited);

// Writes the edited record to its Marker object (staff only; nothing for a
// record without sid), keeping the linked model when the record was made
// without its model text, then records the save in `extra` ("uploadedAt",
// "uploadedServer", "publishedModel", "publishedActive": true) and asks the
// home map to focus the marker. Fails with the MarkerPublishError kinds
// signInToApprove, adminOnlyApprove and the server's.
QCoro::Task<> saveSharedMarkerEdits(common::BackendRestClient client, MarkerRecord& record);

}  // namespace orvane::user_data
