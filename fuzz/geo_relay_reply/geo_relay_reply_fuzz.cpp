// Fuzzes the reading of the backend relay's answer to a geo service request
// (relayGeoRequest) from a server on 127.0.0.1 that answers with the input:
// its first byte picks the HTTP status (200 + byte), the rest is the body.
// The relay never throws; what it answers, when not null, is the "body" of
// the reply's "result" in a 200 answer whose result has "status" 200.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "base/json_parse.h"
#include "home/search/geo_relay.h"
#include "support/finding.h"
#include "support/local_http_responder.h"
#include "support/qt_fuzz_environment.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  orvane::fuzz::serveTheBackend();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reply = orvane::fuzz::serveInput(data, size);
  if (!reply) return 0;

  nlohmann::json answer;
  try {
    answer = orvane::fuzz::runTask(orvane::home::relayGeoRequest(
        {.mode = "reverse", .provider = "osm", .language = "de", .latitude = 52.52, .longitude = 13.4049}));
  } catch (const std::exception& error) {
    finding(std::string("the relay threw: ") + error.what());
  }
  if (answer.is_null()) return 0;
  if (reply->status != 200) finding("an answer of a reply with status " + std::to_string(reply->status));
  // The relay decoded this body, so it nests within the limit.
  const nlohmann::json decoded = orvane::base::parseJsonOrDiscarded(reply->body);
  const nlohmann::json result = decoded.is_object() ? decoded.value("result", nlohmann::json()) : nlohmann::json();
  if (!result.is_object() || result.value("status", nlohmann::json()) != 200 ||
      result.value("body", nlohmann::json()) != answer) {
    finding("an answer that is not the body of a result of status 200");
  }
  return 0;
}
