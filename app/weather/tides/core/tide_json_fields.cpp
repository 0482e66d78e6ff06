/*
 * Makes a missing or null list an error, where tideListMember alone would give an empty one.
 */
#include "weather/tides/core/tide_json_fields.h"

#include <string>

#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_read_error.h"

namespace orvane::weather {

const nlohmann::json& requireTideJsonList(const nlohmann::json& value, std::string_view key, const char* source) {
  // A value that is no object passes on to tideListMember, which throws for it.
  if (value.is_object() && tideMember(value, key).is_null()) {
    throw TideReadError(source, "\"" + std::string(key) + "\" is missing");
  }
  return tideListMember(value, key, source);
}

}  // namespace orvane::weather
