/*
 * Reads the messages a map page posts and picks typed values out of them. parsePageMessage checks
 * the outer shape and throws on the first rule broken, while the readers below return nothing for
 * a missing or mistyped member, so the caller decides whether that matters.
 */
#include "map/engines/core/page_message.h"

#include "base/json_parse.h"

namespace orvane::map {

PageMessage parsePageMessage(std::string_view text, std::string_view source) {
  const std::string where(source);
  nlohmann::json json = base::parseJsonOrDiscarded(text);
  if (json.is_discarded()) throw PageMessageError(PageMessageErrorKind::notJson, where + ": the message is not JSON");
  // Comes before the lookup because find on an array or a number just reports no match, which
  // would give noType instead.
  if (!json.is_object()) {
    throw PageMessageError(PageMessageErrorKind::notObject, where + ": the message is not a JSON object");
  }
  const auto type = json.find("type");
  if (type == json.end() || !type->is_string()) {
    throw PageMessageError(PageMessageErrorKind::noType, where + ": the message has no text \"type\"");
  }
  const auto data = json.find("data");
  if (data == json.end() || !data->is_object()) {
    throw PageMessageError(PageMessageErrorKind::dataNotObject,
                           where + ": the \"" + type->get<std::string>() + "\" message has no object \"data\"");
  }
  // The type is copied and the data moved out, which spares a deep copy; the local json is not
  // used afterwards.
  return {type->get<std::string>(), std::move(*data)};
}

std::optional<double> pageNumber(const nlohmann::json& data, const char* name) {
  const auto found = data.find(name);
  // Integers count as numbers too, so 37 is read as 37.0, but the text "37" is not converted.
  if (found == data.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::optional<std::string> pageText(const nlohmann::json& data, const char* name) {
  const auto found = data.find(name);
  if (found == data.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<common::GeoPoint> pageLatLng(const nlohmann::json& data) {
  const auto lat = pageNumber(data, "lat");
  const auto lng = pageNumber(data, "lng");
  if (!lat || !lng) return std::nullopt;
  return common::GeoPoint{*lat, *lng};
}

}  // namespace orvane::map
