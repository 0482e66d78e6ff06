#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_rest_client.h"

namespace orvane::common::inline markers {

// A file sent with a correction.
struct MarkerAttachment {
  std::string fileName;
  std::string bytes;
  std::string contentType;  // photos only; plan files are sent as "application/json"
};

// A user's proposal to fix a shared marker. Positions are degrees as the
// shared marker holds them (the backend's datum), lengths metres.
struct MarkerCorrectionRequest {
  std::string markerId;  // backend object id of the shared marker
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> heightAbove;  // of the model's bottom above the ground
  std::optional<double> modelRotate;
  std::optional<double> originalLatitude;
  std::optional<double> originalLongitude;
  std::optional<double> originalWidth;
  std::optional<double> originalHeight;
  std::optional<double> originalHeightAbove;
  std::optional<double> originalModelRotate;
  std::string notes;  // the user's explanation
  std::vector<MarkerAttachment> photos;
  std::vector<MarkerAttachment> planFiles;  // saved plan documents
};

// Uploads the photos, then the plan files, one after the other, and creates
// the "MarkerCorrection" object; answers its object id. Checks first, sending
// nothing when one fails (MarkerPublishError): a signed-in user with a session
// token (signInToCorrect), a marker id (missingMarkerId), notes that are not
// blank (addVerificationNotes), at least one photo or plan file
// (attachPhotoOrPlan). Error replies raise MarkerPublishError too; files
// uploaded before a failure stay on the backend.
QCoro::Task<std::string> submitMarkerCorrection(BackendRestClient client, MarkerCorrectionRequest request);

}  // namespace orvane::common::markers
