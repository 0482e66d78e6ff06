#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// The two crewed stations; the index is used by callers.
enum class SpaceStation { iss = 0, css = 1 };

inline constexpr std::array<SpaceStation, 2> kSpaceStations{SpaceStation::iss, SpaceStation::css};

// "ISS" or "CSS".
std::string_view stationDisplayName(SpaceStation station);
// "iss" or "css": part of cache keys and request parameters.
std::string_view stationMemberName(SpaceStation station);
// 25544 or 48274.
std::int64_t stationCatalogNumber(SpaceStation station);

// The station with that NORAD number, or none.
std::optional<SpaceStation> stationByCatalogNumber(std::int64_t catalogNumber);

// The stations to consider for the user's selection (catalogue numbers): both
// when it is empty, else those whose numbers occur in it, in enumeration order.
std::vector<SpaceStation> stationsInSelection(const std::vector<std::int64_t>& selectedCatalogNumbers);

// "ISS" or "CSS" for a name that starts with that display name and " (" (ISS
// tried first), else the name unchanged.
std::string normalizeStationName(std::string_view name);

}  // namespace orvane::aerospace
