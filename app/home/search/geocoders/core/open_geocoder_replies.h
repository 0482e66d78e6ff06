#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "home/search/core/place_candidate.h"

namespace orvane::home {

// A reply of a place service that cannot be decoded: names the service and
// what was wrong.
class GeocoderReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a reply body of the service `source` as JSON; throws
// GeocoderReplyError for bytes that are no JSON or nest too deep.
nlohmann::json decodeGeocoderReply(std::string_view body, std::string_view source);

// The readers below take a decoded answer. A reader of a whole answer gives
// none when the answer does not have the expected shape (counted as a failed
// provider by the merged search) and a list otherwise (possibly empty). Each
// keeps at most 20 candidates and drops entries it cannot read and those
// whose title or subtitle is sensitive.

// One Photon feature as a place, or none (WGS-84, unchanged).
std::optional<PlaceResult> photonPlaceResult(const nlohmann::json& feature);
// A Photon answer: a map whose "features" is a list.
std::optional<std::vector<PlaceCandidate>> photonCandidates(const nlohmann::json& answer);

// One Nominatim-format entry as a place (also LocationIQ's), or none.
std::optional<PlaceResult> nominatimPlaceResult(const nlohmann::json& entry);
// A Nominatim answer: a list of entries.
std::optional<std::vector<PlaceCandidate>> nominatimCandidates(const nlohmann::json& answer);

// One entry of the 360 map service as a place, moved from GCJ-02 to WGS-84.
std::optional<PlaceResult> so360PlaceResult(const nlohmann::json& entry);
// A 360 answer: a map; its "poi" list gives the entries (not a list: none
// found, an empty list).
std::optional<std::vector<PlaceCandidate>> so360Candidates(const nlohmann::json& answer);

// One entry of the backend place table (WGS-84).
std::optional<PlaceResult> placeTablePlaceResult(const nlohmann::json& entry);
// A place-table answer: a map whose "result" is a list.
std::optional<std::vector<PlaceCandidate>> placeTableCandidates(const nlohmann::json& answer);

}  // namespace orvane::home
