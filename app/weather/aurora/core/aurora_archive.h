#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/aurora/core/aurora_frame.h"

namespace orvane::weather {

// The backend's aurora archive (class "Aurora"): entries with "updatedAt",
// the oval image of each hemisphere ("north", "south": a URL text or a file
// object with "url") and the grid ("json").

// The entry field holding a hemisphere's image.
std::string_view auroraHemisphereField(bool northern);

// The image URL of an archive entry for the hemisphere: the field's text, or
// the non-empty "url" text of a file object; none otherwise.
std::optional<std::string> auroraArchiveImageUrl(const nlohmann::json& entry, bool northern);

// The "where" condition {"updatedAt": {<comparison>: {"__type": "Date",
// "iso": t}}, ...} for each (comparison, time) pair, the times in UTC with
// fractional seconds and "Z".
nlohmann::json auroraArchiveWhere(const std::vector<std::pair<std::string, base::DateTime>>& conditions);

// The frames of an archive query's reply (an object whose "results", when
// present, is a list of objects): results without an image for the
// hemisphere or a readable "updatedAt" are passed over; oldest first. Throws
// AuroraDataError for a reply of another shape.
std::vector<AuroraFrame> parseAuroraArchiveFrames(const nlohmann::json& reply, bool northern);

// The first result object of a reply, none when "results" is absent or
// empty. Throws AuroraDataError for a reply of another shape.
std::optional<nlohmann::json> firstAuroraArchiveEntry(const nlohmann::json& reply);

}  // namespace orvane::weather
