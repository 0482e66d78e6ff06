#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/geo/geo_point.h"

namespace orvane::map {

// Why a map page's message was refused.
enum class PageMessageErrorKind {
  notJson,     // the text is not JSON
  notObject,   // the JSON is not an object
  noType,      // "type" is missing or not a text
  dataNotObject,  // "data" is missing or not an object
};

class PageMessageError : public std::runtime_error {
 public:
  PageMessageError(PageMessageErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  PageMessageErrorKind kind() const noexcept { return kind_; }

 private:
  PageMessageErrorKind kind_;
};

// One message a map page posts: {"type": text, "data": object}.
struct PageMessage {
  std::string type;
  nlohmann::json data = nlohmann::json::object();
};

// Reads a page's message text. `source` names the page in the error
// ("Korea map page"). Throws PageMessageError.
PageMessage parsePageMessage(std::string_view text, std::string_view source);

// A member of a message's data: a number (JSON can carry only finite ones),
// a text, or a point of "lat" and "lng" numbers; none when absent or of
// another type.
std::optional<double> pageNumber(const nlohmann::json& data, const char* name);
std::optional<std::string> pageText(const nlohmann::json& data, const char* name);
std::optional<common::GeoPoint> pageLatLng(const nlohmann::json& data);

}  // namespace orvane::map
