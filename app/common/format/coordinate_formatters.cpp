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
      return formatDmsHemisphere("N", "S", latitude) + separator + formatDmsHemisphere("E", "W", longitude);
    case CoordinateFormat::ddm:
      return formatDdmHemisphere("N", "S", latitude) + separator + formatDdmHemisphere("E", "W", longitude);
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

std::string coordinateFormatExample(CoordinateFormat format) {
  return formatCoordinatesAs(format, 6, 37.7749, -122.4194);
}

}  // namespace orvane::common::format
