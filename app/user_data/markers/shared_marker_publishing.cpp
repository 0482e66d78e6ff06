/*
 * Creates marker objects on the backend and reads model metadata from it. Publishing runs in a
 * fixed order: check the session, prepare the model, build the body, then create the marker, since
 * the body points at the model's id. Metadata lookups try a cloud function first, and a direct
 * query by MD5 takes over when that call is refused. callModelCloudFunction reports refused or
 * malformed replies as BackendFunctionError, the one error type that triggers this fallback.
 */
#include "user_data/markers/shared_marker_publishing.h"

#include <chrono>
#include <utility>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/backend/backend_settings.h"
#include "common/backend/schema_fallback.h"
#include "common/backend/signed_in_user.h"
#include "common/geo/map_datum.h"
#include "common/markers/marker_publish_error.h"
#include "common/markers/model_upload.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using common::BackendJson;
using common::MarkerPublishError;
using common::MarkerPublishErrorKind;

// The field an older backend schema may lack.
constexpr const char* kOptionalMarkerField = "showInViewfinder";
constexpr const char* kModelMetadataFunction = "orvaneReadModelMetadata";

std::string joinedTags(const std::vector<std::string>& tags) {
  std::string text;
  for (const std::string& tag : tags) {
    // The separator goes in once the text is non-empty, so "a" and "b" become two lines with no
    // line break at either end.
    if (!text.empty()) text += '\n';
    text += tag;
  }
  return text;
}

// Accepts exactly 32 hexadecimal digits of either case. The explicit ranges keep the test
// independent of the locale.
bool isMd5Text(const std::string& text) {
  if (text.size() != 32) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

QCoro::Task<std::string> createObject(common::BackendRestClient client, std::string className, BackendJson body) {
  const std::string url = common::backendClassUrl(className);
  // The sender owns its copies of the client and the URL, so it can serve more than one attempt
  // and does not depend on this frame's variables.
  common::BackendJsonSender sender = [client, url](BackendJson json) { return client.postBackendJson(url, std::move(json)); };
  auto sending = common::sendWithSchemaFallback(std::move(body), kOptionalMarkerField, std::move(sender));
  const platform::HttpResponse response = co_await std::move(sending);
  const BackendJson reply = common::decodeBackendResponse(response);
  std::string objectId;
  if (const auto id = reply.find("objectId"); id != reply.end() && id->is_string()) objectId = id->get<std::string>();
  // A reply without a usable "objectId" counts as a failure even though it decoded, because
  // callers need the id to refer to the new object. The class name goes into the error.
  if (objectId.empty()) throw MarkerPublishError(MarkerPublishErrorKind::serverNoObjectId, className);
  co_return objectId;
}

QCoro::Task<PublishedMarkerRef> publish(common::BackendRestClient client, common::MarkerPublishSnapshot snapshot) {
  const std::optional<common::SignedInUser> user = common::signedInUser();
  // A missing user or an empty session token ends the publishing before anything is uploaded or
  // created.
  if (!user || user->sessionToken.empty()) throw MarkerPublishError(MarkerPublishErrorKind::signInToPublish);
  std::optional<std::string> modelText;
  if (snapshot.model) modelText = std::string(base::trimmedText(*snapshot.model));
  std::optional<common::PublishedModelRef> model;
  if (modelText) {
    auto preparing = common::uploadModelTextureIfNeeded(client, snapshot, *modelText);
    const std::string upload = co_await std::move(preparing);
    // An empty upload text skips the model object; the marker is still created, just without a
    // model.
    if (!upload.empty()) {
      auto uploading = common::ensureModelObject(client, snapshot, upload, std::nullopt);
      model = co_await std::move(uploading);
    }
  }
  // The same flag goes into the body and back to the caller: a staff user's marker is active at
  // once, another user's starts inactive.
  const bool active = common::isStaffUser();
  // The snapshot holds WGS-84 degrees, while the body is built with the GCJ-02 point.
  const common::GeoPoint position = common::wgs84ToGcj02(snapshot.position);
  BackendJson body = sharedMarkerBody(snapshot, position, active, user->objectId, model);
  auto creating = createObject(client, "Marker", std::move(body));
  std::string markerId = co_await std::move(creating);
  co_return PublishedMarkerRef{std::move(markerId), model ? std::optional(model->objectId) : std::nullopt, active};
}

}  // namespace

// Blank titles and descriptions, an empty tag list and an absent model leave their keys out of the
// body, whereas sizes and flags are written even when they are zero or false.
BackendJson sharedMarkerBody(const common::MarkerPublishSnapshot& snapshot, const common::GeoPoint& position,
                             bool active, const std::string& authorId,
                             const std::optional<common::PublishedModelRef>& model) {
  BackendJson body = BackendJson::object();
  const std::string title(base::trimmedText(snapshot.title));
  if (!title.empty()) body["name"] = title;
  body["iconID"] = snapshot.iconId;
  body["location"] = common::geoPointJson(position.latitude, position.longitude);
  body["heightAbove"] = common::metresToMillimetres(snapshot.bottomHeight);
  body["width"] = common::metresToMillimetres(snapshot.width);
  body["height"] = common::metresToMillimetres(snapshot.height);
  const std::string description(base::trimmedText(snapshot.description));
  if (!description.empty()) body["description"] = description;
  // Ratings are numbered from one: the list 4, 2 gives "r1" = 4 and "r2" = 2.
  for (std::size_t i = 0; i < snapshot.ratings.size(); ++i) body["r" + std::to_string(i + 1)] = snapshot.ratings[i];
  body["fromSeaLevel"] = snapshot.fromSeaLevel;
  body[kOptionalMarkerField] = snapshot.showInViewfinder;
  body["delete"] = false;
  body["active"] = active;
  body["author"] = common::userPointer(authorId);
  if (!snapshot.tags.empty()) body["tags"] = joinedTags(snapshot.tags);
  if (model) {
    body["modelImported"] = snapshot.modelImported;
    // A rotation of zero is expressed by leaving the key out.
    if (snapshot.modelRotate != 0) body["modelRotate"] = snapshot.modelRotate;
    body["model"] = common::backendPointer("Model", model->objectId);
    if (model->reused) body["point"] = 1;
  }
  return body;
}

QCoro::Task<std::string> createBackendObject(common::BackendRestClient client, std::string className, BackendJson body) {
  return common::withMarkerPublishErrors(createObject(std::move(client), std::move(className), std::move(body)));
}

QCoro::Task<PublishedMarkerRef> createSharedMarker(common::BackendRestClient client,
                                                   common::MarkerPublishSnapshot snapshot) {
  return common::withMarkerPublishErrors(publish(std::move(client), std::move(snapshot)));
}

BackendFunctionError::BackendFunctionError(int status, std::string message)
    : std::runtime_error(std::move(message)), status_(status) {}

// Posts the body to the named function and gives the "result" value of its reply. The name is a
// by-value parameter, so it is still available for the error texts after the wait.
QCoro::Task<BackendJson> callModelCloudFunction(common::BackendRestClient client, std::string name, BackendJson body) {
  auto sending = client.sendBackendRequest("POST", common::backendBaseUrl() + "/functions/" + name, body.dump(), 30s);
  const platform::HttpResponse response = co_await std::move(sending);
  // Parsing does not throw on malformed text, so a refusal with a body that is not JSON still
  // reaches the status check below and is reported with its HTTP status.
  const BackendJson reply = base::parseJsonOrDiscarded<BackendJson>(response.body);
  if (!response.ok()) {
    std::string message = "The backend refused " + name + " (HTTP " + std::to_string(response.status) + ")";
    if (reply.is_object() && reply.contains("error")) {
      // The reply's own error is appended: status 400 with the error "bad" ends in "(HTTP 400):
      // bad". An error that is not a string is added as its JSON text.
      const BackendJson& error = reply["error"];
      message += ": " + (error.is_string() ? error.get<std::string>() : error.dump());
    }
    throw BackendFunctionError(response.status, std::move(message));
  }
  if (!reply.is_object()) throw BackendFunctionError(response.status, "The backend's answer to " + name + " is no JSON object");
  const auto result = reply.find("result");
  // A reply without "result" is not an error; it gives JSON null, which readModelMetadataByMd5
  // turns into an empty list.
  co_return result == reply.end() ? BackendJson() : *result;
}

QCoro::Task<std::vector<BackendJson>> readModelMetadataByMd5(ModelFunctionCaller caller, std::string md5) {
  if (!isMd5Text(md5)) throw std::invalid_argument("Invalid model MD5.");
  // Letters are lowered so that both lookups receive one spelling: 'C' - 'A' + 'a' gives 'c'. Only
  // A to F need handling, as the check above has let nothing but hexadecimal digits through.
  for (char& c : md5) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
  // Both callbacks are required up front, even though the query runs only after a refusal.
  if (!caller.callFunction || !caller.queryModelsByMd5) throw std::runtime_error("the model lookup is not available");
  BackendJson rows;
  bool refused = false;
  try {
    BackendJson body = {{"md5", md5}};
    auto calling = caller.callFunction(kModelMetadataFunction, std::move(body));
    rows = co_await std::move(calling);
  } catch (const BackendFunctionError&) {
    refused = true;  // co_await is not allowed inside the handler
  }
  if (refused) {
    auto querying = caller.queryModelsByMd5(md5);
    rows = co_await std::move(querying);
  }
  std::vector<BackendJson> objects;
  // Anything but an array gives an empty list, and rows that are not objects are dropped, so the
  // caller receives objects only.
  if (rows.is_array()) {
    for (BackendJson& row : rows) {
      if (row.is_object()) objects.push_back(std::move(row));
    }
  }
  co_return objects;
}

}  // namespace orvane::user_data
