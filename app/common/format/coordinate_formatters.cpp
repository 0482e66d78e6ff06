#include "common/format/coordinate_formatters.h"

#include <optional>

#include "common/format/hemisphere_coordinates.h"
#include "base/number_text.h"
#include "common/format/plus_code.h"
#include "common/geo/utm_mgrs.h"
#include "common/settings/display_settings.h"

namespace orvane::common::inline format {

std::string formatCoordinatesAs(CoordinateFormat format, int decimals, double latitude, double longitude,
                                const std::string& separator) {
  if (format == CoordinateFormat::plusCode) return formatPlusCode(latitude, longitude);
  if (format == CoordinateFormat::utm || format == CoordinateFormat::mgrs) {
    const auto grid = format == CoordinateFormat::utm ? common::formatUtm(latitude, longitude)
                                                      : common::formatMgrs(latitude, longitude);
    if (grid) return *grid;
    format = CoordinateFormat::decimal;
  }
  switch (format) {
    case CoordinateFormat::dms:
      return formatDms("N", "S", latitude) + separator + formatDms("E", "W", longitude);
    case CoordinateFormat::ddm:
      return formatDdm("N", "S", latitude) + separator + formatDdm("E", "W", longitude);
    case CoordinateFormat::decimalPlain:
      return base::fixedTextTiesAway(latitude, decimals) + separator + base::fixedTextTiesAway(longitude, decimals);
    default:
      return formatDecimalHemisphere("N", "S", decimals, latitude) + separator +
             formatDecimalHemisphere("E", "W", decimals, longitude);
  }
}

std::string formatCoordinatePair(double latitude, double longitude, int decimals, const std::string& separator) {
  return formatCoordinatesAs(DisplaySettings::instance().coordinateFormat(), decimals, latitude, longitude, separator);
}

namespace {

std::string coordinateText(std::string_view positive, std::string_view negative, double value) {
  switch (DisplaySettings::instance().coordinateFormat()) {
    case CoordinateFormat::decimalPlain:
      return base::fixedTextTiesAway(value, 4);
    case CoordinateFormat::dms:
      return formatDms(positive, negative, value);
    case CoordinateFormat::ddm:
      return formatDdm(positive, negative, value);
    default:
      return formatDecimalHemisphere(positive, negative, 4, value);
  }
}

}  // namespace

std::string formatLatitudeText(double latitude) { return coordinateText("N", "S", latitude); }

std::string formatLongitudeText(double longitude) { return coordinateText("E", "W", longitude); }

std::string coordinateFormatExample(CoordinateFormat format) {
  return formatCoordinatesAs(format, 6, 37.7749, -122.4194);
}

}  // namespace orvane::common::format
