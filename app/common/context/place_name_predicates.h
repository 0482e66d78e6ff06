#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::common::inline context {

// The tests that compose the place name of the device position.

// One part of a place name with its kind ("city", "district", ...).
struct PlaceNamePart {
  std::string text;
  std::string kind;
};

// The comparison form of a place name: lower case, trimmed, every blank
// removed, then a trailing Chinese administrative suffix (特别行政区, 自治区,
// 省, 市, 区, 县) and then a trailing "specialadministrativeregion",
// "province", "state" or "city" removed.
std::string normalizePlaceName(std::string_view name);

// Two names are the same place when their comparison forms are equal.
bool isSamePlaceName(std::string_view a, std::string_view b);

// The part names the city.
bool isCityPart(const PlaceNamePart& part);

// The parts are written without separators when any of them contains CJK,
// kana or hangul characters.
bool writtenWithoutSeparators(const std::vector<PlaceNamePart>& parts);

}  // namespace orvane::common::context
