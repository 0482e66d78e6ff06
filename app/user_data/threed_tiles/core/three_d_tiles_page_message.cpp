/*
 * Reads the JSON texts posted by the page into one typed message or none. The parser at the end
 * checks the outer object, picks a reader by its "type" and hands it the "data" object. Small
 * helpers look up single fields and report a missing or mistyped one as absent or 0, so a bad
 * field does not throw. The readers then decide whether a gap drops one item or the whole message.
 */
#include "user_data/threed_tiles/core/three_d_tiles_page_message.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvane::user_data {
namespace {

using nlohmann::json;
namespace page = three_d_tiles_page;

std::optional<double> finiteNumber(const json& data, const char* key) {
  const auto found = data.find(key);
  if (found == data.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A finite number made whole, or a text that reads as a whole number; else 0.
int wholeCount(const json& data, const char* key) {
  const auto found = data.find(key);
  if (found == data.end()) return 0;
  if (found->is_number()) {
    const double value = found->get<double>();
    if (!std::isfinite(value)) return 0;
    // The clamp must come before the cast, since converting a double beyond int's range is
    // undefined. 2.5 gives 3, and 3e9 gives 2000000000.
    return static_cast<int>(std::clamp(std::round(value), -2.0e9, 2.0e9));
  }
  if (found->is_string()) {
    const std::string& text = found->get_ref<const std::string&>();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12"
    // gives 12, while "12a", " 12" and a number too large for int give 0.
    if (error == std::errc() && end == text.data() + text.size()) return value;
  }
  return 0;
}

double unitClamped(double value) { return std::clamp(value, 0.0, 1.0); }

// A key that is missing or not text does not drop the report; it only arrives without a camera to
// match.
std::optional<std::string> cameraKeyOf(const json& data) {
  const auto found = data.find("cameraKey");
  if (found == data.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<ThreeDTilesPageMessage> skyline(const json& data) {
  const auto points = data.find("points");
  if (points == data.end() || !points->is_array()) return std::nullopt;
  page::Skyline message{.cameraKey = cameraKeyOf(data), .points = {}};
  for (const json& item : *points) {
    if (!item.is_object()) continue;
    const auto x = finiteNumber(item, "x");
    const auto y = finiteNumber(item, "y");
    // A point lacking a finite coordinate is skipped alone, while one outside the view moves to
    // its edge: x = 1.2 becomes 1.
    if (x && y) message.points.push_back({unitClamped(*x), unitClamped(*y)});
  }
  // One point draws no line.
  if (message.points.size() == 1) return std::nullopt;
  // Zero points still make a message, so an empty list arrives as an empty skyline.
  return message;
}

std::optional<ThreeDTilesPageMessage> skyCoverage(const json& data) {
  const auto rows = data.find("rows");
  const auto spans = data.find("spans");
  // The type is tested before the value is read, because get throws on a text. A "rows" written as
  // 3.0 is a floating number to the library and is refused.
  if (rows == data.end() || !rows->is_number_integer() || rows->get<long long>() < 1 || spans == data.end() ||
      !spans->is_array()) {
    return std::nullopt;
  }
  // The row count is capped at 100000 while still a long long, so narrowing it to int cannot
  // overflow.
  page::SkyCoverageReport message{.cameraKey = cameraKeyOf(data),
                                  .coverage = {.rows = static_cast<int>(std::min(rows->get<long long>(), 100000LL)),
                                               .spans = {}}};
  for (const json& row : *spans) {
    std::vector<double> values;
    if (row.is_array()) {
      for (const json& value : row) {
        if (value.is_number() && std::isfinite(value.get<double>())) values.push_back(unitClamped(value.get<double>()));
      }
    }
    // A row that is not an array still adds an empty list, which keeps the rows after it at their
    // own index.
    message.coverage.spans.push_back(std::move(values));
  }
  return message;
}

std::optional<ThreeDTilesPageMessage> surface(const json& data) {
  const auto pins = data.find("pinSurfacesM");
  // Both eye heights are only required to be there; neither is copied into the report. The
  // position and ground fields below may be absent.
  if (!finiteNumber(data, "requestedEyeM") || !finiteNumber(data, "eyeM") || pins == data.end() || !pins->is_array()) {
    return std::nullopt;
  }
  common::ThreeDTilesSurfaceReport report{.latitude = finiteNumber(data, "lat"),
                                          .longitude = finiteNumber(data, "lng"),
                                          .pinSurfaces = {},
                                          .ringGround = finiteNumber(data, "ringGroundM"),
                                          .ground = finiteNumber(data, "groundM")};
  for (const json& value : *pins) {
    if (value.is_number() && std::isfinite(value.get<double>())) report.pinSurfaces.push_back(value.get<double>());
  }
  return page::Surface{std::move(report)};
}

}  // namespace

std::optional<ThreeDTilesPageMessage> parseThreeDTilesPageMessage(std::string_view text) {
  const json message = base::parseJsonOrDiscarded<json>(text);
  if (!message.is_object()) return std::nullopt;
  const auto type = message.find("type");
  if (type == message.end() || !type->is_string()) return std::nullopt;
  const auto found = message.find("data");
  // With an empty object in place of missing data, the readers need no check of their own: a bare
  // "progress" gives 0 and 0.
  const json data = found != message.end() && found->is_object() ? *found : json::object();
  const std::string& name = type->get_ref<const std::string&>();
  if (name == "ready") return page::Ready{};
  if (name == "rootLoaded") {
    // Only a JSON true counts as recorded; a missing field, 1 or "true" reads as false.
    const auto recorded = data.find("usageRecorded");
    return page::RootLoaded{recorded != data.end() && recorded->is_boolean() && recorded->get<bool>()};
  }
  if (name == "progress") return page::Progress{{wholeCount(data, "remaining"), wholeCount(data, "loaded")}};
  if (name == "error") {
    const auto text = data.find("message");
    // An empty text is kept as sent; the default replaces only a missing or non-text message.
    return page::Error{text != data.end() && text->is_string() ? text->get<std::string>() : kThreeDTilesDefaultError};
  }
  if (name == "skyline") return skyline(data);
  if (name == "skyCoverage") return skyCoverage(data);
  if (name == "surface") return surface(data);
  return std::nullopt;
}

}  // namespace orvane::user_data
