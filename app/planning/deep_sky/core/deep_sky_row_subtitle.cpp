/*
 * Builds the one-line caption of a catalogue result by appending to the type name whichever of
 * constellation, magnitude and size the object has.
 */
#include "planning/deep_sky/core/deep_sky_row_subtitle.h"

#include "planning/deep_sky/core/deep_sky_type_groups.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"

namespace orvane::planning {

std::string deepSkyRowSubtitle(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object) {
  std::string text = deepSkyTypeName(object.type);
  const auto append = [&text](const std::string& part) {
    // An empty type code gives an empty name, and then the caption must not begin with the
    // separator.
    if (!text.empty()) text += "  ";
    text += part;
  };
  if (!object.constellation.empty()) append(constellationLabel(locale, object.constellation));
  if (object.magnitude) append("mag " + formatOneDecimalTrimmed(*object.magnitude));
  if (object.majorAxis) append(formatOneDecimalTrimmed(*object.majorAxis) + "\u2032");
  return text;
}

}  // namespace orvane::planning
