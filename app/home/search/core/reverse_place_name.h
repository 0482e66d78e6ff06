#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// A short place name taken from a reverse-geocoding answer, with how good it
// is: 0 nothing found, 1 weak (one part, or a district without its region),
// 2 good (two parts).
struct ReverseNameResult {
  std::optional<std::string> name{};
  int score = 0;
  bool operator==(const ReverseNameResult&) const = default;
};

// The level of one part of a composed name.
enum class PlaceNameLevel { province, city, detail };

// The first of `keys` whose value in `address` is text that is not blank,
// trimmed. Values of other types are skipped.
std::optional<std::string> firstNonBlankField(const nlohmann::json& address, const std::vector<std::string>& keys);

// The form in which names are compared: trimmed, lower-cased, without white
// space, then without one trailing Chinese administrative suffix (特别行政区,
// 自治区, 省, 市, 区, 县) and one trailing English administrative word
// ("specialadministrativeregion", "province", "state", "city").
std::string comparablePlaceName(std::string_view text);
bool isSamePlaceName(std::string_view a, std::string_view b);

// Whether a part of a display line is a postcode (four or more digits,
// optionally a space or hyphen and more digits, or the Japanese "100-0001")
// or the address's country.
bool isPostcodeOrCountry(const nlohmann::json& address, std::string_view part);

// Trimmed parts without empties and exact repeats: CJK parts concatenated in
// order, others in reverse order joined with ", "; none when nothing is left.
std::optional<std::string> joinPlaceParts(const std::vector<std::string>& parts);

// A name of at most two parts from the address fields of a reverse answer.
ReverseNameResult composeAddressName(const nlohmann::json& address);

// The city of the address and the next larger region after it on the
// display line ("San Francisco, California"), or nothing.
ReverseNameResult placeNameFromDisplayLine(const nlohmann::json& address, std::string_view line);

// The name of a decoded reverse-geocoding answer: the structured name when it
// is good, else the display-line name when that scores higher. (none, 0)
// without an "address" object. Never throws.
ReverseNameResult placeNameFromReverseResult(const nlohmann::json& response);

}  // namespace orvane::home
