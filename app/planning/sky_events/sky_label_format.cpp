/*
 * Builds the text of a sky tag from a label and an optional position. One overload does the
 * formatting with a lookup function it is handed; the other gets that lookup from a Qt object's
 * messages.
 */
#include "planning/sky_events/sky_label_format.h"

#include <cmath>

#include "common/format/ephemeris_formats.h"
#include "common/l10n/message_lookup.h"

namespace orvane::planning {

namespace {

// Halves round away from zero, so 12.5 gives "13" and -0.5 gives "-1"; -0.4 gives "0" without a
// minus sign.
std::string wholeDegrees(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

}  // namespace

std::string formatSkyLabel(const std::function<std::string(const std::string& key)>& message, std::string_view label,
                           std::optional<double> azimuth, std::optional<double> altitude) {
  std::string text(label);
  // NaN and infinity are treated like a missing value, since llround has no defined result for
  // them.
  if (altitude && std::isfinite(*altitude)) text += " ∠" + wholeDegrees(*altitude) + "°";
  if (azimuth && std::isfinite(*azimuth)) {
    // fmod keeps huge azimuths from overflowing the rounding; the compass
    // point is named from the reduced value, so that -90 is west.
    const long long degrees = (std::llround(std::fmod(*azimuth, 360.0)) % 360 + 360) % 360;
    // An azimuth of 359.6 rounds to 360 and wraps to 0, so number and compass point agree.
    text += " " + std::to_string(degrees) + "° " + common::compassPointName(message, static_cast<double>(degrees));
  }
  return text;
}

std::string formatSkyLabel(const QObject* context, std::string_view label, std::optional<double> azimuth,
                           std::optional<double> altitude) {
  const auto messages = common::appLocalizationsOf(context);
  return formatSkyLabel([&messages](const std::string& key) { return messages->message(key); }, label, azimuth,
                        altitude);
}

}  // namespace orvane::planning
