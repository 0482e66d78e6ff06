#include "camera/remote/core/sensor_database_parsing.h"

#include <charconv>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace orvane::camera {
namespace {

// A row of the CSV needs more fields than this.
constexpr std::size_t kMinimumFieldsAbove = 9;
// From this many fields on, the pixel counts give the megapixels.
constexpr std::size_t kFieldsWithPixelCounts = 14;

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A finite decimal number making up the whole (trimmed) text; none otherwise.
std::optional<double> decimalNumber(std::string_view text) {
  text = trimmed(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> positive(std::optional<double> value) {
  if (value && *value > 0) return value;
  return std::nullopt;
}

// A number of the backend's JSON: a finite number as it is, a text holding one.
std::optional<double> backendNumber(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (found->is_number()) {
    const double value = found->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
  }
  if (found->is_string()) return decimalNumber(found->get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> backendText(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  const std::string_view text = trimmed(found->get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

}  // namespace

std::vector<std::string> splitCsvLine(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  bool inQuotes = false;
  for (const char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ',' && !inQuotes) {
      fields.push_back(std::move(field));
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  fields.push_back(std::move(field));
  return fields;
}

SensorCsvParse parseSensorCsv(std::string_view text) {
  SensorCsvParse parse;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trimmed(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (lineNumber == 1 || line.empty()) continue;
    const auto skip = [&](std::string reason) { parse.skipped.push_back({lineNumber, std::move(reason)}); };

    std::vector<std::string> fields = splitCsvLine(line);
    for (std::string& field : fields) field = std::string(trimmed(field));
    if (fields.size() <= kMinimumFieldsAbove) {
      skip(std::to_string(fields.size()) + " fields, more than 9 needed");
      continue;
    }
    if (fields[1].empty() || fields[2].empty()) {
      skip("no maker or model");
      continue;
    }
    const auto width = positive(decimalNumber(fields[4]));
    const auto height = positive(decimalNumber(fields[5]));
    if (!width || !height) {
      skip("sensor size \"" + fields[4] + "\" × \"" + fields[5] + "\" is no pair of numbers above 0");
      continue;
    }
    std::optional<double> megapixels;
    if (fields.size() >= kFieldsWithPixelCounts) {
      const auto across = positive(decimalNumber(fields[6]));
      const auto down = positive(decimalNumber(fields[7]));
      if (across && down) megapixels = *across * *down / 1e6;
    }
    parse.specs.push_back(common::makeSensorSpec(fields[1], fields[2], *width, *height, megapixels));
  }
  return parse;
}

std::optional<SensorSpec> parseBackendSensor(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  auto maker = backendText(value, "maker");
  auto model = backendText(value, "model");
  const auto width = positive(backendNumber(value, "widthMm"));
  const auto height = positive(backendNumber(value, "heightMm"));
  if (!maker || !model || !width || !height) return std::nullopt;
  return common::makeSensorSpec(std::move(*maker), std::move(*model), *width, *height,
                                backendNumber(value, "megapixels"));
}

SensorSpecList dedupeSensors(const std::vector<SensorSpec>& specs) {
  std::vector<SensorSpec> kept;
  kept.reserve(specs.size());
  std::unordered_set<std::string> seen;
  for (const SensorSpec& spec : specs) {
    if (seen.insert(spec.key()).second) kept.push_back(spec);
  }
  return std::make_shared<const std::vector<SensorSpec>>(std::move(kept));
}

}  // namespace orvane::camera
