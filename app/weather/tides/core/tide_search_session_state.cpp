/*
 * Turns a tide search session into ordered JSON and back. Writing sets each member, with null for
 * an absent value; reading goes through small helpers that treat a missing member like null and
 * throw TideSearchSessionFormatError on a wrong type. Hits travel as lists of time, height, Sun
 * altitude, Moon altitude and kind, so writer and reader must agree on the positions. Reading
 * restores the hits before the searched flag and the selected index, because both are checked
 * against them.
 */
#include "weather/tides/core/tide_search_session_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvane::weather {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Limit for a stored hit time on either side of the epoch, 100,000,000 days of 86,400,000 ms;
// readHit refuses times beyond it.
constexpr std::int64_t kMaxHitMilliseconds = 8'640'000'000'000'000;

[[noreturn]] void wrongType(const std::string& key, const char* expected) {
  throw TideSearchSessionFormatError("tide search session: \"" + key + "\" is not " + expected);
}

// Makes missing and null look alike to the readers. The pointer leads into `stored` and holds only
// while that object stands unchanged.
const json* member(const json& stored, const char* key) {
  const auto found = stored.find(key);
  return found == stored.end() || found->is_null() ? nullptr : &*found;
}

// A member name of the enumeration: the member, or the field's own value for
// a missing, null or unknown name.
template <typename E, typename Lookup>
void applyName(E& field, const json& stored, const char* key, Lookup byName) {
  const json* value = member(stored, key);
  if (value == nullptr) return;
  if (!value->is_string()) wrongType(key, "a text");
  if (const auto found = byName(value->get_ref<const std::string&>())) field = *found;
}

std::optional<double> optionalNumber(const json& stored, const char* key) {
  const json* value = member(stored, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) wrongType(key, "a number");
  return value->get<double>();
}

std::optional<std::string> optionalText(const json& stored, const char* key) {
  const json* value = member(stored, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) wrongType(key, "a text");
  return value->get<std::string>();
}

// JSON has no NaN, so altitudeJson writes a missing altitude as null and this turns it back into
// NaN, the mark fillHitAltitudes looks for.
double numberOrNull(const json& value, const std::string& what) {
  if (value.is_null()) return std::nan("");
  if (!value.is_number()) wrongType(what, "a number or null");
  return value.get<double>();
}

// The caller must have checked that `element` is a list of at least five entries. `index` serves
// the messages only, as in "hits[2][0]".
TideSearchHit readHit(const json& element, std::size_t index) {
  const std::string what = "hits[" + std::to_string(index) + "]";
  if (!element[0].is_number_integer()) wrongType(what + "[0]", "an integer");
  // An unsigned value beyond the signed range would wrap when read as signed.
  const bool huge = element[0].is_number_unsigned() && element[0].get<std::uint64_t>() > kMaxHitMilliseconds;
  // The 0 is a filler: a huge value is refused just below.
  const std::int64_t ms = huge ? 0 : element[0].get<std::int64_t>();
  if (huge || ms > kMaxHitMilliseconds || ms < -kMaxHitMilliseconds) {
    throw TideSearchSessionFormatError("tide search session: \"" + what + "[0]\" is out of range");
  }
  if (!element[1].is_number()) wrongType(what + "[1]", "a number");
  if (!element[4].is_number_integer()) wrongType(what + "[4]", "an integer");
  // Kinds outside 0 to 4 are pulled to the nearer end: 7 becomes 4 and -1 becomes 0. Unsigned
  // values are cut before the cast, since one above the signed range would turn negative.
  const std::int64_t kind = element[4].is_number_unsigned()
                                ? static_cast<std::int64_t>(std::min<std::uint64_t>(element[4].get<std::uint64_t>(), 4))
                                : std::clamp<std::int64_t>(element[4].get<std::int64_t>(), 0, 4);
  return TideSearchHit{.time = base::DateTime::fromMillisecondsSinceEpoch(ms, true),
                       .height = element[1].get<double>(),
                       .sunAltitude = numberOrNull(element[2], what + "[2]"),
                       .moonAltitude = numberOrNull(element[3], what + "[3]"),
                       .kind = static_cast<TideHitKind>(kind)};
}

ordered_json altitudeJson(double altitude) { return std::isnan(altitude) ? ordered_json() : ordered_json(altitude); }

template <typename T>
ordered_json optionalJson(const std::optional<T>& value) {
  return value ? ordered_json(*value) : ordered_json();
}

}  // namespace

ordered_json tideSearchSessionToJson(const TideSearchSessionState& state) {
  ordered_json hits = ordered_json::array();
  for (const TideSearchHit& hit : state.hits) {
    // The kind goes out as its number, so the values of the TideHitKind members are part of the
    // stored form.
    hits.push_back(ordered_json::array({hit.time.millisecondsSinceEpoch(), hit.height, altitudeJson(hit.sunAltitude),
                                        altitudeJson(hit.moonAltitude), static_cast<int>(hit.kind)}));
  }
  ordered_json stored = ordered_json::object();
  stored["source"] = tideSourceName(state.source);
  stored["mode"] = tideTargetModeName(state.mode);
  stored["targetH"] = state.targetHeight;
  stored["dir"] = tideDirName(state.dir);
  stored["event"] = skyEventName(state.event);
  stored["threshold"] = optionalJson(state.threshold);
  stored["noaaDays"] = state.noaaDays;
  stored["lat"] = state.lat;
  stored["lng"] = state.lng;
  stored["dataLat"] = state.dataLat;
  stored["dataLng"] = state.dataLng;
  stored["stationId"] = optionalJson(state.stationId);
  stored["stationProvider"] =
      state.stationProvider ? ordered_json(tideProviderName(*state.stationProvider)) : ordered_json();
  stored["stationName"] = optionalJson(state.stationName);
  stored["searched"] = state.searched;
  stored["selectedIndex"] = optionalJson(state.selectedIndex);
  stored["hits"] = std::move(hits);
  return stored;
}

// Names, targetH and noaaDays leave the state's own value when they are missing; the optional
// fields and the coordinates are replaced, by none or 0 when missing. Fields are set one after
// another, so after a throw those already read hold their new values.
void applyTideSearchSessionJson(TideSearchSessionState& state, const json& stored) {
  if (!stored.is_object()) throw TideSearchSessionFormatError("tide search session: the stored text is no object");
  applyName(state.source, stored, "source", tideSourceByName);
  applyName(state.mode, stored, "mode", tideTargetModeByName);
  applyName(state.dir, stored, "dir", tideDirByName);
  applyName(state.event, stored, "event", skyEventByName);
  // A value of the wrong type is passed over here instead of throwing, and so it is for noaaDays,
  // searched and selectedIndex.
  if (const json* target = member(stored, "targetH"); target != nullptr && target->is_number()) {
    state.targetHeight = target->get<double>();
  }
  state.threshold = optionalNumber(stored, "threshold");
  if (const json* days = member(stored, "noaaDays"); days != nullptr && days->is_number_integer()) {
    const std::int64_t value = days->get<std::int64_t>();
    // Only these three spans are taken; 60, for example, leaves the state's value.
    if (value == 30 || value == 90 || value == 365) state.noaaDays = static_cast<int>(value);
  }
  state.lat = optionalNumber(stored, "lat").value_or(0);
  state.lng = optionalNumber(stored, "lng").value_or(0);
  state.dataLat = optionalNumber(stored, "dataLat").value_or(0);
  state.dataLng = optionalNumber(stored, "dataLng").value_or(0);
  state.stationId = optionalText(stored, "stationId");
  const std::optional<std::string> provider = optionalText(stored, "stationProvider");
  // A provider name that tideProviderByName does not know gives none, while the station's id and
  // name are still restored.
  state.stationProvider = provider ? tideProviderByName(*provider) : std::nullopt;
  state.stationName = optionalText(stored, "stationName");

  // Gathered aside, so a hit that throws leaves the state's former hits in place.
  std::vector<TideSearchHit> hits;
  if (const json* list = member(stored, "hits"); list != nullptr) {
    if (!list->is_array()) wrongType("hits", "a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& element = (*list)[i];
      // Anything but a list of five or more entries is skipped, and entries past the fifth are
      // ignored.
      if (element.is_array() && element.size() >= 5) hits.push_back(readHit(element, i));
    }
  }
  state.hits = std::move(hits);
  const json* searched = member(stored, "searched");
  // A session without hits comes back as not searched, whatever was stored.
  state.searched = searched != nullptr && searched->is_boolean() && searched->get<bool>() && !state.hits.empty();
  state.selectedIndex.reset();
  if (const json* selected = member(stored, "selectedIndex"); selected != nullptr && selected->is_number_integer()) {
    const std::int64_t index = selected->get<std::int64_t>();
    // Needs the hits restored above: with 3 hits, 0 to 2 are taken and 3 leaves no selection.
    if (index >= 0 && index < static_cast<std::int64_t>(state.hits.size())) state.selectedIndex = static_cast<int>(index);
  }
}

}  // namespace orvane::weather
