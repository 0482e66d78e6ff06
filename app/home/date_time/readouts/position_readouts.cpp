/*
 * Turns altitudes, azimuths and the Moon's illumination into readout strings, and decides which
 * body a slot or a tap stands for. Altitudes come in apparent and pass through displayAltitude()
 * on their way into text, while the night tests work out their own geometric Sun altitude, so the
 * display setting does not change which body is chosen. No state is kept here; displayAltitude()
 * reads its setting anew on each call.
 */
#include "home/date_time/readouts/position_readouts.h"

#include <unicode/numfmt.h>

#include <cmath>
#include <memory>

#include "astronomy/engine/refraction_model.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/icu_date_text.h"
#include "common/settings/ephemeris_settings.h"

namespace orvane::home {

double displayAltitude(double apparentAltitude) {
  if (common::ephemerisSetting("geometricAltitude") != 1) return apparentAltitude;
  return apparentAltitude + astro::inverseRefractionOffset(apparentAltitude);
}

std::string signedAltitudeText(double apparentAltitude) {
  const double shown = displayAltitude(apparentAltitude);
  // -0.0 compares equal to 0 and so reads "+".
  const std::string sign = shown >= 0 ? "+" : "\u2212";
  return sign + common::formatAngleDigits(std::abs(shown));
}

std::string readoutText(double altitude, double azimuth) {
  return "\u2220 " + signedAltitudeText(altitude) + "\u00B0, " + common::formatAngleDigits(azimuth) + "\u00B0";
}

std::string moonReadoutLabel(const std::string& phaseName, double illuminatedPercent, const std::string& localeName) {
  if (std::isnan(illuminatedPercent)) return phaseName + " --";
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createPercentInstance(common::icuLocale(localeName), status));
  if (U_FAILURE(status) || !format) {
    // ICU without percent data for the locale: the plain number keeps the readout readable.
    return phaseName + " " + common::formatAngleDigits(illuminatedPercent) + "%";
  }
  format->setMinimumFractionDigits(1);
  format->setMaximumFractionDigits(1);
  icu::UnicodeString text;
  // A percent instance multiplies by 100 itself, so 76.4 goes in as 0.764 and reads 76.4% in
  // English.
  format->format(illuminatedPercent / 100.0, text);
  return phaseName + " " + common::toUtf8(text);
}

double NightSky::geometricSunAltitude() const { return sunAltitude + astro::inverseRefractionOffset(sunAltitude); }

bool NightSky::coreUpAtNight() const { return geometricSunAltitude() < nightSunAltitude && coreAltitude > 0; }

bool showsCoreInLeftSlot(const NightSky& sky, const std::string& leftSlot) {
  if (!sky.hasCore()) return false;
  if (leftSlot == "sun") return false;
  if (leftSlot == "core") return true;
  return sky.coreUpAtNight();
}

ReadoutRowLayout readoutRowLayout(double width, double positionWidth, double moonLabelWidth, bool hasCore) {
  const double widest = std::max(positionWidth, moonLabelWidth);
  // Each column must hold the widest readout. With 110 px positions, a 130 px label and the core,
  // 4 * 130 = 520 does not fit into 360, but 3 * 110 = 330 does, so the row is medium; the label's
  // width is not tested there. Without the core, 3 * 130 = 390 is too wide as well and the row is
  // narrow.
  if (widest * (hasCore ? 4 : 3) <= width) return ReadoutRowLayout::wide;
  if (hasCore && 3 * positionWidth <= width) return ReadoutRowLayout::medium;
  return ReadoutRowLayout::narrow;
}

ChartAimBody chartAimBody(const NightSky& sky, bool targetPlaced) {
  if (sky.geometricSunAltitude() < sky.nightSunAltitude && targetPlaced) return ChartAimBody::target;
  if (sky.coreUpAtNight()) return ChartAimBody::core;
  return ChartAimBody::sun;
}

}  // namespace orvane::home
