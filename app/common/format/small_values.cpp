#include "common/format/small_values.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <numbers>

#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"

namespace orvane::common::inline format {

double haversineKm(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double kRad = std::numbers::pi / 180.0;
  const double dLat = (latitude2 - latitude1) * kRad;
  const double dLng = (longitude2 - longitude1) * kRad;
  const double s1 = std::sin(dLat / 2);
  const double s2 = std::sin(dLng / 2);
  const double h = s1 * s1 + std::cos(latitude1 * kRad) * std::cos(latitude2 * kRad) * s2 * s2;
  return 12742.0 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

std::string formatKmOrMiles(double distanceKm, bool grouping) {
  const bool miles = DisplaySettings::instance().unitSystem() == UnitSystem::us;
  const double value = miles ? distanceKm * 0.621371 : distanceKm;
  const char* unit = miles ? " mi" : " km";
  if (std::isnan(value) || value < 10) return QString::number(value, 'f', 1).toStdString() + unit;
  QLocale locale;
  locale.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
  return locale.toString(std::round(value), 'f', 0).toStdString() + unit;
}

std::string compassPointAbbrev(double azimuthDegrees) {
  static constexpr std::array<const char*, 8> kPoints{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  double a = std::fmod(azimuthDegrees, 360.0);
  if (a < 0) a += 360.0;
  const auto index = static_cast<int>(std::floor((a + 22.5) / 45.0)) % 8;
  return kPoints[static_cast<std::size_t>(index)];
}

std::string formatDurationText(const QObject* context, base::Duration duration) {
  return formatCompactDuration(duration, appMessagesOf(context)->localeName(), false);
}

}  // namespace orvane::common::format
