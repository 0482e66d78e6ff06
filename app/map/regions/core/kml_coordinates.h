#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/regions/core/xml_element.h"

namespace orvane::map {

// The colours a KML style falls back to, 0xAARRGGBB.
inline constexpr std::uint32_t kKmlDefaultStroke = 0xFFFFFFFFu;
inline constexpr std::uint32_t kKmlDefaultFill = 0x22FFFFFFu;

// A number as KML and GPX files write it: optional blanks around an optional
// sign, digits with an optional fraction and exponent ("NaN" and "Infinity"
// are read too, so callers can reject them). None for anything else.
std::optional<double> parseKmlNumber(std::string_view text);

// A KML colour: eight hexadecimal digits alpha, blue, green, red (after
// trimming), turned into 0xAARRGGBB; `fallback` for none or any other text.
std::uint32_t parseKmlColor(std::optional<std::string_view> text, std::uint32_t fallback);

// The coordinate tuples of a KML coordinates text: blanks around the commas
// dropped, then split at white space. None (or blank) text gives no tuples.
std::vector<std::string> splitKmlCoordinates(std::optional<std::string_view> text);

// The ring of a boundary element (outerBoundaryIs, innerBoundaryIs): the
// points of its first coordinates descendant, unusable and repeated points
// dropped, closed, and turned clockwise or counter-clockwise as asked.
// Empty when the element is none or fewer than 3 distinct points remain.
std::vector<common::GeoPoint> parseKmlRing(const XmlElement* element, bool clockwise);

}  // namespace orvane::map
