#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// Where live aircraft come from; the member names are the stored names.
// adsbNetwork stands for the public networks airplanesLive, adsbFi and
// adsbLol; adsbOne, theAirTraffic and adsbIq are retired and never chosen again.
enum class AircraftSourceKind {
  fr24,
  adsbNetwork,
  adsbOne,
  airplanesLive,
  adsbFi,
  adsbLol,
  theAirTraffic,
  adsbIq,
  rtlSdr,
  custom,
  receiver,
  tcpSbs,
};

// How the automatic choice moves between sources.
enum class AirplaneAutoSourceStrategy { fallback, roundRobin };

std::string_view aircraftSourceKindName(AircraftSourceKind kind);

// A stored source name as a kind: none for "auto", unknown or retired names;
// a network member reads as adsbNetwork. Case-sensitive.
std::optional<AircraftSourceKind> parseAircraftSource(std::optional<std::string_view> stored);

// adsbNetwork for the members of the network group; none for every other kind.
std::optional<AircraftSourceKind> aircraftSourceAlias(AircraftSourceKind kind);

// Whether the automatic choice may use the kind: adsbNetwork, fr24 and rtlSdr.
bool isAutomaticAircraftSource(AircraftSourceKind kind);

// The stored order of automatic choice: the readable adsbNetwork, fr24 and
// rtlSdr entries without repeats, then adsbNetwork and fr24 when missing.
std::vector<AircraftSourceKind> parseAutoSourceOrder(const std::optional<std::vector<std::string>>& stored);

// The stored set of automatically used sources (adsbNetwork, fr24, rtlSdr);
// `fallback` when nothing usable is stored.
std::set<AircraftSourceKind> parseAutoEnabledSources(const std::optional<std::vector<std::string>>& stored,
                                                     const std::set<AircraftSourceKind>& fallback);

// The stored strategy by member name; fallback for anything else.
AirplaneAutoSourceStrategy parseAutoSourceStrategy(std::optional<std::string_view> stored);

// The shutter lead time in seconds: the stored value within 1..15, else 4.
int airplaneShootLeadSeconds(std::optional<long long> stored);

}  // namespace orvane::aerospace
