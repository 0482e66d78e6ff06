#include "common/photo/core/decoded_exif.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orvane::common::inline photo {

ExifValue::ExifValue(ExifValueType type, std::vector<double> items, std::vector<std::uint8_t> bytes)
    : type_(type), items_(std::move(items)), bytes_(std::move(bytes)) {}

ExifValue ExifValue::fromBytes(ExifValueType type, std::vector<std::uint8_t> bytes) {
  std::vector<double> items(bytes.begin(), bytes.end());
  return ExifValue(type, std::move(items), std::move(bytes));
}

double ExifValue::toReal(std::size_t index) const {
  if (index >= items_.size()) {
    throw PhotoExifError(PhotoExifErrorKind::missingItem,
                         "item " + std::to_string(index) + " of a value with " + std::to_string(items_.size()));
  }
  if (type_ != ExifValueType::ascii) return items_[index];
  // An ascii number, as the TIFF decoders read it: the leading number of the text.
  const std::string digits = text();
  const std::size_t start = digits.find_first_not_of(' ');
  double value = std::numeric_limits<double>::quiet_NaN();
  if (start != std::string::npos) std::from_chars(digits.data() + start, digits.data() + digits.size(), value);
  return value;
}

std::int64_t ExifValue::toInteger(std::size_t index) const {
  const double real = toReal(index);
  // The range check keeps the conversion defined: 2^63 is exact in a double.
  if (!std::isfinite(real) || real >= 9223372036854775808.0 || real < -9223372036854775808.0) {
    throw PhotoExifError(PhotoExifErrorKind::invalidNumber, "an integer value is not finite or out of range");
  }
  return static_cast<std::int64_t>(real);
}

std::string ExifValue::text() const {
  if (type_ == ExifValueType::ascii) return std::string(bytes_.begin(), bytes_.end());
  std::string out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) out += ' ';
    const double item = items_[i];
    char buffer[32];
    const bool whole = std::isfinite(item) && item == std::trunc(item) && std::fabs(item) < 1e15;
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(item))
                              : std::to_chars(buffer, buffer + sizeof buffer, item);
    out.append(buffer, result.ptr);
  }
  return out;
}

const ExifValue* ExifDirectory::find(std::uint16_t tag) const {
  for (const auto& [number, value] : tags_) {
    if (number == tag) return &value;
  }
  return nullptr;
}

}  // namespace orvane::common::photo
