/*
 * Converts between metres and the text of length fields; callers handle metres whatever the unit
 * system.
 */
#include "map/pins/length_fields.h"

#include <cstdio>

#include "common/format/length_formatters.h"
#include "map/pins/core/camera_height_presets.h"

namespace orvane::map {

bool lengthFieldsUseFeet() { return common::usesImperialUnits(); }

std::string formatLengthForField(double metres) {
  char buffer[64];
  // In feet 1.5 m shows as "4.92", which parses back to about 1.4996 m.
  std::snprintf(buffer, sizeof buffer, "%.2f", lengthFieldsUseFeet() ? metres * kFeetPerMetre : metres);
  return buffer;
}

std::optional<double> parseLengthField(const std::string& text) {
  const std::optional<double> value = parseNumber(text);
  if (!value) return std::nullopt;
  return lengthFieldsUseFeet() ? *value / kFeetPerMetre : *value;
}

}  // namespace orvane::map
