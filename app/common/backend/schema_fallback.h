#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

#include "common/backend/backend_json.h"
#include "platform/core/http_client.h"

namespace orvane::common::inline backend {

// Sends one JSON body to one URL (a POST or PUT of BackendRestClient) and
// answers the raw reply.
using BackendJsonSender = std::function<QCoro::Task<platform::HttpResponse>(BackendJson body)>;

// Sends the body and answers the raw reply, tolerating a backend whose class
// schema lacks the optional field: when a reply outside 2xx mentions
// "addField" and the body holds the field, the body is sent once more without
// it and, from then on for the whole process, that field is always left out
// of bodies to that backend (the backend address of the settings).
// The reply is not decoded.
QCoro::Task<platform::HttpResponse> sendWithSchemaFallback(BackendJson body, std::string optionalField,
                                                           BackendJsonSender sender);

}  // namespace orvane::common::backend
