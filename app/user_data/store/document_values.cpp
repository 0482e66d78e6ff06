#include "user_data/store/document_values.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "base/text_trim.h"
#include "common/format/value_readers.h"

namespace orvane::user_data {

std::optional<std::string> documentText(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

std::optional<std::int64_t> documentInteger(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return std::nullopt;
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double whole = std::trunc(value.get<double>());
    // 2^63 itself is out of range, so the upper bound is exclusive.
    if (!std::isfinite(whole) || whole < -9.2233720368547758e18 || whole >= 9.2233720368547758e18) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(whole);
  }
  if (!value.is_string()) return std::nullopt;
  std::string_view text = base::trimmedText(value.get_ref<const std::string&>());
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<double> documentReal(const nlohmann::json& value) { return common::parseJsonDouble(value); }

}  // namespace orvane::user_data
