#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/sun_imagery/core/solar_flare.h"

namespace orvane::weather {

// The SWPC path of the edited solar events.
inline constexpr const char* kEditedEventsPath = "/json/edited_events.json";

// A SWPC time text in UTC: one without "Z" or a zone offset ("+02:00",
// "+0200") is read as UTC; none for none, an empty text or one that does not
// read as ISO 8601.
std::optional<base::DateTime> parseSwpcTime(std::optional<std::string_view> text);

// The X-ray flare events ("type" "XRA") of the edited events peaking in
// [start, end], with their region, in first-seen order of region and peak
// minute; of two events of one region peaking in the same minute the one of
// the greater peak flux stays, in the place of the first. Throws
// SunDataFormatError for an answer that is no list.
std::vector<SolarFlare> parseFlareEvents(const nlohmann::json& answer, const base::DateTime& start,
                                         const base::DateTime& end);

}  // namespace orvane::weather
