#include "common/format/plus_code.h"

#include <cmath>

#include "common/geo/plus_code_encoding.h"

namespace orvane::common::inline format {

std::string formatPlusCode(double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return "";
  return encodePlusCode(latitude, longitude);
}

}  // namespace orvane::common::format
