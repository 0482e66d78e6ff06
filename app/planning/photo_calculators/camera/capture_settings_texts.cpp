/*
 * Turns capture settings, ramping orders and shooting limits into the texts the cards show. Names
 * come from the message catalogue passed in, while values are formatted here according to the
 * field they belong to. The text for a limit issue combines both: the field's name, the set value
 * and the camera's value, placed in one of two sentences. Times and f-numbers are moved to the
 * nearest ladder step before formatting.
 */
#include "planning/photo_calculators/camera/capture_settings_texts.h"

#include <cmath>
#include <cstdio>

#include "base/numeric_helpers.h"
#include "common/format/value_formatters.h"
#include "common/settings/core/exposure_ladders.h"
#include "planning/exposure/timelapse/timelapse_card_texts.h"

namespace orvane::planning {

std::string captureFormatLabel(const l10n::cards::Messages& texts, common::CaptureFormat format) {
  switch (format) {
    case common::CaptureFormat::raw: return texts.fmtRaw();
    case common::CaptureFormat::craw: return texts.fmtCraw();
    case common::CaptureFormat::jpeg: return texts.fmtJpeg();
    case common::CaptureFormat::heif: return texts.fmtHeif();
  }
  // Reached only by a value outside the listed formats, for instance one cast from a number.
  return texts.fmtCraw();
}

std::string exposureControlLabel(const l10n::cards::Messages& texts, ExposureControl control) {
  switch (control) {
    case ExposureControl::shutter: return texts.textShutter();
    case ExposureControl::aperture: return texts.textAperture();
    case ExposureControl::iso: return texts.textIso();
  }
  return texts.textShutter();
}

std::string rampingPriorityLabel(const l10n::cards::Messages& texts, int priority) {
  const auto order = rampingOrder(priority);
  if (!order) return {};
  std::string label;
  for (const ExposureControl control : *order) {
    // The arrow goes in before each name except the first, when the label is still empty: shutter,
    // ISO, aperture gives two arrows.
    if (!label.empty()) label += " → ";
    label += exposureControlLabel(texts, control);
  }
  return label;
}

std::string shootLimitFieldLabel(const l10n::cards::Messages& texts, ShootLimitField field) {
  switch (field) {
    case ShootLimitField::shutterLongest: return texts.eclipseShootLimitShutterLongest();
    case ShootLimitField::shutterShortest: return texts.eclipseShootLimitShutterShortest();
    case ShootLimitField::apertureWidest: return texts.eclipseShootLimitApertureWidest();
    case ShootLimitField::apertureNarrowest: return texts.eclipseShootLimitApertureNarrowest();
    case ShootLimitField::isoFloor: return texts.eclipseShootLimitIsoFloor();
    case ShootLimitField::isoCeiling: return texts.eclipseShootLimitIsoCeiling();
  }
  return {};
}

std::string formatShootLimitValue(ShootLimitField field, double value) {
  switch (field) {
    case ShootLimitField::shutterLongest:
    case ShootLimitField::shutterShortest:
      // A value slightly off the ladder shows as its nearest step, so the text matches what the
      // ladder offers.
      return common::formatExposureTime(base::snapToNearest(common::kShutterSpeedLadder, value));
    case ShootLimitField::apertureWidest:
    case ShootLimitField::apertureNarrowest:
      return formatFNumberLabel(base::snapToNearest(common::kFNumberLadder, value));
    case ShootLimitField::isoFloor:
    case ShootLimitField::isoCeiling: {
      // Infinity or NaN has no whole number to show, so the ISO text becomes a dash.
      if (!std::isfinite(value)) return "—";
      char text[48];
      // std::round takes halves away from zero, so 100.5 shows as 101, where "%.0f" alone would
      // usually give 100. A number too long for the buffer is cut, and the text still ends
      // properly.
      std::snprintf(text, sizeof text, "%.0f", std::round(value));
      return text;
    }
  }
  return {};
}

std::string shootLimitIssueText(const l10n::cards::Messages& texts, const ShootLimitIssue& issue) {
  std::string field = shootLimitFieldLabel(texts, issue.field);
  std::string want = formatShootLimitValue(issue.field, issue.want);
  std::string have = formatShootLimitValue(issue.field, issue.have);
  // Only the chosen branch is evaluated, so each string is moved from once at most.
  return issue.kind == ShootLimitKind::outOfReach
             ? texts.eclipseShootLimitShort(std::move(field), std::move(want), std::move(have))
             : texts.eclipseShootLimitSpare(std::move(field), std::move(want), std::move(have));
}

}  // namespace orvane::planning
