#pragma once

#include <optional>
#include <string>

namespace orvane::home {

// What the position readouts and the day altitude chart show of altitudes.

// The altitude to show for an apparent altitude (degrees): unchanged, or
// without refraction (plus the inverse refraction offset) while the
// "geometricAltitude" setting is 1.
double displayAltitude(double apparentAltitude);

// "+" for a shown altitude of 0 or more (also -0), "−" (U+2212) otherwise,
// then its magnitude with "angleDigits" decimals.
std::string signedAltitudeText(double apparentAltitude);

// "∠ +12.3°, 245.0°": the signed shown altitude and the azimuth with
// "angleDigits" decimals.
std::string readoutText(double altitude, double azimuth);

// The Moon's phase name and its illuminated percentage (0..100) as a locale
// percentage with one decimal ("Waxing Gibbous 76.4%"); "--" for the
// percentage when it is NaN.
std::string moonReadoutLabel(const std::string& phaseName, double illuminatedPercent, const std::string& localeName);

// The core altitude that the positions give when they have no core value.
inline constexpr double kNoCoreAltitude = -2;

// The Sun and core altitudes that decide what the readouts show (degrees,
// apparent; the Sun made geometric here).
struct NightSky {
  double sunAltitude = 0;
  double coreAltitude = kNoCoreAltitude;
  double nightSunAltitude = -18;

  double geometricSunAltitude() const;
  bool hasCore() const { return coreAltitude != kNoCoreAltitude; }
  // The Sun below the night altitude and the core above the horizon.
  bool coreUpAtNight() const;
};

// Which readout the narrow row's left column shows: never the core without
// core values; the Sun when the user chose "sun", the core for "core", else
// the core while it is up at night.
bool showsCoreInLeftSlot(const NightSky& sky, const std::string& leftSlot);

// The columns of the readout row.
enum class ReadoutRowLayout {
  wide,    // Sun, Moon, Moon phase (and Core)
  medium,  // Sun, Moon with its swap button, Core
  narrow,  // Sun or Core with a swap button, Moon with its swap button
};

// The layout for a row `width` px wide whose position readouts need
// `positionWidth` px and the Moon label `moonLabelWidth` px (both with their
// symbols and gaps).
ReadoutRowLayout readoutRowLayout(double width, double positionWidth, double moonLabelWidth, bool hasCore);

// The body that the chart's left tap area aims at.
enum class ChartAimBody { sun, core, target };

// The target at night when it is followed and placed at the strip's time,
// else the core while it is up at night, else the Sun.
ChartAimBody chartAimBody(const NightSky& sky, bool targetPlaced);

}  // namespace orvane::home
