/*
 * Sends a user's correction of a shared marker to the backend. The request is checked before
 * anything is sent, then its files are uploaded one by one, and the replies are gathered into the
 * body of the object created last. Both the checks and the backend's error replies reach the
 * caller as marker errors.
 */
#include "common/markers/marker_correction.h"

#include <utility>

#include "common/backend/backend_json.h"
#include "common/markers/marker_publish_error.h"
#include "common/backend/signed_in_user.h"
#include "base/text_trim.h"

namespace orvane::common::inline markers {
namespace {

// Leaves the key out when there is no value, so the body holds no null for it.
void addWhenGiven(BackendJson& body, const char* key, const std::optional<double>& value) {
  if (value) body[key] = *value;
}

QCoro::Task<std::string> submitCorrection(BackendRestClient client, MarkerCorrectionRequest request) {
  const auto user = signedInUser();
  if (!user || user->sessionToken.empty()) throw MarkerPublishError(MarkerPublishErrorKind::signInToCorrect);
  if (base::trimmedText(request.markerId).empty()) throw MarkerPublishError(MarkerPublishErrorKind::missingMarkerId);
  // The trimmed text is both tested and sent, so notes of blanks only count as missing.
  const std::string notes(base::trimmedText(request.notes));
  if (notes.empty()) throw MarkerPublishError(MarkerPublishErrorKind::addVerificationNotes);
  if (request.photos.empty() && request.planFiles.empty()) {
    throw MarkerPublishError(MarkerPublishErrorKind::attachPhotoOrPlan);
  }

  // Collects the upload replies in sending order: with two photos and one plan file, the plan is
  // the third entry.
  BackendJson files = BackendJson::array();
  for (auto& photo : request.photos) {
    BackendJson file = co_await client.uploadBackendFile(std::move(photo.fileName), std::move(photo.bytes),
                                                         std::move(photo.contentType));
    files.push_back(std::move(file));
  }
  for (auto& plan : request.planFiles) {
    BackendJson file = co_await client.uploadBackendFile(std::move(plan.fileName), std::move(plan.bytes),
                                                         std::string("application/json"));
    files.push_back(std::move(file));
  }

  BackendJson body;
  body["marker"] = backendPointer("Marker", request.markerId);
  addWhenGiven(body, "latitude", request.latitude);
  addWhenGiven(body, "longitude", request.longitude);
  addWhenGiven(body, "originalLatitude", request.originalLatitude);
  addWhenGiven(body, "originalLongitude", request.originalLongitude);
  // The point needs both coordinates; with only a latitude, the body has "latitude" but no
  // "location".
  if (request.latitude && request.longitude) body["location"] = geoPointJson(*request.latitude, *request.longitude);
  body["width"] = metresToMillimetres(request.width);
  body["height"] = metresToMillimetres(request.height);
  body["heightAbove"] = metresToMillimetres(request.heightAbove);
  addWhenGiven(body, "modelRotate", request.modelRotate);
  body["originalWidth"] = metresToMillimetres(request.originalWidth);
  body["originalHeight"] = metresToMillimetres(request.originalHeight);
  body["originalHeightAbove"] = metresToMillimetres(request.originalHeightAbove);
  addWhenGiven(body, "originalModelRotate", request.originalModelRotate);
  body["fromSeaLevel"] = true;
  body["status"] = "pending";
  body["delete"] = false;
  body["author"] = userPointer(user->objectId);
  body["notes"] = notes;
  // Plan files travel under "photos" too, behind the pictures; the body has no key of their own
  // for them.
  body["photos"] = std::move(files);
  co_return co_await client.createBackendObject(std::string("MarkerCorrection"), std::move(body));
}

}  // namespace

// The wrapper translates only BackendError, so the MarkerPublishError of a failed check passes
// through with its kind intact.
QCoro::Task<std::string> submitMarkerCorrection(BackendRestClient client, MarkerCorrectionRequest request) {
  return withMarkerPublishErrors(submitCorrection(std::move(client), std::move(request)));
}

}  // namespace orvane::common::markers
