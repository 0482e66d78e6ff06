/*
 * Checks, stores and hands out a fixed set of numeric settings, all held as doubles in one
 * process-wide map. A table gives each key its default, range and whole-number flag, and both
 * loading and setting pass their input through sanitizeEphemerisSetting, so the typed readers can
 * cast and compare without checks of their own. Loading builds a complete new map and swaps it in
 * only if something differs, while the setters change entries in place. A change reaches the map
 * and the revision before listeners are notified, and a setter that would change nothing stops
 * before it writes or notifies.
 */
#include "common/settings/ephemeris_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "astronomy/engine/refraction_model.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline settings {
namespace {

// The bounds of the whole keys are themselves whole numbers, so rounding after the clamp cannot
// leave the range.
struct KeyRule {
  std::string_view key;
  double defaultValue;
  double min;
  double max;
  bool whole;
};

// In the order in which loading reads them.
constexpr std::array<KeyRule, 16> kKeys{{
    {"angleDigits", 1, 0, 3, true},
    {"fractionDigits", 0, 0, 3, true},
    {"eventSeconds", 0, 0, 1, true},
    {"nightSunAltitude", -18, -24, -6, false},
    {"minTargetAltitude", 20, 0, 90, false},
    {"moonlightPolicy", 0, 0, 3, true},
    {"maxMoonIllumination", 0.25, 0, 1, false},
    {"minMoonSeparation", 30, 0, 180, false},
    {"blueLow", -8, -10, -2, false},
    {"blueHigh", -4, -10, -2, false},
    {"goldenLow", -4, -4, 6, false},
    {"goldenHigh", 6, -4, 6, false},
    {"geometricAltitude", 0, 0, 1, true},
    {"locationWarningKm", 50, 0, 1000, false},
    {"galaxyEyeMinApex", 20, 0, 90, false},
    {"galaxyEyeMaxApex", 60, 0, 90, false},
}};

// Both names must also be in kKeys, because loading uses the result of find() for them without a
// check.
struct KeyPair {
  std::string_view low;
  std::string_view high;
};
constexpr std::array<KeyPair, 3> kPairs{{
    {"blueLow", "blueHigh"},
    {"goldenLow", "goldenHigh"},
    {"galaxyEyeMinApex", "galaxyEyeMaxApex"},
}};

constexpr std::string_view kPrefix = "ephemeris_settings.";

const KeyRule& ruleOf(std::string_view key) {
  for (const auto& rule : kKeys) {
    if (rule.key == key) return rule;
  }
  throw std::invalid_argument("unknown ephemeris setting \"" + std::string(key) + "\"");
}

// Every key gets an entry here, and no code removes one. The unchecked find(...)->second uses
// below depend on that.
std::map<std::string, double, std::less<>> defaults() {
  std::map<std::string, double, std::less<>> values;
  for (const auto& rule : kKeys) values.emplace(rule.key, rule.defaultValue);
  return values;
}

std::string prefKey(std::string_view key) { return std::string(kPrefix) + std::string(key); }

double value(std::string_view key) {
  const auto& values = EphemerisSettings::instance().values();
  const auto it = values.find(key);
  if (it == values.end()) throw std::invalid_argument("unknown ephemeris setting \"" + std::string(key) + "\"");
  return it->second;
}

}  // namespace

EphemerisSettings& EphemerisSettings::instance() {
  static EphemerisSettings settings;
  return settings;
}

EphemerisSettings::EphemerisSettings() : values_(defaults()) {}

void EphemerisSettings::resetForTesting() {
  values_ = defaults();
  revision_ = 0;
}

// Takes a complete map: a key left out would make value() throw for it later.
void EphemerisSettings::apply(std::map<std::string, double, std::less<>> values) {
  values_ = std::move(values);
  ++revision_;
  notifyChanged();
}

double sanitizeEphemerisSetting(std::string_view key, double value) {
  const KeyRule& rule = ruleOf(key);
  // Must come before the clamp, since NaN compares false with both bounds and would pass through.
  // An infinity also gives the default, not the nearer bound.
  if (!std::isfinite(value)) return rule.defaultValue;
  const double clamped = std::clamp(value, rule.min, rule.max);
  // For "angleDigits", 7 is clamped to 3 and 1.5 is rounded to 2; for "nightSunAltitude", -30
  // becomes -24 and -17.5 stays.
  return rule.whole ? std::round(clamped) : clamped;
}

void loadEphemerisSettings() {
  const auto& prefs = platform::Preferences::instance();
  auto loaded = defaults();
  for (const auto& rule : kKeys) {
    const auto stored = prefs.getDouble(prefKey(rule.key));
    loaded[std::string(rule.key)] = sanitizeEphemerisSetting(rule.key, stored.value_or(rule.defaultValue));
  }
  // Each value may be valid alone and still cross its partner. A stored blueLow of -3 with
  // blueHigh of -6 becomes -8 and -4; equal values are left as they are.
  for (const auto& [low, high] : kPairs) {
    auto& lowValue = loaded.find(low)->second;
    auto& highValue = loaded.find(high)->second;
    if (lowValue > highValue) {
      lowValue = ruleOf(low).defaultValue;
      highValue = ruleOf(high).defaultValue;
    }
  }
  auto& settings = EphemerisSettings::instance();
  // Corrected values are not written back to the store, so the same correction is made at each
  // load.
  if (loaded != settings.values()) settings.apply(std::move(loaded));
}

void setEphemerisSetting(std::string_view key, double newValue) {
  double v = sanitizeEphemerisSetting(key, newValue);
  // The key being set gives way and its partner stays. With blueHigh at -4, asking for a blueLow
  // of -2 gives -4.
  for (const auto& [low, high] : kPairs) {
    if (key == low) v = std::min(v, value(high));
    if (key == high) v = std::max(v, value(low));
  }
  auto& settings = EphemerisSettings::instance();
  const auto it = settings.values_.find(key);
  // The key is known to exist, as sanitizing has already thrown for an unknown one. Comparing
  // after the limits means a request pushed back to the held value does nothing.
  if (it->second == v) return;
  // Readers see the new value at once; listeners hear of it once it is stored.
  it->second = v;
  platform::Preferences::instance().setDouble(prefKey(key), v);
  ++settings.revision_;
  settings.notifyChanged();
}

EphemerisRangeError::EphemerisRangeError(EphemerisRangeErrorKind kind)
    : std::runtime_error(kind == EphemerisRangeErrorKind::unknownRange ? "Unknown altitude range"
                                                                        : "Reversed altitude range"),
      kind_(kind) {}

void setEphemerisAltitudeRange(std::string_view lowKey, std::string_view highKey, double low, double high) {
  // The order of the keys counts: a pair passed as (high, low) is refused as unknown.
  const bool known = std::any_of(kPairs.begin(), kPairs.end(),
                                 [&](const KeyPair& pair) { return pair.low == lowKey && pair.high == highKey; });
  if (!known) throw EphemerisRangeError(EphemerisRangeErrorKind::unknownRange);
  const double lowValue = sanitizeEphemerisSetting(lowKey, low);
  const double highValue = sanitizeEphemerisSetting(highKey, high);
  // Compares the corrected values, so 8 and 7 for the golden pair both become 6 and are accepted
  // as an empty range.
  if (lowValue > highValue) throw EphemerisRangeError(EphemerisRangeErrorKind::reversedRange);
  auto& settings = EphemerisSettings::instance();
  auto& heldLow = settings.values_.find(lowKey)->second;
  auto& heldHigh = settings.values_.find(highKey)->second;
  if (heldLow == lowValue && heldHigh == highValue) return;
  // Both ends change before anyone is notified. Moving blue from (-8, -4) to (-3, -2) through the
  // single setter, low end first, would stop the low value at -4.
  heldLow = lowValue;
  heldHigh = highValue;
  auto& prefs = platform::Preferences::instance();
  prefs.setDouble(prefKey(lowKey), lowValue);
  prefs.setDouble(prefKey(highKey), highValue);
  ++settings.revision_;
  settings.notifyChanged();
}

double ephemerisSetting(std::string_view key) { return value(key); }

int angleDigits() { return static_cast<int>(value("angleDigits")); }
int fractionDigits() { return static_cast<int>(value("fractionDigits")); }
double nightSunAltitude() { return value("nightSunAltitude"); }
double minTargetAltitude() { return value("minTargetAltitude"); }

// The held value is a whole number from 0 to 3, so the conversion to int loses nothing.
MoonlightPolicy moonlightPolicy() { return static_cast<MoonlightPolicy>(static_cast<int>(value("moonlightPolicy"))); }

MoonlightFilter moonlightFilter() {
  return {moonlightPolicy(), value("maxMoonIllumination"), value("minMoonSeparation")};
}

GalaxyEyeLimits galaxyEyeLimits() {
  return {value("galaxyEyeMinApex"), value("galaxyEyeMaxApex"), value("nightSunAltitude")};
}

bool geometricAltitudesOn() { return value("geometricAltitude") == 1; }

double geometricAltitudeIfSet(const EphemerisSettings& settings, double apparentAltitude) {
  const auto found = settings.values().find("geometricAltitude");
  // A missing key counts as off here, where value() would throw. The exact comparison with 1 works
  // because the setting is rounded to 0 or 1.
  if (found == settings.values().end() || found->second != 1) return apparentAltitude;
  return apparentAltitude + astro::inverseRefractionOffset(apparentAltitude);
}

double geometricAltitudeIfEnabled(double apparentAltitude) {
  return geometricAltitudesOn() ? apparentAltitude + astro::inverseRefractionOffset(apparentAltitude) : apparentAltitude;
}
bool eventSecondsOn() { return value("eventSeconds") == 1; }

bool moonAllowsTarget(bool modelledVerdict, double moonAltitude, double moonIllumination,
                      double moonTargetSeparation) {
  return moonFilterAllows(moonlightFilter(), modelledVerdict, moonAltitude, moonIllumination, moonTargetSeparation);
}

}  // namespace orvane::common::settings
