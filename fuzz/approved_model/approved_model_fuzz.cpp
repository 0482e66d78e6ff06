// Fuzzes the reading of the backend's approved-model reply. The backend may
// answer any JSON: the reader answers a placement or none, and a placement
// always has a model id and a position within the globe's ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "home/model_review/core/approved_model.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json reply = orvane::base::parseJsonOrDiscarded(text);
  if (reply.is_discarded()) return 0;
  const auto placement = orvane::home::decodeApprovedModel(reply);
  if (!placement) return 0;
  if (placement->modelId != reply.at("model").at("objectId").get<std::string>()) {
    orvane::fuzz::finding("a model id that the reply did not send");
  }
  if (!(std::abs(placement->latitude) <= 90) || !(std::abs(placement->longitude) <= 180)) {
    orvane::fuzz::finding("a position off the globe");
  }
  return 0;
}
