#pragma once

#include <QCoroTask>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/zone_rules.h"

namespace orvane::platform {
class SelectedTimeZone;
}

namespace orvane::user_data {

// Preference key of the Google time-zone service's address; empty or unset
// means the public service. A deployment or a test points it elsewhere.
inline constexpr const char* kGoogleTimeZoneBaseUrlKey = "time_zones.google_base_url";
inline constexpr const char* kDefaultGoogleTimeZoneBaseUrl = "https://maps.googleapis.com";

// The zone name that a service answers for the places of China's single zone:
// the historical zones "Asia/Urumqi", "Asia/Kashgar", "Asia/Harbin" and
// "Asia/Chongqing" read as "Asia/Shanghai"; any other name is kept.
std::string normaliseZoneName(std::string_view name);

// The zone name of a Google time-zone answer: its "timeZoneId" when the
// answer is an object with "status" "OK" and a non-empty "timeZoneId" text;
// none for anything else. Never throws.
std::optional<std::string> googleTimeZoneName(const nlohmann::json& answer);

// The IANA zone name at a place (degrees) from the web services, each used
// only with a key the user entered: TimeZoneDB first, then Google's. None when
// neither answers a name. Never throws.
QCoro::Task<std::optional<std::string>> networkTimeZoneAt(double latitude, double longitude);

// The zone name at a place (degrees) from the Google time-zone service with
// the user's "google_timezone" key, else the "google_maps" key; one use of
// that provider is counted for each answered name. None without a key (no
// request then), on any answer other than status "OK" with a "timeZoneId",
// on an HTTP error or after 5 s. Never throws.
QCoro::Task<std::optional<std::string>> googleTimeZoneAt(double latitude, double longitude);

// Selects the zone named by a deep link (trimmed) as the confirmed display
// zone; true when it did. An empty or missing name answers false; a name that
// the rules do not hold is logged and answers false with the selection left
// as it was.
bool applyDeepLinkTimeZone(const std::optional<std::string>& value, platform::SelectedTimeZone& selection,
                           const base::ZoneRules& rules);
// As above on the process-wide selection and the system's zone rules.
bool applyDeepLinkTimeZone(const std::optional<std::string>& value);

}  // namespace orvane::user_data
