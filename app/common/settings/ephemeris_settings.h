#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/settings/core/moonlight_policy.h"
#include "common/state/coalesced_notifier.h"

namespace orvane::common::inline settings {

// Apex altitudes accepted for the Milky Way "eye" event and the Sun altitude
// that counts as night, degrees.
struct GalaxyEyeLimits {
  double minApex = 20;
  double maxApex = 60;
  double nightSunAltitude = -18;
};

// The user's numeric astronomy settings: blue and golden hour Sun altitudes,
// night, target and moonlight limits, and the digits of angle and time texts.
// One instance for the process, created on first use with the defaults. Each
// value is stored as a double under "ephemeris_settings." + key. The keys:
//   "angleDigits" 0..3 whole (1), "fractionDigits" 0..3 whole (0),
//   "eventSeconds" 0..1 whole (0), "nightSunAltitude" -24..-6 (-18),
//   "minTargetAltitude" 0..90 (20), "moonlightPolicy" 0..3 whole (0),
//   "maxMoonIllumination" 0..1 (0.25), "minMoonSeparation" 0..180 (30),
//   "blueLow" -10..-2 (-8), "blueHigh" -10..-2 (-4), "goldenLow" -4..6 (-4),
//   "goldenHigh" -4..6 (6), "geometricAltitude" 0..1 whole (0),
//   "locationWarningKm" 0..1000 (50), "galaxyEyeMinApex" 0..90 (20),
//   "galaxyEyeMaxApex" 0..90 (60).
// In the pairs (blueLow, blueHigh), (goldenLow, goldenHigh) and
// (galaxyEyeMinApex, galaxyEyeMaxApex) the low value never exceeds the high one.
// Used on the UI thread.
class EphemerisSettings : public CoalescedNotifier {
 public:
  static EphemerisSettings& instance();

  // The current value of every key.
  const std::map<std::string, double, std::less<>>& values() const { return values_; }
  // Applied changes so far; raised before listeners hear of a change.
  std::int64_t revision() const { return revision_; }

  // Back to the defaults and revision 0 (the instance outlives each test).
  void resetForTesting();

 private:
  friend void loadEphemerisSettings();
  friend void setEphemerisSetting(std::string_view key, double value);
  friend void setEphemerisAltitudeRange(std::string_view lowKey, std::string_view highKey, double low, double high);
  EphemerisSettings();
  void apply(std::map<std::string, double, std::less<>> values);

  std::map<std::string, double, std::less<>> values_;
  std::int64_t revision_ = 0;
};

// Reads every key from the preference store (anything but a number gives the
// default), makes each valid, resets crossed pairs to their defaults, and
// replaces the values (raising the revision and notifying) when any differs.
void loadEphemerisSettings();

// Makes the value valid, keeps a pair's low value at or below its high one,
// and when it differs from the current value sets it, stores it, raises the
// revision and notifies. Throws std::invalid_argument for an unknown key.
void setEphemerisSetting(std::string_view key, double value);

// Why a pair of range keys was refused.
enum class EphemerisRangeErrorKind {
  unknownRange,   // the keys are not one of the three pairs
  reversedRange,  // the low value lies above the high one
};

class EphemerisRangeError : public std::runtime_error {
 public:
  // "Unknown altitude range" or "Reversed altitude range".
  explicit EphemerisRangeError(EphemerisRangeErrorKind kind);
  EphemerisRangeErrorKind kind() const { return kind_; }

 private:
  EphemerisRangeErrorKind kind_;
};

// Sets both keys of a pair ((blueLow, blueHigh), (goldenLow, goldenHigh) or
// (galaxyEyeMinApex, galaxyEyeMaxApex)) together, as the range sliders do:
// both values made valid, then stored and written with one revision step and
// one notification; nothing when both equal the held values. Throws
// EphemerisRangeError for other keys (unknownRange) and, after making the
// values valid, for low above high (reversedRange), changing nothing.
void setEphemerisAltitudeRange(std::string_view lowKey, std::string_view highKey, double low, double high);

// The current value of a key; std::invalid_argument for an unknown key.
double ephemerisSetting(std::string_view key);

// The value made valid for the key: the default when not finite, else clamped
// to the key's range and, for whole keys, rounded (halves away from zero).
// Throws std::invalid_argument for an unknown key.
double sanitizeEphemerisSetting(std::string_view key, double value);

int angleDigits();
int fractionDigits();
double nightSunAltitude();   // degrees
double minTargetAltitude();  // degrees
MoonlightPolicy moonlightPolicy();
MoonlightFilter moonlightFilter();
GalaxyEyeLimits galaxyEyeLimits();
bool geometricAltitudesOn();

// An apparent altitude (degrees) as the user asked to see altitudes: with the
// value "geometricAltitude" at 1, the altitude without the normal refraction
// (h + inverseRefractionOffset(h)); else unchanged.
double geometricAltitudeIfSet(const EphemerisSettings& settings, double apparentAltitude);
// The same with the current settings.
double geometricAltitudeIfEnabled(double apparentAltitude);
bool eventSecondsOn();

// Whether the Moon lets the target be observed: always while the Moon is at or
// below the horizon, else by the moonlight policy (`modelledVerdict` is the
// caller's own answer for the modeled policy). Altitude and separation in
// degrees, illumination as a fraction 0..1.
bool moonAllowsTarget(bool modelledVerdict, double moonAltitude, double moonIllumination,
                      double moonTargetSeparation);

}  // namespace orvane::common::settings
