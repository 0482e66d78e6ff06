#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {

// The JSON form of the corridor records: the backend's reply and the local
// cache alike. Writers keep the key order, hence ordered_json.
using CorridorJson = nlohmann::ordered_json;

// Corridor data that cannot be read: the message says what was wrong and
// where ("Corridor datum" for a datum other than "WGS84").
class CorridorFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most a site's JSON may unpack to: the 60,000,000-byte archive limit
// times 10, well above the 5 to 8 times that JSON of numbers deflates by, so
// that a stream made to expand without end is refused before it fills memory.
inline constexpr std::size_t kMaxCorridorSiteJsonBytes = std::size_t{60'000'000} * 10;

// Readers: strict, except where a key may be absent. Throw CorridorFormatError.
CorridorSiteResult corridorSiteFromJson(const CorridorJson& object);
CorridorResult corridorResultFromJson(const CorridorJson& object);
CorridorSection corridorSectionFromJson(const CorridorJson& object);
// An observation is an array of 4 to 6 elements (more are ignored).
CorridorObservation corridorObservationFromJson(const CorridorJson& array);

// Writers, keys in the documented order; section and observation values are
// rounded (coordinates and bearings to 6 decimals, offsets 3, altitudes 1,
// observation altitudes to whole feet, times 1). Throw std::domain_error for
// a value that is not finite.
CorridorJson corridorSiteToJson(const CorridorSiteResult& site);
CorridorJson corridorResultToJson(const CorridorResult& corridor);
CorridorJson corridorSectionToJson(const CorridorSection& section);
CorridorJson corridorObservationToJson(const CorridorObservation& observation);

// The encoder's hooks, so that `CorridorJson json = site;` and dump() of a
// list of records work directly.
void to_json(CorridorJson& json, const CorridorSiteResult& site);
void to_json(CorridorJson& json, const CorridorResult& corridor);
void to_json(CorridorJson& json, const CorridorSection& section);
void to_json(CorridorJson& json, const CorridorObservation& observation);

// The transport forms. The bytes are the backend's gzip-compressed UTF-8 JSON
// (RFC 1952); the text is those bytes in standard Base64 with padding, as the
// cache keeps them. Plain functions of their argument, for background
// workers. Throw CorridorFormatError, naming the step that failed.
CorridorSiteResult decodeCorridorSiteBytes(std::string_view bytes);
CorridorSiteResult decodeCorridorSiteText(std::string_view text);
// Base64 of the bytes as received (not of a re-encoded result).
std::string encodeBytesAsBase64(std::string_view bytes);

}  // namespace orvane::aerospace
