#pragma once

#include <optional>
#include <vector>

#include "map/painters/core/sounding_chart_geometry.h"

namespace orvane::weather {

// How far a parcel analysis can be trusted.
enum class SoundingConvectionQuality { complete, partial, insufficient, invalid };

// The lifted parcel's path is a list of (pressure, temperature) points and
// its CAPE and CIN areas are energy slices, as the chart draws them.
using map::EnergyNode;
using map::EnergySegment;
using ParcelPathPoint = map::SoundingPoint;

// The surface parcel of a sounding: its condensation, free-convection and
// equilibrium levels (hPa), CAPE (≥ 0) and CIN (≤ 0) in J/kg, its path and
// the trapezoids of the two areas.
struct ParcelAnalysis {
  SoundingConvectionQuality status = SoundingConvectionQuality::insufficient;
  std::optional<double> cape{};
  std::optional<double> cin{};
  std::optional<double> startPressure{};      // where the parcel starts
  std::optional<double> lastValidPressure{};  // the top of the usable profile
  std::optional<double> lclPressure{};
  std::optional<double> lfcPressure{};
  std::optional<double> elPressure{};
  std::vector<ParcelPathPoint> parcelPath{};
  std::vector<EnergySegment> energySegments{};
};

// Lifts the first level with a dew point of `levels` (surface upward) dry to
// its condensation level and moist above it. Never throws: bad or too few
// levels give the status invalid or insufficient.
ParcelAnalysis analyseParcel(const std::vector<map::SoundingLevel>& levels);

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
