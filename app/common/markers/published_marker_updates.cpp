/*
 * Lets staff rewrite, approve, deactivate, move or delete a shared marker on the backend. The
 * inner coroutines run requireStaff before their first request, and the functions after the
 * unnamed namespace wrap them in withMarkerPublishErrors. Marker writes go through
 * updateCloudMarker, so they share one fallback for the optional field and one check of the reply.
 * A full update settles the model, then writes the marker, and only then removes a model that lost
 * its link, so the marker is not left pointing at a removed one.
 */
#include "common/markers/published_marker_updates.h"

#include <cmath>
#include <iterator>
#include <tuple>
#include <exception>
#include <utility>

#include "common/backend/backend_json.h"
#include "common/markers/marker_publish_error.h"
#include "common/markers/marker_model_links.h"
#include "common/markers/model_upload.h"
#include "common/backend/schema_fallback.h"
#include "common/backend/signed_in_user.h"
#include "common/geo/map_datum.h"
#include "base/text_trim.h"
#include "common/markers/map_marker_hooks.h"

namespace orvane::common::inline markers {
namespace {

// A field that some deployments' "Marker" schema lacks: where the backend
// refuses it, markers are written without it.
constexpr const char* kOptionalMarkerField = "showInViewfinder";

// Throws at the first check that fails, so a signed-out user is asked to sign in before staff
// rights matter. The id is tested for blanks but not changed: callers go on with the text as
// given.
void requireStaff(const std::string& markerId) {
  const auto user = signedInUser();
  if (!user || user->sessionToken.empty()) throw MarkerPublishError(MarkerPublishErrorKind::signInToApprove);
  if (!isStaffUser()) throw MarkerPublishError(MarkerPublishErrorKind::adminOnlyApprove);
  if (base::trimmedText(markerId).empty()) throw MarkerPublishError(MarkerPublishErrorKind::missingMarkerId);
}

std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
  std::string result;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) result += separator;
    result += texts[i];
  }
  return result;
}

// Empty descriptions and tag lists are sent as field deletions, not as empty texts. The model keys
// are left out here, so an update that preserves the model does not mention them in its request.
BackendJson markerBody(const MarkerPublishSnapshot& snapshot, const GeoPoint& position) {
  BackendJson body;
  body["name"] = std::string(base::trimmedText(snapshot.title));
  body["iconID"] = snapshot.iconId;
  body["location"] = geoPointJson(position.latitude, position.longitude);
  body["heightAbove"] = millimetresOrDelete(snapshot.bottomHeight);
  body["width"] = millimetresOrDelete(snapshot.width);
  body["height"] = millimetresOrDelete(snapshot.height);
  body["fromSeaLevel"] = snapshot.fromSeaLevel;
  body[kOptionalMarkerField] = snapshot.showInViewfinder;
  const std::string_view description = base::trimmedText(snapshot.description);
  body["description"] = description.empty() ? backendFieldDeletion() : BackendJson(std::string(description));
  static constexpr const char* kRatingKeys[] = {"r1", "r2", "r3", "r4", "r5", "r6"};
  // Ties the keys to the snapshot's ratings: a seventh rating without a key stops the build
  // instead of letting the loop read past the array.
  static_assert(std::size(kRatingKeys) == std::tuple_size_v<decltype(MarkerPublishSnapshot::ratings)>);
  for (std::size_t i = 0; i < snapshot.ratings.size(); ++i) body[kRatingKeys[i]] = snapshot.ratings[i];
  body["tags"] = snapshot.tags.empty() ? backendFieldDeletion() : BackendJson(joined(snapshot.tags, "\n"));
  // The same pair of flags that approveMarker writes, so rewriting a deactivated marker also makes
  // it active again.
  body["active"] = true;
  body["delete"] = false;
  return body;
}

// Without a model, the old link has to be deleted field by field, since leaving the keys out would
// not ask the backend to clear them.
void addModelLink(BackendJson& body, const MarkerPublishSnapshot& snapshot,
                  const std::optional<PublishedModelRef>& model) {
  if (!model) {
    body["modelImported"] = false;
    body["modelRotate"] = backendFieldDeletion();
    body["model"] = backendFieldDeletion();
    body["point"] = backendFieldDeletion();
    return;
  }
  body["modelImported"] = snapshot.modelImported;
  // A rotation that is not a number counts as set.
  body["modelRotate"] = snapshot.modelRotate != 0 ? BackendJson(snapshot.modelRotate) : backendFieldDeletion();
  body["model"] = backendPointer("Model", model->objectId);
  if (model->reused) body["point"] = 1;
}

// PUT of the body to the shared marker through sendWithSchemaFallback. Error
// replies raise BackendError.
QCoro::Task<> updateCloudMarker(BackendRestClient client, std::string objectId, BackendJson body) {
  const std::string url = backendObjectUrl("Marker", objectId);
  // The sender owns copies of the client and the URL and takes the body as a parameter, so it can
  // be called with a different body.
  BackendJsonSender sender = [client, url](BackendJson json) { return client.putBackendJson(url, std::move(json)); };
  const platform::HttpResponse response =
      co_await sendWithSchemaFallback(std::move(body), std::string(kOptionalMarkerField), std::move(sender));
  // Called for its error check; the decoded reply is dropped.
  decodeBackendResponse(response);
}

QCoro::Task<std::optional<std::string>> updateMarker(BackendRestClient client, std::string markerId,
                                                     MarkerPublishSnapshot snapshot, bool preserveModel,
                                                     GeoPoint position) {
  requireStaff(markerId);

  // The model is settled before the marker is touched: a texture or model that
  // cannot be published ends the update with nothing written to the marker.
  std::optional<std::string> currentModelId;
  std::optional<PublishedModelRef> model;
  if (!preserveModel) {
    // Read before the write, because afterwards the marker no longer names its old model.
    currentModelId = co_await tryFetchMarkerModelId(client, markerId);
    std::string text(base::trimmedText(snapshot.model.value_or("")));
    text = co_await uploadModelTextureIfNeeded(client, snapshot, std::move(text));
    // With an empty text, model stays unset, and addModelLink then clears the link.
    if (!text.empty()) {
      std::optional<BackendJson> existing;
      if (currentModelId) existing = co_await fetchModelRecord(client, *currentModelId);
      model = co_await ensureModelObject(client, snapshot, std::move(text), std::move(existing));
    }
  }

  BackendJson body = markerBody(snapshot, position);
  if (!preserveModel) addModelLink(body, snapshot, model);

  // A catch block cannot contain co_await, so the exception is kept here and the clean-up runs
  // after the block.
  std::exception_ptr failure;
  try {
    co_await updateCloudMarker(client, markerId, std::move(body));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // A model created for this update and linked nowhere is removed again.
    if (model && !model->reused) co_await deleteModelIfUnused(client, model->objectId, markerId);
    std::rethrow_exception(failure);
  }

  // Runs only after a successful write. If the marker went from model A to B, or to none, A is
  // offered for deletion; from A to A nothing happens. With preserveModel no old id was read, so
  // this is skipped.
  if (currentModelId && (!model || *currentModelId != model->objectId)) {
    co_await deleteModelIfUnused(client, *currentModelId, markerId);
  }
  if (!model) co_return std::nullopt;
  co_return std::as_const(model->objectId);
}

// The marker goes last: its model id can only be read while it exists, and a failure in an earlier
// step leaves it undeleted.
QCoro::Task<> deleteMarker(BackendRestClient client, std::string markerId) {
  requireStaff(markerId);
  const std::optional<std::string> modelId = co_await fetchMarkerModelId(client, markerId);
  if (modelId) {
    const bool used = co_await isModelUsedByOtherMarker(client, *modelId, markerId);
    if (!used) co_await client.deleteBackendObject(std::string("Model"), *modelId);
  }
  co_await client.deleteBackendObject(std::string("Marker"), markerId);
}

// Sends the point unchanged, so the caller must already have converted it to the backend's datum.
QCoro::Task<> putLocation(BackendRestClient client, std::string markerId, GeoPoint point) {
  requireStaff(markerId);
  BackendJson body;
  body["location"] = geoPointJson(point.latitude, point.longitude);
  co_await updateCloudMarker(client, std::move(markerId), std::move(body));
}

QCoro::Task<> approveMarker(BackendRestClient client, std::string markerId) {
  requireStaff(markerId);
  BackendJson body;
  body["active"] = true;
  body["delete"] = false;
  co_await updateCloudMarker(client, std::move(markerId), std::move(body));
}

// Sets the two flags opposite to approveMarker, which can therefore undo it. The marker's other
// fields and its model are not touched.
QCoro::Task<> deactivateMarker(BackendRestClient client, std::string markerId) {
  requireStaff(markerId);
  BackendJson body;
  body["delete"] = true;
  body["active"] = false;
  co_await updateCloudMarker(client, std::move(markerId), std::move(body));
}

}  // namespace

// Not a coroutine itself: it passes the inner task to withMarkerPublishErrors and returns the
// resulting task.
QCoro::Task<> deactivateMarkerOnBackend(BackendRestClient client, std::string markerId) {
  return withMarkerPublishErrors(deactivateMarker(std::move(client), std::move(markerId)));
}

QCoro::Task<> approveMarkerOnBackend(BackendRestClient client, std::string markerId) {
  return withMarkerPublishErrors(approveMarker(std::move(client), std::move(markerId)));
}

QCoro::Task<std::optional<std::string>> updatePublishedMarker(BackendRestClient client, std::string markerId,
                                                              MarkerPublishSnapshot snapshot, bool preserveModel,
                                                              GeoPoint position) {
  return withMarkerPublishErrors(
      updateMarker(std::move(client), std::move(markerId), std::move(snapshot), preserveModel, position));
}

QCoro::Task<> deletePublishedMarker(BackendRestClient client, std::string markerId) {
  return withMarkerPublishErrors(deleteMarker(std::move(client), std::move(markerId)));
}

QCoro::Task<> putMarkerLocation(BackendRestClient client, std::string markerId, GeoPoint point) {
  return withMarkerPublishErrors(putLocation(std::move(client), std::move(markerId), point));
}

// Works with two datums: the backend gets the converted point, the map calls get the WGS-84 point
// as passed in.
QCoro::Task<> relocatePublishedMarker(std::string markerId, GeoPoint point) {
  const GeoPoint stored = wgs84ToGcj02(point);
  BackendRestClient client;
  // Passes a copy of markerId, which is needed again below. If the write throws, the map calls are
  // skipped and the shown marker stays put.
  co_await putMarkerLocation(client, markerId, stored);
  const std::string mapId = "pm_" + markerId;
  requestMapFocus(mapId, point);
  moveEditedMarker(mapId, point);
}

}  // namespace orvane::common::markers
