#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// Deep-sky objects by broad kind: their type's display name, the filter to
// shoot them with under moonlight, the icon that stands in for a missing
// picture and the colour that marks them in the night timeline. Each mapping
// groups the catalogue's type codes its own way; codes compare exactly ("g"
// is no galaxy).

// The English display name of a type code ("OCl" gives "Open cluster"); any
// other code is returned unchanged.
std::string deepSkyTypeName(std::string_view typeCode);

// The palette role an advice is drawn in.
enum class FilterAdviceColour { statusGood, statusCaution, dimText };

// The filter advice of a type: its label and detail message keys and its colour.
struct FilterAdvice {
  std::string_view labelKey;
  std::string_view detailKey;
  FilterAdviceColour colour = FilterAdviceColour::dimText;

  bool operator==(const FilterAdvice&) const = default;
};

// Broadband for galaxies and dust, Hα/SII for emission regions, OIII with
// Moon caution for planetary nebulae and remnants, dual/tri narrowband for
// every other code.
FilterAdvice filterAdviceFor(std::string_view typeCode);

// The icon of a type's group.
enum class DeepSkyTypeIcon { infinityLoop, scatteredGrain, blurredCircle, sparkle };

// Galaxies an infinity loop, clusters scattered grains, nebulae a blurred
// circle, anything else a sparkle.
DeepSkyTypeIcon deepSkyTypeIconFor(std::string_view typeCode);

// The timeline colour of an object (0xAARRGGBB): fixed for galaxies,
// planetary nebulae, other nebulae and clusters with nebulosity, `accent`
// (the palette's) for any other type.
std::uint32_t deepSkyTypeColour(const common::DeepSkyObject& object, std::uint32_t accent);

}  // namespace orvane::planning
