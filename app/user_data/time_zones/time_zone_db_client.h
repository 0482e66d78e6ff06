#pragma once

#include <QCoroTask>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/http_client.h"

namespace orvane::user_data {

// Where the TimeZoneDB service is asked (a preference; tests point it at a
// local server).
inline constexpr const char* kTimeZoneDbBaseUrlKey = "time_zones.timezonedb_base_url";
inline constexpr const char* kDefaultTimeZoneDbBaseUrl = "https://api.timezonedb.com";

// The zone name of a TimeZoneDB /v2.1/get-time-zone answer: "zoneName" when
// "status" is "OK" and the name is not empty; none for any other body.
std::optional<std::string> timeZoneDbZoneName(std::string_view body);

// The zone at a place (degrees) from TimeZoneDB with the user's own key
// ("timezonedb", switched on), or none: without a key, on any failure
// (5 s limit) and for an answer without a zone. A found zone counts one use
// of the provider and comes back with the historic China zones merged.
QCoro::Task<std::optional<std::string>> fetchTimeZoneDbZone(double latitude, double longitude,
                                                            platform::HttpClient http = {});

}  // namespace orvane::user_data
