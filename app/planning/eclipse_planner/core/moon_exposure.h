#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "planning/eclipse_planner/core/eclipse_sky_condition.h"
#include "planning/eclipse_planner/core/exposure_solver.h"

namespace orvane::planning {

// A phase the Moon table lists: its message key and phase angle (degrees, 0 = full).
struct MoonPhasePreset {
  std::string_view labelKey;
  double phaseAngle = 0;
};

inline constexpr std::array<MoonPhasePreset, 5> kMoonPhasePresets = {{
    {"text_full_moon", 0},
    {"lunar_exposure_phase_gibbous", 45},
    {"lunar_exposure_phase_quarter", 90},
    {"lunar_exposure_phase_crescent", 125},
    {"lunar_exposure_phase_thin_crescent", 155},
}};

inline constexpr std::array<double, 10> kMoonAltitudePresets = {5, 10, 15, 20, 30, 40, 50, 60, 70, 80};

// The preset whose angle lies nearest the phase angle, the first of equals;
// 0 for an angle that is not a number.
std::size_t nearestPhasePresetIndex(double phaseAngle);

// The altitude preset nearest the altitude, the first of equals; 5 for an
// altitude that is not a number.
double nearestAltitudePreset(double altitude);

// What the Moon exposure page keeps between builds.
struct MoonExposurePageState {
  std::optional<SkyCondition> skyCondition;  // none: "Auto (forecast)"
  std::optional<AtmosphereEstimate> forecastAtmosphere;
  double altitude = 45;  // degrees, the altitude the table is computed for
  bool altitudeChosen = false;
  bool forecastRequested = false;
};

// k 0.2 and the condition's dimming, heavy from 5 EV on.
AtmosphereEstimate atmosphereForCondition(SkyCondition condition);

// The manual condition's atmosphere, else the forecast's, else a clear sky.
AtmosphereEstimate moonPageAtmosphere(const MoonExposurePageState& state);

// While the user has not chosen an altitude and the Moon is up, the table
// follows the Moon's altitude (nearest preset).
void followMoonAltitude(MoonExposurePageState& state, double moonAltitude);

// EV100 of the sunlit Moon at an altitude (degrees) for its phase angle
// (degrees) and lit fraction, with extinction k and a cloud loss (EV).
double moonEv(double altitude, double phaseAngle, double illuminatedFraction, double extinctionK = 0.2,
              double cloudLossEv = 0);

// Settings for `ev` from the base ISO and f-number within the default limits:
// f/1.4 to f/32, 1/8000 s to 30 s, the base ISO up to 6400, priority 0.
ExposureTriple solveExposureForEv(int baseIso, double ev, double fNumber);

// The Moon's phase angle (degrees, 0 full to 180 new) and lit fraction at an instant.
struct MoonIllumination {
  double phaseAngle = 0;
  double illuminatedFraction = 1;
};
MoonIllumination moonIlluminationAt(std::int64_t timeMs);

// How deep a lunar eclipse is at an instant for an observer, and the Moon's
// EV then after the atmosphere.
struct LunarEclipseSample {
  double shadowedFraction = 0;  // share of the disc inside the umbra
  double eclipseEv = 0;
  bool total = false;
};
// None outside the umbra. The extinction coefficient is passed down to the
// extinction directly, so no shared state outlives the call.
std::optional<LunarEclipseSample> lunarEclipseSample(std::int64_t timeMs, double latitude, double longitude,
                                                     double extinctionK, double cloudLossEv);

}  // namespace orvane::planning
