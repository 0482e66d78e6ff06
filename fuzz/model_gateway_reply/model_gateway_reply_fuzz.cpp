// Fuzzes the readers of the model metadata replies: the cloud function's
// answer and the answer of the query of class "Model". The first byte picks
// the HTTP status (200 + byte, so 200 to 455), the rest is the body. The only
// failure allowed is ModelGatewayError; every answered entry must be an object
// under an asked id (for the function) or under its own "objectId".
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "platform/core/http_client.h"
#include "support/finding.h"
#include "viewfinder/models/model_gateway.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::viewfinder;
  using orvane::fuzz::finding;

  if (size == 0) return 0;
  orvane::platform::HttpResponse response;
  response.status = 200 + data[0];
  response.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  response.url = "https://backend.invalid/parse/functions/orvaneReadModelMetadata";
  const std::set<std::string> asked{"m1", "m2", "a"};

  try {
    const BackendJson models = readModelGatewayReply(response, "orvaneReadModelMetadata", asked);
    if (!response.ok()) finding("an error status read as an answer");
    for (auto entry = models.begin(); entry != models.end(); ++entry) {
      if (!asked.contains(entry.key())) finding("an id that was not asked for was answered");
      if (!entry.value().is_object()) finding("an answered entry is not an object");
    }
  } catch (const ModelGatewayError&) {
  }

  try {
    const BackendJson models = readModelClassReply(response);
    if (response.status != 200) finding("a class query answer with status " + std::to_string(response.status));
    for (auto entry = models.begin(); entry != models.end(); ++entry) {
      if (!entry.value().is_object() || entry.value().value("objectId", std::string()) != entry.key()) {
        finding("a class query row under another id");
      }
    }
  } catch (const ModelGatewayError&) {
  }
  return 0;
}
