/*
 * Formats storage amounts and frame sizes as short text, with 1024 as the step between units.
 */
#include "planning/exposure/core/storage_size_text.h"

#include <cmath>
#include <cstdio>

namespace orvane::planning {
namespace {

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string formatMegabytes(double value) {
  if (value == std::trunc(value)) return fixed(value, 0);
  // 26.5 gives 265, which is whole, so one decimal; 26.37 gives 263.7, so two.
  const double tenths = value * 10;
  return fixed(value, tenths == std::trunc(tenths) ? 1 : 2);
}

std::string formatStorage(double megabytes) {
  if (!std::isfinite(megabytes) || megabytes < 0) return "—";
  if (megabytes < 1024) return formatMegabytes(megabytes) + " MB";
  const double gigabytes = megabytes / 1024;
  if (gigabytes >= 1024) return formatMegabytes(gigabytes / 1024) + " TB";
  return formatMegabytes(gigabytes) + " GB";
}

std::string formatFrameSize(double megabytes) {
  // Rounding first sends halves away from zero, so 100.5 shows as 101.
  return megabytes >= 100 ? fixed(std::round(megabytes), 0) : fixed(megabytes, 1);
}

}  // namespace orvane::planning
