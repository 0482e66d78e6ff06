/*
 * Decides which eclipse exposure rows a table shows, what changed between them and which one is
 * current, and works out a shutter limit and a bracket's EV span. Altitude comes through a
 * callback, and a body at exactly 0 degrees counts as down. Where the row filter and the change
 * flags compare exposures, they use the same tolerance, so a tiny drift in a computed shutter does
 * not show as a change. Nothing is kept between calls.
 */
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {
namespace {

constexpr double kMinimumChange = 1e-9;
constexpr double kChangeRatio = 0.02;
// The sky's drift in degrees per second.
constexpr double kSiderealDegreesPerSecond = 0.004166666666666667;
// Near the pole the cosine goes to 0 and the shutter limit would grow without end; this floor caps
// it at 20 times the limit for declination 0.
constexpr double kPolarCosineFloor = 0.05;

std::int64_t rowMs(const EclipseExposureRow& row) { return row.time.millisecondsSinceEpoch(); }

bool exposureChanged(const ExposureTriple& previous, const ExposureTriple& current) {
  return exposureValueChanged(previous.shutterSeconds, current.shutterSeconds) ||
         exposureValueChanged(previous.fNumber, current.fNumber) || previous.iso != current.iso;
}

}  // namespace

bool exposureValueChanged(double previous, double current) {
  if (previous == 0) return true;
  const double difference = std::abs(current - previous);
  return difference >= kMinimumChange && difference / std::abs(previous) >= kChangeRatio;
}

std::vector<EclipseExposureRow> visibleExposureRows(std::span<const EclipseExposureRow> rows,
                                                    const VisibleRowRules& rules, const AltitudeAt& altitude) {
  std::vector<EclipseExposureRow> shown;
  const auto up = [&](const EclipseExposureRow& row) { return altitude(rowMs(row)) > 0; };
  if (rules.coverageMode && rules.lunar) {
    for (const auto& row : rows) {
      if (!up(row)) continue;
      const bool contact = std::find(rules.umbralContactsMs.begin(), rules.umbralContactsMs.end(), rowMs(row)) !=
                           rules.umbralContactsMs.end();
      const bool riseOrSet = row.label && (*row.label == rules.moonriseLabel || *row.label == rules.moonsetLabel);
      if (contact || riseOrSet) shown.push_back(row);
    }
    return shown;
  }
  // With brackets off, a row is compared with the last row shown, not with the one just before it,
  // so slow changes add up until they reach the threshold. The test for an empty list must come
  // before the read of its last row.
  for (const auto& row : rows) {
    if (!up(row)) continue;
    if (rules.coverageMode) {
      if (row.label && !row.label->empty()) shown.push_back(row);
    } else if (rules.bracketsOn || shown.empty() || row.label || row.contact ||
               exposureChanged(shown.back().exposure, row.exposure)) {
      shown.push_back(row);
    }
  }
  return shown;
}

std::vector<RowChangeFlags> exposureRowChangeFlags(std::span<const EclipseExposureRow> rows,
                                                   const AltitudeAt& altitude) {
  std::vector<RowChangeFlags> flags;
  flags.reserve(rows.size());
  const ExposureTriple* reference = nullptr;
  for (const auto& row : rows) {
    // Written as a negation so that a NaN altitude also counts as below the horizon. The reference
    // is left alone here, so the first row after a gap is compared with the last visible row
    // before it.
    if (!(altitude(rowMs(row)) > 0)) {
      flags.push_back({true, false, false, false});
      continue;
    }
    RowChangeFlags f;
    if (reference) {
      f.apertureChanged = exposureValueChanged(reference->fNumber, row.exposure.fNumber);
      f.isoChanged = reference->iso != row.exposure.iso;
      f.shutterChanged = exposureValueChanged(reference->shutterSeconds, row.exposure.shutterSeconds);
    }
    flags.push_back(f);
    reference = &row.exposure;
  }
  return flags;
}

int currentRowIndex(std::int64_t timeMs, std::span<const EclipseExposureRow> rows) {
  const auto after = std::find_if(rows.begin(), rows.end(), [&](const EclipseExposureRow& row) { return rowMs(row) > timeMs; });
  if (after == rows.end()) return static_cast<int>(rows.size()) - 1;
  return static_cast<int>(after - rows.begin()) - 1;
}

std::optional<double> noTrackerShutterLimitSeconds(double focalLengthMm, double sensorWidthMm,
                                                   double circleOfConfusionMm, double declinationDeg) {
  if (!std::isfinite(focalLengthMm) || focalLengthMm <= 0) return std::nullopt;
  const double angleOfView = 2 * std::atan2(sensorWidthMm, 2 * focalLengthMm) * 180 / std::numbers::pi;
  // For a 36 mm sensor, 500 mm lens and 0.03 mm circle the angle is about 4.12 degrees and the
  // blur 0.0034 degrees, which gives 0.82 s at declination 0 and 1.65 s at 60.
  const double blurDegrees = angleOfView * circleOfConfusionMm / sensorWidthMm;
  const double cosine = std::max(std::abs(std::cos(declinationDeg * std::numbers::pi / 180)), kPolarCosineFloor);
  return blurDegrees / kSiderealDegreesPerSecond / cosine;
}

BracketEvRange bracketEvRange(const EclipseExposureRow& row, const EclipseBracketSpec& plan) {
  const double centre =
      row.bracketCentreEv.value_or((row.brightEv.value_or(row.ev) + row.darkEv.value_or(row.ev)) / 2);
  // Five frames at a step of 2 give a half span of 4, so a centre of 11 covers 15 down to 7.
  const double half = plan.frames >= 2 && plan.step > 0 ? (plan.frames - 1) / 2.0 * plan.step : 0;
  return {centre + half, centre - half};
}

}  // namespace orvane::planning
