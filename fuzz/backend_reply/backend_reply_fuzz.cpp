// Fuzzes the reading of the cloud backend's JSON replies: decodeBackendResponse
// and what reads its result (the file reference of an upload, the rows of a
// marker query). The first byte picks the HTTP status (200 + byte), the rest is
// the body. The only failures allowed are HttpError badData for a body that is
// no JSON map or nests too deep and BackendError serverMessage or
// serverRequestFailed for an error status, and OnlineMarkerReadError for a
// marker row field of another type.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "base/json_parse.h"
#include "common/backend/backend_error.h"
#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"
#include "common/markers/online_marker_query.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::common;
  using orvane::fuzz::finding;
  using orvane::platform::HttpError;
  using orvane::platform::HttpErrorKind;

  if (size == 0) return 0;
  orvane::platform::HttpResponse response;
  response.status = 200 + data[0];
  response.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  response.url = "https://backend.invalid/parse/classes/Marker?where=%7B%7D";

  try {
    const BackendJson reply = decodeBackendResponse(response);
    if (!response.ok()) finding("an error status decoded as a reply");
    backendFileReference(reply);
  } catch (const HttpError& error) {
    if (error.kind() != HttpErrorKind::badData) finding(std::string("unexpected HttpError: ") + error.what());
  } catch (const BackendError& error) {
    if (error.kind() != BackendErrorKind::serverMessage && error.kind() != BackendErrorKind::serverRequestFailed) {
      finding(std::string("unexpected BackendError: ") + error.what());
    }
  }

  // The marker query reads its rows from the body itself.
  const nlohmann::json body = orvane::base::parseJsonOrDiscarded(response.body);
  if (body.is_object()) {
    if (const auto results = body.find("results"); results != body.end() && results->is_array()) {
      for (const nlohmann::json& row : *results) {
        try {
          (void)readOnlineMarker(row);
        } catch (const OnlineMarkerReadError&) {
        }
      }
    }
  }
  return 0;
}
