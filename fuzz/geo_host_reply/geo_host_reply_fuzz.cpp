// Fuzzes the reading of a geo service's JSON answer behind the host fallback
// (getJsonWithFallback) from a server on 127.0.0.1 that answers with the
// input: its first byte picks the HTTP status (200 + byte), the rest is the
// body. The fetch never throws; the relay stands in exactly when the host is
// marked failed, and an answer of the host itself is its decoded 200 body.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "base/json_parse.h"
#include "common/net/geo_host_fallback.h"
#include "common/net/ports.h"
#include "support/finding.h"
#include "support/local_http_responder.h"
#include "support/qt_fuzz_environment.h"

namespace {

using namespace orvane::common;
using orvane::fuzz::finding;

const nlohmann::json kRelayAnswer = {{"from", "relay"}};
int relayed = 0;
int failed = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  geoHostServicesPort.fill(GeoHostServices{
      .isGeoHostBlocked = [](const std::string&) { return false; },
      .isGeoHostDueForProbe = [](const std::string&) { return false; },
      .markGeoHostOk = [](const std::string&) {},
      .markGeoHostFailed = [](const std::string&) { ++failed; },
      .probeGeoHost = [](std::string, orvane::platform::HttpHeaders, std::chrono::milliseconds) -> QCoro::Task<> {
        co_return;
      },
      .relayGeoRequest = [](GeoRelayRequest) -> QCoro::Task<nlohmann::json> {
        ++relayed;
        co_return kRelayAnswer;
      },
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reply = orvane::fuzz::serveInput(data, size);
  if (!reply) return 0;
  relayed = 0;
  failed = 0;

  nlohmann::json answer;
  try {
    answer = orvane::fuzz::runTask(
        getJsonWithFallback(orvane::fuzz::responder().url("/timezone/json?location=27.7,85.3"), "timezone", "google",
                            {.key = "user-key", .latitude = 27.7, .longitude = 85.3, .timestamp = 1717243200}));
  } catch (const std::exception& error) {
    finding(std::string("the fetch threw: ") + error.what());
  }
  if (relayed != failed || relayed > 1) finding("the relay was asked other than once per failure of the host");
  if (relayed == 1) {
    if (answer != kRelayAnswer) finding("the relay's answer was not passed on");
    return 0;
  }
  if (answer.is_null()) return 0;
  if (reply->status != 200) finding("an answer of a reply with status " + std::to_string(reply->status));
  // The fetch decoded this body, so it nests within the limit.
  if (orvane::base::parseJsonOrDiscarded(reply->body) != answer) finding("an answer that is not the decoded body");
  return 0;
}
