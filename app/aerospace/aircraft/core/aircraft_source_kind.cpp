/*
 * Translates stored settings text into aircraft source kinds and back, filling in defaults where
 * the text is missing or unreadable. One name table serves both directions. List settings pass
 * entry by entry through parseAircraftSource, which folds network members into adsbNetwork, and
 * then through isAutomaticAircraftSource, so an order or an enabled set holds nothing outside the
 * automatic kinds. The functions keep no state and report bad input through their fallback values.
 */
#include "aerospace/aircraft/core/aircraft_source_kind.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvane::aerospace {
namespace {

using enum AircraftSourceKind;

// aircraftSourceKindName dereferences its search result without a check, so an enumerator added to
// AircraftSourceKind needs a row here too.
constexpr std::array<std::pair<AircraftSourceKind, std::string_view>, 12> kNames{{
    {fr24, "fr24"},
    {adsbNetwork, "adsbNetwork"},
    {adsbOne, "adsbOne"},
    {airplanesLive, "airplanesLive"},
    {adsbFi, "adsbFi"},
    {adsbLol, "adsbLol"},
    {theAirTraffic, "theAirTraffic"},
    {adsbIq, "adsbIq"},
    {rtlSdr, "rtlSdr"},
    {custom, "custom"},
    {receiver, "receiver"},
    {tcpSbs, "tcpSbs"},
}};

}  // namespace

std::string_view aircraftSourceKindName(AircraftSourceKind kind) {
  return std::ranges::find(kNames, kind, &std::pair<AircraftSourceKind, std::string_view>::first)->second;
}

std::optional<AircraftSourceKind> parseAircraftSource(std::optional<std::string_view> stored) {
  if (!stored || *stored == "auto") return std::nullopt;
  const auto found = std::ranges::find(kNames, *stored, &std::pair<AircraftSourceKind, std::string_view>::second);
  if (found == kNames.end()) return std::nullopt;
  const AircraftSourceKind kind = found->first;
  if (kind == adsbOne || kind == adsbIq || kind == theAirTraffic) return std::nullopt;
  // Stored "adsbFi" comes back as adsbNetwork, while "rtlSdr" has no alias and stays itself.
  return aircraftSourceAlias(kind).value_or(kind);
}

std::optional<AircraftSourceKind> aircraftSourceAlias(AircraftSourceKind kind) {
  if (kind == airplanesLive || kind == adsbFi || kind == adsbLol) return adsbNetwork;
  return std::nullopt;
}

bool isAutomaticAircraftSource(AircraftSourceKind kind) {
  return kind == adsbNetwork || kind == fr24 || kind == rtlSdr;
}

std::vector<AircraftSourceKind> parseAutoSourceOrder(const std::optional<std::vector<std::string>>& stored) {
  // A missing or empty list gives adsbNetwork alone. A list with entries but none readable goes on
  // below and ends as adsbNetwork, fr24.
  if (!stored || stored->empty()) return {adsbNetwork};
  std::vector<AircraftSourceKind> order;
  for (const std::string& entry : *stored) {
    const auto kind = parseAircraftSource(entry);
    // The duplicate test runs after aliasing, so "adsbFi" followed by "adsbLol" adds adsbNetwork
    // once, at the first one's place.
    if (kind && isAutomaticAircraftSource(*kind) && std::ranges::find(order, *kind) == order.end()) order.push_back(*kind);
  }
  // Stored "rtlSdr" alone becomes rtlSdr, adsbNetwork, fr24; kinds already listed keep their
  // stored place.
  for (const AircraftSourceKind always : {adsbNetwork, fr24}) {
    if (std::ranges::find(order, always) == order.end()) order.push_back(always);
  }
  return order;
}

std::set<AircraftSourceKind> parseAutoEnabledSources(const std::optional<std::vector<std::string>>& stored,
                                                     const std::set<AircraftSourceKind>& fallback) {
  if (!stored || stored->empty()) return fallback;
  std::set<AircraftSourceKind> enabled;
  for (const std::string& entry : *stored) {
    const auto kind = parseAircraftSource(entry);
    if (kind && isAutomaticAircraftSource(*kind)) enabled.insert(*kind);
  }
  // Entries that were all unreadable or not automatic count as nothing stored, so the result is
  // empty only if the fallback is.
  return enabled.empty() ? fallback : enabled;
}

AirplaneAutoSourceStrategy parseAutoSourceStrategy(std::optional<std::string_view> stored) {
  // An empty optional compares unequal to the text, so a missing value needs no separate test.
  return stored == "roundRobin" ? AirplaneAutoSourceStrategy::roundRobin : AirplaneAutoSourceStrategy::fallback;
}

int airplaneShootLeadSeconds(std::optional<long long> stored) {
  return stored && *stored >= 1 && *stored <= 15 ? static_cast<int>(*stored) : 4;
}

}  // namespace orvane::aerospace
