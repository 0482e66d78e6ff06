/*
 * Moves an aircraft length between stored metres and a field's text in feet or metres, where
 * unreadable text becomes 0 and so no stored length.
 */
#include "user_data/tracks/core/aircraft_length_entry.h"

#include <cmath>

#include "base/number_text.h"
#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {

std::string aircraftLengthFieldText(std::optional<double> lengthMetres, bool feet) {
  if (!lengthMetres || !std::isfinite(*lengthMetres)) return {};
  return base::fixedTextTiesAway(feet ? *lengthMetres * kFeetPerMetre : *lengthMetres, 1);
}

double aircraftLengthFromField(std::string_view text, bool feet) {
  const double value = parseDecimal(text).value_or(0);
  return feet ? value / kFeetPerMetre : value;
}

std::optional<double> storedAircraftLength(double lengthMetres) {
  // Negated so that NaN, which is not above 0 either, also stores none.
  if (!(lengthMetres > 0)) return std::nullopt;
  return lengthMetres;
}

}  // namespace orvane::user_data
