/*
 * Builds live aircraft from the text lines of an SBS receiver. Accepted lines are merged into a
 * table keyed by upper-cased address, so a position, speed and callsign that come in separate
 * lines gather in one state. A snapshot first drops the states that have gone quiet, then converts
 * those that describe a flying aircraft; the range filter works on such a converted list. The
 * table belongs to the caller, and the code here takes no lock on it.
 */
#include "aerospace/aircraft/core/sbs_aircraft_state.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

constexpr std::size_t kSbsFieldCount = 22;

// Keeps empty fields, so a field's index stays its column: "a,,b" gives three. The views point
// into the line and last no longer than its text.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

// A field read as a number; empty or unreadable fields give none.
std::optional<double> sbsNumber(std::string_view field) {
  std::string_view text = base::trimmedText(field);
  // std::from_chars takes no leading plus sign, so "+64" would otherwise be unreadable.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be used up: "12x" gives none, not 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The on-ground flag: receivers write 0/1, -1 or true/false.
std::optional<bool> sbsFlag(std::string_view field) {
  std::string text(base::trimmedText(field));
  if (text.empty()) return std::nullopt;
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Text other than these three spellings counts as false, while an empty field gives none above
  // and so leaves the stored flag alone.
  return text == "1" || text == "true" || text == "-1";
}

template <class T>
void keepWhenGiven(std::optional<T>& stored, std::optional<T> given) {
  if (given) stored = std::move(given);
}

}  // namespace

bool applySbsLine(std::string_view line, SbsAircraftStates& states, const base::DateTime& now) {
  const std::vector<std::string_view> fields = splitFields(base::trimmedText(line));
  if (fields.size() < kSbsFieldCount || fields[0] != "MSG") return false;
  std::string hex(base::trimmedText(fields[4]));
  if (hex.empty()) return false;
  // One spelling per address: "4ca9b2" and "4CA9B2" must reach the same state.
  for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  SbsAircraftState* state = states.get(hex);
  if (!state) state = &states.insert_or_assign(hex, SbsAircraftState{.hex = hex, .lastUpdate = now});
  if (const std::string_view callsign = base::trimmedText(fields[10]); !callsign.empty()) {
    state->callsign = std::string(callsign);
  }
  keepWhenGiven(state->altitude, sbsNumber(fields[11]));
  keepWhenGiven(state->groundSpeed, sbsNumber(fields[12]));
  keepWhenGiven(state->track, sbsNumber(fields[13]));
  keepWhenGiven(state->latitude, sbsNumber(fields[14]));
  keepWhenGiven(state->longitude, sbsNumber(fields[15]));
  keepWhenGiven(state->verticalRate, sbsNumber(fields[16]));
  keepWhenGiven(state->onGround, sbsFlag(fields[21]));
  // Stamped even when the line carried no new value, since hearing from the aircraft is what keeps
  // it in the table.
  state->lastUpdate = now;
  return true;
}

std::optional<LiveAircraft> sbsStateToLiveAircraft(const SbsAircraftState& state) {
  // An unset ground flag compares unequal to true, so an aircraft that has not sent one still
  // counts as flying.
  if (!state.latitude || !state.longitude || state.onGround == true) return std::nullopt;
  if (state.altitude.value_or(0) <= 0 && state.groundSpeed.value_or(0) <= 0) return std::nullopt;
  LiveAircraft aircraft;
  aircraft.id = state.hex;
  aircraft.icao = state.hex;
  aircraft.latitude = *state.latitude;
  aircraft.longitude = *state.longitude;
  // The receiver's own velocity, 0 where it has sent none yet.
  aircraft.track = state.track.value_or(0);
  aircraft.groundSpeed = state.groundSpeed.value_or(0);
  aircraft.barometricAltitude = state.altitude;
  aircraft.verticalRate = state.verticalRate.value_or(0);
  aircraft.callsign = state.callsign.value_or("");
  // A streamed position is current for as long as its aircraft is kept.
  aircraft.posAgeSec = 0;
  aircraft.ageIncludesDelay = false;
  return aircraft;
}

std::vector<LiveAircraft> takeSbsSnapshot(SbsAircraftStates& states, const base::DateTime& now) {
  constexpr std::int64_t kLifetimeMicros = static_cast<std::int64_t>(kSbsStateLifetimeSec * 1'000'000);
  const auto expired = [&](const SbsAircraftState& state) {
    // Strictly more, so a state exactly 60 s old stays.
    return now.microsecondsSinceEpoch() - state.lastUpdate.microsecondsSinceEpoch() > kLifetimeMicros;
  };
  if (std::ranges::any_of(states, [&](const auto& entry) { return expired(entry.second); })) {
    // Rebuilt rather than erased one by one, which would shift the table once per aircraft.
    SbsAircraftStates kept;
    // The walk follows the table's order, so the survivors keep theirs.
    for (const auto& [hex, state] : states) {
      if (!expired(state)) kept.insert_or_assign(hex, state);
    }
    states = std::move(kept);
  }
  std::vector<LiveAircraft> aircraft;
  for (const auto& [hex, state] : states) {
    if (auto converted = sbsStateToLiveAircraft(state)) aircraft.push_back(std::move(*converted));
  }
  return aircraft;
}

double distanceNm(double latitude1, double longitude1, double latitude2, double longitude2) {
  // 1852 m is one nautical mile: 18,520 m gives 10.
  return greatCircleMetres(latitude1, longitude1, latitude2, longitude2) / 1852;
}

std::vector<LiveAircraft> filterByRangeNm(const std::vector<LiveAircraft>& aircraft, double latitude,
                                          double longitude, double radiusNm) {
  std::vector<LiveAircraft> kept;
  for (const LiveAircraft& a : aircraft) {
    if (distanceNm(latitude, longitude, a.latitude, a.longitude) <= radiusNm) kept.push_back(a);  // NaN: dropped
  }
  return kept;
}

}  // namespace orvane::aerospace
