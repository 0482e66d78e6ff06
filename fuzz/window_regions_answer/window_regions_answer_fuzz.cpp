// Fuzzes the reader of a dual-screen host's "windowRegions" answer on any
// decoded JSON. It must never throw; an answer read as areas keeps its lists'
// map entries only, and an "unsupported": true answer is never read as areas.
#include <cstddef>
#include <cstdint>
#include <variant>

#include <nlohmann/json.hpp>

#include "map/surface/core/window_regions_answer.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::map;
  const nlohmann::json answer =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (answer.is_discarded()) return 0;
  const std::optional<WindowRegionsAnswer> read = readWindowRegionsAnswer(answer);
  if (!read) {
    if (answer.is_object()) orvane::fuzz::finding("a map answer read as nothing");
    return 0;
  }
  const auto* regions = std::get_if<WindowRegions>(&*read);
  const auto unsupported = answer.find("unsupported");
  const bool saysUnsupported = unsupported != answer.end() && unsupported->is_boolean() && unsupported->get<bool>();
  if (regions != nullptr && saysUnsupported) orvane::fuzz::finding("an unsupported answer read as areas");
  if (regions == nullptr && !saysUnsupported) orvane::fuzz::finding("areas read as unsupported");
  if (regions != nullptr) {
    const auto list = answer.find("regions");
    if (list != answer.end() && list->is_array() && regions->regions.size() > list->size()) {
      orvane::fuzz::finding("more regions than the answer lists");
    }
  }
  return 0;
}
