/*
 * Translates between the stored aircraft preferences and the one settings object that is synced.
 * aircraftShootPreferences reads the preferences and fills each gap with a default, so its object
 * has the same members every time. applyAircraftPreferences goes the other way: it checks each
 * member by itself, skips what it cannot accept and writes the rest through small helpers that
 * report a real change. Those reports are gathered into two flags, one for the shoot settings and
 * one for the choice of source, from which the caller learns what was touched.
 */
#include "aerospace/aircraft/aircraft_source_preferences.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_shoot_settings.h"
#include "aerospace/aircraft/aircraft_user_sources.h"
#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "common/settings/camera_preferences.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

std::vector<std::string> kindNames(const auto& kinds) {
  std::vector<std::string> names;
  for (const AircraftSourceKind kind : kinds) names.emplace_back(aircraftSourceKindName(kind));
  return names;
}

// The enabled automatic sources as stored, each once in stored order; the
// first of the order when none of the stored names is one.
std::vector<AircraftSourceKind> autoEnabledSourcesInOrder(const std::optional<std::vector<std::string>>& stored,
                                                          AircraftSourceKind firstOfOrder) {
  std::vector<AircraftSourceKind> enabled;
  for (const std::string& name : stored.value_or(std::vector<std::string>{})) {
    const std::optional<AircraftSourceKind> kind = parseAircraftSource(name);
    // Names that do not parse, kinds that are not automatic and repeats are passed over. The
    // linear search keeps the stored order, which a set would lose: A, B, A reads as A, B.
    if (!kind || !isAutomaticAircraftSource(*kind) || std::ranges::find(enabled, *kind) != enabled.end()) continue;
    enabled.push_back(*kind);
  }
  if (enabled.empty()) enabled.push_back(firstOfOrder);
  return enabled;
}

// Names that applyAircraftPreferences still accepts in a synced object but stores as "auto".
bool isRetiredSourceName(const std::string& name) {
  return name == "adsbOne" || name == "theAirTraffic" || name == "adsbIq";
}

// Accepts only the exact stored name of a kind. Like any walk up to tcpSbs, it relies on that
// being the last enumerator.
bool isKnownSourceName(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(AircraftSourceKind::tcpSbs); ++i) {
    if (aircraftSourceKindName(static_cast<AircraftSourceKind>(i)) == name) return true;
  }
  return false;
}

// Each writer stores the value only when it differs, and says whether it did.
bool writeString(platform::Preferences& preferences, const char* key, const std::string& value) {
  // The getter answers an optional, and an empty one equals no value. A first write is therefore
  // stored and reported even when it matches the default that readers would assume.
  if (preferences.getString(key) == value) return false;
  preferences.setString(key, value);
  return true;
}

bool writeInt(platform::Preferences& preferences, const char* key, std::int64_t value) {
  if (preferences.getInt(key) == value) return false;
  preferences.setInt(key, value);
  return true;
}

bool writeDouble(platform::Preferences& preferences, const char* key, double value) {
  if (preferences.getDouble(key) == value) return false;
  preferences.setDouble(key, value);
  return true;
}

bool writeBool(platform::Preferences& preferences, const char* key, bool value) {
  // A missing key differs from a stored false, so writing false for the first time counts as a
  // change.
  if (preferences.getBool(key) == value) return false;
  preferences.setBool(key, value);
  return true;
}

// Takes the list whole or not at all: an empty list or a single entry that is not a string leaves
// the stored list alone. The names themselves are not checked here; for the enabled sources,
// autoEnabledSourcesInOrder drops unusable ones on reading.
bool writeNames(platform::Preferences& preferences, const char* key, const json& value) {
  if (!value.is_array() || value.empty()) return false;
  std::vector<std::string> names;
  for (const json& entry : value) {
    if (!entry.is_string()) return false;
    names.push_back(entry.get<std::string>());
  }
  if (preferences.getStringList(key) == names) return false;
  preferences.setStringList(key, names);
  return true;
}

std::optional<double> numberIn(const json& value, double low, double high, bool lowInclusive = true) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (lowInclusive ? number < low : number <= low) return std::nullopt;
  if (number > high) return std::nullopt;
  return number;
}

}  // namespace

ordered_json aircraftShootPreferences(const platform::Preferences& preferences) {
  ordered_json object = ordered_json::object();
  object["shootMode"] = preferences.getString(kAircraftShootModeKey).value_or("burst");
  object["shootLeadSeconds"] = airplaneShootLeadSeconds(preferences.getInt(kAircraftShootLeadSecondsKey));
  object["shootTarget"] = preferences.getString(kAircraftShootTargetKey).value_or("sun");
  object["shootAutoExposure"] = preferences.getBool(kAircraftShootAutoExposureKey).value_or(false);
  object["shootExposureCompensation"] = preferences.getDouble(kAircraftShootExposureCompensationKey).value_or(0);
  object["shootMaxMotionBlur"] = preferences.getDouble(kAircraftShootMaxMotionBlurKey).value_or(2);
  std::optional<double> focal = preferences.getDouble(kAircraftShootFocalLengthKey);
  if (!focal) focal = preferences.getDouble(kLensFocalKey);
  // The value held in memory is asked only after both stored ones, and the application's lens is
  // the last resort, so the member is never missing.
  if (!focal) focal = aircraftShootFocalLength().value();
  object["shootFocalLength"] = focal.value_or(common::lensFocalLengthMm().value());
  const std::optional<AircraftSourceKind> source = parseAircraftSource(preferences.getString(kAircraftSourceKey));
  object["source"] = source ? std::string(aircraftSourceKindName(*source)) : std::string("auto");
  const std::optional<std::string> selected = preferences.getString(kSelectedAircraftUserSourceKey);
  // With nothing selected the member is written as null rather than left out, because the reading
  // side removes the selection on null but keeps it when the member is absent.
  object["selectedUserSourceId"] = selected ? json(*selected) : json();
  const std::vector<AircraftSourceKind> order = parseAutoSourceOrder(preferences.getStringList(kAircraftAutoSourceOrderKey));
  object["autoSourceOrder"] = kindNames(order);
  // Taking the front needs an order with at least one kind in it, which parseAutoSourceOrder has
  // to provide.
  object["autoEnabledSources"] = kindNames(autoEnabledSourcesInOrder(
      preferences.getStringList(kAircraftAutoEnabledSourcesKey), order.front()));
  object["autoSourceStrategy"] =
      parseAutoSourceStrategy(preferences.getString(kAircraftStrategyKey)) == AirplaneAutoSourceStrategy::roundRobin
          ? "roundRobin"
          : "fallback";
  return object;
}

user_data::AircraftSettingsChange applyAircraftPreferences(platform::Preferences& preferences, const json& value) {
  user_data::AircraftSettingsChange change;
  if (!value.is_object()) return change;
  // Answers a shared null for an absent key, so the type and value checks below fail and the
  // member is skipped like an invalid one. The result is a reference into `value` or to that
  // static, so no member is copied.
  const auto member = [&value](const char* key) -> const json& {
    static const json absent;
    const auto found = value.find(key);
    return found == value.end() ? absent : *found;
  };

  // The |= does not short-circuit as || would: each write runs even when the flag is already set.
  if (const json& mode = member("shootMode"); mode == "burst" || mode == "movie") {
    change.shoot |= writeString(preferences, kAircraftShootModeKey, mode.get<std::string>());
  }
  // Only a JSON integer counts, so 5 is taken and 5.0 is not. Seconds outside 1 to 15 are ignored
  // instead of clamped: 16 leaves the stored value as it was.
  if (const json& lead = member("shootLeadSeconds"); lead.is_number_integer()) {
    const std::int64_t seconds = lead.get<std::int64_t>();
    if (seconds >= 1 && seconds <= 15) change.shoot |= writeInt(preferences, kAircraftShootLeadSecondsKey, seconds);
  }
  if (const json& target = member("shootTarget"); target == "sun" || target == "moon") {
    change.shoot |= writeString(preferences, kAircraftShootTargetKey, target.get<std::string>());
  }
  if (const json& automatic = member("shootAutoExposure"); automatic.is_boolean()) {
    change.shoot |= writeBool(preferences, kAircraftShootAutoExposureKey, automatic.get<bool>());
  }
  if (const auto ev = numberIn(member("shootExposureCompensation"), -3, 3)) {
    change.shoot |= writeDouble(preferences, kAircraftShootExposureCompensationKey, *ev);
  }
  if (const auto blur = numberIn(member("shootMaxMotionBlur"), 2, 8)) {
    change.shoot |= writeDouble(preferences, kAircraftShootMaxMotionBlurKey, *blur);
  }
  // Zero is excluded here, unlike the lower bounds above, since a focal length of 0 mm has no
  // meaning.
  if (const auto focal = numberIn(member("shootFocalLength"), 0, 10000, false)) {
    change.shoot |= writeDouble(preferences, kAircraftShootFocalLengthKey, *focal);
  }

  if (const json& source = member("source"); source.is_string()) {
    const std::string name = source.get<std::string>();
    // A retired name becomes the automatic choice, whereas a name that is neither retired nor
    // known keeps the stored source.
    if (name == "auto" || isRetiredSourceName(name)) {
      change.source |= writeString(preferences, kAircraftSourceKey, "auto");
    } else if (isKnownSourceName(name)) {
      change.source |= writeString(preferences, kAircraftSourceKey, name);
    }
  }
  // Looked up directly and not through member(), which would make an absent member look like null
  // and so delete the selection.
  if (const auto found = value.find("selectedUserSourceId"); found != value.end()) {
    if (found->is_string()) {
      change.source |= writeString(preferences, kSelectedAircraftUserSourceKey, found->get<std::string>());
    } else if (found->is_null() && preferences.containsKey(kSelectedAircraftUserSourceKey)) {
      preferences.remove(kSelectedAircraftUserSourceKey);
      change.source = true;
    }
  }
  change.source |= writeNames(preferences, kAircraftAutoSourceOrderKey, member("autoSourceOrder"));
  change.source |= writeNames(preferences, kAircraftAutoEnabledSourcesKey, member("autoEnabledSources"));
  if (const json& strategy = member("autoSourceStrategy"); strategy == "fallback" || strategy == "roundRobin") {
    change.source |= writeString(preferences, kAircraftStrategyKey, strategy.get<std::string>());
  }
  return change;
}

}  // namespace orvane::aerospace
