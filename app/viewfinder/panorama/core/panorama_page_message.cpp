/*
 * Reads the JSON text a page posts and picks typed values out of it. The message is read first,
 * which throws on a malformed envelope; its data object then goes to the reader that suits the
 * message. Those readers do not throw for a missing or mistyped field but return nothing or a
 * fallback.
 */
#include "viewfinder/panorama/core/panorama_page_message.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/json_parse.h"

namespace orvane::viewfinder {
namespace {

std::optional<double> numberAt(const nlohmann::json& data, const char* key) {
  const auto found = data.find(key);
  // Integers and fractions both pass, but a number written as a JSON string does not. A value that
  // is not an object has no keys to find, so it also gives none.
  if (found == data.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

}  // namespace

PanoramaPageMessage readPanoramaPageMessage(std::string_view text) {
  nlohmann::json value;
  try {
    value = base::parseJson(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw PanoramaMessageError(PanoramaMessageErrorKind::notJson,
                               std::string("panorama page message is not JSON: ") + error.what());
  }
  if (!value.is_object()) {
    throw PanoramaMessageError(PanoramaMessageErrorKind::notObject,
                               std::string("panorama page message is a JSON ") + value.type_name() +
                                   ", not an object");
  }
  const auto type = value.find("type");
  if (type == value.end() || !type->is_string()) {
    throw PanoramaMessageError(PanoramaMessageErrorKind::noType, "panorama page message has no \"type\" text");
  }
  PanoramaPageMessage message{.type = type->get<std::string>()};
  // Otherwise the member's default stays, so the readers can look up keys without checking for
  // null.
  if (const auto data = value.find("data"); data != value.end() && data->is_object()) message.data = *data;
  return message;
}

std::optional<PanoramaPov> streetViewPovOf(const nlohmann::json& data) {
  const auto heading = numberAt(data, "heading");
  const auto pitch = numberAt(data, "pitch");
  const auto zoom = numberAt(data, "zoom");
  if (!heading || !pitch || !zoom) return std::nullopt;
  return PanoramaPov{*heading, *pitch, *zoom};
}

std::optional<PhotoSpherePov> photoSpherePovOf(const nlohmann::json& data) {
  const auto heading = numberAt(data, "heading");
  const auto pitch = numberAt(data, "pitch");
  const auto fov = numberAt(data, "fov");
  if (!heading || !pitch || !fov) return std::nullopt;
  return PhotoSpherePov{*heading, *pitch, std::clamp(*fov, 1.0, 179.0)};
}

std::optional<PanoramaPosition> panoramaPositionOf(const nlohmann::json& data) {
  const auto latitude = numberAt(data, "lat");
  const auto longitude = numberAt(data, "lng");
  if (!latitude || !longitude) return std::nullopt;
  return PanoramaPosition{*latitude, *longitude};
}

std::string panoramaErrorTextOf(const nlohmann::json& data, std::string_view fallback) {
  const auto found = data.find("message");
  if (found != data.end() && found->is_string()) return found->get<std::string>();
  return std::string(fallback);
}

double zoomOfFieldOfView(double fovDeg) {
  const double f = std::clamp(fovDeg, 0.5, 179.0);
  // A field of 90 degrees gives tan(45°) = 1 and zoom 1; halving the tangent adds one zoom level.
  // The limits on f keep the tangent above 0 and short of its pole at 90 degrees, so the logarithm
  // stays finite.
  return std::clamp(1.0 - std::log2(std::tan(f * std::numbers::pi / 360.0)), -3.0, 8.0);
}

bool isSamePanoramaPosition(const PanoramaPosition& a, const PanoramaPosition& b) {
  // The tolerance absorbs small rounding differences, about 11 cm of latitude; a NaN coordinate
  // never matches.
  return std::abs(a.latitude - b.latitude) <= 1e-6 && std::abs(a.longitude - b.longitude) <= 1e-6;
}

}  // namespace orvane::viewfinder
