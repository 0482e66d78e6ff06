/*
 * Turns the answers of Photon, Nominatim, so360 and the place table into scored candidates. For
 * each source a PlaceResult function reads one entry, and a Candidates function checks the outer
 * shape and runs that reader through collect, dropping sensitive places and adding kind and score.
 * None from a Candidates function means the answer had the wrong shape; an empty list means it
 * held no usable place. Photon and so360 scores depend on how many candidates were kept before, so
 * the entries must be read in the order the service sent them.
 */
#include "home/search/geocoders/core/open_geocoder_replies.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/json_parse.h"
#include "base/unicode_text.h"
#include "common/geo/map_datum.h"
#include "home/search/core/sensitive_place_text.h"
#include "home/search/geocoders/core/geocoder_fields.h"
#include "home/search/geocoders/core/open_geocoder_rules.h"

namespace orvane::home {
namespace {

// Expects a lower-case code; the callers lower it first.
bool isChineseCountry(std::string_view lowerCode) {
  return lowerCode == "cn" || lowerCode == "hk" || lowerCode == "mo" || lowerCode == "tw";
}

bool inRange(double latitude, double longitude) {
  return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

bool isSensitiveResult(const PlaceResult& result) {
  // The subtitle counts too: a place with an ordinary title is dropped when its region or address
  // line names a sensitive site.
  return isSensitivePlaceText(result.title) || isSensitivePlaceText(result.subtitle.value_or(""));
}

std::optional<std::string> noneWhenEmpty(std::string text) {
  // A missing text in a PlaceResult is none, not an empty text.
  if (text.empty()) return std::nullopt;
  return text;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// The second to fifth parts of a comma-separated address line.
std::optional<std::string> secondToFifthParts(const std::vector<std::string>& parts) {
  if (parts.size() < 2) return std::nullopt;
  // The first part is the title. With three parts this takes the second and third; min keeps the
  // end iterator from running past the list.
  const std::vector<std::string> rest(parts.begin() + 1, parts.begin() + std::min<std::size_t>(parts.size(), 5));
  return noneWhenEmpty(joined(rest, ", "));
}

template <typename Read>
std::vector<PlaceCandidate> collect(const nlohmann::json& entries, Read read) {
  std::vector<PlaceCandidate> candidates;
  for (const nlohmann::json& entry : entries) {
    // The limit counts kept candidates, not entries looked at, so dropped entries make room for
    // later ones. It stays exact because the readers passed in add at most one candidate per call.
    if (candidates.size() >= static_cast<std::size_t>(kOpenGeocoderCandidateLimit)) break;
    if (!entry.is_object()) continue;
    // `read` gets the list so far, whose size serves some sources as the rank of the next
    // candidate.
    read(entry, candidates);
  }
  return candidates;
}

}  // namespace

nlohmann::json decodeGeocoderReply(std::string_view body, std::string_view source) {
  try {
    return base::parseJson(body);
  } catch (const nlohmann::json::exception& error) {
    // Callers then have one error type for a broken reply, with the source named in its message.
    throw GeocoderReplyError(std::string(source) + " reply is not JSON: " + error.what());
  }
}

std::optional<PlaceResult> photonPlaceResult(const nlohmann::json& feature) {
  if (!feature.is_object()) return std::nullopt;
  const auto geometry = feature.find("geometry");
  const auto propertiesAt = feature.find("properties");
  if (geometry == feature.end() || !geometry->is_object()) return std::nullopt;
  if (propertiesAt == feature.end() || !propertiesAt->is_object()) return std::nullopt;
  const nlohmann::json& properties = *propertiesAt;
  const auto coordinates = geometry->find("coordinates");
  if (coordinates == geometry->end() || !coordinates->is_array() || coordinates->size() < 2) return std::nullopt;
  // GeoJSON order: longitude first, then latitude.
  const std::optional<double> longitude = numberOfValue((*coordinates)[0]);
  const std::optional<double> latitude = numberOfValue((*coordinates)[1]);
  // A NaN coordinate fails the comparisons in inRange and is dropped here as well.
  if (!latitude || !longitude || !inRange(*latitude, *longitude)) return std::nullopt;
  if (trimmedField(properties, "osm_key") == "military") return std::nullopt;

  std::string title = trimmedField(properties, "name");
  // A place without a name is titled by its street address: "Main Street" and "5" give "Main
  // Street 5". With neither of them the entry is dropped.
  if (title.empty()) {
    std::vector<std::string> street;
    for (const char* key : {"street", "housenumber"}) {
      if (std::string part = trimmedField(properties, key); !part.empty()) street.push_back(std::move(part));
    }
    title = joined(street, " ");
  }
  if (title.empty()) return std::nullopt;

  // Lowered for isChineseCountry, and the lowered form is also the one stored in the result.
  const std::string countryCode = base::lowerCaseText(trimmedField(properties, "countrycode"));
  std::vector<std::string> regionParts;
  // Runs from the smallest area to the largest. A part equal to the title or to an earlier part is
  // skipped, so district "Mitte", city "Berlin", state "Berlin" and country "Germany" give "Mitte,
  // Berlin, Germany".
  for (const char* key : {"district", "locality", "city", "county", "state", "country"}) {
    std::string part = trimmedField(properties, key);
    if (part.empty() || part == title) continue;
    if (std::find(regionParts.begin(), regionParts.end(), part) != regionParts.end()) continue;
    regionParts.push_back(std::move(part));
  }
  std::string subtitle;
  // Both conditions are needed: a place in China with a title in Latin letters keeps the
  // comma-separated form.
  if (isChineseCountry(countryCode) && containsChineseCharacter(title)) {
    // Chinese addresses go from large to small with no separator, so the list is read backwards:
    // "朝阳区", "北京市", "中国" becomes "北京市朝阳区", with the country left out.
    for (auto part = regionParts.rbegin(); part != regionParts.rend(); ++part) {
      if (*part == "中国" || *part == "中國") continue;
      subtitle += *part;
    }
  } else {
    subtitle = joined(regionParts, ", ");
  }
  return PlaceResult{.title = std::move(title),
                     .subtitle = noneWhenEmpty(std::move(subtitle)),
                     .countryCode = noneWhenEmpty(countryCode),
                     .point = {*latitude, *longitude}};
}

std::optional<std::vector<PlaceCandidate>> photonCandidates(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto features = answer.find("features");
  if (features == answer.end() || !features->is_array()) return std::nullopt;
  return collect(*features, [](const nlohmann::json& feature, std::vector<PlaceCandidate>& kept) {
    std::optional<PlaceResult> result = photonPlaceResult(feature);
    if (!result || isSensitiveResult(*result)) return;
    const nlohmann::json& properties = mapField(feature, "properties");
    const std::string key = trimmedField(properties, "osm_key");
    const std::string value = trimmedField(properties, "osm_value");
    const std::string type = trimmedField(properties, "type");
    // The second term falls with rank: 0.05 for the first kept candidate, 0.025 for the second,
    // about 0.017 for the third. Between equal class scores the service's own order therefore
    // decides.
    const double score = photonClassScore(key, value, type) + 0.05 / (static_cast<double>(kept.size()) + 1);
    kept.push_back(PlaceCandidate{.result = std::move(*result),
                                  .source = PlaceSource::photon,
                                  .kind = osmPlaceKind(key, value),
                                  .providerScore = score,
                                  .altNames = {}});
  });
}

std::optional<PlaceResult> nominatimPlaceResult(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const std::optional<double> latitude = numberField(entry, "lat");
  const std::optional<double> longitude = numberField(entry, "lon");
  if (!latitude || !longitude) return std::nullopt;
  const std::string displayName = trimmedField(entry, "display_name");
  if (displayName.empty()) return std::nullopt;
  const std::vector<std::string> parts = splitTrimmed(displayName, ',');
  // A name made of commas alone leaves no parts, so the raw text is used instead of calling
  // front() on an empty list.
  std::string title = parts.empty() ? displayName : parts.front();

  const nlohmann::json& address = mapField(entry, "address");
  const std::string countryCode = trimmedField(address, "country_code");
  // Looks at the whole address line, not just the title as Photon's reader does, so a place with a
  // Latin name and a Chinese address still gets the Chinese form.
  const bool chinese = isChineseCountry(base::lowerCaseText(countryCode)) && containsChineseCharacter(displayName);
  std::optional<std::string> subtitle;
  if (parts.size() >= 2) {
    if (chinese) {
      const std::string country = trimmedField(address, "country");
      const std::string postcode = trimmedField(address, "postcode");
      static constexpr std::array<std::string_view, 7> kRegionNames{"中国", "中國", "香港", "澳门",
                                                                    "澳門", "台湾", "臺灣"};
      std::vector<std::string> kept;
      for (auto part = parts.begin() + 1; part != parts.end(); ++part) {
        // For "故宫, 东城区, 北京市, 100009, 中国" the title is "故宫", postcode and country drop out, and the
        // rest reversed gives "北京市东城区". When "country" or "postcode" is missing, its empty text
        // matches nothing, as splitTrimmed yields no empty parts.
        if (*part == country || *part == postcode) continue;
        // Catches region names that differ from the "country" field: with country "中国" a part "香港"
        // would otherwise stay.
        if (std::find(kRegionNames.begin(), kRegionNames.end(), *part) != kRegionNames.end()) continue;
        if (std::find(kept.begin(), kept.end(), *part) != kept.end()) continue;
        kept.push_back(*part);
      }
      std::string text;
      for (auto part = kept.rbegin(); part != kept.rend(); ++part) text += *part;
      subtitle = noneWhenEmpty(std::move(text));
    } else {
      subtitle = secondToFifthParts(parts);
    }
  }
  return PlaceResult{.title = std::move(title),
                     .subtitle = std::move(subtitle),
                     .countryCode = noneWhenEmpty(countryCode),
                     .point = {*latitude, *longitude}};
}

std::optional<std::vector<PlaceCandidate>> nominatimCandidates(const nlohmann::json& answer) {
  // Nominatim's answer is the list itself, with no map around it.
  if (!answer.is_array()) return std::nullopt;
  return collect(answer, [](const nlohmann::json& entry, std::vector<PlaceCandidate>& kept) {
    const std::string type = trimmedField(entry, "type");
    // The military test sits here and not in nominatimPlaceResult, whereas Photon's is inside its
    // entry reader.
    if (type == "military" || type == "security" || type == "private") return;
    std::optional<PlaceResult> result = nominatimPlaceResult(entry);
    if (!result || isSensitiveResult(*result)) return;
    std::vector<std::string> altNames;
    if (const auto names = entry.find("namedetails"); names != entry.end() && names->is_object()) {
      // Iterating over a JSON map gives its values, so the names are collected without their keys.
      for (const nlohmann::json& name : *names) {
        if (!name.is_string()) continue;
        if (std::string text = trimmedValueText(name); !text.empty()) altNames.push_back(std::move(text));
      }
    }
    double importance = 0.3;
    // A missing, unreadable or NaN importance leaves the default of 0.3. NaN has to be caught
    // here, because the clamp below would let it through.
    if (std::optional<double> parsed = numberField(entry, "importance"); parsed && !std::isnan(*parsed)) {
      importance = *parsed;
    }
    kept.push_back(PlaceCandidate{.result = std::move(*result),
                                  .source = PlaceSource::nominatim,
                                  .kind = osmPlaceKind(trimmedField(entry, "class"), type),
                                  .providerScore = std::clamp(importance, 0.0, 1.0),
                                  .altNames = std::move(altNames)});
  });
}

std::optional<PlaceResult> so360PlaceResult(const nlohmann::json& entry) {
  std::optional<std::string> name = nonEmptyTextField(entry, "name");
  if (!name) return std::nullopt;
  // Here "x" is the longitude and "y" the latitude, both in GCJ-02 until the conversion below.
  const std::optional<double> longitude = numberField(entry, "x");
  const std::optional<double> latitude = numberField(entry, "y");
  if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return std::nullopt;
  if (!inRange(*latitude, *longitude)) return std::nullopt;
  const std::string region = joinDistinctParts(
      {nonEmptyTextField(entry, "province"), nonEmptyTextField(entry, "city"), nonEmptyTextField(entry, "area")});
  return PlaceResult{.title = std::move(*name),
                     .subtitle = regionAddressSubtitle(region, nonEmptyTextField(entry, "address"), true),
                     .countryCode = "CN",
                     .point = common::gcj02ToWgs84({*latitude, *longitude})};
}

std::optional<std::vector<PlaceCandidate>> so360Candidates(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto entries = answer.find("poi");
  // Unlike the other sources, a map without a "poi" list counts as an answer with no places, not
  // as a wrong shape.
  if (entries == answer.end() || !entries->is_array()) return std::vector<PlaceCandidate>{};
  return collect(*entries, [](const nlohmann::json& entry, std::vector<PlaceCandidate>& kept) {
    std::optional<PlaceResult> result = so360PlaceResult(entry);
    if (!result || isSensitiveResult(*result)) return;
    const std::string type = trimmedField(entry, "type");
    // Type and rank each carry a weight of one half. The rank part is 0.5 for the first kept
    // candidate, about 0.37 for the second (0.5 / 1.35) and about 0.29 for the third (0.5 / 1.7).
    const double score = so360TypeScore(type) * 0.5 + 0.5 / (0.35 * static_cast<double>(kept.size()) + 1);
    kept.push_back(PlaceCandidate{.result = std::move(*result),
                                  .source = PlaceSource::so360,
                                  .kind = so360PlaceKind(type),
                                  .providerScore = score,
                                  .altNames = {}});
  });
}

std::optional<PlaceResult> placeTablePlaceResult(const nlohmann::json& entry) {
  // Withheld codes are turned away before anything else is read; the upper-casing makes the letter
  // case in the table irrelevant.
  if (isWithheldFeatureCode(asciiUpper(trimmedField(entry, "featureCode")))) return std::nullopt;
  const std::optional<double> latitude = numberField(entry, "latitude");
  const std::optional<double> longitude = numberField(entry, "longitude");
  if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return std::nullopt;
  if (!inRange(*latitude, *longitude)) return std::nullopt;
  std::string title = trimmedField(entry, "title");
  if (title.empty()) return std::nullopt;
  // The table's point is stored as it stands, with no shift from GCJ-02 such as so360's points
  // get.
  return PlaceResult{.title = std::move(title),
                     .subtitle = noneWhenEmpty(trimmedField(entry, "subtitle")),
                     .countryCode = noneWhenEmpty(trimmedField(entry, "countryCode")),
                     .point = {*latitude, *longitude}};
}

std::optional<std::vector<PlaceCandidate>> placeTableCandidates(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto entries = answer.find("result");
  if (entries == answer.end() || !entries->is_array()) return std::nullopt;
  return collect(*entries, [](const nlohmann::json& entry, std::vector<PlaceCandidate>& kept) {
    std::optional<PlaceResult> result = placeTablePlaceResult(entry);
    if (!result || isSensitiveResult(*result)) return;
    // The code is read again because PlaceResult does not carry it. Kind and score depend on it
    // alone, so the place in the list has no influence here.
    const std::string featureCode = asciiUpper(trimmedField(entry, "featureCode"));
    kept.push_back(PlaceCandidate{.result = std::move(*result),
                                  .source = PlaceSource::chinaTable,
                                  .kind = placeTableKind(featureCode),
                                  .providerScore = placeTableScore(featureCode),
                                  .altNames = {}});
  });
}

}  // namespace orvane::home
