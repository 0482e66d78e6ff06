// Fuzzes the readers of the backend's corridor analysis replies on any bytes:
// the query listing, the request function's answer (at a 200 and a 400
// status) and the error-text check. Failures must be CorridorRequestError or
// the JSON decoder's parse_error; a listing's revision is never empty.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "aerospace/corridors/core/corridor_analysis_replies.h"
#include "aerospace/corridors/core/corridor_request_error.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  try {
    const CorridorAnalysisListing listing = readCorridorAnalysisListing(body);
    if (listing.revision && listing.revision->empty()) orvane::fuzz::finding("an empty revision");
    if (listing.archiveUrl && !listing.revision) orvane::fuzz::finding("an archive without a revision");
  } catch (const CorridorRequestError&) {
  } catch (const nlohmann::json::parse_error&) {
  }
  for (const int status : {200, 400}) {
    try {
      expectCorridorAnalysisReady(status, body, "application/json; charset=iso-8859-1", std::nullopt);
    } catch (const CorridorRequestError& error) {
      if (error.kind() == CorridorRequestErrorKind::http) orvane::fuzz::finding("a request answer as an http failure");
    } catch (const nlohmann::json::parse_error&) {
    }
  }
  errorReplyMentions(body, "text/plain; charset=latin1", "non-existent class");
  return 0;
}
