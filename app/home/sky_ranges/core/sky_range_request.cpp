/*
 * Writes a request as a text key, so that requests for nearly the same place compare equal and can
 * share a result.
 */
#include "home/sky_ranges/core/sky_range_request.h"

#include <cmath>
#include <cstdio>

namespace orvane::home {
namespace {

std::string twoDecimals(double value) {
  char text[64];
  // Rounding gives 47.3769 and 47.3801 the same text, 47.38.
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  // "-0.00" and "0.00" are the same place.
  if (out == "-0.00") out = "0.00";
  return out;
}

}  // namespace

std::string skyRangeBodyName(SkyRangeBody body) { return body == SkyRangeBody::sun ? "sun" : "moon"; }

std::string skyRangeKey(const SkyRangeRequest& request) {
  return twoDecimals(request.latitude) + "|" + twoDecimals(request.longitude) + "|" + twoDecimals(request.altitude) +
         "|" + std::to_string(request.startYear) + "|" + std::to_string(request.endYear) + "|" +
         skyRangeBodyName(request.body);
}

}  // namespace orvane::home
