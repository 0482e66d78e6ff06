/*
 * Turns a search into the parameters or body of a request, and the class texts of the answers into
 * a PlaceKind and a score. The functions share no state and do no network work, so each result
 * depends on the arguments alone. Request builders return plain text, which must be
 * percent-encoded once, later. Kind and score come from separate functions with separate tables,
 * so a new class text usually has to be weighed in both. Texts outside the tables fall through to
 * poi or to a low score instead of failing.
 */
#include "home/search/geocoders/core/open_geocoder_rules.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "base/number_text.h"
#include "home/search/geocoders/core/geocoder_fields.h"

namespace orvane::home {
namespace {

template <std::size_t N>
bool isOneOf(std::string_view value, const std::array<std::string_view, N>& choices) {
  return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// Compares bytes, which is enough for the Chinese words below as long as both texts are UTF-8.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Without a separator the end is npos and the whole text is kept: "EN_us" gives "en", "fr" stays
// "fr".
std::string firstLanguagePiece(std::string_view language) {
  const std::size_t end = language.find_first_of("-_");
  return asciiLower(language.substr(0, end));
}

}  // namespace

// The value matters only under the key "place": place=island is natural, place=county is area,
// place=square is poi. A boundary is an area whatever its value. The comparison is case-sensitive.
PlaceKind osmPlaceKind(std::string_view key, std::string_view value) {
  static constexpr std::array<std::string_view, 3> kNaturalPlaces{"island", "islet", "archipelago"};
  static constexpr std::array<std::string_view, 7> kAreaPlaces{"country", "state",    "region",        "province",
                                                               "county",  "district", "administrative"};
  static constexpr std::array<std::string_view, 11> kTownPlaces{
      "city",     "town",     "village",      "hamlet",            "suburb", "neighbourhood",
      "quarter",  "locality", "municipality", "isolated_dwelling", "borough"};
  if (key == "place") {
    if (isOneOf(value, kNaturalPlaces)) return PlaceKind::natural;
    if (isOneOf(value, kAreaPlaces)) return PlaceKind::area;
    if (isOneOf(value, kTownPlaces)) return PlaceKind::town;
    return PlaceKind::poi;
  }
  if (key == "boundary") return PlaceKind::area;
  if (key == "natural" || key == "waterway" || key == "water") return PlaceKind::natural;
  return PlaceKind::poi;
}

// The type is tested before the key, so a feature of type "state" scores 0.75 even when its key is
// "place" and its value "city". With type "city" the same feature falls through to the value and
// scores 0.6.
double photonClassScore(std::string_view key, std::string_view value, std::string_view type) {
  if (type == "country") return 0.9;
  if (type == "state") return 0.75;
  if (type == "county") return 0.55;
  if (key == "place") {
    if (value == "city") return 0.6;
    if (value == "island") return 0.5;
    if (value == "town") return 0.45;
    if (value == "municipality") return 0.35;
    if (value == "village") return 0.3;
    // Place values not listed above, such as "hamlet", still rank above the 0.1 of an ordinary
    // feature.
    return 0.2;
  }
  if (key == "natural" || key == "waterway" || key == "boundary") return 0.35;
  return 0.1;
}

// Regions are dropped: "de-AT" gives "de". For "pt-BR" the result is none, and photonParameters
// then leaves "lang" out.
std::optional<std::string> photonLanguage(std::string_view language) {
  std::string first = firstLanguagePiece(language);
  if (first == "en" || first == "de" || first == "fr") return first;
  return std::nullopt;
}

std::string nominatimAcceptLanguage(std::string_view language) {
  // trimmedValueText reads a JSON value, hence the wrapping. After trimming, a language of blanks
  // only counts as empty too.
  const std::string trimmed = trimmedValueText(nlohmann::json(std::string(language)));
  if (trimmed.empty()) return "en";
  if (firstLanguagePiece(trimmed) == "en") return trimmed;
  // English is added as the second choice: "pt-BR" becomes "pt-BR,en", while "en-GB" was returned
  // unchanged above.
  return trimmed + ",en";
}

QueryParameters photonParameters(std::string_view query, const std::optional<common::GeoPoint>& bias,
                                 std::string_view language) {
  QueryParameters parameters{{"q", std::string(query)}, {"limit", std::to_string(kOpenGeocoderCandidateLimit)}};
  if (std::optional<std::string> lang = photonLanguage(language)) parameters.emplace_back("lang", *lang);
  // Both coordinates are sent or neither. Four decimals keep a latitude to about 11 metres.
  if (bias) {
    parameters.emplace_back("lat", base::fixedTextTiesAway(bias->latitude, 4));
    parameters.emplace_back("lon", base::fixedTextTiesAway(bias->longitude, 4));
  }
  return parameters;
}

// The language goes in as given; a caller that wants English as second choice passes the result of
// nominatimAcceptLanguage.
QueryParameters nominatimParameters(std::string_view query, std::string_view acceptLanguage) {
  return {{"format", "json"},
          {"q", std::string(query)},
          {"addressdetails", "1"},
          {"namedetails", "1"},
          {"accept-language", std::string(acceptLanguage)},
          {"limit", std::to_string(kOpenGeocoderCandidateLimit)}};
}

QueryParameters nominatimReverseParameters(double latitude, double longitude, std::string_view languageTag) {
  return {{"format", "json"},
          {"lat", base::fixedTextTiesAway(latitude, 4)},
          {"lon", base::fixedTextTiesAway(longitude, 4)},
          {"zoom", "14"},
          {"addressdetails", "1"},
          {"accept-language", std::string(languageTag)}};
}

// The count is written out as text here, so a change of kOpenGeocoderCandidateLimit does not reach
// this request.
QueryParameters so360Parameters(std::string_view query) {
  return {{"keyword", std::string(query)}, {"batch", "1"}, {"number", "20"}, {"ext", "1"}, {"sid", "1000"}};
}

std::string placeTableRequestBody(std::string_view query, const std::optional<common::GeoPoint>& bias,
                                  std::string_view language) {
  // ordered_json keeps the keys in the order written, where plain json would sort them. Dumping
  // throws when a text is not valid UTF-8.
  nlohmann::ordered_json body{{"query", std::string(query)},
                              {"language", std::string(language)},
                              {"limit", kOpenGeocoderCandidateLimit}};
  // Unlike Photon's parameters, the point is sent as unrounded numbers, and without a bias both
  // keys are absent.
  if (bias) {
    body["latitude"] = bias->latitude;
    body["longitude"] = bias->longitude;
  }
  return body.dump();
}

// The levels are tested before the general word: a text holding both "行政地名" and "地市级" is an area,
// not a town. An empty text ends as poi.
PlaceKind so360PlaceKind(std::string_view type) {
  if (contains(type, "省级") || contains(type, "地市级")) return PlaceKind::area;
  if (contains(type, "行政地名")) return PlaceKind::town;
  if (!contains(type, "风景名胜") && !contains(type, "自然地物")) return PlaceKind::poi;
  return PlaceKind::natural;
}

// The first match wins, so the order sets the score: a text with "5A" and "风景名胜" gets 0.85, not
// 0.65, and one with "行政地名" gets 0.6 even if "5A" follows.
double so360TypeScore(std::string_view type) {
  if (contains(type, "省级")) return 0.9;
  if (contains(type, "地市级")) return 0.85;
  if (contains(type, "行政地名")) return 0.6;
  if (contains(type, "5A")) return 0.85;
  if (contains(type, "风景名胜")) return 0.65;
  if (contains(type, "交通设施")) return 0.45;
  return 0.3;
}

PlaceKind placeTableKind(std::string_view featureCode) {
  if (featureCode == "T.ISL" || featureCode == "T.ISLS") return PlaceKind::natural;
  // The class is the part before the dot, "P" for "P.PPLC". A code without a dot is taken whole.
  const std::string_view featureClass = featureCode.substr(0, featureCode.find('.'));
  if (featureClass == "A" || featureClass == "L") return PlaceKind::area;
  if (featureClass == "P") return PlaceKind::town;
  if (featureClass == "T" || featureClass == "H" || featureClass == "V" || featureClass == "U") {
    return PlaceKind::natural;
  }
  return PlaceKind::poi;
}

double placeTableScore(std::string_view featureCode) {
  struct CodeScore {
    std::string_view code;
    double score;
  };
  // Only whole codes match, so "P.PPLA2" gets its own 0.75 and not the 0.85 of "P.PPLA".
  static constexpr std::array<CodeScore, 8> kScores{{{"P.PPLC", 1.0},
                                                     {"A.ADM1", 0.85},
                                                     {"P.PPLA", 0.85},
                                                     {"A.ADM2", 0.75},
                                                     {"P.PPLA2", 0.75},
                                                     {"A.ADM3", 0.6},
                                                     {"P.PPLA3", 0.6},
                                                     {"P.PPLA4", 0.45}}};
  for (const CodeScore& entry : kScores) {
    if (entry.code == featureCode) return entry.score;
  }
  // Codes missing from the table are scored by class: "P.PPL" gets 0.35 and "T.ISL" 0.45.
  const std::string_view featureClass = featureCode.substr(0, featureCode.find('.'));
  if (featureClass == "A") return 0.5;
  if (featureClass == "T") return 0.45;
  if (featureClass == "H") return 0.4;
  if (featureClass == "P" || featureClass == "L") return 0.35;
  return 0.25;
}

// Matches whole codes in upper case; a lower-case code or a bare class such as "S" is not
// withheld.
bool isWithheldFeatureCode(std::string_view featureCode) {
  static constexpr std::array<std::string_view, 9> kWithheld{"L.MILB", "L.MVA",  "L.NVB",  "S.AIRB", "S.BRKS",
                                                             "S.FT",   "S.INSM", "S.MFGM", "S.SCHM"};
  return isOneOf(featureCode, kWithheld);
}

}  // namespace orvane::home
