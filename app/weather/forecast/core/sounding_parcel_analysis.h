#pragma once

#include <optional>
#include <vector>

#include "map/painters/core/sounding_chart_geometry.h"

namespace orvane::weather {

// How far a parcel analysis can be trusted.
enum class SoundingConvectionQuality { complete, partial, insufficient, invalid };

// The lifted parcel at one level: hPa, °C.
struct ParcelPoint {
  double pressure = 0;
  double temperature = 0;
};

// One end of a buoyancy trapezoid: hPa, and the virtual temperatures (°C) of
// the environment and of the parcel.
struct BuoyancyPoint {
  double pressure = 0;
  double environmentTv = 0;
  double parcelTv = 0;
};

// One trapezoid of the CAPE or CIN integral; bottom is the end with the
// higher pressure.
struct BuoyancySegment {
  BuoyancyPoint bottom;
  BuoyancyPoint top;
  bool isCin = false;
  double energy = 0;  // J/kg
};

// The surface parcel of a sounding: its condensation, free-convection and
// equilibrium levels (hPa), CAPE (≥ 0) and CIN (≤ 0) in J/kg, its path and
// the trapezoids of the two areas.
struct SoundingAnalysis {
  SoundingConvectionQuality status = SoundingConvectionQuality::insufficient;
  std::optional<double> cape{};
  std::optional<double> cin{};
  std::optional<double> surfacePressure{};
  std::optional<double> topPressure{};
  std::optional<double> lclPressure{};
  std::optional<double> lfcPressure{};
  std::optional<double> elPressure{};
  std::vector<ParcelPoint> profile{};
  std::vector<BuoyancySegment> segments{};
};

// Lifts the first level with a dew point of `levels` (surface upward) dry to
// its condensation level and moist above it. Never throws: bad or too few
// levels give the status invalid or insufficient.
SoundingAnalysis analyzeParcel(const std::vector<map::SoundingLevel>& levels);

// The temperature (°C) a saturated parcel at temperatureC (°C) reaches when
// moved from fromPressure to toPressure (hPa), in Runge-Kutta steps of at
// most 2 hPa; not a number once the lapse rate is undefined. Throws
// std::invalid_argument "Positive pressure required" for a pressure ≤ 0.
double moistAdiabatTemperature(double temperatureC, double fromPressure, double toPressure);

// The pressure (hPa) of the lifting condensation level of air at p (hPa)
// with temperature T and dew point Td (K); not a number when the search has
// no bracket.
double lclPressure(double p, double T, double Td);

// Saturation mixing ratio (kg/kg) over liquid water at p (hPa), T (K); not a
// number when the saturation pressure reaches p.
double saturationMixingRatio(double p, double T);

// Saturation vapour pressure over liquid water (hPa) at T (K).
double saturationVapourPressure(double T);

}  // namespace orvane::weather
