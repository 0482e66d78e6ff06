// Fuzzes the tolerant number readers (parseLooseNumber and the strict
// parseDecimalText it builds on), which read lengths typed by other users and
// numbers from web answers. They never fail: any exception is a finding. A
// text that is a whole decimal number reads as that number in both.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/format/value_readers.h"
#include "base/json_parse.h"
#include "support/finding.h"

namespace {

using orvane::fuzz::finding;

bool same(std::optional<double> a, std::optional<double> b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || *a == *b || (std::isnan(*a) && std::isnan(*b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::common::parseDecimalText;
  using orvane::common::parseJsonDouble;
  using orvane::common::parseLooseNumber;

  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json asText(text);
  const std::optional<double> decimal = parseDecimalText(text);
  const std::optional<double> loose = parseLooseNumber(asText);
  parseJsonDouble(asText);
  if (decimal && !same(loose, decimal)) finding("a decimal text reads differently as a loose number");

  // The same bytes as a JSON value of any type, as a web answer holds it.
  const nlohmann::json value = orvane::base::parseJsonOrDiscarded(text);
  if (!value.is_discarded()) {
    parseLooseNumber(value);
    parseJsonDouble(value);
  }
  return 0;
}
