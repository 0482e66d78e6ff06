#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/geo/geo_point.h"
#include "home/search/core/place_candidate.h"

namespace orvane::home {

// Query parameters of a request, in the order they are sent; the values are
// plain text (the caller percent-encodes them).
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// The most candidates one answer of an open geocoder gives.
inline constexpr int kOpenGeocoderCandidateLimit = 20;

// The kind of an OpenStreetMap feature from its key and value (Photon's
// "osm_key"/"osm_value", Nominatim's "class"/"type").
PlaceKind osmPlaceKind(std::string_view key, std::string_view value);

// How much a Photon feature's class says it is a place people look for.
double photonClassScore(std::string_view key, std::string_view value, std::string_view type);

// The language Photon is asked for: the first piece of `language` (split at
// "-" or "_"), lower-cased, when it is "en", "de" or "fr"; otherwise none.
std::optional<std::string> photonLanguage(std::string_view language);

// Nominatim's accept-language: "en" for an empty language; the language as
// it is when its first piece is "en"; otherwise the language and ",en".
std::string nominatimAcceptLanguage(std::string_view language);

// Photon's "/api/" parameters: q, limit 20, lang when sent, lat and lon of
// the bias point with 4 decimals.
QueryParameters photonParameters(std::string_view query, const std::optional<common::GeoPoint>& bias,
                                 std::string_view language);
// Nominatim's "/search" parameters.
QueryParameters nominatimParameters(std::string_view query, std::string_view acceptLanguage);
// Nominatim's "/reverse" parameters for a point (4 decimals) and the
// language tag of the interface ("pt-BR").
QueryParameters nominatimReverseParameters(double latitude, double longitude, std::string_view languageTag);
// The 360 map service's "/newapi" parameters.
QueryParameters so360Parameters(std::string_view query);
// The JSON body of the backend place-table request.
std::string placeTableRequestBody(std::string_view query, const std::optional<common::GeoPoint>& bias,
                                  std::string_view language);

// The kind and the type score of a 360 entry from its "type" text.
PlaceKind so360PlaceKind(std::string_view type);
double so360TypeScore(std::string_view type);

// The kind and provider score of a place-table entry from its upper-cased
// feature code ("P.PPLC", "T.ISL").
PlaceKind placeTableKind(std::string_view featureCode);
double placeTableScore(std::string_view featureCode);
// Feature codes of military and security places, never shown.
bool isWithheldFeatureCode(std::string_view featureCode);

}  // namespace orvane::home
