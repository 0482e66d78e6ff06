#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"
#include "platform/core/http_client.h"

namespace orvane::common::inline backend {

// Sends one JSON body to one URL (a POST or PUT of BackendRestClient) and
// answers the raw reply.
using BackendJsonSender = std::function<QCoro::Task<platform::HttpResponse>(BackendJson body)>;

// Sends the body and answers the raw reply, tolerating a backend whose
// "Marker" schema lacks "showInViewfinder": when a reply outside 2xx mentions
// "addField", the body is sent once more without that key and, from then on
// for the whole process, the key is always left out. The reply is not decoded.
QCoro::Task<platform::HttpResponse> sendWithSchemaFallback(BackendJson body, BackendJsonSender sender);

// Creates an object of the class (POST "/classes/<className>" through
// sendWithSchemaFallback) and answers its object id. Error replies raise
// BackendError; a reply without an id raises serverNoObjectId with the class
// name as detail.
QCoro::Task<std::string> createBackendObject(BackendRestClient client, std::string className, BackendJson body);

// Updates the shared marker (PUT "/classes/Marker/<objectId>" through
// sendWithSchemaFallback) and answers the decoded reply; error replies raise
// BackendError.
QCoro::Task<BackendJson> updateCloudMarker(BackendRestClient client, std::string objectId, BackendJson body);

}  // namespace orvane::common::backend
