#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "planning/eclipse_planner/core/moon_exposure.h"

namespace orvane::planning {

// The recommendation for the Moon now: the eclipse's EV during a lunar
// eclipse, else the Moon's EV at its altitude (5° while it is down) under the
// atmosphere, turned into settings by `exposureForEv`.
struct MoonNowInputs {
  double illuminatedFraction = 1;
  double phaseAngle = 0;
  double altitude = 0;
  QString phaseName;
  AtmosphereEstimate atmosphere;
  std::function<ExposureTriple(double ev)> exposureForEv;
  std::optional<LunarEclipseSample> eclipse;
};
// The EV the card recommends for.
double moonNowEv(const MoonNowInputs& inputs);
QWidget* buildMoonExposureCard(QWidget* parent, const MoonNowInputs& inputs);

// The banner while the Moon is in the umbra.
QWidget* buildLunarEclipseBanner(QWidget* parent, const LunarEclipseSample& eclipse);

// The aperture and base-ISO wheels, writing the shared exposure settings.
QWidget* buildApertureIsoRow(QWidget* parent);

// The "Moon altitude" wheel over the altitude presets, on the preset nearest
// the altitude.
QWidget* buildMoonAltitudePicker(QWidget* parent, double altitude, std::function<void(double)> onChanged);

// The per-phase table's header and one row.
QWidget* buildMoonExposureTableHeader(QWidget* parent);
QWidget* buildMoonExposureTableRow(QWidget* parent, const QString& label, const ExposureTriple& exposure,
                                   bool current);

}  // namespace orvane::planning
