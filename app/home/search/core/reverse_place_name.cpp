/*
 * Derives a short place name from a reverse-geocoding answer. placeNameFromReverseResult first
 * lets composeAddressName build a name from the structured address fields, and turns to the
 * comma-separated display line only if that scores below 2. Both routes read fields through
 * firstNonBlankField, compare names in their reduced form and assemble the text with
 * joinPlaceParts. No state is kept between calls, and missing or mistyped fields count as absent.
 */
#include "home/search/core/reverse_place_name.h"

#include <algorithm>
#include <array>

#include "base/text_trim.h"
#include "base/unicode_text.h"

namespace orvane::home {
namespace {

bool isWhiteSpace(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

// Kana and Hangul count as well as ideographs, so Japanese and Korean parts are also joined
// without a separator.
bool isCjk(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF);
}

bool hasCjk(std::string_view text) {
  const std::u32string points = base::decodeUtf8(text);
  return std::any_of(points.begin(), points.end(), isCjk);
}

// Longest first: the suffix that starts earliest is the one removed.
constexpr std::array<std::string_view, 6> kChineseSuffixes{"特别行政区", "自治区", "省", "市", "区", "县"};
// These are matched after white space has been removed, so a multi-word suffix must be written
// here without spaces.
constexpr std::array<std::string_view, 4> kEnglishSuffixes{"specialadministrativeregion", "province", "state",
                                                           "city"};

// Stops after the first match, so the order of the array decides which suffix goes. A text that is
// nothing but a suffix becomes empty.
template <std::size_t N>
void removeOneSuffix(std::string& text, const std::array<std::string_view, N>& suffixes) {
  for (const std::string_view suffix : suffixes) {
    if (std::string_view(text).ends_with(suffix)) {
      text.resize(text.size() - suffix.size());
      return;
    }
  }
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Four or more ASCII digits, optionally a space or hyphen and more digits
// ("10117", "1234 56"); also three digits, a separator and four or more
// ("100-0001", the Japanese form).
bool isPostcode(std::string_view part) {
  std::size_t i = 0;
  while (i < part.size() && isAsciiDigit(part[i])) ++i;
  const std::size_t lead = i;
  if (lead < 3) return false;
  if (i == part.size()) return lead >= 4;
  if (part[i] != ' ' && part[i] != '-') return false;
  // Steps over the separator and remembers where the second run of digits begins, so that an empty
  // run can be refused.
  const std::size_t rest = ++i;
  while (i < part.size() && isAsciiDigit(part[i])) ++i;
  if (i == rest || i != part.size()) return false;
  // "100-0001" passes with 3 leading and 4 following digits; "123 45" fails, having 3 and 2.
  return lead >= 4 || i - rest >= 4;
}

std::string trimmed(std::string_view text) { return std::string(base::trimmedText(text)); }

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Works by exclusion: a name without any of the three words, such as "Berlin", counts as a city.
bool isCityLike(const std::string& name) {
  if (std::string_view(name).ends_with("市")) return true;
  const std::string lower = base::lowerCaseText(name);
  return !contains(lower, "province") && !contains(lower, "state") && !contains(lower, "region");
}

bool isDistrictLike(const std::string& name) {
  if (std::string_view(name).ends_with("区") || std::string_view(name).ends_with("县")) return true;
  const std::string lower = base::lowerCaseText(name);
  return contains(lower, "district") || contains(lower, "county") || contains(lower, "borough");
}

// The level travels with the text so that composeAddressName can find the city again when it has
// to shorten three parts to two.
struct NamePart {
  std::string text;
  PlaceNameLevel level;
};

}  // namespace

// The order of `keys` is the order of preference. A blank or non-text value does not end the
// search; the next key is tried.
std::optional<std::string> firstNonBlankField(const nlohmann::json& address, const std::vector<std::string>& keys) {
  if (!address.is_object()) return std::nullopt;
  for (const std::string& key : keys) {
    const auto found = address.find(key);
    if (found == address.end() || !found->is_string()) continue;
    std::string value = trimmed(found->get_ref<const std::string&>());
    if (!value.empty()) return value;
  }
  return std::nullopt;
}

// "New York City" is squeezed to "newyorkcity" and loses "city", so it equals "New York", which
// gives "newyork". The result serves only for comparison and is not meant for display.
std::string comparablePlaceName(std::string_view text) {
  const std::string lower = base::lowerCaseText(base::trimmedText(text));
  std::string squeezed;
  squeezed.reserve(lower.size());
  for (const char32_t c : base::decodeUtf8(lower)) {
    if (!isWhiteSpace(c)) base::appendUtf8(squeezed, c);
  }
  removeOneSuffix(squeezed, kChineseSuffixes);
  removeOneSuffix(squeezed, kEnglishSuffixes);
  return squeezed;
}

bool isSamePlaceName(std::string_view a, std::string_view b) { return comparablePlaceName(a) == comparablePlaceName(b); }

// The postcode test expects a trimmed part, as placeNameFromDisplayLine passes it. A country name
// that does not match still lets the country code decide, and the code is compared whole, without
// removing suffixes.
bool isPostcodeOrCountry(const nlohmann::json& address, std::string_view part) {
  if (isPostcode(part)) return true;
  if (const auto country = firstNonBlankField(address, {"country", "countryName"});
      country && isSamePlaceName(*country, part)) {
    return true;
  }
  if (const auto code = firstNonBlankField(address, {"country_code"})) {
    return base::lowerCaseText(*code) == base::lowerCaseText(base::trimmedText(part));
  }
  return false;
}

std::optional<std::string> joinPlaceParts(const std::vector<std::string>& parts) {
  std::vector<std::string> kept;
  for (const std::string& part : parts) {
    std::string text = trimmed(part);
    // Only exact repeats are dropped here; "上海" and "上海市" would both stay, so callers merge such
    // variants beforehand.
    if (text.empty() || std::find(kept.begin(), kept.end(), text) != kept.end()) continue;
    kept.push_back(std::move(text));
  }
  if (kept.empty()) return std::nullopt;
  if (kept.size() == 1) return kept.front();
  // One CJK part is enough to choose plain concatenation. Callers pass the larger area first:
  // "北京市", "海淀区" give "北京市海淀区", while "Berlin", "Mitte" give "Mitte, Berlin".
  const bool cjk = std::any_of(kept.begin(), kept.end(), [](const std::string& part) { return hasCjk(part); });
  std::string joined;
  if (cjk) {
    for (const std::string& part : kept) joined += part;
    return joined;
  }
  for (auto part = kept.rbegin(); part != kept.rend(); ++part) {
    if (!joined.empty()) joined += ", ";
    joined += *part;
  }
  return joined;
}

ReverseNameResult composeAddressName(const nlohmann::json& address) {
  const std::optional<std::string> region = firstNonBlankField(address, {"adminArea", "state", "province", "region"});
  const std::optional<std::string> city =
      firstNonBlankField(address, {"locality", "city", "town", "village", "municipality", "county"});
  const std::optional<std::string> detail =
      firstNonBlankField(address, {"subLocality", "city_district", "district", "subAdminArea", "borough", "county",
                                   "suburb", "neighbourhood", "quarter"});
  // Without a region, a city field that looks like a district is ambiguous, so the score is held
  // at 1 and the display line gets a chance.
  const bool weak = !region && city && isDistrictLike(*city);

  std::vector<NamePart> parts;
  if (region && city && (isSamePlaceName(*region, *city) || (isCityLike(*region) && isDistrictLike(*city)))) {
    // A region that is itself a city (北京市) with its district as the city.
    const bool regionWins = base::utf16Length(*region) >= base::utf16Length(*city);
    parts.push_back({regionWins ? *region : *city, PlaceNameLevel::city});
    // 北京市 and 海淀区 both have 3 units and the tie goes to the region, so 北京市 becomes the city and
    // 海淀区 the detail. If both fields name the same place, the separate detail field is used
    // instead.
    if (regionWins && !isSamePlaceName(*region, *city)) {
      parts.push_back({*city, PlaceNameLevel::detail});
    } else if (detail) {
      parts.push_back({*detail, PlaceNameLevel::detail});
    }
  } else {
    const auto add = [&parts](const std::optional<std::string>& text, PlaceNameLevel level) {
      if (!text || text->empty()) return;
      for (NamePart& part : parts) {
        if (!isSamePlaceName(part.text, *text)) continue;
        // The longer spelling wins but keeps the position and level of the earlier part: city "朝阳"
        // with detail "朝阳区" leaves one city part, "朝阳区". This also merges a county found by both
        // the city and the detail keys.
        if (base::utf16Length(*text) > base::utf16Length(part.text)) part.text = *text;
        return;
      }
      parts.push_back({*text, level});
    };
    add(region, PlaceNameLevel::province);
    add(city, PlaceNameLevel::city);
    add(detail, PlaceNameLevel::detail);
  }

  if (parts.empty()) {
    // With no region, city or detail, a broader name is better than none, but it scores only 1.
    if (auto name = firstNonBlankField(address, {"name", "adminArea", "state", "countryName", "country"})) {
      return {std::move(name), 1};
    }
    return {};
  }
  std::vector<std::string> kept;
  if (parts.size() >= 3) {
    // Three parts are province, city and detail, and the province is given up: 广东省, 深圳市, 南山区
    // become "深圳市南山区".
    const auto cityPart =
        std::find_if(parts.begin(), parts.end(), [](const NamePart& part) { return part.level == PlaceNameLevel::city; });
    if (cityPart == parts.end()) {
      kept = {parts[0].text, parts[1].text};
    } else {
      const auto other = cityPart + 1 == parts.end() ? cityPart - 1 : cityPart + 1;
      kept = {cityPart->text, other->text};
    }
  } else {
    for (const NamePart& part : parts) kept.push_back(part.text);
  }
  std::optional<std::string> name = joinPlaceParts(kept);
  if (!name) return {};
  return {std::move(name), weak ? 1 : static_cast<int>(kept.size())};
}

ReverseNameResult placeNameFromDisplayLine(const nlohmann::json& address, std::string_view line) {
  // Unlike composeAddressName, a county is not accepted as the city here.
  const std::optional<std::string> city =
      firstNonBlankField(address, {"locality", "city", "town", "village", "municipality"});
  if (!city) return {};
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The last piece has no comma, so `comma` becomes the line's size and `start` ends one past it,
  // which stops the loop. An empty line runs once and adds nothing.
  while (start <= line.size()) {
    const std::size_t comma = std::min(line.find(',', start), line.size());
    std::string part = trimmed(line.substr(start, comma - start));
    if (!part.empty()) parts.push_back(std::move(part));
    start = comma + 1;
  }
  const auto cityAt = std::find_if(parts.begin(), parts.end(), [&](const std::string& part) {
    return isSamePlaceName(part, *city);
  });
  if (cityAt == parts.end()) return {};
  for (auto part = cityAt + 1; part != parts.end(); ++part) {
    // For "San Francisco, 94103, California" the postcode is passed over and California is taken
    // as the region.
    if (isPostcodeOrCountry(address, *part) || isSamePlaceName(*part, *city)) continue;
    // The larger area goes first because joinPlaceParts reverses non-CJK parts, giving "San
    // Francisco, California".
    if (auto name = joinPlaceParts({*part, *city})) return {std::move(name), 2};
    return {};
  }
  return {};
}

ReverseNameResult placeNameFromReverseResult(const nlohmann::json& response) {
  if (!response.is_object()) return {};
  const auto address = response.find("address");
  if (address == response.end() || !address->is_object()) return {};
  ReverseNameResult structured = composeAddressName(*address);
  if (structured.score >= 2) return structured;
  const auto line = response.find("display_name");
  if (line != response.end() && line->is_string() && !base::trimmedText(line->get_ref<const std::string&>()).empty()) {
    ReverseNameResult fromLine = placeNameFromDisplayLine(*address, line->get_ref<const std::string&>());
    // The display-line name scores 0 or 2, and a tie keeps the structured name.
    if (fromLine.score > structured.score) return fromLine;
  }
  return structured;
}

}  // namespace orvane::home
